#pragma once
#include "models/NetworkFolder.h"
#include "tool/Preferences.h"

#include <QList>
#include <QObject>

#include <optional>

class EventBus;
enum class MediaSection; // common/SourceRoutes.h

// The stored source lists (the WebDAV servers, each section's sources) and the source each
// section uses. Every screen reads and writes them here, and the changes an open screen
// follows are published here, on the event channel, once. Reads come from the store's
// memory, so the calls return at once. It sees only records and the store, so the
// services below the screens (a media server's client) write through it too.
class SourceDirectory : public QObject
{
    Q_OBJECT
public:
    enum class List { WebdavServers, Movies, Music };
    Q_ENUM(List)
    // Whether an open section follows a change of its chosen source. A section about to be
    // opened for the new choice reads it itself.
    enum class Tell { OpenSection, Nobody };

    SourceDirectory(Preferences prefs, EventBus *events, QObject *parent = nullptr);

    static List listOf(MediaSection section);

    // Missing or empty reads as empty; nullopt when stored but unreadable.
    std::optional<QList<NetworkFolder>> list(List which) const;
    // An empty list removes its key.
    void setList(List which, const QList<NetworkFolder> &folders);

    // nullopt when none is stored or it cannot be read.
    std::optional<NetworkFolder> chosen(MediaSection section) const;
    // Something is stored, readable or not.
    bool hasChosen(MediaSection section) const;
    void choose(MediaSection section, const NetworkFolder &folder, Tell tell = Tell::Nobody);

    // Every stored record of `before`'s account follows `after` (ServerRecords::followed);
    // screens speaking with the account are told. Keys with nothing to change are not written.
    void followAccount(const NetworkFolder &before, const NetworkFolder &after);
    // The WebDAV server list's entry of the account; nullopt when the list holds none.
    std::optional<NetworkFolder> serverEntry(const NetworkFolder &account) const;

Q_SIGNALS:
    void listChanged(SourceDirectory::List which);
    void chosenChanged(MediaSection section);

private:
    static QString keyOf(List which);
    static QString chosenKeyOf(MediaSection section);

    Preferences m_prefs;
    EventBus *m_events;
};
