/*
 * The common life of a folder listing page: opening shows the overlay and starts the load, listed
 * takes the outcome, and closing undoes what opening set up. A section's root page also follows
 * source changes by replacing itself with the new source's root.
 */
#include "files/FolderBrowserPage.h"

#include "models/NetworkFolder.h"
#include "tool/Events.h"

FolderBrowserPage::FolderBrowserPage(const ScreenContext &context, const QString &viewSource, QString folderName,
                                     QString type, bool sectionRoot, QObject *parent)
    : Screen(context, viewSource, false, parent),
      m_rows(new FolderEntryModel(this)),
      m_folderName(std::move(folderName)),
      m_type(std::move(type)),
      m_sectionRoot(sectionRoot)
{
}

void FolderBrowserPage::opened()
{
    // Pages deeper in a section do not subscribe, so one event does not make several stacked pages
    // replace themselves.
    if (m_sectionRoot && context().events) {
        m_movieLine = context().bus().subscribe<MovieLineChangeEvent>(
            [this](const MovieLineChangeEvent &event) { _changeSource(event.folder, MediaSection::Movies); });
        m_musicLine = context().bus().subscribe<MusicLineChangeEvent>(
            [this](const MusicLineChangeEvent &event) { _changeSource(event.folder, MediaSection::Music); });
    }
    // Shown before loading starts, so that a listing that finishes at once still finds an overlay
    // to release.
    m_overlay.show();
    _loadFiles();
}

void FolderBrowserPage::closing()
{
    m_movieLine.cancel();
    m_musicLine.cancel();
    // Covers a page closed before its listing came back.
    m_overlay.release();
}

void FolderBrowserPage::listed(bool failed)
{
    // Released before the open check, so a late answer to a closed page still drops the overlay.
    m_overlay.release();
    if (!isOpen())
        return;
    if (failed)
        context().toast(tr("Connection Error"));
    // A failed load also makes the page ready; the user gets the toast and a usable page.
    setReady(true);
}

void FolderBrowserPage::switchSource()
{
    // Any other type has no source to switch, and nothing opens.
    if (m_type == QLatin1String("Movie"))
        context().open(SourceRoutes::settings(MediaSection::Movies, QStringLiteral("player")));
    else if (m_type == QLatin1String("Music"))
        context().open(SourceRoutes::settings(MediaSection::Music, QStringLiteral("player")));
}

void FolderBrowserPage::_changeSource(const NetworkFolder &folder, MediaSection section)
{
    if (!isOpen())
        return;
    const Route route = SourceRoutes::sectionRoot(folder, section);
    // A folder with no valid root route for this section leaves the current page in place.
    if (route.isValid())
        context().replace(route, this);
}
