#include "files/local/LocalFilesPage.h"

#include "files/FileKinds.h"
#include "files/local/LocalListing.h"
#include "platform/system/PackageInstaller.h"
#include "tool/Events.h"
#include "tool/RunInBackground.h"

#include <QPointer>

#include <algorithm>

namespace {

// A list opens at the chosen entry; a list of one always opens at its start.
int startIndex(const QStringList &paths, const QString &chosen)
{
    return paths.size() > 1 ? std::max(0, int(paths.indexOf(chosen))) : 0;
}

ItemPtr playable(int id, const QString &path)
{
    auto item = std::make_shared<Item>();
    item->id = QString::number(id);
    item->name = FileKinds::nameOf(path);
    item->playUrl = path;
    return item;
}

// A video's subtitles: those whose name holds the video's name in front of its extension.
QList<JSubtitle> subtitlesFor(const QString &videoName, const QList<JSubtitle> &subtitles)
{
    const QString extension = QLatin1Char('.') + FileKinds::extensionOf(videoName);
    const QString stem = videoName.left(videoName.indexOf(extension, 0, Qt::CaseInsensitive));
    QList<JSubtitle> matched;
    for (const JSubtitle &subtitle : subtitles) {
        if (subtitle.title.contains(stem))
            matched.append(subtitle);
    }
    return matched;
}

} // namespace

LocalFilesPage::LocalFilesPage(const ScreenContext &context, LocalBrowseArgs args, QObject *parent)
    : Screen(context, QStringLiteral("files/local/LocalFilesPageView.qml"), false, parent),
      m_args(std::move(args)),
      m_rows(new LocalEntryModel(this))
{
}

void LocalFilesPage::opened()
{
    _initAll();
}

void LocalFilesPage::closing()
{
    m_movieLine.cancel();
    m_musicLine.cancel();
    m_overlay.release();
}

void LocalFilesPage::_initAll()
{
    if (m_args.sectionRoot && context().events) {
        m_movieLine = context().bus().subscribe<MovieLineChangeEvent>(
            [this](const MovieLineChangeEvent &event) { _changeSource(event.folder, MediaSection::Movies); });
        m_musicLine = context().bus().subscribe<MusicLineChangeEvent>(
            [this](const MusicLineChangeEvent &event) { _changeSource(event.folder, MediaSection::Music); });
    }
    _loadFiles();
}

void LocalFilesPage::_loadFiles()
{
    m_overlay.show();
    runInBackground(
        this, [path = m_args.path, type = m_args.type] { return LocalListing::read(path, type); },
        [this](const LocalListing &listing) {
            m_overlay.release();
            if (!isOpen())
                return;
            if (listing.failed)
                context().toast(tr("Connection Error"));
            m_entities = listing.entities;
            m_rows->setEntries(listing.ventities);
            setReady(true);
        });
}

void LocalFilesPage::openRow(int index)
{
    if (index < 0 || index >= ventities().size())
        return;
    const LocalEntry entry = ventities().at(index);
    if (entry.isDir) {
        context().open({QStringLiteral("LocalFilesPage"),
                        QVariant::fromValue(LocalBrowseArgs{entry.name(), entry.path, m_args.type, false})});
        return;
    }
    _openFile(entry.path);
}

// Hidden files stay out of the players' lists too: "._film.mkv" beside every film on
// disks written by some systems is no video, and a list entry that never plays stops the
// run from file to file.
bool LocalFilesPage::joinsLists(const LocalEntry &entry)
{
    return !entry.isDir && !entry.name().startsWith(QLatin1Char('.'));
}

void LocalFilesPage::_openFile(const QString &path)
{
    if (FileKinds::extensionOf(path).isEmpty())
        return;
    switch (FileKinds::kindOf(path)) {
    case FileKinds::Kind::Package: _installPackage(path); break;
    case FileKinds::Kind::Picture: _showPictures(path); break;
    case FileKinds::Kind::Video: _playVideo(path); break;
    case FileKinds::Kind::Audio: _playAudio(path); break;
    case FileKinds::Kind::None: context().toast(tr("Not Support")); break;
    }
}

void LocalFilesPage::_playVideo(const QString &path)
{
    QList<JSubtitle> subtitles;
    for (const LocalEntry &entry : std::as_const(m_entities)) {
        if (joinsLists(entry) && FileKinds::isLocalSubtitle(entry.path))
            subtitles.append({entry.name(), entry.path});
    }
    ItemList videos;
    for (const LocalEntry &entry : std::as_const(m_entities)) {
        if (!joinsLists(entry) || !FileKinds::isVideo(entry.path))
            continue;
        ItemPtr video = playable(int(videos.size()), entry.path);
        video->subtitles = subtitlesFor(video->displayName(), subtitles);
        videos.append(video);
    }
    // By character codes, as the player's list has always been ordered; ids keep the
    // folder's order.
    std::stable_sort(videos.begin(), videos.end(),
                     [](const ItemPtr &a, const ItemPtr &b) { return a->displayName() < b->displayName(); });
    QStringList paths;
    for (const ItemPtr &video : std::as_const(videos))
        paths.append(video->location());
    context().open({QStringLiteral("FileVideoPlayer"),
                    QVariant::fromValue(PlayerArgs{videos, startIndex(paths, path), QString()})});
}

void LocalFilesPage::_playAudio(const QString &path)
{
    ItemList tracks;
    QStringList paths;
    for (const LocalEntry &entry : std::as_const(m_entities)) {
        if (!joinsLists(entry) || !FileKinds::isAudio(entry.path))
            continue;
        tracks.append(playable(int(tracks.size()), entry.path));
        paths.append(entry.path);
    }
    context().open({QStringLiteral("AudioPlayer"),
                    QVariant::fromValue(PlayerArgs{tracks, startIndex(paths, path), QString()})});
}

void LocalFilesPage::_showPictures(const QString &path)
{
    QStringList paths;
    for (const LocalEntry &entry : std::as_const(m_entities)) {
        if (joinsLists(entry) && FileKinds::isPicture(entry.path))
            paths.append(entry.path);
    }
    context().open({QStringLiteral("PhotoSwiper"),
                    QVariant::fromValue(PhotoArgs{QStringLiteral("local"), paths, startIndex(paths, path), QString()})});
}

void LocalFilesPage::_installPackage(const QString &path)
{
    QPointer<LocalFilesPage> self(this);
    PackageInstaller::current().installPackage(path, [self](const PackageInstaller::Result &result) {
        // A failure says nothing: the desktop has no installer to blame.
        if (self && self->isOpen() && result.success)
            self->context().toast(tr("Install Success"));
    });
}

void LocalFilesPage::switchSource()
{
    if (m_args.type == QLatin1String("Movie"))
        context().open(SourceRoutes::settings(MediaSection::Movies, QStringLiteral("player")));
    else if (m_args.type == QLatin1String("Music"))
        context().open(SourceRoutes::settings(MediaSection::Music, QStringLiteral("player")));
}

void LocalFilesPage::_changeSource(const NetworkFolder &folder, MediaSection section)
{
    if (!isOpen())
        return;
    const Route route = SourceRoutes::sectionRoot(folder, section);
    if (route.isValid())
        context().replace(route, this);
}
