/*
 * Decides whether the stored programme guide still fits the loaded channel list, and replaces or
 * clears it when it does not. refreshIfDue takes what it needs from the preferences, then builds a
 * Plan in the background; the plan either ends in finish or goes on to fetch, a second background
 * job that loads the guide into the store. Both paths end in finish, which emits the signals and
 * starts the pass that was queued meanwhile. The background lambdas work on captured copies and
 * open a GuideStore of their own; m_running, m_again and m_againGroups are touched only outside
 * them.
 */
#include "atv/guide/GuideRefresh.h"

#include "atv/ChannelListStore.h"
#include "atv/guide/GuideAddresses.h"
#include "atv/guide/GuideLoader.h"
#include "atv/guide/GuideStore.h"
#include "platform/http/HttpClient.h"
#include "platform/system/FreedMemory.h"
#include "platform/text/TextDecoding.h"
#include "tool/Clock.h"
#include "tool/PrefKeys.h"
#include "tool/RunInBackground.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <utility>

namespace {

constexpr int kConnectTimeoutMs = 15000;
constexpr int kReceiveTimeoutMs = 30000;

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

// A guide address may name a file on this machine; it is read where it is.
QString localPathOf(const QString &guideUrl)
{
    // A bare path has no scheme, so QUrl would not take it for a local file. The null string
    // returned for other addresses is what tells fetch to download.
    if (guideUrl.startsWith(u'/'))
        return guideUrl;
    const QUrl url(guideUrl);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

GuideRefresh::GuideRefresh(Preferences prefs, Clock &clock, QString storePath, QObject *parent)
    : QObject(parent), m_prefs(std::move(prefs)), m_clock(clock), m_storePath(std::move(storePath))
{
}

QString GuideRefresh::guideUrlFor(const QString &typedUrl, const ListChannelTags &tags)
{
    return typedUrl.isEmpty() ? tags.guideUrls.value(0) : typedUrl;
}

QString GuideRefresh::fingerprintOf(const QString &guideUrl, const QList<ListChannel> &channels)
{
    // The tab and newline keep neighbouring fields apart: name "AB" with id "C" hashes differently
    // from "A" with "BC". The shift is included, so changing only that makes the stored guide
    // stale.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(guideUrl.toUtf8());
    for (const ListChannel &channel : channels) {
        const QString line = u'\n' + channel.name + u'\t' + channel.tvgId + u'\t' + channel.tvgName + u'\t' + QString::number(channel.shiftMs);
        hash.addData(line.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

void GuideRefresh::refreshIfDue(const QList<ChannelList> &groups)
{
    if (m_running) {
        // A list loaded while a refresh runs is looked at once that one ends.
        m_again = true;
        // Only the latest list is kept, so several calls during one refresh lead to a single
        // further pass.
        m_againGroups = groups;
        return;
    }
    m_running = true;
    const QString source = ChannelListStore::loadedSource(m_prefs);
    // True only when the loaded source is the cached address itself. The list text then comes from
    // the cached content; otherwise the source is opened as a file.
    const bool fromAddress = !source.isEmpty() && m_prefs.getText(PrefKeys::cachedUrl).has_value()
                             && m_prefs.getProtected(PrefKeys::cachedUrl) == source;
    auto storedText = m_prefs.fetchRawUtf8(PrefKeys::cachedContent);
    const QString typedUrl = GuideAddresses::typedFor(m_prefs, source);
    const qint64 now = m_clock.nowMs();
    runInBackground(
        this,
        [names = channelNames(groups), source, fromAddress, storedText, typedUrl, now, storePath = m_storePath] {
            QString text;
            if (fromAddress) {
                text = ChannelListStore::textFromStored(storedText.get().value_or(QByteArray()));
            } else if (QFile file(source); !source.isEmpty() && file.open(QIODevice::ReadOnly)) {
                text = TextDecoding::decode(file.readAll()).value_or(QString());
            }
            const ListChannelTags tags = ListChannelTags::read(text);
            Plan plan;
            plan.guideUrl = guideUrlFor(typedUrl, tags);
            plan.channels = tags.channelsNamed(names);
            plan.fingerprint = fingerprintOf(plan.guideUrl, plan.channels);
            GuideStore store(storePath);
            const GuideInfo info = store.info();
            if (plan.guideUrl.isEmpty() || names.isEmpty()) {
                // The store is cleared here, in the background, and Clear is chosen only once that
                // has worked; the callback merely announces it. With fetchedAtMs at 0 there is
                // nothing to clear, so updated is not emitted.
                plan.step = info.fetchedAtMs != 0 && store.clear() ? Plan::Clear : Plan::Nothing;
                return plan;
            }
            // A fetch time in the future, as after the clock was set back, counts as stale;
            // otherwise the guide would stay fresh until the clock caught up. The age limit is
            // exclusive: at 43,200,000 ms, exactly 12 h, the guide is fetched again.
            const bool fresh = info.fingerprint == plan.fingerprint && now >= info.fetchedAtMs && now - info.fetchedAtMs < kMaxAgeMs;
            plan.step = fresh ? Plan::Nothing : Plan::Fetch;
            return plan;
        },
        [this](const Plan &plan) {
            switch (plan.step) {
            case Plan::Nothing:
                finish(false);
                break;
            case Plan::Clear:
                finish(true);
                break;
            case Plan::Fetch:
                fetch(plan);
                break;
            }
        },
        idleThreadPool());
}

// Downloaded to a file and read from it on the idle thread, under an event loop of its
// own: a guide of hundreds of megabytes never sits in memory, and neither its arrival nor
// the file's flush to disk holds up the UI thread.
void GuideRefresh::fetch(const Plan &plan)
{
    // Becomes fetchedAtMs of the new guide, so its age counts from the start of the fetch, not
    // from the end of a long download.
    const qint64 now = m_clock.nowMs();
    runInBackground(
        this,
        [plan, now, storePath = m_storePath] {
            GuideLoader::Result result;
            QString file = localPathOf(plan.guideUrl);
            const bool downloaded = file.isEmpty();
            if (downloaded) {
                file = QFileInfo(storePath).absolutePath() + QStringLiteral("/guide-download.part");
                QDir().mkpath(QFileInfo(file).absolutePath());
                HttpClient http;
                http.options().connectTimeoutMs = kConnectTimeoutMs;
                http.options().receiveTimeoutMs = kReceiveTimeoutMs;
                // Holds this job until the callback has run. The callback writes to answer and
                // loop by reference, so both must outlive it.
                QEventLoop loop;
                HttpResponse answer;
                http.download(plan.guideUrl, file, {}, &loop, {}, [&](const HttpResponse &response) {
                    answer = response;
                    loop.quit();
                });
                loop.exec();
                // Returning here, before the store is opened, leaves the old guide in place.
                // Status 0 gets the message without a code, while 404 ends in "(HTTP 404)".
                if (answer.status < 200 || answer.status >= 300) {
                    result.error = answer.status == 0 ? tr("The programme guide could not be downloaded.")
                                                      : tr("The programme guide could not be downloaded (HTTP %1).").arg(answer.status);
                    return result;
                }
            }
            QFile guide(file);
            if (!guide.open(QIODevice::ReadOnly)) {
                result.error = tr("The programme guide could not be read.");
                return result;
            }
            GuideStore store(storePath);
            result = GuideLoader::load(guide, plan.channels, now, store, {now, plan.fingerprint, plan.guideUrl, 0, 0});
            // Closed before removal, since Windows does not delete an open file. A guide read from
            // the user's own path is left where it is.
            guide.close();
            if (downloaded)
                QFile::remove(file);
            FreedMemory::release();
            return result;
        },
        [this](const GuideLoader::Result &result) { finish(result.ok, result.ok ? QString() : result.error); },
        idleThreadPool());
}

void GuideRefresh::finish(bool changed, const QString &error)
{
    // Must come before the queued pass below: with the flag still set, refreshIfDue would only
    // queue the list again and nothing would run.
    m_running = false;
    if (changed)
        Q_EMIT updated();
    if (!error.isEmpty())
        Q_EMIT failed(error);
    Q_EMIT finished();
    if (m_again) {
        m_again = false;
        // The list is moved out of the member first, because refreshIfDue may assign m_againGroups
        // while still holding its argument by reference.
        refreshIfDue(std::exchange(m_againGroups, {}));
    }
}
