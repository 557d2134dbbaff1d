/*
 * Drives zlib over a stream that arrives in arbitrary pieces and appends the unpacked bytes to the
 * caller's buffer. The zlib state, the end-of-member flag and the byte totals persist between
 * calls, so pieces must come in stream order. After a failure, each later call returns false at
 * once.
 */
#include "atv/guide/GzipInflater.h"

namespace {
constexpr int kGzipWindowBits = 16 + MAX_WBITS; // gzip header and trailer, not raw zlib
constexpr qsizetype kOutputStep = 256 * 1024;
} // namespace

GzipInflater::GzipInflater()
{
    m_ready = inflateInit2(&m_stream, kGzipWindowBits) == Z_OK;
}

GzipInflater::~GzipInflater()
{
    if (m_ready)
        inflateEnd(&m_stream);
}

bool GzipInflater::looksLikeGzip(const QByteArray &firstBytes)
{
    return firstBytes.size() >= 2 && uchar(firstBytes[0]) == 0x1f && uchar(firstBytes[1]) == 0x8b;
}

bool GzipInflater::inflate(const QByteArray &input, QByteArray &output)
{
    if (!m_ready || m_broken)
        return false;
    m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    m_stream.avail_in = uInt(input.size());
    // The whole piece counts before its output is judged, so the ratio compares stream totals: 1
    // MiB in allows 200 MiB out, while 10 KiB in may still give 16 MiB.
    m_in += input.size();
    if (m_ended) {
        // The member before ended with the last piece; this one may start another.
        if (!looksLikeGzip(input))
            return true;
        if (inflateReset(&m_stream) != Z_OK)
            return fail();
        m_ended = false;
    }
    while (m_stream.avail_in > 0) {
        const qsizetype before = output.size();
        output.resize(before + kOutputStep);
        // The pointer is taken after the resize, which may move the buffer.
        m_stream.next_out = reinterpret_cast<Bytef *>(output.data() + before);
        m_stream.avail_out = uInt(kOutputStep);
        const int status = ::inflate(&m_stream, Z_NO_FLUSH);
        const qsizetype produced = kOutputStep - qsizetype(m_stream.avail_out);
        output.resize(before + produced);
        m_out += produced;
        if (m_out > kRatioFreeBytes && m_out > kMaxRatio * m_in) {
            m_tooLarge = true;
            return fail();
        }
        if (status == Z_STREAM_END) {
            // Another member may follow; anything else after the end (padding) is ignored.
            m_ended = true;
            if (m_stream.avail_in == 0)
                break;
            const bool anotherMember = m_stream.avail_in >= 2 && m_stream.next_in[0] == 0x1f && m_stream.next_in[1] == 0x8b;
            if (!anotherMember)
                break;
            if (inflateReset(&m_stream) != Z_OK)
                return fail();
            m_ended = false;
            continue;
        }
        // Z_BUF_ERROR with output room left only means zlib needs more input, so it is not treated
        // as corruption.
        if (status != Z_OK && !(status == Z_BUF_ERROR && m_stream.avail_out > 0))
            return fail();
        if (status == Z_BUF_ERROR)
            break;
    }
    return true;
}
