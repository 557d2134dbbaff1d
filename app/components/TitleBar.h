#pragma once
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Navigator;
class Screen;
struct ScreenContext;

// The behaviour of the title bar every screen shows; TitleBarView.qml draws it.
class TitleBar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showBack MEMBER m_showBack NOTIFY configChanged)
    Q_PROPERTY(bool fullScreenButton MEMBER m_fullScreenButton NOTIFY configChanged)
    Q_PROPERTY(bool hideInFullScreen MEMBER m_hideInFullScreen NOTIFY configChanged)
    Q_PROPERTY(bool hasOnClose MEMBER m_hasOnClose NOTIFY configChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // In full screen the window operations live in the window panel (the Menu key), so
    // arrows and OK can never land on a close button there.
    Q_PROPERTY(bool windowButtons READ windowButtons NOTIFY shownChanged)
    // The screen the bar belongs to; settings open in its context.
    Q_PROPERTY(Screen *screen MEMBER m_screen NOTIFY configChanged)
public:
    explicit TitleBar(QObject *parent = nullptr);

    // Hidden in full screen over a player, whatever the view asked for: nothing covers the
    // picture on a TV.
    bool shown() const;
    bool windowButtons() const;
    void setShowBack(bool v) { m_showBack = v; }
    void setFullScreenButton(bool v) { m_fullScreenButton = v; }
    void setHideInFullScreen(bool v) { m_hideInFullScreen = v; }

    Q_INVOKABLE void toggleAlwaysOnTop();
    // Chosen by a key (`byKey`), minimise and close ask first, as the window panel does: no
    // key of a remote brings a minimised window back, and a slip of the thumb must not
    // end the program. The pointer's click acts at once.
    Q_INVOKABLE void minimise(bool byKey = false);
    Q_INVOKABLE void toggleMaximise();
    Q_INVOKABLE void toggleFullScreen();
    // Without an onClose handler the window closes, which ends the program.
    Q_INVOKABLE void closePressed(bool byKey = false);
    Q_INVOKABLE void startDrag();
    Q_INVOKABLE void doubleClicked();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void configChanged();
    void shownChanged();
    void closeRequested(); // the owner's onClose

private:
    void close();
    // Runs `act` at once, or once a key's choice is confirmed with `ask`.
    void askedIf(bool byKey, void (*ask)(Navigator *, const ScreenContext &, std::function<void()>),
                 std::function<void()> act);

    bool m_showBack = false;
    bool m_fullScreenButton = false;
    bool m_hideInFullScreen = false;
    bool m_hasOnClose = false;
    QPointer<Screen> m_screen;
};
