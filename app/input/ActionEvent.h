#pragma once
#include "input/InputAction.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// An action offered to a QML handler, which sets `accepted` when it handled it (as with
// Qt's key events).
class ActionEvent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("actions come from the input layer")
    Q_PROPERTY(int action READ action CONSTANT)
    Q_PROPERTY(bool accepted MEMBER m_accepted)
public:
    explicit ActionEvent(Action action) : m_action(action) {}
    int action() const { return m_action; }
    bool accepted() const { return m_accepted; }

private:
    Action m_action;
    bool m_accepted = false;
};
