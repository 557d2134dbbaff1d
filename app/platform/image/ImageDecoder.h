#pragma once
#include "platform/image/LoadedImage.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// Decodes pictures off the UI thread, turned upright by their orientation tag and scaled
// down (never up) to fit the size asked for; a zero dimension leaves that side free.
class ImageDecoder
{
public:
    static LoadedImage fromFile(const QString &path, const QSize &fitInto);
    static LoadedImage fromBytes(const QByteArray &data, const QSize &fitInto);
};
