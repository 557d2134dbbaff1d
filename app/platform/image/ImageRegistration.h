#pragma once
#include "platform/image/ImageSet.h"

#include <QList>
#include <QUrl>

// A screen's hold on its pictures in the image registry: the image sources its view
// binds to, valid until the registration goes.
class ImageRegistration
{
public:
    ImageRegistration() = default;
    explicit ImageRegistration(ImageSet set);
    ~ImageRegistration();
    ImageRegistration(ImageRegistration &&other) noexcept;
    ImageRegistration &operator=(ImageRegistration &&other) noexcept;
    ImageRegistration(const ImageRegistration &) = delete;
    ImageRegistration &operator=(const ImageRegistration &) = delete;

    QList<QUrl> sources() const { return m_sources; }

private:
    QString m_token;
    QList<QUrl> m_sources;
};
