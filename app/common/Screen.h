#pragma once
#include <QObject>
#include <QPointer>

#include "common/Navigator.h"
#include "common/ScreenContext.h"
#include "input/InputAction.h"

#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class Navigator;

// A screen (or dialog) on the navigation stack. Owns its state and logic; its view is the
// QML file named by viewSource, bound to this object as `screen`. Testable without QML.
class Screen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool isDialog READ isDialog CONSTANT)
    Q_PROPERTY(QString viewSource READ viewSource CONSTANT)
    Q_PROPERTY(bool isTop READ isTop NOTIFY isTopChanged)
    // True while a full screen (not a dialog) lies above this one: its view is hidden.
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)
    // The view showing this screen; the input layer walks its focused controls.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
public:
    Screen(ScreenContext context, QString viewSource, bool isDialog = false, QObject *parent = nullptr);

    bool ready() const { return m_ready; }
    bool isDialog() const { return m_isDialog; }
    QString viewSource() const { return m_viewSource; }
    bool isTop() const { return m_isTop; }
    bool covered() const { return m_covered; }
    Navigator *navigator() const { return m_navigator; }
    const ScreenContext &context() const { return m_context; }
    bool isOpen() const { return m_navigator != nullptr; }

    // Closes this screen (wherever it is on the stack) with a result for its opener.
    Q_INVOKABLE void close(const QVariant &result = {});
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);

    // Actions the focused controls did not handle; true when handled.
    virtual bool handleAction(Action action);
    // Players act on key release, once per press, and may take Space for Play/Pause.
    virtual bool actsOnRelease() const { return false; }
    virtual bool playerKeys() const { return false; }
    // A player places its own focus (its picture while the overlay hides) and keeps arrows
    // off the window's buttons.
    bool isPlayer() const { return playerKeys() || actsOnRelease(); }
    // Where a player can follow (a browser, a title's detail, the Live TV section): the media
    // engine starts loading when such a screen opens, not before.
    virtual bool leadsToPlayback() const { return false; }

Q_SIGNALS:
    void readyChanged();
    void isTopChanged();
    void coveredChanged();
    void viewChanged();
    void focusRequested(); // the view should give focus to its first control again

protected:
    void setReady(bool ready);
    // Called by the navigator once the screen is on the stack, and before it is removed.
    virtual void opened() {}
    virtual void closing() {}

private:
    friend class Navigator;
    void setTop(bool top, bool covered);

    ScreenContext m_context;
    QString m_viewSource;
    bool m_isDialog = false;
    bool m_ready = false;
    bool m_isTop = false;
    bool m_covered = false;
    QPointer<Navigator> m_navigator;
    QPointer<QQuickItem> m_view;
};
