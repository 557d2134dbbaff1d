/*
 * Turns the socket's byte stream into button lines. append() joins pieces until a newline arrives,
 * then takeLine() skips reply blocks and gives the rest to parseLine(), which checks the fields.
 * The unfinished line, the dropping flag and the reply flag carry over between calls, so reset()
 * must run before bytes of another connection are added.
 */
#include "platform/remotes/lirc/LircMessageReader.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool isHex(QByteArrayView field)
{
    for (const char c : field) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return !field.isEmpty();
}

// The views point into the given line, so they are valid only as long as its bytes are.
QList<QByteArrayView> fields(QByteArrayView line)
{
    QList<QByteArrayView> out;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            out.append(line.sliced(start, i - start));
    }
    return out;
}

} // namespace

std::optional<LircButtonLine> LircMessageReader::parseLine(QByteArrayView line)
{
    const QList<QByteArrayView> parts = fields(line);
    if (parts.size() != 4)
        return std::nullopt;
    // lircd prints the code as 16 hex digits and the repeat count in hex ("0a" is the
    // eleventh frame of a hold); a count read as decimal would turn holds into new presses.
    if (!isHex(parts[0]) || parts[0].size() > 16 || !isHex(parts[1]) || parts[1].size() > 8)
        return std::nullopt;
    bool ok = false;
    // At most eight digits were let through, so the largest count, ffffffff, still fits 32 bits.
    const quint32 repeat = parts[1].toByteArray().toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return LircButtonLine{parts[2].toByteArray(), parts[3].toByteArray(), repeat};
}

QList<LircButtonLine> LircMessageReader::append(QByteArrayView bytes)
{
    QList<LircButtonLine> out;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        // Checked before appending, so the buffer stays within the limit: 500 bytes held and 20
        // arriving make 520, over 512, and the whole line is dropped.
        if (!m_dropping && m_partial.size() + piece.size() > maxLineLength) {
            m_dropping = true;
            m_partial.clear();
        }
        if (!m_dropping)
            m_partial.append(piece);
        // No newline yet: the partial line or the dropping state waits for the next call.
        if (end < 0)
            break;
        if (!m_dropping)
            takeLine(m_partial, out);
        // Cleared only after takeLine(), which reads the buffer through a view; the parsed button
        // holds its own copies.
        m_partial.clear();
        m_dropping = false;
    }
    return out;
}

void LircMessageReader::takeLine(QByteArrayView line, QList<LircButtonLine> &out)
{
    const QByteArray word = line.toByteArray().trimmed();
    if (word == "BEGIN") {
        m_inReply = true;
        return;
    }
    if (m_inReply) {
        // Everything up to and including END is swallowed, even a line shaped like a button.
        m_inReply = word != "END";
        return;
    }
    if (auto button = parseLine(line))
        out.append(std::move(*button));
}

void LircMessageReader::reset()
{
    m_partial.clear();
    m_dropping = false;
    m_inReply = false;
}
