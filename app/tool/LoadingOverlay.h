#pragma once
#include <QObject>
#include <QQmlEngine>

// The spinner over a transparent mask shown during long operations. While shown the
// window ignores clicks; keys still reach the focused control.
class LoadingOverlay : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
public:
    static LoadingOverlay &instance();
    // The one instance serves every engine (tests create one per window).
    static LoadingOverlay *create(QQmlEngine *, QJSEngine *)
    {
        QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
        return &instance();
    }
    bool shown() const { return m_shown; }
    void show() { setShown(true); }
    void hide() { setShown(false); }

Q_SIGNALS:
    void shownChanged();

private:
    void setShown(bool shown)
    {
        if (m_shown == shown)
            return;
        m_shown = shown;
        Q_EMIT shownChanged();
    }
    bool m_shown = false;

private:
    // One instance (instance()); QML would make its own of a class it can construct.
    LoadingOverlay() = default;
};
