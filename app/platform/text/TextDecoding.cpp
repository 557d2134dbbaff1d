#include "platform/text/TextDecoding.h"

#include <QStringDecoder>

#include <uchardet.h>

#include <cerrno>
#include <iconv.h>

namespace {

struct Bom
{
    QByteArrayView bytes;
    const char *name;
};

// Longest first: a UTF-32LE mark begins with the UTF-16LE one.
const Bom kBoms[] = {
    {QByteArrayView("\xFF\xFE\x00\x00", 4), "utf-32le"},
    {QByteArrayView("\x00\x00\xFE\xFF", 4), "utf-32be"},
    {QByteArrayView("\xEF\xBB\xBF", 3), "utf-8"},
    {QByteArrayView("\xFF\xFE", 2), "utf-16le"},
    {QByteArrayView("\xFE\xFF", 2), "utf-16be"},
};

const Bom *findBom(const QByteArray &bytes)
{
    for (const Bom &bom : kBoms) {
        if (bytes.startsWith(bom.bytes))
            return &bom;
    }
    return nullptr;
}

std::optional<QString> strictDecode(QStringConverter::Encoding encoding, const QByteArray &bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// GB18030 is a superset of GBK and GB2312; glibc's iconv always has it.
std::optional<QString> decodeGb18030(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out(bytes.size() * 2 + 16, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            continue;
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        const qsizetype used = outPtr - out.data();
        out.resize(out.size() * 2);
        outPtr = out.data() + used;
        outLeft = size_t(out.size() - used);
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.truncate(outPtr - out.data());
    return QString::fromUtf8(out);
}

// Enough text for the detector to judge; it need not read a multi-MB list to the end.
constexpr qsizetype kDetectorSample = 64 * 1024;

QString detectorName(const QByteArray &bytes)
{
    uchardet_t detector = uchardet_new();
    uchardet_handle_data(detector, bytes.constData(), size_t(qMin(bytes.size(), kDetectorSample)));
    uchardet_data_end(detector);
    const QString name = QString::fromLatin1(uchardet_get_charset(detector)).toLower();
    uchardet_delete(detector);
    return name;
}

// UTF-16 without a mark, which the detector does not name. Lists and subtitles hold enough
// ASCII (addresses, tags, digits, line breaks) whose high byte is zero: zeros gather on one
// side of the byte pairs, almost none on the other. UTF-32 has zeros on both.
const char *unmarkedUtf16(const QByteArray &bytes)
{
    const qsizetype size = qMin(bytes.size(), kDetectorSample) & ~qsizetype(1);
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < size; i += 2) {
        evenZeros += bytes[i] == '\0';
        oddZeros += bytes[i + 1] == '\0';
    }
    const qsizetype pairs = size / 2;
    // At least a tenth of the characters ASCII, and a twentieth of that on the other side.
    if (pairs > 0 && oddZeros * 10 >= pairs && evenZeros * 20 <= oddZeros)
        return "utf-16le";
    if (pairs > 0 && evenZeros * 10 >= pairs && oddZeros * 20 <= evenZeros)
        return "utf-16be";
    return nullptr;
}

bool isWide(const QString &name)
{
    return name.startsWith(QLatin1String("utf-16")) || name.startsWith(QLatin1String("utf-32"));
}

std::optional<QString> decodeUnicode(const QString &name, const QByteArray &body)
{
    const bool bigEndian = name.endsWith(QLatin1String("be"));
    if (name.startsWith(QLatin1String("utf-16")))
        return strictDecode(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE, body);
    if (name.startsWith(QLatin1String("utf-32")))
        return strictDecode(bigEndian ? QStringConverter::Utf32BE : QStringConverter::Utf32LE, body);
    return strictDecode(QStringConverter::Utf8, body);
}

} // namespace

namespace TextDecoding {

std::optional<QString> decode(const QByteArray &bytes)
{
    if (const Bom *bom = findBom(bytes)) {
        const QString name = QString::fromLatin1(bom->name);
        return decodeUnicode(name, bytes.mid(bom->bytes.size()));
    }
    // Most text is UTF-8 and is read so without the detector; text holding NULs may be
    // UTF-16 or UTF-32 without a mark.
    const bool hasNul = bytes.contains('\0');
    if (hasNul) {
        if (const char *name = unmarkedUtf16(bytes)) {
            if (std::optional<QString> text = decodeUnicode(QString::fromLatin1(name), bytes))
                return text;
        }
    } else {
        if (std::optional<QString> text = strictDecode(QStringConverter::Utf8, bytes))
            return text;
    }
    const QString name = detectorName(bytes);
    if (isWide(name))
        return decodeUnicode(name, bytes);
    if (hasNul) {
        if (std::optional<QString> text = strictDecode(QStringConverter::Utf8, bytes))
            return text;
    }
    // The detector needs more text than a short subtitle or list gives to name GBK; bytes
    // that are not UTF-8 but form valid GB18030 throughout are taken as such, since text in
    // a Latin single-byte encoding rarely does.
    return decodeGb18030(bytes);
}

} // namespace TextDecoding
