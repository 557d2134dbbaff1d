/*
 * Keeps the stack of open screens as a list model, the last entry being the top one. Adding or
 * removing a screen changes the entries between the model's begin and end calls, then updateTop
 * recomputes which screen is top and which are covered, and only then do the new screen's opened()
 * or the closed screen's result handler run. Those may therefore use the stack again. The
 * navigator owns its screens as their QObject parent.
 */
#include "common/Navigator.h"

#include "common/Screen.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNav, "tandrel.nav")

Navigator::Navigator(QObject *parent)
    : QAbstractListModel(parent)
{
}

Navigator::~Navigator()
{
    // The back pointer is cleared first, so a screen that calls close() while being destroyed does
    // not reach into the list this loop is walking.
    for (auto &entry : m_entries) {
        entry.screen->m_navigator = nullptr;
        delete entry.screen;
    }
}

void Navigator::push(Screen *screen, ResultHandler onResult)
{
    qCDebug(lcNav) << "push" << screen->metaObject()->className();
    screen->setParent(this);
    screen->m_navigator = this;
    const int row = depth();
    beginInsertRows({}, row, row);
    m_entries.push_back({screen, std::move(onResult)});
    endInsertRows();
    updateTop();
    Q_EMIT depthChanged();
    screen->opened();
    if (screen->leadsToPlayback())
        screen->context().prepareEngine();
}

void Navigator::replace(Screen *screen, Screen *current)
{
    // On an empty stack top() is null too, so nothing is found below and the screen is simply
    // pushed.
    if (!current)
        current = top();
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [current](const Entry &e) { return e.screen == current; });
    if (it == m_entries.end()) {
        push(screen);
        return;
    }
    qCDebug(lcNav) << "replace" << current->metaObject()->className() << "with" << screen->metaObject()->className();
    const int row = int(it - m_entries.begin());
    // Taken out before the entry is erased. It does not run here: the opener gets its result when
    // the new screen closes.
    ResultHandler handler = std::move(it->onResult);
    // Runs while the screen is still on the stack and can still reach its navigator.
    current->closing();
    current->m_navigator = nullptr;
    beginRemoveRows({}, row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
    // Deleted later, from the event loop, because the replaced screen may be the very one whose
    // code is calling.
    current->deleteLater();

    screen->setParent(this);
    screen->m_navigator = this;
    beginInsertRows({}, row, row);
    m_entries.insert(m_entries.begin() + row, {screen, std::move(handler)});
    endInsertRows();
    updateTop();
    screen->opened();
    if (screen->leadsToPlayback())
        screen->context().prepareEngine();
}

void Navigator::pop(const QVariant &result)
{
    // The home screen is the bottom of the stack and never leaves it.
    if (depth() > 1)
        remove(top(), result);
}

void Navigator::remove(Screen *screen, const QVariant &result)
{
    // The screen may lie anywhere in the stack. One that is not on it is ignored, and no handler
    // runs.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [screen](const Entry &e) { return e.screen == screen; });
    if (it == m_entries.end())
        return;
    qCDebug(lcNav) << "pop" << screen->metaObject()->className();
    const int row = int(it - m_entries.begin());
    ResultHandler handler = std::move(it->onResult);
    screen->closing();
    screen->m_navigator = nullptr;
    beginRemoveRows({}, row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
    updateTop();
    Q_EMIT depthChanged();
    screen->deleteLater();
    // Last, with the stack already settled, so the handler may push or pop screens itself.
    if (handler)
        handler(result);
}

Screen *Navigator::top() const
{
    return m_entries.empty() ? nullptr : m_entries.back().screen;
}

Screen *Navigator::at(int index) const
{
    return index >= 0 && index < depth() ? m_entries[size_t(index)].screen : nullptr;
}

void Navigator::updateTop()
{
    // Walks from the top down. For home, page, dialog: the dialog is top, the page is neither top
    // nor covered, and home is covered because the page is a full screen.
    bool covered = false;
    for (size_t i = m_entries.size(); i-- > 0;) {
        Screen *screen = m_entries[i].screen;
        screen->setTop(i + 1 == m_entries.size(), covered);
        covered = covered || !screen->isDialog();
    }
}

int Navigator::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : depth();
}

QVariant Navigator::data(const QModelIndex &index, int role) const
{
    Screen *screen = at(index.row());
    if (!screen)
        return {};
    if (role == ScreenRole)
        return QVariant::fromValue(screen);
    if (role == ViewSourceRole)
        return screen->viewSource();
    return {};
}

QHash<int, QByteArray> Navigator::roleNames() const
{
    return {{ScreenRole, "screen"}, {ViewSourceRole, "viewSource"}};
}
