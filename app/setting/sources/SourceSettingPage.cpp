#include "setting/sources/SourceSettingPage.h"

#include "common/RouteArgs.h"
#include "components/ChoiceDialog.h"
#include "components/RenameDeleteDialog.h"
#include "platform/pickers/FilePicker.h"
#include "tool/PrefKeys.h"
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
      m_origin(std::move(origin))
{
}

SourceSettingPage::AddEntry SourceSettingPage::webdavEntry()
{
    return {kWebdav, QStringLiteral("Webdav")};
}

SourceSettingPage::AddEntry SourceSettingPage::localFolderEntry()
{
    return {kLocalFolder, tr("Local Folder")};
}

QString SourceSettingPage::listKey() const
{
    return m_section == MediaSection::Movies ? PrefKeys::cachedNetworkFoldersMovie : PrefKeys::cachedNetworkFoldersMusic;
}

QString SourceSettingPage::chosenKey() const
{
    return m_section == MediaSection::Movies ? PrefKeys::cachedMovieNetworkFolder : PrefKeys::cachedMusicNetworkFolder;
}

void SourceSettingPage::opened()
{
    _initAll();
}

void SourceSettingPage::_initAll()
{
    m_prefs = context().prefs;
    const auto stored = NetworkFolder::readList(m_prefs, listKey());
    // A list that cannot be read shows as empty; it is only replaced once the user adds.
    if (!stored)
        qWarning() << "the stored sources of" << SourceRoutes::sectionType(m_section) << "cannot be read";
    setSources(stored.value_or(QList<NetworkFolder>()), -1);
    setReady(true);
}

QStringList SourceSettingPage::names() const
{
    QStringList names;
    for (const NetworkFolder &source : m_sources)
        names.append(source.name.value_or(QString()));
    return names;
}

void SourceSettingPage::setSources(QList<NetworkFolder> sources, int focusIndex)
{
    m_sources = std::move(sources);
    m_focusIndex = std::min(focusIndex, int(m_sources.size()) - 1);
    Q_EMIT sourcesChanged();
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
}

void SourceSettingPage::_addWebdavFolder()
{
    context().open({QStringLiteral("WebdavListPage"), {}}, [this](const QVariant &result) {
        if (result.metaType() != QMetaType::fromType<NetworkFolder>() || !isOpen())
            return;
        NetworkFolder folder = result.value<NetworkFolder>();
        folder.type = SourceRoutes::sectionType(m_section);
        _appendSource(folder);
    });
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
        self->_appendSource(folder);
    });
}

void SourceSettingPage::_appendSource(const NetworkFolder &folder)
{
    QList<NetworkFolder> sources = m_sources;
    sources.append(folder);
    NetworkFolder::writeList(m_prefs, listKey(), sources);
    setSources(sources, int(sources.size()) - 1);
}

void SourceSettingPage::openSourceMenu(int index)
{
    if (!navigator() || index < 0 || index >= m_sources.size())
        return;
    navigator()->push(new RenameDeleteDialog(context()), [this, index](const QVariant &result) {
        switch (RenameDeleteDialog::actionOf(result)) {
        case RenameDeleteDialog::Action::Rename: _renameSource(index); break;
        case RenameDeleteDialog::Action::Delete: _deleteSource(index); break;
        case RenameDeleteDialog::Action::None: break;
        }
    });
}

void SourceSettingPage::_renameSource(int index)
{
    if (index < 0 || index >= m_sources.size())
        return;
    const Route route{QStringLiteral("WebdavEditPage"), QVariant::fromValue(m_sources.at(index))};
    context().open(route, [this, index](const QVariant &result) {
        if (result.metaType() != QMetaType::fromType<NetworkFolder>() || index >= m_sources.size())
            return;
        QList<NetworkFolder> sources = m_sources;
        sources[index] = result.value<NetworkFolder>();
        NetworkFolder::writeList(m_prefs, listKey(), sources);
        setSources(sources, index);
    });
}

void SourceSettingPage::_deleteSource(int index)
{
    if (index < 0 || index >= m_sources.size())
        return;
    // The chosen source is a copy: the section keeps opening it until another is chosen.
    QList<NetworkFolder> sources = m_sources;
    sources.removeAt(index);
    NetworkFolder::writeList(m_prefs, listKey(), sources);
    setSources(sources, index);
}

void SourceSettingPage::chooseSource(int index)
{
    if (index < 0 || index >= m_sources.size())
        return;
    const NetworkFolder folder = m_sources.at(index);
    NetworkFolder::writeChosen(m_prefs, chosenKey(), folder);
    if (m_origin != QLatin1String("home")) {
        announce(folder);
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
