/*
 * Parses an XMLTV guide as a stream: read feeds 64 KB pieces, inflated first when they are gzip,
 * to a pull parser and passes its elements to startElement and endElement. Since an element can be
 * split over pieces, the position in the document lives in ReadState. A programme's channel is
 * checked with the wants handler at its opening tag, so unwanted ones cost no text handling;
 * finished channels and programmes go out through the handlers at their closing tags.
 */
#include "atv/guide/GuideReader.h"

#include "atv/guide/GzipInflater.h"

#include <QCoreApplication>
#include <QDate>
#include <QIODevice>
#include <QXmlStreamReader>

#include <memory>

namespace {

constexpr qint64 kReadStep = 64 * 1024;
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

} // namespace

// Returns ms since the epoch in UTC, or -1 for text it can't read. For "19700102183000 +0100" that
// is 86400000 for one day, plus 66600000 for 18:30, minus 3600000 for the zone: 149400000.
qint64 GuideReader::parseTime(QStringView text)
{
    text = text.trimmed();
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 4, 2);
    const int day = digitsAt(text, 6, 2);
    if (year < 0 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return -1;
    qsizetype at = 8;
    int fields[3] = {0, 0, 0};
    // Time fields may be left out from the right: "1970010218" means 18:00:00. The position stops
    // at the first missing pair, which is where the zone begins.
    for (int &field : fields) {
        const int value = digitsAt(text, at, 2);
        if (value < 0)
            break;
        field = value;
        at += 2;
    }
    // A second of 60 is allowed for leap seconds and runs over into the next minute.
    if (fields[0] > 23 || fields[1] > 59 || fields[2] > 60)
        return -1;
    qint64 offsetMs = 0;
    const QStringView zone = text.sliced(at).trimmed();
    // No zone means UTC. "-0330" gives -12600000, and subtracting that below moves the time 3.5 h
    // later.
    if (!zone.isEmpty()) {
        const int hours = digitsAt(zone, 1, 2);
        const int minutes = digitsAt(zone, 3, 2);
        if ((zone[0] != u'+' && zone[0] != u'-') || hours < 0 || minutes < 0)
            return -1;
        offsetMs = (hours * 60 + minutes) * 60'000LL * (zone[0] == u'-' ? -1 : 1);
    }
    const qint64 days = QDate(year, month, day).toJulianDay() - kEpochJulianDay;
    return days * kDayMs + ((fields[0] * 60 + fields[1]) * 60 + fields[2]) * 1000LL - offsetMs;
}

// True means the tv root was found, not that the guide was whole: damage after it sets m_error but
// still returns true, and a file that merely ends early sets no error.
bool GuideReader::read(QIODevice &device, const Handlers &handlers)
{
    m_error.clear();
    m_bytesRead = 0;
    QXmlStreamReader xml;
    ReadState state;
    std::unique_ptr<GzipInflater> inflater;
    QByteArray inflated;
    bool first = true;
    bool atEnd = false;
    while (!atEnd) {
        QByteArray piece = device.read(kReadStep);
        atEnd = piece.isEmpty(); // a file: the guide is downloaded before it is read
        m_bytesRead += piece.size();
        if (first && !piece.isEmpty()) {
            first = false;
            if (GzipInflater::looksLikeGzip(piece))
                inflater = std::make_unique<GzipInflater>();
        }
        if (inflater && !piece.isEmpty()) {
            inflated.clear();
            if (!inflater->inflate(piece, inflated)) {
                m_error = QCoreApplication::translate("GuideReader", "The guide's compressed data is damaged.");
                return state.sawRoot;
            }
            piece = inflated;
        }
        if (!piece.isEmpty())
            xml.addData(piece);
        // Runs until the parser has used up the piece. It then reports a premature end, which the
        // next addData lifts; hence that error is not treated as damage.
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (!state.sawRoot) {
                    if (xml.name() != u"tv") {
                        m_error = QCoreApplication::translate("GuideReader", "This is not a programme guide (XMLTV).");
                        return false;
                    }
                    state.sawRoot = true;
                    continue;
                }
                startElement(xml, state, handlers);
            } else if (token == QXmlStreamReader::EndElement) {
                endElement(xml, state, handlers);
            } else if (token == QXmlStreamReader::Characters && state.capture != Capture::None) {
                // Appended, as one text can arrive in several Characters tokens.
                state.text += xml.text();
            }
        }
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            if (!state.sawRoot)
                m_error = QCoreApplication::translate("GuideReader", "This is not a programme guide (XMLTV).");
            else
                m_error = QCoreApplication::translate("GuideReader", "The guide is damaged near line %1.").arg(xml.lineNumber());
            return state.sawRoot;
        }
        if (xml.error() == QXmlStreamReader::NoError && xml.atEnd() && state.sawRoot)
            break; // the document is complete
    }
    // Reached with the root unseen when the file is empty or ends before its first element.
    if (!state.sawRoot) {
        m_error = QCoreApplication::translate("GuideReader", "This is not a programme guide (XMLTV).");
        return false;
    }
    return true;
}
