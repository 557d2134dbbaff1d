#pragma once
#include "atv/ChannelLineup.h"
#include "atv/ChannelListFileImport.h"
#include "atv/LoadedListText.h"
#include "atv/PreparedChannelList.h"
#include "models/MyChannelList.h"
#include "tool/EventBus.h"
#include "tool/Preferences.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class ChannelListFetcher;

// Live TV's data and its server talk: the list sources, the list loaded from one of them,
// the lineup built from it, the favourites, the playing position, and the update kept
// aside for a reload. It is the only writer of the Live TV preferences (stored forms as
// ChannelListStore defines them), and it announces a change of the loaded list.
//
// A source's text is fetched and parsed once per load: the check made when the source was
// added (from an address or a file) is the load's, and the update check skips the list it
// has just fetched. The lineup is read once and shared while a screen holds it; nothing
// keeps it once they let it go.
//
// Sources are told apart in one place, where their text is read (an address is fetched, a
// file read): another kind of source, such as a provider's account, is added there.
//
// Calls that take a receiver answer on the UI thread, and not at all once the receiver is
// destroyed or has cancelled.
class LiveTvLibrary : public QObject
{
    Q_OBJECT
public:
    LiveTvLibrary(Preferences prefs, EventBus *events, QObject *parent = nullptr);
    ~LiveTvLibrary() override;

    // --- Sources
    QList<MyChannelList> sources() const;
    // An empty list removes the stored one.
    void setSources(const QList<MyChannelList> &sources);
    // The address or file of the source whose list is loaded; empty when unknown.
    QString loadedSource() const;
    LoadedListText loadedText() const;
    // The guide address the user typed for a source; empty when none.
    QString typedGuideAddress(const QString &source) const;
    void setTypedGuideAddress(const QString &source, const QString &guideUrl);

    // What became of a check or a load; the screen that asked words it.
    enum class Problem { None, FetchFailed, FileEmpty, FileUnreadable, NothingParsed };
    struct Outcome
    {
        Problem problem = Problem::None;
        QString fetchFailure; // the fetch's own sentence (FailureText)
        int skipped = 0;      // entries that gave no playable channel
        bool ok() const { return problem == Problem::None; }
    };
    using Done = std::function<void(const Outcome &)>;

    // An address about to become a source: fetched and parsed; ok when it gives a group.
    // The result stays for a load of the same address that follows.
    void checkAddress(const QString &url, QObject *receiver, Done done);
    // A file the user chose, checked and copied into the program's folder (see
    // ChannelListFileImport); the import stays for a load of the copy that follows.
    using Imported = std::function<void(const ChannelListFileImport::Result &)>;
    void importFile(const QString &chosenPath, QObject *receiver, Imported done);
    // Where a load was asked from: from the channel menu the player stays and hears of the
    // new list; otherwise Live TV counts as set up.
    enum class LoadFrom { Home, Menu };
    // Reads or fetches the source, parses it and makes it the loaded list. Nothing is
    // written on a failure or once the receiver cancelled.
    void load(const MyChannelList &source, LoadFrom from, QObject *receiver, Done done);
    // Drops the receiver's fetch or parse: no answer, no write, its overlay hidden.
    void cancel(QObject *receiver);
    // Forgets a checked address or imported file nobody loaded (the source screens closed).
    void dropCheckedList();

    // --- The lineup
    enum class LineupState { Ready, NoneLoaded, Unreadable };
    using Lineup = std::shared_ptr<ChannelLineup>;
    using LineupDone = std::function<void(const Lineup &, LineupState)>;
    // The loaded lists with the favourites (shown under favouritesName). Read off the UI
    // thread the first time; while anybody holds the result, later asks get the same one.
    void readLineup(const QString &favouritesName, QObject *receiver, LineupDone done);
    bool lineupHeld() const { return !m_lineup.expired(); }

    // --- Favourites and position
    QStringList favourites() const;
    // The favourites as the lineup has them now; the shared lineup takes them too.
    void saveFavourites(const ChannelLineup &lineup);
    struct Position
    {
        int menuIndex = 1; // group, from 1
        int channelIndex = 0;
    };
    Position playingPosition() const;
    void savePlayingPosition(int menuIndex, int channelIndex);

    // --- Updates
    // Fetches the loaded list's address again (once per opening of the player, lists from
    // an address only; not right after a load fetched it) and keeps a changed list aside;
    // changeFound runs then. Failures are silent; the check ends with the receiver.
    void checkForUpdate(QObject *receiver, std::function<void()> changeFound);
    bool hasPendingUpdate() const;
    // The kept list becomes the loaded one, announced; false when none was kept.
    bool acceptUpdate();

private:
    struct Request
    {
        ChannelListFetcher *fetcher = nullptr;
        std::shared_ptr<QString> failure; // told by the fetcher, read by its done
        quint64 generation = 0;           // a cancel bumps it: answers of before are dropped
    };
    Request &requestOf(QObject *receiver);
    bool stillWanted(const QPointer<QObject> &receiver, quint64 generation) const;
    // The source's text; on an empty one, what went wrong.
    void readSource(const MyChannelList &source, QObject *receiver,
                    std::function<void(const QString &text, const Outcome &failed)> done);
    void fetchText(const QString &url, QObject *receiver, std::function<void(const QString &text, const QString &failure)> done);
    void prepare(const MyChannelList &source, const QString &text, QObject *receiver, std::function<void(const PreparedChannelList &)> done);
    void store(const PreparedChannelList &prepared, const MyChannelList &source, LoadFrom from);
    void listsReplaced();

    Preferences m_prefs;
    EventBus *m_events;
    QHash<QObject *, Request> m_requests;
    std::optional<PreparedChannelList> m_checked; // an added source's, for its load
    quint64 m_justFetched = 0;                   // version of the text a load fetched
    std::weak_ptr<ChannelLineup> m_lineup;
    quint64 m_lineupReads = 0; // a read of lists that were replaced meanwhile is not shared
    struct Waiting
    {
        QPointer<QObject> receiver;
        LineupDone done;
    };
    QList<Waiting> m_waiting; // for the read in flight
    Subscription m_listsChanged;
};
