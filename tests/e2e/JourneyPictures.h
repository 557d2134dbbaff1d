#pragma once
// What a journey reads from a grab of the program's window: the player's red-over-blue test
// picture, a page of lists, the focus colour, the row menu, a screen compared with another.
#include <QImage>

namespace JourneyPictures {

// Each channel less than `tolerance` off.
inline bool near(QRgb pixel, int r, int g, int b, int tolerance = 60)
{
    return std::abs(qRed(pixel) - r) < tolerance && std::abs(qGreen(pixel) - g) < tolerance &&
           std::abs(qBlue(pixel) - b) < tolerance;
}

// Mean difference per channel of two pictures, 0..255, read at every `step`th pixel of every
// `step`th line; 255 when their sizes differ.
inline double difference(const QImage &a, const QImage &b, int step = 4)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    qint64 sum = 0, n = 0;
    for (int y = 0; y < a.height(); y += step) {
        for (int x = 0; x < a.width(); x += step, ++n) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return double(sum) / (3.0 * n);
}

// The player showing MediaClips::redOverBlue: the top half red, the bottom half blue.
inline bool showsThePicture(const QImage &shot, int tolerance = 60)
{
    const int x = shot.width() / 2;
    return near(shot.pixel(x, shot.height() * 30 / 100), 255, 0, 0, tolerance) &&
           near(shot.pixel(x, shot.height() * 78 / 100), 0, 0, 255, tolerance);
}

// The channel menu over the player: the picture's blue half dimmed beside the menu.
inline bool showsTheChannelMenu(const QImage &shot)
{
    return near(shot.pixel(shot.width() * 30 / 100, shot.height() * 80 / 100), 0, 0, 0x80, 40);
}

// A page of lists or settings, not the player: the page colour where the player is black.
inline bool showsAPage(const QImage &shot)
{
    return near(shot.pixel(shot.width() * 100 / 1280, shot.height() / 2), 0x13, 0x36, 0x56, 12);
}

// The first row of the channel lists (below "Add PlayList") drawn in the focus colour.
inline bool firstListRowFocused(const QImage &shot)
{
    return near(shot.pixel(shot.width() / 2, shot.height() * 163 / 720), 0x21, 0x96, 0xF3, 30);
}

// The Rename/Delete panel: white, centred over the dimmed screen.
inline bool showsTheRowMenu(const QImage &shot)
{
    return near(shot.pixel(shot.width() / 2 - shot.width() * 140 / 1280, shot.height() / 2), 255, 255, 255, 20);
}

} // namespace JourneyPictures
