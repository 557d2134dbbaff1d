#pragma once
#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

// Pictures the picture tests generate: two colours side by side (left half, right half), so
// a check can tell a fitted picture from a stretched, mirrored or cropped one.
namespace TestPictures {
QByteArray encoded(const QSize &size, const QColor &left, const QColor &right, const char *format = "PNG");
// Writes the picture into folder/name (its extension names the format); the path, or empty.
QString write(const QString &folder, const QString &name, const QSize &size, const QColor &left, const QColor &right);
} // namespace TestPictures
