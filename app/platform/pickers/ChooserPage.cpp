/*
 * Drives one chooser screen around m_location: empty means the places list is shown, anything else
 * is the folder being walked. Each move goes through beginLoading, which publishes the new
 * location and takes a request number, then a background read, then show, which fills the row
 * model and announces the result. openRow and goUp pick the next move from the row's kind or the
 * current location, and choose ends the screen with a path.
 */
#include "platform/pickers/ChooserPage.h"

#include "platform/pickers/ChooserArgs.h"
#include "platform/pickers/ChooserListing.h"
#include "platform/pickers/ChooserPlaces.h"
#include "tool/RunInBackground.h"

#include <QDir>
#include <QFileInfo>

ChooserPage::ChooserPage(const ScreenContext &context, QStringList extensions, bool choosesFolders,
                         QString startDirectory, QObject *parent)
    : Screen(context, QStringLiteral("platform/pickers/ChooserPageView.qml"), false, parent),
      m_rows(new ChooserRowModel(this)),
      m_extensions(std::move(extensions)),
      m_choosesFolders(choosesFolders),
      m_startDirectory(std::move(startDirectory))
{
}

QString ChooserPage::title() const
{
    if (atPlaces())
        return m_choosesFolders ? tr("Choose a Folder") : tr("Choose a File");
    // fileName is empty for a path that ends in a slash, so the root "/" is titled by its path.
    const QString name = QFileInfo(m_location).fileName();
    return name.isEmpty() ? m_location : name;
}

void ChooserPage::opened()
{
    showPlaces({});
}

void ChooserPage::closing()
{
    // An answer still on its way now fails its number check, so it cannot fill a closing screen.
    ++m_request;
}

void ChooserPage::showPlaces(const QString &focusPath)
{
    const quint64 request = beginLoading({});
    // Read before the background work starts, so the worker gets a plain string and never touches
    // the store. It is empty when the store is closed, and collect adds no place for an empty
    // path.
    const QString lastFolder = context().prefs.isOpen()
                                   ? context().prefs.getText(ChooserKeys::cachedChooserFolder).value_or(QString())
                                   : QString();
    runInBackground(
        this, [start = m_startDirectory, lastFolder] { return ChooserPlaces::collect(start, lastFolder); },
        [this, request, focusPath](const ChooserEntries &places) {
            if (request == m_request)
                show(places, focusPath, places.isEmpty() ? tr("There is no folder to start from.") : QString());
        });
}

void ChooserPage::enter(const QString &folder, const QString &focusPath)
{
    const quint64 request = beginLoading(folder);
    runInBackground(
        this, [folder, extensions = m_extensions] { return ChooserListing::read(folder, extensions); },
        [this, request, focusPath](const ChooserListing &listing) {
            if (request != m_request)
                return;
            // m_location already names the unreadable folder, so goUp still finds its parent from
            // here.
            if (listing.unreadable) {
                show({}, {}, tr("This folder cannot be read. Back goes up one level."));
                return;
            }
            ChooserEntries rows;
            // With this row a folder chooser is never empty, so the "nothing to choose" message
            // below can only appear when choosing files.
            if (m_choosesFolders)
                rows.append({ChooserEntry::Kind::ChooseHere, tr("Choose This Folder"), m_location, {}});
            rows += listing.entries;
            show(rows, focusPath, rows.isEmpty() ? tr("No folder or file to choose here.") : QString());
        });
}

quint64 ChooserPage::beginLoading(const QString &location)
{
    m_location = location;
    m_loading = true;
    Q_EMIT stateChanged();
    return ++m_request;
}

void ChooserPage::show(ChooserEntries rows, const QString &focusPath, const QString &message)
{
    // The first row stays focused when focusPath is empty or not among the rows, as with a hidden
    // folder just left.
    m_focusIndex = rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < rows.size() && !focusPath.isEmpty(); ++i) {
        if (rows.at(i).kind != ChooserEntry::Kind::ChooseHere && rows.at(i).path == focusPath)
            m_focusIndex = i;
    }
    // The rows go in before listed is emitted, so focusIndex refers to rows the view already has.
    m_rows->setEntries(std::move(rows));
    m_message = message;
    m_loading = false;
    setReady(true);
    Q_EMIT stateChanged();
    Q_EMIT listed();
}

void ChooserPage::openRow(int index)
{
    // While loading, the rows still belong to the previous location but m_location is already the
    // new one; choosing then would return the wrong folder.
    if (m_loading || index < 0 || index >= entries().size())
        return;
    const ChooserEntry entry = entries().at(index);
    switch (entry.kind) {
    case ChooserEntry::Kind::ChooseHere: choose(m_location, m_location); break;
    case ChooserEntry::Kind::File: choose(entry.path, QFileInfo(entry.path).absolutePath()); break;
    case ChooserEntry::Kind::Place:
    case ChooserEntry::Kind::Folder: enter(entry.path, {}); break;
    }
}

void ChooserPage::goUp()
{
    if (atPlaces()) {
        close();
        return;
    }
    // This must be a copy: the callback captures focusPath only after beginLoading has replaced
    // m_location. Going up from "/media/usb" lists "/media" and focuses "/media/usb"; from "/" the
    // places come back.
    const QString from = m_location;
    if (QDir(from).isRoot())
        showPlaces(from);
    else
        enter(QFileInfo(from).absolutePath(), from);
}

bool ChooserPage::handleAction(Action action)
{
    if (action != InputAction::Back)
        return Screen::handleAction(action);
    goUp();
    return true;
}

void ChooserPage::choose(const QString &path, const QString &folder)
{
    if (Preferences prefs = context().prefs; prefs.isOpen())
        prefs.setText(ChooserKeys::cachedChooserFolder, folder);
    close(QVariant::fromValue(ChosenPath{path}));
}
