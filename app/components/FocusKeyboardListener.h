#pragma once
#include <QJSValue>
#include <QQuickItem>

#include <functional>
#include <optional>

class QKeyEvent;

// Wraps a cell and turns key events of the focused control inside it into pressed and
// long-pressed calls: other keys reach onKeyPressed on every key-down (repeats too);
// Select reaches onKeyPressed on release, or onKeyLongPressed once at the first repeat
// 500 ms after it went down. The handlers return true for handled.
class FocusKeyboardListener : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QJSValue onKeyPressed READ onKeyPressed WRITE setOnKeyPressed NOTIFY handlersChanged)
    Q_PROPERTY(QJSValue onKeyLongPressed READ onKeyLongPressed WRITE setOnKeyLongPressed NOTIFY handlersChanged)
public:
    enum class Result { Handled, Ignored };
    using Handler = std::function<std::optional<bool>(int key)>; // nullopt: handler gave nothing
    using Clock = std::function<qint64()>;

    explicit FocusKeyboardListener(QQuickItem *parent = nullptr);

    // The decision itself, independent of Qt Quick. Called with every key event.
    Result keyDown(int key, bool autoRepeat = false);
    Result keyUp(int key);

    void setPressedHandler(Handler handler) { m_pressed = std::move(handler); }
    void setLongPressedHandler(Handler handler) { m_longPressed = std::move(handler); }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    QJSValue onKeyPressed() const { return m_pressedJs; }
    QJSValue onKeyLongPressed() const { return m_longPressedJs; }
    void setOnKeyPressed(const QJSValue &fn);
    void setOnKeyLongPressed(const QJSValue &fn);

    static bool isSelectKey(int key);

Q_SIGNALS:
    void handlersChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    static std::optional<bool> callJs(const QJSValue &fn, int key);

    Handler m_pressed;
    Handler m_longPressed;
    QJSValue m_pressedJs;
    QJSValue m_longPressedJs;
    Clock m_clock;
    std::optional<qint64> m_selectDownAt;
    bool m_longPressFired = false; // until the real release of the Select that fired it
};
