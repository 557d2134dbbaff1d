#pragma once
#include <QByteArray>
#include <QObject>

// A remote that is not a keyboard: a game pad, an IR receiver, the TV's remote over HDMI-CEC.
// It reports its buttons by name (KeyActionTable::buttonBindings) as press and release; the
// input layer makes actions of them, so no screen knows where an action came from. Signals
// may be emitted from any thread: they reach the layer queued.
class RemoteButtonSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void buttonPressed(const QByteArray &name);
    void buttonReleased(const QByteArray &name);
};
