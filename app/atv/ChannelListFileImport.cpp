#include "atv/ChannelListFileImport.h"

#include "platform/text/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool ChannelListFileImport::hasAcceptedType(const QString &path)
{
    // The file's own extension, in any case: not a folder's name, not "m3u" inside a name.
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == QLatin1String("txt") || extension == QLatin1String("m3u");
}

QString ChannelListFileImport::copyFileName(const QString &uuid, const QString &chosenPath)
{
    QString extension = chosenPath.mid(chosenPath.lastIndexOf(QLatin1Char('.')) + 1);
    // A dot only in a folder name must not turn the copy's name into a path.
    if (!chosenPath.contains(QLatin1Char('.')) || extension.contains(QLatin1Char('/')))
        extension.clear();
    return uuid + QLatin1Char('.') + extension.toLower();
}

ChannelListFileImport::Result ChannelListFileImport::run(const QString &chosenPath, const QString &targetDir,
                                                         const QString &uuid, const QString &defaultGroupName)
{
    const QFileInfo info(chosenPath);
    if (info.exists() && info.size() > maxBytes)
        return {Outcome::TooLarge, {}};
    QFile file(chosenPath);
    if (!file.open(QIODevice::ReadOnly))
        return {Outcome::Unreadable, {}};
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {Outcome::Unreadable, {}};
    if (bytes.size() > maxBytes) // grew since it was measured
        return {Outcome::TooLarge, {}};

    if (bytes.isEmpty())
        return {Outcome::Empty, {}};
    // Lists come in GBK or UTF-16 as often as in UTF-8; the copy is kept as UTF-8 so every
    // later reading of it sees the same text.
    const std::optional<QString> decoded = TextDecoding::decode(bytes);
    if (!decoded)
        return {Outcome::ContentError, {}};
    const QString text = *decoded;
    if (text.isEmpty())
        return {Outcome::Empty, {}};
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1String("://")))
        return {Outcome::ContentError, {}};
    PreparedChannelList prepared = PreparedChannelList::from({}, text, defaultGroupName, false);
    if (!prepared.parsed())
        return {Outcome::NoChannels, {}};

    // The text already read and checked is the copy, so it matches what was validated.
    if (!QDir().mkpath(targetDir))
        return {Outcome::CopyFailed, {}};
    const QString copyPath = QDir(targetDir).filePath(copyFileName(uuid, chosenPath));
    const QByteArray utf8 = text.toUtf8();
    QSaveFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(utf8) != utf8.size() || !copy.commit())
        return {Outcome::CopyFailed, {}};
    prepared.url = copyPath;
    return {Outcome::Imported, copyPath, std::move(prepared)};
}

QString ChannelListFileImport::message(Outcome outcome)
{
    switch (outcome) {
    case Outcome::TooLarge: return tr("File Size Too Large");
    case Outcome::Empty: return tr("File Content Null");
    case Outcome::ContentError: return tr("File Content Error");
    case Outcome::NoChannels: return tr("Get Channels Faild");
    case Outcome::Unreadable:
    case Outcome::CopyFailed: return tr("Error");
    case Outcome::Imported: return {};
    }
    return {};
}
