#pragma once
#include "platform/image/ImageSet.h"

#include <QString>

#include <memory>

// What the image provider's opaque ids stand for. A view's image source is
// image://tandrel/<token>/<index>, so neither an address nor a header ever appears in a
// source (nor in a warning that prints one). Used from the UI thread and the image loaders.
class ImageRegistry
{
public:
    static QString add(ImageSet set); // the new token
    static void remove(const QString &token);
    static std::shared_ptr<const ImageSet> find(const QString &token); // null when unknown
};
