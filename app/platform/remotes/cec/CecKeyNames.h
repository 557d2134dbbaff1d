#pragma once
#include <libcec/cectypes.h>

#include <QByteArray>

// The TV remote's keys as the input layer's button names (KeyActionTable::buttonBindings).
namespace CecKeyNames {

// A user-control code (also the vendor codes libcec turns into one); empty for keys the
// program leaves to the TV (power, volume) or has no use for.
QByteArray forKey(CEC::cec_user_control_code code);

// A deck-control or play message (the TV's own transport buttons on some sets): a press
// with no release; empty for other messages.
QByteArray forCommand(const CEC::cec_command &command);

} // namespace CecKeyNames
