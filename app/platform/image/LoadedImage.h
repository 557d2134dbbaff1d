#pragma once
#include <QImage>
#include <QString>

// The outcome of one picture load: the image, or why there is none.
struct LoadedImage
{
    QImage image;
    QString error; // empty on success; never holds an address or a header
};
