/*
 * Turns form and multipart request bodies back into ordered name and value pairs, keeping
 * duplicates. Both decoders work on raw bytes and convert to text last, so separators are found
 * before any escaped ones appear.
 */
#include "BodyDecoding.h"

#include <QUrl>

namespace BodyDecoding {

Fields form(const QByteArray &body)
{
    Fields fields;
    if (body.isEmpty())
        return fields;
    for (QByteArray pair : body.split('&')) {
        // Must come before percent-decoding: "a%2Bb+c" becomes "a+b c", while the other order
        // would lose the real plus.
        pair.replace('+', ' ');
        const qsizetype eq = pair.indexOf('=');
        const QByteArray name = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        fields.append({QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value)});
    }
    return fields;
}

Fields multipart(const QByteArray &contentType, const QByteArray &body, bool *ok)
{
    *ok = false;
    Fields fields;
    const qsizetype at = contentType.indexOf("boundary=");
    if (!contentType.startsWith("multipart/form-data") || at < 0)
        return fields;
    QByteArray boundary = contentType.mid(at + 9).trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    if (!body.startsWith(delimiter))
        return fields;
    // pos stays just past a delimiter, where "--" ends the body and a line break starts a part.
    qsizetype pos = delimiter.size();
    for (;;) {
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return fields;
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            return fields;
        const QByteArray part = body.mid(pos + 2, next - pos - 2);
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return fields;
        const QByteArray head = part.left(headEnd);
        const qsizetype nameAt = head.indexOf("name=\"");
        if (nameAt < 0)
            return fields;
        const qsizetype nameEnd = head.indexOf('"', nameAt + 6);
        // On malformed input the fields read so far are still returned, so callers must check ok.
        fields.append({QUrl::fromPercentEncoding(head.mid(nameAt + 6, nameEnd - nameAt - 6)),
                       QString::fromUtf8(part.mid(headEnd + 4))});
        // Skips the line break and the delimiter that ended this part.
        pos = next + 2 + delimiter.size();
    }
    *ok = true;
    return fields;
}

} // namespace BodyDecoding
