#pragma once
#include <QObject>

class Navigator;
class QQuickItem;

// The application frame: preference gate, scaling, language, overlays and the keys no
// screen handled (directional focus, Select/Enter activation, Back).
class MyApp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(Navigator *navigator READ navigator CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    explicit MyApp(QObject *parent = nullptr);

    bool ready() const { return m_ready; }
    Navigator *navigator() const { return m_navigator; }
    QString title() const { return QStringLiteral("Tandrel"); }

    // Every layout of the frame (first display and each resize).
    Q_INVOKABLE void layout(double width, double height);
    // Keys that bubbled up unhandled to the frame; `view` is the top screen's view.
    Q_INVOKABLE bool handleUnhandledKey(int key, int modifiers, QQuickItem *view);
    Q_INVOKABLE void back();

    void start(); // opens the store, then shows the home screen; once

Q_SIGNALS:
    void readyChanged();

private:
    Navigator *m_navigator;
    bool m_ready = false;
    bool m_started = false;
};
