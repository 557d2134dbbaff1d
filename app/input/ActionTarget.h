#pragma once
#include "input/InputAction.h"
#include "input/KeyActionTable.h"

// Where the input layer sends actions: in the program the focused controls, the top screen
// and the frame (ActionRouter); in tests a recording double.
class ActionTarget
{
public:
    virtual ~ActionTarget() = default;
    virtual KeyActionTable::Situation situation() const = 0;
    // Players act when a key is released, once per press however long it was held.
    virtual bool actsOnRelease() const = 0;
    // Who receives keys now (the top screen); a release goes only to whoever saw its press.
    virtual const void *receiver() const = 0;
    virtual bool deliver(Action action) = 0; // true when handled
    // A key that acts on its release went down: what it will do may get ready meanwhile (a
    // remote's press lasts about a tenth of a second).
    virtual void pressStarted(Action action) { Q_UNUSED(action); }
    // A Qt popup of its own (a file or folder chooser) has the focus: keys go to it as Qt
    // delivers them, since no screen could act on them.
    virtual bool focusInPopup() const { return false; }
};
