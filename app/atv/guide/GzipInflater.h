#pragma once
#include <QByteArray>

#include <zlib.h>

// Inflates a gzip stream piece by piece, so a compressed guide of any size passes through
// a fixed amount of memory. Concatenated gzip members are read one after another.
class GzipInflater
{
public:
    GzipInflater();
    ~GzipInflater();
    GzipInflater(const GzipInflater &) = delete;
    GzipInflater &operator=(const GzipInflater &) = delete;

    static bool looksLikeGzip(const QByteArray &firstBytes);

    // Appends what `input` inflates to into `output`. False once the stream is corrupt.
    bool inflate(const QByteArray &input, QByteArray &output);

private:
    z_stream m_stream{};
    bool m_ready = false;
    bool m_broken = false;
    bool m_ended = false; // a member ended exactly with a piece
};
