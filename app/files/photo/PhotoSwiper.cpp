/*
 * Pages through a fixed list of pictures, local or fetched with a credential. Keys and settled
 * drags both go through setCurrentIndex(), which signals real changes only and leaves the range
 * check to its callers.
 */
#include "files/photo/PhotoSwiper.h"

#include <algorithm>

namespace {

ImageSet imagesOf(const PhotoArgs &args)
{
    ImageSet set;
    set.locations = args.pictures;
    set.local = args.sourceKind == QLatin1String("local");
    // The scheme is put in front here, so the credential must come without "Basic ".
    if (!set.local && !args.credential.isEmpty())
        set.headers.append({QByteArrayLiteral("Authorization"), "Basic " + args.credential.toUtf8()});
    return set;
}

} // namespace

// A start index past the end falls to the last page: 7 with 5 pictures gives 4. For an empty list
// the inner max keeps the upper bound at 0, as std::clamp needs bounds in order.
PhotoSwiper::PhotoSwiper(const ScreenContext &context, const PhotoArgs &args, QObject *parent)
    : Screen(context, QStringLiteral("files/photo/PhotoSwiperView.qml"), false, parent)
    , m_images(imagesOf(args))
    , m_remote(args.sourceKind != QLatin1String("local"))
    , m_currentIndex(std::clamp(args.startIndex, 0, std::max(0, int(args.pictures.size()) - 1)))
{
    // Nothing to wait for: each page shows its own loading state.
    setReady(true);
}

bool PhotoSwiper::handleAction(Action action)
{
    switch (action) {
    case InputAction::Left:
    case InputAction::Up:
        _previous();
        return true; // also at the first page: the focus stays on the pictures
    case InputAction::Right:
    case InputAction::Down:
        _next();
        return true;
    default:
        return false;
    }
}

void PhotoSwiper::pageSettled(int index)
{
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

void PhotoSwiper::_previous()
{
    if (m_currentIndex > 0)
        setCurrentIndex(m_currentIndex - 1);
}

void PhotoSwiper::_next()
{
    if (m_currentIndex < count() - 1)
        setCurrentIndex(m_currentIndex + 1);
}

void PhotoSwiper::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}
