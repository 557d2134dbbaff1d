#include "atv/guide/GuideReader.h"

#include "atv/guide/GzipInflater.h"

#include <QCoreApplication>
#include <QDate>
#include <QIODevice>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr qint64 kReadStep = 64 * 1024;
// The XML reader holds a whole text or tag in memory: bytes between two "<" beyond this
// are no guide's.
constexpr qint64 kMaxRunBytes = 1 << 20;
constexpr qint64 kDayMs = 24 * 3600 * 1000LL;
// Julian day number of 1 January 1970, where the epoch starts.
constexpr qint64 kEpochJulianDay = 2440588;

// Gives -1 when the text is too short or holds anything but ASCII digits, so callers can ask past
// the end without a check of their own.
int digitsAt(QStringView text, qsizetype at, int count)
{
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

constexpr qint64 kNoZone = std::numeric_limits<qint64>::min();

// Zone names guides write after a time. Only names that mean one offset wherever they are
// used: CST (China +8, US Central -6) or IST (India, Ireland, Israel) are left out, since a
// guess would shift every programme by hours.
struct NamedZone
{
    QLatin1StringView name;
    int offsetMinutes;
};
constexpr NamedZone kNamedZones[] = {
    {QLatin1StringView("UTC"), 0},     {QLatin1StringView("UT"), 0},       {QLatin1StringView("GMT"), 0},
    {QLatin1StringView("Z"), 0},       {QLatin1StringView("WET"), 0},      {QLatin1StringView("WEST"), 60},
    {QLatin1StringView("BST"), 60},    {QLatin1StringView("CET"), 60},     {QLatin1StringView("CEST"), 120},
    {QLatin1StringView("MET"), 60},    {QLatin1StringView("MEST"), 120},   {QLatin1StringView("EET"), 120},
    {QLatin1StringView("EEST"), 180},  {QLatin1StringView("MSK"), 180},    {QLatin1StringView("EST"), -300},
    {QLatin1StringView("EDT"), -240},  {QLatin1StringView("CDT"), -300},   {QLatin1StringView("MST"), -420},
    {QLatin1StringView("MDT"), -360},  {QLatin1StringView("PST"), -480},   {QLatin1StringView("PDT"), -420},
    {QLatin1StringView("HKT"), 480},   {QLatin1StringView("SGT"), 480},    {QLatin1StringView("JST"), 540},
    {QLatin1StringView("KST"), 540},   {QLatin1StringView("AEST"), 600},   {QLatin1StringView("AEDT"), 660},
};

// "+0100", "-05:30", a name of the table, or nothing (UTC, as the DTD says); kNoZone for
// anything else. An unknown name drops the programme rather than showing it hours off.
qint64 zoneOffsetMs(QStringView zone)
{
    if (zone.isEmpty())
        return 0;
    if (zone[0] == u'+' || zone[0] == u'-') {
        const int hours = digitsAt(zone, 1, 2);
        const int minutes = digitsAt(zone, zone.size() > 3 && zone[3] == u':' ? 4 : 3, 2);
        if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59)
            return kNoZone;
        return (hours * 60 + minutes) * 60'000LL * (zone[0] == u'-' ? -1 : 1);
    }
    const QStringView name = zone.first(std::min(zone.size(), zone.indexOf(u' ') < 0 ? zone.size() : zone.indexOf(u' ')));
    for (const NamedZone &known : kNamedZones) {
        if (name.compare(known.name, Qt::CaseInsensitive) == 0)
            return known.offsetMinutes * 60'000LL;
    }
    return kNoZone;
}

enum class Capture { None, DisplayName, Title, Description };

// What the reader holds between two pieces of data: where it is in the document.
struct ReadState
{
    bool inChannel = false;
    bool inProgramme = false;
    // The answer of handlers.wants for the current programme; while false, its child elements are
    // skipped.
    bool wanted = false;
    bool sawRoot = false;
    Capture capture = Capture::None;
    QString text;
    GuideChannel channel;
    QString programmeChannel;
    GuideProgramme programme;
    bool hasTitle = false;
    bool hasDescription = false;
};

void startElement(QXmlStreamReader &xml, ReadState &state, const GuideReader::Handlers &handlers)
{
    const QStringView name = xml.name();
    if (state.inProgramme) {
        if (!state.wanted)
            return;
        // The first title and the first desc win; a guide may repeat them, for instance per
        // language.
        if (name == u"title" && !state.hasTitle)
            state.capture = Capture::Title;
        else if (name == u"desc" && !state.hasDescription)
            state.capture = Capture::Description;
        state.text.clear();
        return;
    }
    if (state.inChannel) {
        if (name == u"display-name") {
            state.capture = Capture::DisplayName;
            state.text.clear();
        }
        return;
    }
    const QXmlStreamAttributes attributes = xml.attributes();
    if (name == u"programme") {
        state.inProgramme = true;
        state.programmeChannel = attributes.value(QLatin1String("channel")).toString();
        state.wanted = !state.programmeChannel.isEmpty() && handlers.wants && handlers.wants(state.programmeChannel);
        if (state.wanted) {
            state.programme = {};
            state.programme.startMs = GuideReader::parseTime(attributes.value(QLatin1String("start")));
            const qint64 stop = GuideReader::parseTime(attributes.value(QLatin1String("stop")));
            // An absent or unreadable stop becomes 0, the mark for an unknown end. A bad start
            // stays -1 and makes endElement drop the programme.
            state.programme.stopMs = stop < 0 ? 0 : stop;
            state.hasTitle = state.hasDescription = false;
        }
    } else if (name == u"channel") {
        state.inChannel = true;
        state.channel = {attributes.value(QLatin1String("id")).toString(), {}};
    }
}

void endElement(QXmlStreamReader &xml, ReadState &state, const GuideReader::Handlers &handlers)
{
    const QStringView name = xml.name();
    // While text is captured, only the closing tag of that same element ends it; other closing
    // tags return here, so they can't end the programme or channel.
    switch (state.capture) {
    case Capture::DisplayName:
        if (name == u"display-name") {
            if (const QString display = state.text.trimmed(); !display.isEmpty())
                state.channel.displayNames.append(display);
            state.capture = Capture::None;
        }
        return;
    case Capture::Title:
        if (name == u"title") {
            state.programme.title = state.text.trimmed();
            state.hasTitle = true;
            state.capture = Capture::None;
        }
        return;
    case Capture::Description:
        if (name == u"desc") {
            state.programme.description = state.text.trimmed();
            state.hasDescription = true;
            state.capture = Capture::None;
        }
        return;
    case Capture::None:
        break;
    }
    if (state.inProgramme && name == u"programme") {
        state.inProgramme = false;
        if (state.wanted && state.programme.startMs >= 0 && handlers.programme)
            handlers.programme(state.programmeChannel, state.programme);
    } else if (state.inChannel && name == u"channel") {
        state.inChannel = false;
        if (!state.channel.id.isEmpty() && handlers.channel)
            handlers.channel(state.channel);
    }
}

// Tracks the bytes since the last "<" across pieces; false once a run passes the cap.
bool withinRunCap(const QByteArray &data, qint64 &run)
{
    const char *at = data.constData();
    const char *const end = at + data.size();
    while (at < end) {
        const auto *open = static_cast<const char *>(std::memchr(at, '<', size_t(end - at)));
        if (!open) {
            run += end - at;
            break;
        }
        if (run + (open - at) > kMaxRunBytes)
            return false;
        run = 0;
        at = open + 1;
    }
    return run <= kMaxRunBytes;
}

} // namespace

qint64 GuideReader::parseTime(QStringView text)
{
    text = text.trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && digits < 14 && text[digits].isDigit() && text[digits].unicode() < 128)
        ++digits;
    // YYYY, then MM, DD, hh, mm, ss, each optional from the right; missing parts are the
    // first of their period.
    if (digits < 4 || digits % 2 != 0)
        return -1;
    const int year = digitsAt(text, 0, 4);
    int parts[5] = {1, 1, 0, 0, 0}; // month, day, hour, minute, second
    for (qsizetype at = 4, part = 0; at < digits; at += 2, ++part)
        parts[part] = digitsAt(text, at, 2);
    const auto [month, day, hour, minute, second] = parts;
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 60)
        return -1;
    const qint64 offsetMs = zoneOffsetMs(text.sliced(digits).trimmed());
    if (offsetMs == kNoZone)
        return -1;
    const qint64 days = QDate(year, month, day).toJulianDay() - kEpochJulianDay;
    return days * kDayMs + ((hour * 60 + minute) * 60 + second) * 1000LL - offsetMs;
}

bool GuideReader::read(QIODevice &device, const Handlers &handlers)
{
    m_error.clear();
    m_bytesRead = 0;
    QXmlStreamReader xml;
    ReadState state;
    std::unique_ptr<GzipInflater> inflater;
    QByteArray piece(kReadStep, Qt::Uninitialized);
    QByteArray inflated;
    qint64 run = 0;
    bool first = true;
    bool documentDone = false;
    for (;;) {
        const qint64 got = device.read(piece.data(), kReadStep);
        if (got < 0)
            return fail(tr("The guide could not be read to its end."));
        if (got == 0)
            break; // a file: the guide is downloaded before it is read
        m_bytesRead += got;
        QByteArray data = piece.first(got);
        if (first) {
            first = false;
            if (GzipInflater::looksLikeGzip(data))
                inflater = std::make_unique<GzipInflater>();
        }
        if (inflater) {
            inflated.clear();
            if (!inflater->inflate(data, inflated))
                return fail(inflater->tooLarge() ? tr("The guide unpacks to far more than a programme guide holds.")
                                                 : tr("The guide's compressed data is damaged."));
            data = inflated;
            if (documentDone) {
                if (inflater->complete())
                    break;
                continue; // what follows the document only has to end its gzip member
            }
        }
        if (!withinRunCap(data, run))
            return fail(tr("The guide holds a text too long for a programme guide."));
        if (!data.isEmpty())
            xml.addData(data);
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (!state.sawRoot) {
                    if (xml.name() != u"tv")
                        return fail(notAGuide());
                    state.sawRoot = true;
                    continue;
                }
                startElement(xml, state, handlers);
            } else if (token == QXmlStreamReader::EndElement) {
                endElement(xml, state, handlers);
            } else if (token == QXmlStreamReader::Characters && state.capture != Capture::None) {
                // Texts of many pieces (comments or CDATA between them) stop at the cap too.
                state.text += xml.text().first(std::min(xml.text().size(), kMaxTextChars - state.text.size()));
            }
        }
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return fail(state.sawRoot ? tr("The guide is damaged near line %1.").arg(xml.lineNumber()) : notAGuide());
        if (xml.error() == QXmlStreamReader::NoError && xml.atEnd() && state.sawRoot) {
            // The document is complete; a gzip one still needs its trailer, which may come
            // with the next read.
            documentDone = true;
            if (!inflater || inflater->complete())
                break;
        }
    }
    if (!state.sawRoot)
        return fail(notAGuide());
    // What was handed out so far stands, but a guide without its end is not a guide.
    if ((inflater && !inflater->complete()) || xml.error() != QXmlStreamReader::NoError || !xml.atEnd())
        return fail(tr("The guide is cut short."));
    return true;
}

bool GuideReader::fail(const QString &error)
{
    m_error = error;
    return false;
}

QString GuideReader::notAGuide()
{
    return tr("This is not a programme guide (XMLTV).");
}

QString GuideReader::tr(const char *text)
{
    return QCoreApplication::translate("GuideReader", text);
}
