#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class Navigator;
class QQuickWindow;
class Screen;

// The frame's focus rule, whatever moved the focus (a key, a model reset, a screen opening
// or closing): the scrolling areas around the focused control scroll to show it; a focused
// control that is hidden, disabled or destroyed hands the focus to the nearest control the
// user can see on the top screen; focus left outside the top screen comes back to it.
class FocusKeeper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one per frame")
    // Where the focused control is, in the window; empty when no control holds the focus.
    Q_PROPERTY(QRectF focusRect READ focusRect NOTIFY focusRectChanged)
public:
    FocusKeeper(QQuickWindow *window, Navigator *navigator, QObject *parent = nullptr);

    QRectF focusRect() const { return m_focusRect; }

    // Scrolls every scrolling area around `item` so that all of it shows (or its start, when
    // it is larger than the area).
    static void reveal(QQuickItem *item);

Q_SIGNALS:
    void focusRectChanged();

private:
    struct Last
    {
        QPointer<QQuickItem> item;
        QRectF rect;
    };
    void focusChanged();
    void schedule(int delayMs = 0);
    void settle();
    void follow(QQuickItem *item);
    void remember(Screen *screen, QQuickItem *item);
    QQuickItem *replacement(Screen *screen, QQuickItem *view) const;
    void setFocusRect(const QRectF &rect);

    QPointer<QQuickWindow> m_window;
    QPointer<Navigator> m_navigator;
    QPointer<QQuickItem> m_followed;
    QList<QMetaObject::Connection> m_following;
    QHash<const Screen *, Last> m_last;
    QTimer m_settle;
    QMetaObject::Connection m_topReady;
    bool m_graceGiven = false; // a stranded focus waits one pass for the view to place it
    bool m_followUpDone = false;
    QRectF m_focusRect;
};
