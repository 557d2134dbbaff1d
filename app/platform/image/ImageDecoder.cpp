/*
 * Wraps a file or a byte array in a QImageReader and reads the picture's size before its pixels,
 * so that the reader can scale while decoding; a failure comes back in the result's error.
 */
#include "platform/image/ImageDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace {

LoadedImage decode(QImageReader &reader, const QSize &fitInto)
{
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // Where the reader cannot tell the size in advance, the picture is decoded at full size.
    if (size.isValid() && (fitInto.width() > 0 || fitInto.height() > 0)) {
        // The reader scales before it rotates: a quarter-turned picture fits the box turned too.
        QSize box = fitInto;
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            box.transpose();
        // A side without a limit takes the picture's own length: 4000x3000 into 800x0 gives the
        // bound 800x3000 and is read at 800x600. expandedTo keeps a very thin picture from
        // rounding down to a zero side.
        const QSize bound(box.width() > 0 ? box.width() : size.width(), box.height() > 0 ? box.height() : size.height());
        if (size.width() > bound.width() || size.height() > bound.height())
            reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    LoadedImage loaded;
    loaded.image = reader.read();
    if (loaded.image.isNull())
        loaded.error = QStringLiteral("The picture cannot be decoded: %1").arg(reader.errorString());
    return loaded;
}

} // namespace

LoadedImage ImageDecoder::fromFile(const QString &path, const QSize &fitInto)
{
    QImageReader reader(path);
    return decode(reader, fitInto);
}

LoadedImage ImageDecoder::fromBytes(const QByteArray &data, const QSize &fitInto)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decode(reader, fitInto);
}
