/*
 * Paints a two-coloured image in memory and hands it out either as encoded bytes or as a file on
 * disk. Both ways use the same painting helper, so equal arguments give equal pixels before
 * encoding.
 */
#include "TestPictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace TestPictures {

namespace {
QImage paint(const QSize &size, const QColor &left, const QColor &right)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), left);
    // The right half takes what is left, so an odd width has no unpainted column: width 5 gives 2
    // columns left and 3 right.
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), right);
    return image;
}
} // namespace

QByteArray encoded(const QSize &size, const QColor &left, const QColor &right, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    paint(size, left, right).save(&buffer, format);
    return bytes;
}

QString write(const QString &folder, const QString &name, const QSize &size, const QColor &left, const QColor &right)
{
    const QString path = folder + QLatin1Char('/') + name;
    // With a null format Qt picks the encoder from the file extension.
    return paint(size, left, right).save(path, nullptr, 100) ? QFileInfo(path).absoluteFilePath() : QString();
}

} // namespace TestPictures
