/*
 * Holds the Live TV side of the preference store and runs the slow work around it: fetching or
 * reading a source, parsing it on a worker, saving it as the loaded list and giving out its
 * lineup. A checked or imported list waits in m_checked until load() asks for the same address, so
 * it is not read twice. Answers come back by callback and are dropped once their receiver is
 * destroyed or has cancelled. Whatever replaces the stored lists must go through listsReplaced(),
 * or readers would go on sharing the old lineup.
 */
#include "atv/LiveTvLibrary.h"

#include "atv/ChannelListFetcher.h"
#include "atv/ChannelListStore.h"
#include "atv/ChannelListUpdateCheck.h"
#include "atv/guide/GuideAddresses.h"
#include "main/Language.h"
#include "platform/system/AppDirectories.h"
#include "platform/system/FreedMemory.h"
#include "platform/text/TextDecoding.h"
#include "tool/DeviceIdentity.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"
#include "tool/RunInBackground.h"

#include <QDir>
#include <QFile>

namespace {

// Keeps a file that could not be read apart from one that was read but has no text; readSource()
// reports the two as different problems.
struct FileText
{
    bool readable = false;
    QString text;
};

FileText readFileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got before an error, so without this check a half-read list would
    // pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        return {};
    // Copies made by earlier versions kept the list's own encoding.
    return {true, TextDecoding::decode(bytes).value_or(QString::fromUtf8(bytes))};
}

// What the worker in readLineup() brings back to the UI thread: the lineup, and why it may be
// empty.
struct ReadLineup
{
    LiveTvLibrary::LineupState state = LiveTvLibrary::LineupState::NoneLoaded;
    ChannelLineup lineup;
};

} // namespace

LiveTvLibrary::LiveTvLibrary(Preferences prefs, EventBus *events, QObject *parent)
    : QObject(parent), m_prefs(std::move(prefs)), m_events(events)
{
    // Whoever announces other lists, the shared lineup is of the old ones.
    if (m_events)
        m_listsChanged = m_events->subscribe<ChannelListsChangedEvent>([this](const ChannelListsChangedEvent &) { listsReplaced(); });
}

LiveTvLibrary::~LiveTvLibrary()
{
    // The handler captures this, so the subscription must end before the members it touches are
    // destroyed.
    m_listsChanged.cancel();
}

QList<MyChannelList> LiveTvLibrary::sources() const
{
    return ChannelListStore::loadSources(m_prefs);
}

void LiveTvLibrary::setSources(const QList<MyChannelList> &sources)
{
    ChannelListStore::saveSources(m_prefs, sources);
}

QString LiveTvLibrary::loadedSource() const
{
    return ChannelListStore::loadedSource(m_prefs);
}

// The kept text belongs to the last address source, so it is handed out only when the stored
// address decrypts to the source now loaded. For a list from a file, stored stays as it was
// constructed.
LoadedListText LiveTvLibrary::loadedText() const
{
    LoadedListText text;
    text.source = loadedSource();
    text.fromAddress = !text.source.isEmpty() && m_prefs.getText(PrefKeys::cachedUrl).has_value()
                       && m_prefs.getProtected(PrefKeys::cachedUrl) == text.source;
    if (text.fromAddress)
        text.stored = m_prefs.fetchRawUtf8(PrefKeys::cachedContent);
    return text;
}

QString LiveTvLibrary::typedGuideAddress(const QString &source) const
{
    return GuideAddresses::typedFor(m_prefs, source);
}

void LiveTvLibrary::setTypedGuideAddress(const QString &source, const QString &guideUrl)
{
    GuideAddresses::setTypedFor(m_prefs, source, guideUrl);
}

// Each receiver gets its own fetcher, made on first use and kept until the receiver is destroyed.
// The failure text is behind a shared pointer because the fetcher's callback and the copy put in
// m_requests must see the same string.
LiveTvLibrary::Request &LiveTvLibrary::requestOf(QObject *receiver)
{
    auto found = m_requests.find(receiver);
    if (found != m_requests.end())
        return *found;
    Request request;
    request.failure = std::make_shared<QString>();
    request.fetcher = new ChannelListFetcher([failure = request.failure](const QString &text) { *failure = text; }, this);
    // Receiver is only a key here, never dereferenced, since it is already being destroyed. With
    // this as the context, the connection also ends with the library.
    connect(receiver, &QObject::destroyed, this, [this, receiver] {
        const auto gone = m_requests.find(receiver);
        if (gone == m_requests.end())
            return;
        delete gone->fetcher; // its request and overlay go with it
        m_requests.erase(gone);
    });
    return *m_requests.insert(receiver, request);
}

// A request notes the generation when it starts, and cancel() raises it. One started at 3 and
// cancelled finds 4 when its answer arrives, and the answer is dropped. Starting another request
// does not change the number.
bool LiveTvLibrary::stillWanted(const QPointer<QObject> &receiver, quint64 generation) const
{
    if (!receiver)
        return false;
    const auto found = m_requests.constFind(receiver.data());
    return found != m_requests.constEnd() && found->generation == generation;
}

void LiveTvLibrary::cancel(QObject *receiver)
{
    const auto found = m_requests.find(receiver);
    if (found == m_requests.end())
        return;
    // Raised before the fetcher is stopped, so that even an answer delivered during the cancelling
    // counts as unwanted. Work already on a worker runs to its end and its result is ignored.
    ++found->generation;
    found->fetcher->cancel();
}

void LiveTvLibrary::dropCheckedList()
{
    // The member is emptied before its old contents are disposed of, so m_checked never refers to
    // a list being freed.
    if (m_checked)
        FreedMemory::dispose(*std::exchange(m_checked, std::nullopt));
}

// An empty text means the fetch failed, with the reason in the second argument. There is no check
// here that the answer is still wanted; callers do that with stillWanted().
void LiveTvLibrary::fetchText(const QString &url, QObject *receiver,
                              std::function<void(const QString &, const QString &)> done)
{
    Request &request = requestOf(receiver);
    // The string is reused by each fetch of this receiver; an old message would otherwise be
    // reported with a later result.
    request.failure->clear();
    request.fetcher->fetch(url, [failure = request.failure, done = std::move(done)](const QString &text) {
        done(text, *failure);
    });
}

void LiveTvLibrary::prepare(const MyChannelList &source, const QString &text, QObject *receiver,
                            std::function<void(const PreparedChannelList &)> done)
{
    const quint64 generation = requestOf(receiver).generation;
    // The captures are evaluated on the calling thread, so the worker gets its own copies and
    // touches neither the library nor the language setting.
    runInBackground(
        this,
        [url = source.url, text, defaultGroup = Language::defaultGroupName(), fromAddress = source.isUrlSource()] {
            return PreparedChannelList::from(url, text, defaultGroup, fromAddress);
        },
        [this, self = QPointer<QObject>(receiver), generation, done = std::move(done)](const PreparedChannelList &prepared) {
            if (stillWanted(self, generation))
                done(prepared);
        });
}

// Fetches and parses without saving anything. A list that parses is kept in m_checked, where a
// load() of the same address picks it up.
void LiveTvLibrary::checkAddress(const QString &url, QObject *receiver, Done done)
{
    const quint64 generation = requestOf(receiver).generation;
    fetchText(url, receiver, [this, url, self = QPointer<QObject>(receiver), generation, done](const QString &text,
                                                                                          const QString &failure) {
        if (!stillWanted(self, generation))
            return;
        if (text.isEmpty()) {
            done({Problem::FetchFailed, failure, 0});
            return;
        }
        prepare({QString(), url, QStringLiteral("url")}, text, self, [this, done](const PreparedChannelList &prepared) {
            if (!prepared.parsed()) {
                done({Problem::NothingParsed, {}, prepared.skipped});
                return;
            }
            // Reached only after a successful parse, so a failed check leaves an earlier checked
            // list in place.
            dropCheckedList();
            m_checked = prepared;
            done({Problem::None, {}, prepared.skipped});
        });
    });
}

void LiveTvLibrary::importFile(const QString &chosenPath, QObject *receiver, Imported done)
{
    const quint64 generation = requestOf(receiver).generation;
    const QString target = QDir(AppDirectories::documents()).filePath(ChannelListFileImport::folderName);
    runInBackground(
        this,
        [chosenPath, target, uuid = newTimeUuid(), defaultGroup = Language::defaultGroupName()] {
            return ChannelListFileImport::run(chosenPath, target, uuid, defaultGroup);
        },
        [this, self = QPointer<QObject>(receiver), generation, done = std::move(done)](const ChannelListFileImport::Result &result) {
            if (!stillWanted(self, generation))
                return;
            // Kept just as a checked address is, so loading the imported file next needs no second
            // read or parse.
            if (result.outcome == ChannelListFileImport::Outcome::Imported) {
                dropCheckedList();
                m_checked = result.prepared;
            }
            done(result);
        });
}

void LiveTvLibrary::load(const MyChannelList &source, LoadFrom from, QObject *receiver, Done done)
{
    const quint64 generation = requestOf(receiver).generation;
    const QPointer<QObject> self(receiver);
    // Shared by both paths below, so a list already checked and one just read are stored and
    // reported in the same way.
    auto finish = [this, source, from, done](const PreparedChannelList &prepared) {
        if (!prepared.parsed()) {
            done({Problem::NothingParsed, {}, prepared.skipped});
            return;
        }
        store(prepared, source, from);
        done({Problem::None, {}, prepared.skipped});
    };
    if (m_checked && m_checked->url == source.url) {
        // Just fetched or read, and parsed, to be added: loaded as it was checked.
        const PreparedChannelList checked = *std::exchange(m_checked, std::nullopt);
        // Queued so that done runs after load() has returned, as it does when the source must be
        // read. The list has already left m_checked, so a cancel in between means the next load()
        // reads the source again.
        QMetaObject::invokeMethod(this, [this, self, generation, checked, finish] {
            if (stillWanted(self, generation))
                finish(checked);
        }, Qt::QueuedConnection);
        return;
    }
    // A list checked for another address is of no use to this load, and can be large.
    dropCheckedList();
    readSource(source, receiver, [this, source, self, generation, done, finish](const QString &text, const Outcome &failed) {
        if (!stillWanted(self, generation))
            return;
        if (text.isEmpty())
            done(failed);
        else
            prepare(source, text, self, finish);
    });
}

// The one place that knows how each kind of source gives its text.
void LiveTvLibrary::readSource(const MyChannelList &source, QObject *receiver,
                               std::function<void(const QString &text, const Outcome &failed)> done)
{
    if (source.isUrlSource()) {
        fetchText(source.url, receiver, [done](const QString &text, const QString &failure) {
            // The outcome is passed along even when text arrived; load() looks at it only when the
            // text is empty.
            done(text, {Problem::FetchFailed, failure, 0});
        });
        return;
    }
    runInBackground(this, [path = source.url] { return readFileText(path); }, [done](const FileText &file) {
        done(file.text, {file.readable ? Problem::FileEmpty : Problem::FileUnreadable, {}, 0});
    });
}

void LiveTvLibrary::store(const PreparedChannelList &prepared, const MyChannelList &source, LoadFrom from)
{
    // Must come before the version is read below, since saving is what gives the stored text its
    // new version.
    ChannelListStore::saveLoadedList(m_prefs, prepared.lists, source, prepared.content);
    // The player opening on this list would fetch the same text again to compare it.
    m_justFetched = source.isUrlSource() ? m_prefs.versionOf(PrefKeys::cachedContent) : 0;
    // Done directly as well as through the event, because there may be no event bus and the path
    // below publishes nothing. It also comes before publishing, so a subscriber that reads the
    // lineup at once cannot be given the old one.
    listsReplaced();
    if (from == LoadFrom::Menu) {
        if (m_events)
            m_events->publish(ChannelListsChangedEvent{});
        return;
    }
    m_prefs.setInt(PrefKeys::cachedTvState, 1);
}

// The raised count tells a read in flight that its result is of the old lists. Those who hold the
// old lineup keep it; only new requests get the new one.
void LiveTvLibrary::listsReplaced()
{
    ++m_lineupReads;
    m_lineup.reset();
}

// m_lineup does not keep the lineup alive: it is shared while somebody holds it and read from the
// store again after that. If two receivers ask during one read, the second only joins the queue
// and both get the same object, built with the first caller's favouritesName.
void LiveTvLibrary::readLineup(const QString &favouritesName, QObject *receiver, LineupDone done)
{
    if (const Lineup held = m_lineup.lock()) {
        QMetaObject::invokeMethod(this, [held, self = QPointer<QObject>(receiver), done = std::move(done)] {
            if (self)
                done(held, LineupState::Ready);
        }, Qt::QueuedConnection);
        return;
    }
    m_waiting.append({receiver, std::move(done)});
    if (m_waiting.size() > 1)
        return; // joins the read in flight
    const quint64 read = m_lineupReads;
    // A large list comes back from disk: the worker waits for it, not the UI.
    runInBackground(
        this,
        [stored = m_prefs.fetchRawUtf8(PrefKeys::cachedChannelLists), favouritesName, favourites = favourites()] {
            const QByteArray bytes = stored.get().value_or(QByteArray());
            QList<ChannelList> groups = ChannelListStore::groupsFromStored(bytes);
            ReadLineup out;
            // No stored bytes means no list was loaded; bytes that give no groups mean the value
            // did not decrypt or parse.
            out.state = bytes.isEmpty() ? LineupState::NoneLoaded : groups.isEmpty() ? LineupState::Unreadable : LineupState::Ready;
            out.lineup = ChannelLineup(std::move(groups), favouritesName, favourites);
            return out;
        },
        [this, read, favouritesName](ReadLineup out) {
            // Emptied before any callback runs, so that a readLineup() called from one starts a
            // new read instead of joining this finished one.
            const QList<Waiting> waiting = std::exchange(m_waiting, {});
            if (read != m_lineupReads) {
                // Replaced while it was read: read the new lists for everybody waiting.
                FreedMemory::dispose(std::move(out.lineup));
                // The first call starts the new read and the others join it, so the lists are read
                // once more, not once per receiver.
                for (const Waiting &w : waiting) {
                    if (w.receiver)
                        readLineup(favouritesName, w.receiver, w.done);
                }
                return;
            }
            const Lineup lineup = std::make_shared<ChannelLineup>(std::move(out.lineup));
            // Only a usable lineup is shared; after any other state the next request looks in the
            // store again.
            if (out.state == LineupState::Ready)
                m_lineup = lineup;
            for (const Waiting &w : waiting) {
                if (w.receiver)
                    w.done(lineup, out.state);
            }
            FreedMemory::release(); // the decrypted text and its parse are gone
        });
}

QStringList LiveTvLibrary::favourites() const
{
    return ChannelListStore::loadFavourites(m_prefs);
}

void LiveTvLibrary::saveFavourites(const ChannelLineup &lineup)
{
    // The store is written in either case. A lineup still held is then overwritten in place, so
    // everybody sharing it sees the new favourites without another read.
    ChannelListStore::saveFavourites(m_prefs, lineup.favouriteKeys());
    if (const Lineup held = m_lineup.lock())
        *held = lineup;
}

LiveTvLibrary::Position LiveTvLibrary::playingPosition() const
{
    return {int(m_prefs.getInt(PrefKeys::cachedPlayingMenuIndex, 1)), int(m_prefs.getInt(PrefKeys::cachedPlayingChannelIndex, 0))};
}

void LiveTvLibrary::savePlayingPosition(int menuIndex, int channelIndex)
{
    m_prefs.setInt(PrefKeys::cachedPlayingMenuIndex, menuIndex);
    m_prefs.setInt(PrefKeys::cachedPlayingChannelIndex, channelIndex);
}

void LiveTvLibrary::checkForUpdate(QObject *receiver, std::function<void()> changeFound)
{
    // If store() noted version 12 and the text is still at 12, this opening skips the check and
    // the next one makes it. Zero means nothing was just fetched, as after loading a file.
    if (m_justFetched != 0 && m_justFetched == m_prefs.versionOf(PrefKeys::cachedContent)) {
        m_justFetched = 0; // the next opening checks again
        return;
    }
    m_justFetched = 0;
    // Owned by the receiver, so a check still running ends with it and changeFound is not called
    // afterwards.
    auto *check = new ChannelListUpdateCheck(m_prefs, receiver);
    check->run([this, changeFound = std::move(changeFound)](const QByteArray &groups, const QByteArray &text) {
        // Kept under keys of their own, so the loaded list goes on playing until acceptUpdate().
        // Both values arrive already protected and are stored as they are.
        m_prefs.setRawUtf8(PrefKeys::cachedNewChannelLists, groups);
        m_prefs.setRawUtf8(PrefKeys::cachedNewContent, text);
        changeFound();
    });
}

bool LiveTvLibrary::hasPendingUpdate() const
{
    return m_prefs.hasText(PrefKeys::cachedNewChannelLists);
}

bool LiveTvLibrary::acceptUpdate()
{
    if (!ChannelListStore::acceptReload(m_prefs))
        return false;
    // The store already has the new lists here, so whoever reacts to the event by calling
    // readLineup() gets them.
    listsReplaced();
    if (m_events)
        m_events->publish(ChannelListsChangedEvent{});
    return true;
}
