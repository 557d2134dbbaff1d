#pragma once
#include "atv/guide/GuideProgramme.h"

#include <QString>
#include <QStringView>

#include <functional>

class QIODevice;

// Reads an XMLTV guide, plain or gzip (recognised by its first bytes, whatever the file is
// called), from a device in pieces: memory stays flat whatever the guide's size. Channels
// are handed out as they are declared; programmes only for channels the caller wants, and
// their texts are not even collected for the others.
class GuideReader
{
public:
    // Longest text kept of a title, description or display name.
    static constexpr qsizetype kMaxTextChars = 64 * 1024;

    struct Handlers
    {
        std::function<void(const GuideChannel &)> channel;
        // Whether programmes of this guide channel id are of interest.
        std::function<bool(const QString &channelId)> wants;
        // Times as given (ms since the epoch, zone offset applied); stop is 0 when absent.
        std::function<void(const QString &channelId, const GuideProgramme &)> programme;
    };

    // True only for a whole XMLTV document read to its end (a gzip one with every member's
    // trailer). False when it is no guide, is damaged or cut short, or passes a cap; what was
    // read before the fault has been handed out already, so the caller must drop it.
    bool read(QIODevice &device, const Handlers &handlers);
    QString errorString() const { return m_error; }
    qint64 bytesRead() const { return m_bytesRead; } // as stored (compressed when gzip)

    // "20240105183000 +0100" or "200007281733 BST" → ms since the epoch. Any initial part
    // of the digits from the year on will do; the zone is an offset, a common unambiguous
    // name, or absent (UTC). -1 when it is no such time.
    static qint64 parseTime(QStringView text);

private:
    bool fail(const QString &error);
    static QString notAGuide();
    static QString tr(const char *text);

    QString m_error;
    qint64 m_bytesRead = 0;
};
