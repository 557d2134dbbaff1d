/*
 * Appends compact JSON to one string, with a single flag deciding where commas go. Opening a
 * bracket or writing a key sets the flag, so what follows gets no comma. Writing a value or
 * closing a bracket clears it, so the next sibling gets one. Callers must balance the begin and
 * end calls and write one value after each key.
 */
#include "models/JsonTextWriter.h"

namespace {

bool needsEscape(char16_t c)
{
    return c < 0x20 || c == u'"' || c == u'\\';
}

} // namespace

JsonTextWriter::JsonTextWriter(qsizetype reserve)
{
    m_out.reserve(reserve);
}

void JsonTextWriter::separate()
{
    if (!m_first)
        m_out.append(u',');
    m_first = false;
}

void JsonTextWriter::open(char16_t bracket)
{
    separate();
    m_out.append(QChar(bracket));
    m_first = true;
}

void JsonTextWriter::close(char16_t bracket)
{
    m_out.append(QChar(bracket));
    m_first = false;
}

// The name goes in unescaped, so it must hold no quote, backslash or control character.
void JsonTextWriter::key(QLatin1StringView name)
{
    separate();
    m_out.append(u'"');
    m_out.append(name);
    m_out.append(QLatin1StringView("\":"));
    m_first = true;
}

void JsonTextWriter::string(QStringView text)
{
    separate();
    m_out.append(u'"');
    appendEscaped(text);
    m_out.append(u'"');
}

void JsonTextWriter::null()
{
    separate();
    m_out.append(QLatin1StringView("null"));
}

void JsonTextWriter::joinedStrings(const QStringList &parts, char16_t separator)
{
    separate();
    m_out.append(u'"');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The separator is escaped like the parts, so a line feed between them lands as \n inside
        // the string.
        if (i > 0)
            appendEscaped(QStringView(&separator, 1));
        appendEscaped(parts.at(i));
    }
    m_out.append(u'"');
}

void JsonTextWriter::appendEscaped(QStringView text)
{
    // Texts rarely need escaping: copy the runs between escapes in one go.
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    const char16_t *run = p;
    for (; p != end; ++p) {
        const char16_t c = *p;
        if (!needsEscape(c))
            continue;
        // Flushes the run before this character and starts the next one after it, so the character
        // itself appears only in its escaped form.
        m_out.append(QStringView(run, p));
        run = p + 1;
        switch (c) {
        case u'"': m_out.append(QLatin1StringView("\\\"")); break;
        case u'\\': m_out.append(QLatin1StringView("\\\\")); break;
        case u'\n': m_out.append(QLatin1StringView("\\n")); break;
        case u'\r': m_out.append(QLatin1StringView("\\r")); break;
        case u'\t': m_out.append(QLatin1StringView("\\t")); break;
        case u'\b': m_out.append(QLatin1StringView("\\b")); break;
        case u'\f': m_out.append(QLatin1StringView("\\f")); break;
        default: {
            static constexpr char hex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xf], hex[c & 0xf]};
            m_out.append(QLatin1StringView(escaped, sizeof escaped));
        }
        }
    }
    m_out.append(QStringView(run, end));
}
