#pragma once
#include "atv/LiveTvLibrary.h"
#include "common/Screen.h"
#include "tool/OverlayHold.h"
#include "models/MyChannelList.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The channel-list sources of Live TV: lists them, adds, renames and deletes them, and
// loads one into the store. Opened from the home screen (origin "home": a loaded list
// opens the live player in its place) or from the channel menu (origin "menu": a loaded
// list is announced and the screen closes back to the player).
class TvSettingPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString origin READ origin CONSTANT)
    Q_PROPERTY(QStringList names READ names NOTIFY sourcesChanged)
    // The row to focus after the list changed; -1 is the add control.
    Q_PROPERTY(int focusIndex READ focusIndex NOTIFY sourcesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The row of the source whose list is loaded; -1 when none of them is.
    Q_PROPERTY(int loadedIndex READ loadedIndex NOTIFY sourcesChanged)
    // How much of the list in use the programme guide covers; empty without a guide.
    Q_PROPERTY(QString guideShare READ guideShare NOTIFY sourcesChanged)
    // What became of the latest guide refresh when it is worth telling; empty otherwise.
    Q_PROPERTY(QString guideStatus READ guideStatus NOTIFY sourcesChanged)
public:
    static constexpr int maxSources = 50;
    // "3 channels skipped": list entries that gave no playable channel.
    static QString skippedText(int count);

    TvSettingPage(const ScreenContext &context, QString origin, QObject *parent = nullptr);

    QString origin() const { return m_origin; }
    QList<MyChannelList> sources() const { return m_sources; }
    QStringList names() const;
    int focusIndex() const { return m_focusIndex; }
    int loadedIndex() const;
    QString guideShare() const;
    QString guideStatus() const;
    bool busy() const { return m_busy; }
    bool leadsToPlayback() const override { return true; }

    // The add control.
    Q_INVOKABLE void addChannelList();
    // Key handlers of a source row: Select loads the row; a held Select opens its menu.
    Q_INVOKABLE bool _onKeyPressed(int index, int action);
    Q_INVOKABLE bool _onKeyLongPressed(int index, int action);
    Q_INVOKABLE void openRowMenu(int index);
    Q_INVOKABLE void _changeChannelList(int index);

Q_SIGNALS:
    void sourcesChanged();
    void busyChanged();

protected:
    void opened() override;
    void closing() override;

private:
    void _initAll();
    void _renameSource(int index);
    void _deleteSource(int index);
    void _getChannels(const LiveTvLibrary::Outcome &outcome);
    void _openPlayer();
    void setSources(QList<MyChannelList> sources, int focusIndex);
    void setBusy(bool busy);

    QString m_origin;
    QList<MyChannelList> m_sources;
    int m_focusIndex = -1;
    QString m_loadedSource;
    bool m_busy = false;
    OverlayHold m_overlay; // a load in flight
};
