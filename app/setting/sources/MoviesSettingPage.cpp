/*
 * Gives the shared source screen its Movies section, title and add choices, media servers
 * included.
 */
#include "setting/sources/MoviesSettingPage.h"

MoviesSettingPage::MoviesSettingPage(const ScreenContext &context, QString origin, QObject *parent)
    : SourceSettingPage(context, MediaSection::Movies, std::move(origin), parent)
{
}

QString MoviesSettingPage::title() const
{
    return tr("Movies");
}

QList<SourceSettingPage::AddEntry> MoviesSettingPage::addEntries() const
{
    // _addSource() ignores a protocol it has no branch for, so a new entry needs one there too.
    return {webdavEntry(), mediaServerEntry(QStringLiteral("Emby")), mediaServerEntry(QStringLiteral("Jellyfin")),
            localFolderEntry()};
}
