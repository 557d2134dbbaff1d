#pragma once
#include <QObject>
#include <QQmlEngine>

// The window state shared by every title bar and by the screens that change full screen.
// WindowControl keeps all three flags in step with the window, whatever changed it (a
// button, a double click, the window manager). Setters notify even when the value did not
// change.
class TitleBarStateModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isAlwaysOntop READ isAlwaysOntop NOTIFY changed)
    Q_PROPERTY(bool isMaxMized READ isMaxMized NOTIFY changed)
    Q_PROPERTY(bool isFullScreen READ isFullScreen NOTIFY changed)
public:
    static TitleBarStateModel &instance();
    // The one instance serves every engine (tests create one per window).
    static TitleBarStateModel *create(QQmlEngine *, QJSEngine *)
    {
        QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
        return &instance();
    }

    bool isAlwaysOntop() const { return m_alwaysOnTop; }
    bool isMaxMized() const { return m_maximised; }
    bool isFullScreen() const { return m_fullScreen; }
    Q_INVOKABLE void setIsAlwaysOntop(bool value);
    Q_INVOKABLE void setIsMaxMized(bool value);
    Q_INVOKABLE void setIsFullScreen(bool value);
    void resetForTesting();

Q_SIGNALS:
    void changed();

private:
    bool m_alwaysOnTop = false;
    bool m_maximised = false;
    bool m_fullScreen = false;

private:
    // One instance (instance()); QML would make its own of a class it can construct.
    TitleBarStateModel() = default;
};
