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
    struct Handlers
    {
        std::function<void(const GuideChannel &)> channel;
        // Whether programmes of this guide channel id are of interest.
        std::function<bool(const QString &channelId)> wants;
        // Times as given (ms since the epoch, zone offset applied); stop is 0 when absent.
        std::function<void(const QString &channelId, const GuideProgramme &)> programme;
    };

    // False when the data is not an XMLTV document; what was read before an error in the
    // middle has been handed out already.
    bool read(QIODevice &device, const Handlers &handlers);
    QString errorString() const { return m_error; }
    qint64 bytesRead() const { return m_bytesRead; } // as stored (compressed when gzip)

    // "20240105183000 +0100" (seconds, minutes and the zone are optional) → ms since the
    // epoch; -1 when it is no such time.
    static qint64 parseTime(QStringView text);

private:
    QString m_error;
    qint64 m_bytesRead = 0;
};
