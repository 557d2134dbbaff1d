/*
 * Turns a list or a section into its preference key and passes that key to NetworkFolder's readers
 * and writers; no records are cached here. A write comes first, then the Qt signal, then any
 * event, so a listener that reads back finds the new value. An account edit runs through the same
 * setters: lists, then chosen sources, then one event.
 */
#include "common/SourceDirectory.h"

#include "common/ServerRecords.h"
#include "common/SourceRoutes.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

// `events` may be null: records are still stored and signals emitted, but nothing is published.
SourceDirectory::SourceDirectory(Preferences prefs, EventBus *events, QObject *parent)
    : QObject(parent), m_prefs(std::move(prefs)), m_events(events)
{
}

SourceDirectory::List SourceDirectory::listOf(MediaSection section)
{
    return section == MediaSection::Movies ? List::Movies : List::Music;
}

QString SourceDirectory::keyOf(List which)
{
    switch (which) {
    case List::WebdavServers: return PrefKeys::cachedNetworkFoldersWebdav;
    case List::Movies: return PrefKeys::cachedNetworkFoldersMovie;
    case List::Music: return PrefKeys::cachedNetworkFoldersMusic;
    }
    // Reached only by a value outside the enum. With no default case, the compiler can warn when a
    // new list lacks its key.
    return {};
}

QString SourceDirectory::chosenKeyOf(MediaSection section)
{
    return section == MediaSection::Movies ? PrefKeys::cachedMovieNetworkFolder : PrefKeys::cachedMusicNetworkFolder;
}

std::optional<QList<NetworkFolder>> SourceDirectory::list(List which) const
{
    return NetworkFolder::readList(m_prefs, keyOf(which));
}

void SourceDirectory::setList(List which, const QList<NetworkFolder> &folders)
{
    NetworkFolder::writeList(m_prefs, keyOf(which), folders);
    emit listChanged(which);
}

std::optional<NetworkFolder> SourceDirectory::chosen(MediaSection section) const
{
    return NetworkFolder::readChosen(m_prefs, chosenKeyOf(section));
}

bool SourceDirectory::hasChosen(MediaSection section) const
{
    // Tests the raw text without parsing it, so a damaged record gives true here while chosen()
    // gives nullopt.
    return !m_prefs.getText(chosenKeyOf(section)).value_or(QString()).isEmpty();
}

void SourceDirectory::choose(MediaSection section, const NetworkFolder &folder, Tell tell)
{
    NetworkFolder::writeChosen(m_prefs, chosenKeyOf(section), folder);
    emit chosenChanged(section);
    // The default Tell::Nobody holds back only the event; chosenChanged has already gone out.
    if (tell != Tell::OpenSection || !m_events)
        return;
    if (section == MediaSection::Movies)
        m_events->publish(MovieLineChangeEvent{folder});
    else
        m_events->publish(MusicLineChangeEvent{folder});
}

void SourceDirectory::followAccount(const NetworkFolder &before, const NetworkFolder &after)
{
    for (List which : {List::WebdavServers, List::Movies, List::Music}) {
        const std::optional<QList<NetworkFolder>> stored = list(which);
        if (!stored)
            continue; // unreadable: left for its screen to deal with
        QList<NetworkFolder> folders = *stored;
        // Records of other accounts come back unchanged, so the comparison below writes only a
        // list that holds this account.
        for (NetworkFolder &record : folders)
            record = ServerRecords::followed(record, before, after);
        if (folders != *stored)
            setList(which, folders);
    }
    for (MediaSection section : {MediaSection::Movies, MediaSection::Music}) {
        const std::optional<NetworkFolder> current = chosen(section);
        if (!current)
            continue;
        const NetworkFolder record = ServerRecords::followed(*current, before, after);
        // Tell keeps its default, so no line change event goes out; the account event below
        // reports the edit.
        if (record != *current)
            choose(section, record);
    }
    // Comes last, when the lists and both choices are updated, and goes out even if no record
    // changed.
    if (m_events)
        m_events->publish(ServerAccountEditedEvent{before, after});
}

std::optional<NetworkFolder> SourceDirectory::serverEntry(const NetworkFolder &account) const
{
    // The first match wins; an unreadable list counts as empty and gives nullopt.
    for (const NetworkFolder &server : list(List::WebdavServers).value_or(QList<NetworkFolder>())) {
        if (ServerRecords::sameAccount(server, account))
            return server;
    }
    return std::nullopt;
}
