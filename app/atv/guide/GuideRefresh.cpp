#include "atv/guide/GuideRefresh.h"

#include "atv/LiveTvLibrary.h"
#include "atv/guide/GuideDownload.h"
#include "atv/guide/GuideLoader.h"
#include "atv/guide/GuideStore.h"
#include "platform/system/FreedMemory.h"
#include "tool/Clock.h"
#include "tool/RunInBackground.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Gives each name once, in list order. The order matters: fingerprintOf hashes the channels in it,
// so a reordered list counts as another list.
QStringList channelNames(const QList<ChannelList> &groups)
{
    QStringList names;
    QSet<QString> seen;
    for (const ChannelList &group : groups) {
        for (const Channel &channel : group.channels) {
            if (!seen.contains(channel.name)) {
                seen.insert(channel.name);
                names.append(channel.name);
            }
        }
    }
    return names;
}

} // namespace

GuideRefresh::GuideRefresh(LiveTvLibrary *library, Clock &clock, QString storePath, QObject *parent)
    : QObject(parent), m_library(library), m_clock(clock), m_storePath(std::move(storePath))
{
}

QStringList GuideRefresh::guideUrlsFor(const QString &typedUrl, const ListChannelTags &tags)
{
    return typedUrl.isEmpty() ? tags.guideUrls.first(std::min<qsizetype>(tags.guideUrls.size(), kMaxAddresses)) : QStringList{typedUrl};
}

// One address hashes as the single address did before, so a guide stored by an earlier
// version is not fetched again for it.
QString GuideRefresh::fingerprintOf(const QStringList &guideUrls, const QList<ListChannel> &channels)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(guideUrls.join(u'\n').toUtf8());
    for (const ListChannel &channel : channels) {
        const QString line = u'\n' + channel.name + u'\t' + channel.tvgId + u'\t' + channel.tvgName + u'\t' + QString::number(channel.shiftMs);
        hash.addData(line.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

void GuideRefresh::refreshIfDue(const QList<ChannelList> &groups)
{
    m_stopped = false;
    run(groups, false);
}

void GuideRefresh::stop()
{
    m_stopped = true;
    ++m_checks;
}

void GuideRefresh::run(const QList<ChannelList> &groups, bool quiet)
{
    m_groups = groups;
    if (m_running) {
        // A list loaded while a refresh runs is looked at once that one ends.
        m_again = true;
        m_againQuiet = quiet;
        return;
    }
    m_running = true;
    m_quiet = quiet;
    const LoadedListText listText = m_library ? m_library->loadedText() : LoadedListText();
    const bool fromAddress = listText.fromAddress;
    const QString typedUrl = m_library ? m_library->typedGuideAddress(listText.source) : QString();
    const qint64 now = m_clock.nowMs();
    runInBackground(
        this,
        [names = channelNames(groups), listText, fromAddress, typedUrl, now, storePath = m_storePath] {
            const QString text = listText.read();
            const ListChannelTags tags = ListChannelTags::read(text);
            Plan plan;
            plan.guideUrls = guideUrlsFor(typedUrl, tags);
            plan.localAllowed = !fromAddress || !typedUrl.isEmpty();
            plan.channels = tags.channelsNamed(names);
            plan.fingerprint = fingerprintOf(plan.guideUrls, plan.channels);
            GuideStore store(storePath);
            const GuideInfo info = store.info();
            if (plan.guideUrls.isEmpty() || names.isEmpty()) {
                const bool anything = info.fetchedAtMs != 0 || info.failure != GuideInfo::NoFailure;
                plan.step = anything && store.clear() ? Plan::Clear : Plan::Nothing;
                return plan;
            }
            // Due when the last try failed a while ago, or the guide is old; now when it was made
            // for something else, or the clock was put back before it.
            if (info.failure != GuideInfo::NoFailure && info.failedFor == plan.fingerprint && now >= info.failedAtMs)
                plan.dueMs = info.failedAtMs + kRetryMs;
            else if (info.fingerprint == plan.fingerprint && info.fetchedAtMs != 0 && now >= info.fetchedAtMs)
                plan.dueMs = info.fetchedAtMs + kMaxAgeMs;
            else
                plan.dueMs = now;
            plan.step = now >= plan.dueMs ? Plan::Fetch : Plan::Nothing;
            return plan;
        },
        [this](const Plan &plan) {
            switch (plan.step) {
            case Plan::Nothing:
                finish(false, {}, plan.dueMs);
                break;
            case Plan::Clear:
                finish(true, {}, 0);
                break;
            case Plan::Fetch:
                fetch(plan);
                break;
            }
        },
        idleThreadPool());
}

void GuideRefresh::fetch(const Plan &plan)
{
    runInBackground(
        this, [plan, now = m_clock.nowMs(), storePath = m_storePath] { return fetchAll(plan, now, storePath); },
        [this](const Outcome &outcome) { finish(outcome.stored, outcome.error, outcome.dueMs); }, idleThreadPool());
}

// The addresses are read one after another into one replacement of the stored guide, each
// downloaded to a file and read from it under an event loop of its own: a guide of
// hundreds of megabytes never sits in memory, and neither its arrival nor the file's flush
// to disk holds up the UI thread. An address that gives nothing (no answer, an error, a
// damaged or cut guide) is passed over; only when none gives anything is the refresh a
// failure, the guide before it kept and tried again soon. Dead addresses among many do
// not make every refresh a retry: they are told in the settings.
GuideRefresh::Outcome GuideRefresh::fetchAll(const Plan &plan, qint64 nowMs, const QString &storePath)
{
    GuideStore store(storePath);
    const QString workFolder = QFileInfo(storePath).absolutePath();
    int tried = 0;
    int unread = 0;
    GuideInfo::Failure failure = GuideInfo::NoFailure;
    QString firstError;
    GuideLoader::Result stored;
    {
        GuideLoader loader(plan.channels, nowMs, store);
        if (loader.begin()) {
            for (const QString &address : plan.guideUrls) {
                if (loader.allFed())
                    break; // a later address can add nothing
                ++tried;
                const GuideDownload::Outcome outcome = GuideDownload::readInto(loader, address, plan.localAllowed, workFolder);
                FreedMemory::release();
                if (outcome.ok())
                    continue;
                ++unread;
                if (firstError.isEmpty())
                    firstError = outcome.error;
                if (failure != GuideInfo::NotRead)
                    failure = outcome.failure; // a damaged guide says more than a missing one
            }
            if (unread < tried) {
                GuideInfo info;
                info.fetchedAtMs = nowMs;
                info.fingerprint = plan.fingerprint;
                info.guideUrl = plan.guideUrls.join(u',');
                info.addresses = tried;
                info.unreadAddresses = unread;
                stored = loader.commit(info);
                if (stored.ok)
                    return {true, {}, nowMs + kMaxAgeMs};
                failure = GuideInfo::NotStored;
                firstError = stored.error;
            }
        } else {
            failure = GuideInfo::NotStored;
            firstError = tr("The programme guide could not be stored.");
        }
    } // the loader rolls back what it did not commit
    store.noteFailure(failure, nowMs, plan.fingerprint);
    return {false, firstError, nowMs + kRetryMs};
}

void GuideRefresh::finish(bool changed, const QString &error, qint64 dueMs)
{
    m_running = false;
    if (changed)
        Q_EMIT updated();
    if (!error.isEmpty() && !m_quiet)
        Q_EMIT failed(error);
    Q_EMIT finished();
    if (m_again) {
        m_again = false;
        run(m_groups, m_againQuiet);
        return;
    }
    if (m_stopped || dueMs == 0)
        return;
    const qint64 delay = std::clamp<qint64>(dueMs - m_clock.nowMs(), 1000, std::numeric_limits<int>::max());
    m_clock.callLater(int(delay), this, [this, check = ++m_checks] {
        if (check == m_checks && !m_stopped)
            run(m_groups, true);
    });
}
