#pragma once
#include "input/ActionEvent.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Wraps a cell: actions reaching the focused control inside it go to onKeyPressed first,
// a held Select (or the Menu key) to onKeyLongPressed as Select. A handler accepts the
// event when it handled it; anything else continues to the screen and the frame. The
// timing of presses and holds is the input layer's.
class FocusKeyboardListener : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FocusKeyboardListener(QQuickItem *parent = nullptr);

    bool handleAction(Action action); // true when a handler accepted it

Q_SIGNALS:
    void keyPressed(ActionEvent *event);
    void keyLongPressed(ActionEvent *event);
};
