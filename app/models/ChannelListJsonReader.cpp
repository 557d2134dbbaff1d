/*
 * Parses the stored array of groups in one forward pass over UTF-16 text, filling the records as
 * it goes. read() descends through readGroup and readChannels to readChannel; values no record
 * needs go to skipValue, which still checks their syntax. The methods share the cursor m_p, which
 * only moves forward, so each must leave it just behind what it consumed. A false result means
 * invalid JSON and is passed up until read() returns nullopt, so no partly read list gets out. A
 * value of the wrong type is not a failure: it is skipped and its field stays empty.
 */
#include "models/ChannelListJsonReader.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Same nesting limit as QJsonDocument, so both accept the same texts.
constexpr int kMaxDepth = 1024;

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool endsPlainRun(char16_t c)
{
    return c == u'"' || c == u'\\' || c < 0x20;
}

// The first '"', '\\' or control character from p on (or end): the end of the part of a
// JSON string that is copied as it is. Addresses make up most of the stored text, so the
// scan goes eight characters at a time.
const char16_t *plainRunEnd(const char16_t *p, const char16_t *end)
{
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi16('"');
    const __m128i backslash = _mm_set1_epi16('\\');
    const __m128i lastControl = _mm_set1_epi16(0x1f);
    const __m128i zero = _mm_setzero_si128();
    // Runs only while eight whole characters remain, so the load never reads past end. The load is
    // the unaligned one because a string can start at any character.
    for (; end - p >= 8; p += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // c <= 0x1f (unsigned) <=> saturating c - 0x1f == 0
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(chunk, quote), _mm_cmpeq_epi16(chunk, backslash)),
                                          _mm_cmpeq_epi16(_mm_subs_epu16(chunk, lastControl), zero));
        // The mask has two bits per character, so the lowest set bit is halved: a hit on the third
        // character sets bits 4 and 5, and 4 / 2 gives offset 2.
        if (const int mask = _mm_movemask_epi8(hits))
            return p + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    // Handles the last seven characters or fewer after the fast loop, or the whole run where SSE2
    // is not available.
    while (p != end && !endsPlainRun(*p))
        ++p;
    return p;
}

} // namespace

// Keeps only pointers into the text, so the caller's text must outlive the reader.
ChannelListJsonReader::ChannelListJsonReader(QStringView json)
    : m_p(json.utf16()), m_end(json.utf16() + json.size())
{
}

void ChannelListJsonReader::skipSpace()
{
    while (m_p != m_end && (*m_p == u' ' || *m_p == u'\n' || *m_p == u'\r' || *m_p == u'\t'))
        ++m_p;
}

// Skips space, then consumes c if it comes next; on a mismatch the cursor stays in front of the
// other character.
bool ChannelListJsonReader::expect(char16_t c)
{
    skipSpace();
    if (m_p == m_end || *m_p != c)
        return false;
    ++m_p;
    return true;
}

// Drives the element loops: a comma means another round, the closer ends the loop, and anything
// else fails. A trailing comma as in "[1,]" passes here but fails in the next round, where no
// value can start with the closer.
bool ChannelListJsonReader::next(char16_t closer, bool &more)
{
    skipSpace();
    if (m_p == m_end)
        return false;
    if (*m_p == u',') {
        ++m_p;
        more = true;
        return true;
    }
    if (*m_p == closer) {
        ++m_p;
        more = false;
        return true;
    }
    return false;
}

// Works once per reader, as the cursor is not put back to the start.
std::optional<QList<ChannelList>> ChannelListJsonReader::read()
{
    if (!expect(u'['))
        return std::nullopt;
    QList<ChannelList> groups;
    skipSpace();
    // The empty array is handled apart because the loop below expects at least one element; the
    // other containers do the same.
    if (m_p != m_end && *m_p == u']') {
        ++m_p;
    } else {
        for (bool more = true; more;) {
            skipSpace();
            ChannelList group;
            if (m_p != m_end && *m_p == u'{') {
                if (!readGroup(group))
                    return std::nullopt;
            } else if (!skipValue(2)) {
                return std::nullopt; // a non-object element reads as an empty group
            }
            groups.append(std::move(group));
            if (!next(u']', more))
                return std::nullopt;
        }
    }
    // Only space may follow the closing bracket; "[] x" is rejected as a whole.
    skipSpace();
    if (m_p != m_end)
        return std::nullopt;
    return groups;
}

bool ChannelListJsonReader::readGroup(ChannelList &group)
{
    ++m_p; // '{'
    skipSpace();
    if (m_p != m_end && *m_p == u'}') {
        ++m_p;
        return true;
    }
    for (bool more = true; more;) {
        QStringView key;
        if (!expect(u'"') || !readString(key) || !expect(u':'))
            return false;
        bool ok;
        if (key == u"name") {
            ok = readTextValue(group.name, 3);
            m_lastGroupName = group.name; // usually what its channels name as their group
        } else if (key == u"channels") {
            // Cleared first so that a repeated "channels" replaces the earlier one instead of
            // adding to it, even when the later value is not an array.
            group.channels.clear();
            skipSpace();
            ok = m_p != m_end && *m_p == u'[' ? readChannels(group.channels) : skipValue(3);
        } else {
            ok = skipValue(3);
        }
        if (!ok)
            return false;
        if (!next(u'}', more))
            return false;
    }
    return true;
}

bool ChannelListJsonReader::readChannels(QList<Channel> &channels)
{
    ++m_p; // '['
    skipSpace();
    if (m_p != m_end && *m_p == u']') {
        ++m_p;
        return true;
    }
    for (bool more = true; more;) {
        skipSpace();
        if (m_p != m_end && *m_p == u'{') {
            Channel channel;
            if (!readChannel(channel))
                return false;
            // Judged only after the whole object is read, since the addresses may come as its last
            // member.
            if (!channel.urls.isEmpty())
                channels.append(std::move(channel));
        } else if (!skipValue(4)) {
            return false; // a non-object element has no address and is dropped
        }
        if (!next(u']', more))
            return false;
    }
    channels.squeeze(); // the room appending left: a few megabytes over 100,000 channels
    return true;
}

bool ChannelListJsonReader::readChannel(Channel &channel)
{
    ++m_p; // '{'
    skipSpace();
    if (m_p != m_end && *m_p == u'}') {
        ++m_p;
        return true;
    }
    // Both address forms are kept apart until the object ends, because "urlList" may come before
    // or after "urls".
    QStringList joinedUrls;
    std::optional<QStringList> listedUrls;
    for (bool more = true; more;) {
        QStringView key;
        if (!expect(u'"') || !readString(key) || !expect(u':'))
            return false;
        bool ok;
        // key may point into m_scratch, which reading the value can overwrite, so it is compared
        // before the value is read and not used afterwards.
        if (key == u"name") {
            ok = readTextValue(channel.name, 5);
        } else if (key == u"group") {
            ok = readGroupName(channel.group);
        } else if (key == u"id") {
            ok = readTextValue(channel.id, 5);
        } else if (key == u"tvgName") {
            ok = readTextValue(channel.tvgName, 5);
        } else if (key == u"logo") {
            ok = readTextValue(channel.logo, 5);
        } else if (key == u"number") {
            QString number;
            ok = readTextValue(number, 5);
            channel.listedNumber = Channel::numberFromText(number);
        } else if (key == u"headers") {
            ok = readHeaders(channel.headers);
        } else if (key == u"urls") {
            joinedUrls.clear();
            skipSpace();
            if (m_p != m_end && *m_p == u'"') {
                ++m_p;
                QStringView joined;
                ok = readString(joined);
                if (ok)
                    joinedUrls = Channel::splitUrls(joined);
            } else {
                ok = skipValue(5);
            }
        } else if (key == u"urlList") {
            ok = readUrlList(listedUrls);
        } else {
            ok = skipValue(5);
        }
        if (!ok)
            return false;
        if (!next(u'}', more))
            return false;
    }
    // Keys come in any order: the array, when the last "urlList" is one, wins.
    channel.urls = listedUrls ? std::move(*listedUrls) : std::move(joinedUrls);
    // Runs once the addresses are final: "headers" may have been read before them, when their
    // count was not yet known.
    channel.normaliseHeaders();
    return true;
}

bool ChannelListJsonReader::readUrlList(std::optional<QStringList> &urls)
{
    // Drops the result of an earlier "urlList", so if the last one is not an array the addresses
    // come from "urls" again.
    urls.reset();
    skipSpace();
    if (m_p == m_end || *m_p != u'[')
        return skipValue(5);
    ++m_p;
    // Makes the optional hold a list before any element is seen, so an empty array counts as given
    // and still wins over "urls".
    urls.emplace();
    skipSpace();
    if (m_p != m_end && *m_p == u']') {
        ++m_p;
        return true;
    }
    for (bool more = true; more;) {
        QString url;
        // An element that is not a text becomes an empty address rather than being left out, which
        // keeps later addresses level with their headers.
        if (!readTextValue(url, 6) || !next(u']', more))
            return false;
        urls->append(std::move(url));
    }
    return true;
}

bool ChannelListJsonReader::readHeaders(QList<ChannelHeaders> &headers)
{
    headers.clear();
    skipSpace();
    if (m_p == m_end || *m_p != u'[')
        return skipValue(5);
    ++m_p;
    skipSpace();
    if (m_p != m_end && *m_p == u']') {
        ++m_p;
        return true;
    }
    for (bool more = true; more;) {
        skipSpace();
        ChannelHeaders list;
        if (m_p != m_end && *m_p == u'[') {
            ++m_p;
            skipSpace();
            QStringList texts;
            if (m_p != m_end && *m_p == u']') {
                ++m_p;
            } else {
                for (bool moreTexts = true; moreTexts;) {
                    QString text;
                    if (!readTextValue(text, 7) || !next(u']', moreTexts))
                        return false;
                    texts.append(std::move(text));
                }
            }
            // Pairs up the texts as the parsed-document route does, leaving out an odd last one:
            // three texts give one pair.
            for (qsizetype i = 0; i + 1 < texts.size(); i += 2)
                list.append({texts.at(i), texts.at(i + 1)});
        } else if (!skipValue(6)) {
            return false; // not an array: that address has no headers
        }
        // Added even when empty, since the position in headers tells which address the list
        // belongs to.
        headers.append(std::move(list));
        if (!next(u']', more))
            return false;
    }
    return true;
}

bool ChannelListJsonReader::readGroupName(QString &text)
{
    // Every channel repeats its group's name: share one string instead of one per channel.
    skipSpace();
    if (m_p == m_end || *m_p != u'"')
        return readTextValue(text, 5);
    ++m_p;
    QStringView view;
    if (!readString(view))
        return false;
    // A new string is made only when the name changes; otherwise the assignment below shares the
    // data of the one held, as QString copies are implicitly shared. The remembered name carries
    // over from channel to channel.
    if (view != m_lastGroupName)
        m_lastGroupName = view.toString();
    text = m_lastGroupName;
    return true;
}

bool ChannelListJsonReader::readTextValue(QString &text, int depth)
{
    text.clear();
    skipSpace();
    if (m_p == m_end || *m_p != u'"')
        return skipValue(depth); // not a string: reads as empty
    ++m_p;
    QStringView view;
    if (!readString(view))
        return false;
    // Copies the characters, since the view points into the input or m_scratch and the record has
    // to outlast both.
    text = view.toString();
    return true;
}

bool ChannelListJsonReader::readString(QStringView &view)
{
    // Called just after the opening quote. Stored texts rarely hold escapes, so the
    // common case is a slice of the input.
    const char16_t *const start = m_p;
    m_p = plainRunEnd(m_p, m_end);
    // Stops on unterminated strings and raw control characters, which JSON allows only as escapes.
    if (m_p == m_end || *m_p < 0x20)
        return false;
    if (*m_p == u'"') {
        view = QStringView(start, m_p);
        ++m_p;
        return true;
    }
    // Reached only at a backslash. The plain part so far is copied, and from here the loop
    // alternates between copying a plain run and decoding one escape.
    m_scratch.clear();
    m_scratch.append(QStringView(start, m_p));
    while (m_p != m_end) {
        const char16_t *const run = m_p;
        m_p = plainRunEnd(m_p, m_end);
        m_scratch.append(QStringView(run, m_p));
        if (m_p == m_end)
            return false;
        const char16_t c = *m_p++;
        if (c == u'"') {
            view = m_scratch;
            return true;
        }
        if (c < 0x20)
            return false;
        if (m_p == m_end)
            return false;
        switch (*m_p++) {
        case u'"': m_scratch.append(u'"'); break;
        case u'\\': m_scratch.append(u'\\'); break;
        case u'/': m_scratch.append(u'/'); break;
        case u'b': m_scratch.append(u'\b'); break;
        case u'f': m_scratch.append(u'\f'); break;
        case u'n': m_scratch.append(u'\n'); break;
        case u'r': m_scratch.append(u'\r'); break;
        case u't': m_scratch.append(u'\t'); break;
        case u'u': {
            // Checked before the digits are read, so the loop below cannot run past the end of the
            // input.
            if (m_end - m_p < 4)
                return false;
            int code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexValue(*m_p++);
                if (digit < 0)
                    return false;
                // Each digit shifts the earlier ones up by four bits: 0041 gives 4 * 16 + 1 = 65,
                // "A". A character beyond 16 bits comes as two escapes, whose halves are appended
                // one after the other.
                code = code * 16 + digit;
            }
            m_scratch.append(QChar(char16_t(code)));
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

// Checks the word's letters only; in "truex" the x is left over and makes the caller's next()
// fail.
bool ChannelListJsonReader::skipWord(QLatin1StringView word)
{
    if (m_end - m_p < word.size())
        return false;
    for (const char c : word) {
        if (*m_p++ != char16_t(c))
            return false;
    }
    return true;
}

bool ChannelListJsonReader::skipNumber()
{
    if (m_p != m_end && *m_p == u'-')
        ++m_p;
    if (m_p == m_end || !isDigit(*m_p))
        return false;
    // A leading zero stands alone, as JSON demands: in "012" only the 0 is taken and the 1 then
    // fails as a separator.
    if (*m_p == u'0') {
        ++m_p;
    } else {
        while (m_p != m_end && isDigit(*m_p))
            ++m_p;
    }
    if (m_p != m_end && *m_p == u'.') {
        ++m_p;
        // At least one digit must follow the point, and likewise the exponent sign below, so "1."
        // and "1e+" fail.
        if (m_p == m_end || !isDigit(*m_p))
            return false;
        while (m_p != m_end && isDigit(*m_p))
            ++m_p;
    }
    if (m_p != m_end && (*m_p == u'e' || *m_p == u'E')) {
        ++m_p;
        if (m_p != m_end && (*m_p == u'+' || *m_p == u'-'))
            ++m_p;
        if (m_p == m_end || !isDigit(*m_p))
            return false;
        while (m_p != m_end && isDigit(*m_p))
            ++m_p;
    }
    return true;
}

// Steps over one value of any type while checking it fully, so a syntax error inside an ignored
// key still rejects the whole text.
bool ChannelListJsonReader::skipValue(int depth)
{
    skipSpace();
    if (m_p == m_end)
        return false;
    switch (*m_p) {
    case u'"': {
        ++m_p;
        QStringView ignored;
        return readString(ignored);
    }
    case u'[':
    case u'{': {
        // Also bounds the recursion below, so deeply nested input ends in a failure instead of
        // using up the stack.
        if (depth > kMaxDepth)
            return false;
        const bool object = *m_p == u'{';
        const char16_t closer = object ? u'}' : u']';
        ++m_p;
        skipSpace();
        if (m_p != m_end && *m_p == closer) {
            ++m_p;
            return true;
        }
        for (bool more = true; more;) {
            if (object) {
                QStringView key;
                if (!expect(u'"') || !readString(key) || !expect(u':'))
                    return false;
            }
            if (!skipValue(depth + 1) || !next(closer, more))
                return false;
        }
        return true;
    }
    case u't': return skipWord(QLatin1StringView("true"));
    case u'f': return skipWord(QLatin1StringView("false"));
    case u'n': return skipWord(QLatin1StringView("null"));
    // Whatever starts none of the other types must be a number; skipNumber refuses stray
    // characters, among them a closer after a comma.
    default: return skipNumber();
    }
}
