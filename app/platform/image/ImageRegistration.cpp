/*
 * Ties a registry entry to an object's lifetime: construction adds the set, destruction removes
 * it, and a move passes the token on.
 */
#include "platform/image/ImageRegistration.h"

#include "platform/image/ImageProvider.h"
#include "platform/image/ImageRegistry.h"

#include <utility>

ImageRegistration::ImageRegistration(ImageSet set)
{
    // The count is taken first because the set is moved away on the next line.
    const qsizetype count = set.locations.size();
    m_token = ImageRegistry::add(std::move(set));
    m_sources.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        m_sources.append(ImageProvider::source(m_token, int(i)));
}

ImageRegistration::~ImageRegistration()
{
    if (!m_token.isEmpty())
        ImageRegistry::remove(m_token);
}

ImageRegistration::ImageRegistration(ImageRegistration &&other) noexcept
    : m_token(std::exchange(other.m_token, {})), m_sources(std::exchange(other.m_sources, {}))
{
}

ImageRegistration &ImageRegistration::operator=(ImageRegistration &&other) noexcept
{
    // The entry held so far is removed before its token is overwritten; without the self check, a
    // self-move would remove its own entry.
    if (this != &other) {
        if (!m_token.isEmpty())
            ImageRegistry::remove(m_token);
        m_token = std::exchange(other.m_token, {});
        m_sources = std::exchange(other.m_sources, {});
    }
    return *this;
}
