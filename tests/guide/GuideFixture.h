/*
 * Builds guide files in memory, so tests need no sample files and can place the guide around a
 * time they choose. xmltv() writes the channel declarations first, then the programmes channel by
 * channel, with times from xmltvTime() and titles from titleOf(); gzip() packs such bytes. No
 * state is kept between calls.
 */
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <zlib.h>

// A generated XMLTV guide: every channel has half-hour programmes from 2 h before `baseMs`
// to 50 h after it, titled "<channel id> <n>" (n = 0 for the one starting at baseMs).
namespace GuideFixture {

constexpr qint64 kSlotMs = 30 * 60 * 1000;
constexpr int kSlotsBefore = 4;
// The last slot starts 49.5 h after baseMs, so a channel shifted back by 1.5 h still has one
// starting at 48 h.
constexpr int kSlotsAfter = 100;

struct FixtureGuideChannel
{
    QString id;
    QString displayName;
};

// "YYYYMMDDhhmmss +hhmm", written in the given zone offset to exercise its reading.
inline QByteArray xmltvTime(qint64 ms, int offsetMinutes = 0)
{
    // The instant stays the same and only its written form moves: 12:00 UTC with offset -90
    // becomes 10:30 and zone -0130.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone(offsetMinutes * 60));
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(QChar(offsetMinutes < 0 ? u'-' : u'+'))
                             .arg(qAbs(offsetMinutes) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offsetMinutes) % 60, 2, 10, QLatin1Char('0'));
    return (at.toString(QStringLiteral("yyyyMMddhhmmss ")) + zone).toLatin1();
}

inline QString titleOf(const QString &channelId, int slot)
{
    return channelId + u' ' + QString::number(slot);
}

inline QByteArray xmltv(const QList<FixtureGuideChannel> &channels, qint64 baseMs)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n<tv generator-info-name=\"fixture\">\n";
    for (const FixtureGuideChannel &channel : channels) {
        xml += "  <channel id=\"" + channel.id.toUtf8() + "\">\n    <display-name lang=\"en\">" + channel.displayName.toUtf8()
               + "</display-name>\n  </channel>\n";
    }
    // Counts on across channels: 104 slots leave a remainder of 2, so the second channel starts at
    // +01:30 where the first started at -01:30.
    int zoneTurn = 0;
    for (const FixtureGuideChannel &channel : channels) {
        for (int slot = -kSlotsBefore; slot < kSlotsAfter; ++slot) {
            const qint64 start = baseMs + slot * kSlotMs;
            const int offset = (zoneTurn++ % 3 - 1) * 90; // -01:30, +00:00, +01:30
            xml += "  <programme start=\"" + xmltvTime(start, offset) + "\" stop=\"" + xmltvTime(start + kSlotMs, offset)
                   + "\" channel=\"" + channel.id.toUtf8() + "\">\n    <title lang=\"en\">" + titleOf(channel.id, slot).toUtf8()
                   + "</title>\n    <desc lang=\"en\">About &amp; around " + QByteArray::number(slot) + "</desc>\n  </programme>\n";
        }
    }
    xml += "</tv>\n";
    return xml;
}

inline QByteArray gzip(const QByteArray &plain)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can write the
    // whole stream; total_out then trims the rest.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(plain.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace GuideFixture
