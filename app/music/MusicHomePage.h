#pragma once
#include "common/Screen.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

class MusicGrideView;

// The Music section on a media server: a fixed showcase of sample albums under six tabs
// (Chinese only), with a Search button. Nothing is asked of the server.
class MusicHomePage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QStringList tabNames READ tabNames CONSTANT)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(MusicGrideView *grid READ grid NOTIFY currentTabChanged)
public:
    explicit MusicHomePage(const ScreenContext &context, QObject *parent = nullptr);

    static QStringList tabNames();
    int currentTab() const { return m_currentTab; }
    MusicGrideView *grid() const { return m_grid; }

    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void openAlbum(int index);
    Q_INVOKABLE void openSearch();

Q_SIGNALS:
    void currentTabChanged();

private:
    int m_currentTab = 0;
    MusicGrideView *m_grid;
};
