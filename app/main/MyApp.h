#pragma once
#include "common/ScreenContext.h"
#include "components/FocusKeeper.h"
#include "input/InputAction.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Navigator;
class QQuickItem;

// The application frame: preference gate, scaling, language, overlays and the actions no
// screen handled (directional focus, Select activation, Back, full screen, the window panel).
class MyApp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one frame")
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(Navigator *navigator READ navigator CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(FocusKeeper *focusKeeper READ focusKeeper CONSTANT)
public:
    explicit MyApp(QObject *parent = nullptr);

    bool ready() const { return m_ready; }
    Navigator *navigator() const { return m_navigator; }
    FocusKeeper *focusKeeper() const { return m_focusKeeper; }
    void setFocusKeeper(FocusKeeper *keeper) { m_focusKeeper = keeper; } // before the view loads
    const ScreenContext &context() const { return m_context; }
    QString title() const { return QStringLiteral("Tandrel"); }

    // Every layout of the frame (first display and each resize).
    Q_INVOKABLE void layout(double width, double height);
    // Actions no control or screen handled; `view` is the top screen's view.
    bool handleUnhandledAction(Action action, QQuickItem *view);
    Q_INVOKABLE void back();
    // Menu that neither the focused control, the screen nor a long press took: the window
    // panel, over any screen but a dialog (a menu of its own). True when it opened.
    bool openWindowPanel();

    void start(); // opens the store, then shows the home screen; once

Q_SIGNALS:
    void readyChanged();

private:
    Navigator *m_navigator;
    FocusKeeper *m_focusKeeper = nullptr;
    ScreenContext m_context; // set once the store is open
    bool m_ready = false;
    bool m_started = false;
};
