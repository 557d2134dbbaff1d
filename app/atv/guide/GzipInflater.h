#pragma once
#include <QByteArray>

#include <zlib.h>

// Inflates a gzip stream piece by piece, so a compressed guide of any size passes through
// a fixed amount of memory. Concatenated gzip members are read one after another; each is
// checked against its trailer (length and CRC), so a stream cut short is told apart from a
// complete one.
class GzipInflater
{
public:
    // Past this much output, more than this many bytes out per byte in is a bomb, not a
    // guide: XML packs 10 to 30 times.
    static constexpr qint64 kRatioFreeBytes = 16 << 20;
    static constexpr qint64 kMaxRatio = 200;

    GzipInflater();
    ~GzipInflater();
    GzipInflater(const GzipInflater &) = delete;
    GzipInflater &operator=(const GzipInflater &) = delete;

    static bool looksLikeGzip(const QByteArray &firstBytes);

    // Appends what `input` inflates to into `output`. False once the stream is corrupt or
    // unpacks beyond the ratio.
    bool inflate(const QByteArray &input, QByteArray &output);
    // Every member so far ended with its trailer: the stream may end here.
    bool complete() const { return m_ended && !m_broken; }
    bool tooLarge() const { return m_tooLarge; }

private:
    bool fail() { return !(m_broken = true); }

    z_stream m_stream{};
    bool m_ready = false;
    bool m_broken = false;
    bool m_tooLarge = false;
    bool m_ended = false; // the last member ended, and no other has begun
    qint64 m_in = 0;
    qint64 m_out = 0;
};
