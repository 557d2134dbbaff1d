/*
 * Gives the shared source screen its Music section and title, and offers only WebDAV and local
 * folders to add.
 */
#include "setting/sources/MusicSettingPage.h"

MusicSettingPage::MusicSettingPage(const ScreenContext &context, QString origin, QObject *parent)
    : SourceSettingPage(context, MediaSection::Music, std::move(origin), parent)
{
}

QString MusicSettingPage::title() const
{
    return tr("Music");
}

QList<SourceSettingPage::AddEntry> MusicSettingPage::addEntries() const
{
    return {webdavEntry(), localFolderEntry()};
}
