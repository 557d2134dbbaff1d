#include "setting/sources/SourceSettingPage.h"

#include "common/RouteArgs.h"
#include "common/SourceDirectory.h"
#include "common/StoredFolderList.h"
#include "components/ChoiceDialog.h"
#include "platform/pickers/FilePicker.h"
#include "tool/RunInBackground.h"

#include <QDir>
#include <QFileInfo>
#include <QDebug>
#include <QPointer>

namespace {

const QString kLocalFolder = QStringLiteral("LocalFolder");
const QString kWebdav = QStringLiteral("Webdav");

// The last segment of a picked directory; a path that has none (the root) names itself.
QString folderNameOf(const QString &path)
{
    const QChar separator = path.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    const QStringList segments = path.split(separator, Qt::SkipEmptyParts);
    return segments.isEmpty() ? path : segments.last();
}

} // namespace

SourceSettingPage::SourceSettingPage(const ScreenContext &context, MediaSection section, QString origin, QObject *parent)
    : Screen(context, QStringLiteral("setting/sources/SourceSettingPageView.qml"), false, parent),
      m_section(section),
      m_origin(std::move(origin)),
      m_list(new StoredFolderList(this, SourceDirectory::listOf(section)))
{
    connect(m_list, &StoredFolderList::changed, this, &SourceSettingPage::sourcesChanged);
    connect(m_list, &StoredFolderList::changed, this, &SourceSettingPage::chosenChanged);
    connect(m_list, &StoredFolderList::renamed, this, &SourceSettingPage::followRename);
    connect(m_list, &StoredFolderList::edited, this, &SourceSettingPage::followEdit);
    // The list re-reads itself; the chosen source too may have followed an edit made above
    // (from the server list), and choosing or renaming must not write the older copy back.
    connect(this, &Screen::isTopChanged, this, [this] {
        if (isTop() && isOpen() && ready())
            rereadChosen();
    });
}

SourceSettingPage::AddEntry SourceSettingPage::webdavEntry()
{
    return {kWebdav, QStringLiteral("Webdav")};
}

SourceSettingPage::AddEntry SourceSettingPage::mediaServerEntry(const QString &kind)
{
    return {kind, kind};
}

SourceSettingPage::AddEntry SourceSettingPage::localFolderEntry()
{
    return {kLocalFolder, tr("Local Folder")};
}

void SourceSettingPage::opened()
{
    _initAll();
}

void SourceSettingPage::_initAll()
{
    m_chosen = context().sources().chosen(m_section);
    m_list->read();
    setReady(true);
}

void SourceSettingPage::rereadChosen()
{
    const std::optional<NetworkFolder> chosen = context().sources().chosen(m_section);
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    emit chosenChanged();
}

void SourceSettingPage::addSource()
{
    if (!navigator())
        return;
    QList<ChoiceDialog::Choice> choices;
    for (const AddEntry &entry : addEntries())
        choices.append({entry.protocol, entry.label, QStringLiteral("add") + entry.protocol + QStringLiteral("Button")});
    navigator()->push(new ChoiceDialog(context(), choices),
                      [this](const QVariant &result) { _addSource(ChoiceDialog::choiceOf(result)); });
}

void SourceSettingPage::_addSource(const QString &protocol)
{
    if (protocol == kLocalFolder)
        _addLocalFolder();
    else if (protocol == kWebdav)
        _addWebdavFolder();
    else if (protocol == QLatin1String("Emby") || protocol == QLatin1String("Jellyfin"))
        _addMediaServer(protocol);
}

// A record a source-adding screen closed with joins the list as one of this section's.
void SourceSettingPage::appendAdded(const QVariant &result)
{
    if (result.metaType() != QMetaType::fromType<NetworkFolder>() || !isOpen())
        return;
    NetworkFolder folder = result.value<NetworkFolder>();
    folder.type = SourceRoutes::sectionType(m_section);
    m_list->append(folder);
}

void SourceSettingPage::_addMediaServer(const QString &kind)
{
    context().open({QStringLiteral("MediaServerAddPage"), QVariant::fromValue(ServerKindArgs{kind})},
                   [this](const QVariant &result) { appendAdded(result); });
}

void SourceSettingPage::_addWebdavFolder()
{
    context().open({QStringLiteral("WebdavListPage"), {}}, [this](const QVariant &result) { appendAdded(result); });
}

void SourceSettingPage::_addLocalFolder()
{
    QPointer<SourceSettingPage> self(this);
    FilePicker::current().pickDirectory(QDir::homePath(), [self](const std::optional<QString> &path) {
        if (!self || !self->isOpen() || !path || path->isEmpty())
            return;
        NetworkFolder folder;
        folder.name = folderNameOf(*path);
        folder.path = *path;
        folder.protocol = kLocalFolder;
        folder.type = SourceRoutes::sectionType(self->m_section);
        self->m_list->append(folder);
    });
}

void SourceSettingPage::openSourceMenu(int index)
{
    // The chosen source is a copy: a deleted card leaves it as it was; a renamed one
    // renames it too (followRename).
    m_list->openMenu(index);
}

// The source in use keeps its name in step with its card, and an open section (opened
// from inside it) shows the new name.
void SourceSettingPage::followRename(const NetworkFolder &before, const NetworkFolder &after)
{
    if (!m_chosen || *m_chosen != before)
        return;
    context().sources().choose(m_section, after, tellOnChoice());
    m_chosen = after;
    emit chosenChanged();
}

// The stored chosen source followed the edited account already; a chosen copy of the very
// record edited takes the form whole. An open section then speaks with the new account.
void SourceSettingPage::followEdit(const NetworkFolder &before, const NetworkFolder &after)
{
    SourceDirectory &sources = context().sources();
    const std::optional<NetworkFolder> chosen = m_chosen && *m_chosen == before ? after : sources.chosen(m_section);
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    emit chosenChanged();
    if (m_chosen)
        sources.choose(m_section, *m_chosen, tellOnChoice());
}

void SourceSettingPage::chooseSource(int index)
{
    if (index < 0 || index >= m_list->folders().size())
        return;
    const NetworkFolder folder = m_list->folders().at(index);
    context().sources().choose(m_section, folder, tellOnChoice());
    m_chosen = folder;
    emit chosenChanged();
    if (m_origin != QLatin1String("home")) {
        close();
        return;
    }
    if (folder.protocol == kLocalFolder) {
        _openLocalFolder(folder);
        return;
    }
    // Back from the section's screen leads home, so it takes this screen's place.
    const Route route = SourceRoutes::sectionRoot(folder, m_section);
    if (route.isValid())
        context().replace(route, this);
}

// From home the chosen source opens in this screen's place and reads the choice itself;
// from inside a section, the open section follows it.
SourceDirectory::Tell SourceSettingPage::tellOnChoice() const
{
    return m_origin == QLatin1String("home") ? SourceDirectory::Tell::Nobody : SourceDirectory::Tell::OpenSection;
}

void SourceSettingPage::_openLocalFolder(const NetworkFolder &folder)
{
    const QString path = folder.path.value_or(QString());
    runInBackground(
        this, [path] { return !path.isEmpty() && QFileInfo(path).isDir(); },
        [this, folder](bool exists) {
            if (!isTop())
                return; // the user moved on while the disk answered
            if (!exists) {
                context().toast(tr("Error, Folder Not Exist"));
                return;
            }
            const Route route = SourceRoutes::sectionRoot(folder, m_section);
            if (route.isValid())
                context().replace(route, this);
        });
}
