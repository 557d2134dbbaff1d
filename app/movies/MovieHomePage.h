#pragma once
#include "common/Screen.h"
#include "models/Item.h"
#include "models/NetworkFolder.h"
#include "tool/EventBus.h"
#include "tool/OverlayHold.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

class LibraryGrid;
class MediaServerSession;
template <typename T>
struct ServerAnswer;

// The Movies section on a media server: favourites, continue watching and one tab per movie
// or series library, with the selected tab's grid below, and the switch-source, search and
// sort buttons in the title bar. A key mode decides whether the arrows move between tabs,
// between the buttons or inside the grid.
class MovieHomePage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(bool loaded READ loaded NOTIFY tabsChanged)
    Q_PROPERTY(QStringList tabNames READ tabNames NOTIFY tabsChanged)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(LibraryGrid *grid READ grid NOTIFY currentTabChanged)
    Q_PROPERTY(KeyMode keyMode READ keyMode NOTIFY keyModeChanged)
    Q_PROPERTY(int currentButton READ currentButton NOTIFY keyModeChanged)
    Q_PROPERTY(QString sortCode READ sortCode NOTIFY sortCodeChanged)
public:
    enum KeyMode { TabMode, ButtonMode, ContentMode };
    Q_ENUM(KeyMode)
    enum Button { SwitchSourceButton, SearchButton, SortButton };
    Q_ENUM(Button)
    bool leadsToPlayback() const override { return true; } // the Resume tab plays at once

    MovieHomePage(const ScreenContext &context, NetworkFolder folder, QObject *parent = nullptr);
    ~MovieHomePage() override;

    bool loaded() const { return m_loaded; }
    const ItemList &tabs() const { return m_tabs; }
    QStringList tabNames() const;
    int currentTab() const { return m_currentTab; }
    LibraryGrid *grid() const { return m_grid; }
    KeyMode keyMode() const { return m_keyMode; }
    int currentButton() const { return m_currentButton; }
    QString sortCode() const { return m_sortCode; }
    bool leaving() const { return m_leaving; }

    Q_INVOKABLE void selectTab(int index);
    // A title-bar button's click, or Select on it.
    Q_INVOKABLE void runButton(int button);
    // The view reports where the focus went (a click, the geometric move): the mode follows.
    Q_INVOKABLE void focusEntered(KeyMode mode);
    bool handleAction(Action action) override;

Q_SIGNALS:
    void tabsChanged();
    void currentTabChanged();
    void keyModeChanged();
    void sortCodeChanged();

protected:
    void opened() override;
    void closing() override;

private:
    void _initAll();
    bool _onKeyPressed(Action action);
    void _showSortMenu();
    void tabsReceived(const ServerAnswer<ItemList> &answer);
    void setKeyMode(KeyMode mode);
    void focusButton(int button);
    void followSource(const NetworkFolder &folder);

    NetworkFolder m_folder;
    MediaServerSession *m_session = nullptr;
    ItemList m_tabs;
    int m_currentTab = 2;
    LibraryGrid *m_grid = nullptr;
    KeyMode m_keyMode = TabMode;
    int m_currentButton = SearchButton;
    QString m_sortCode;
    bool m_loaded = false;
    bool m_leaving = false;
    OverlayHold m_overlay;
    Subscription m_sourceChange;
    Subscription m_tabFocus;
};
