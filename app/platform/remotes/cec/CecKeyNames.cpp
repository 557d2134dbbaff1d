/*
 * Looks up button names for what libcec reports, in two functions that keep no state. CecInput
 * asks forKey() for presses and releases alike and forCommand() for whole messages. An empty name
 * tells it to ignore the input, so a code gets an effect only by being given a name here.
 */
#include "platform/remotes/cec/CecKeyNames.h"

using namespace CEC;

namespace CecKeyNames {

QByteArray forKey(cec_user_control_code code)
{
    // CecInput compares names, not codes, to tell whether a key is still held. Codes that share a
    // name are therefore one key to it: PLAY followed by PLAY_FUNCTION continues the same hold of
    // KEY_PLAY.
    switch (code) {
    case CEC_USER_CONTROL_CODE_SELECT: return "KEY_OK";
    case CEC_USER_CONTROL_CODE_ENTER: return "KEY_ENTER";
    case CEC_USER_CONTROL_CODE_UP: return "KEY_UP";
    case CEC_USER_CONTROL_CODE_DOWN: return "KEY_DOWN";
    case CEC_USER_CONTROL_CODE_LEFT: return "KEY_LEFT";
    case CEC_USER_CONTROL_CODE_RIGHT: return "KEY_RIGHT";
    case CEC_USER_CONTROL_CODE_EXIT: return "KEY_EXIT";
    case CEC_USER_CONTROL_CODE_AN_RETURN: return "KEY_BACK";
    // Every menu key a TV remote may carry opens the screen's own menu; so do the guide and
    // channel-list keys, as the channel menu is where Live TV shows both.
    case CEC_USER_CONTROL_CODE_ROOT_MENU:
    case CEC_USER_CONTROL_CODE_TOP_MENU:
    case CEC_USER_CONTROL_CODE_DVD_MENU:
    case CEC_USER_CONTROL_CODE_ELECTRONIC_PROGRAM_GUIDE:
    case CEC_USER_CONTROL_CODE_AN_CHANNELS_LIST: return "KEY_MENU";
    case CEC_USER_CONTROL_CODE_CONTENTS_MENU: return "KEY_CONTEXT_MENU";
    case CEC_USER_CONTROL_CODE_SETUP_MENU: return "KEY_OPTION";
    case CEC_USER_CONTROL_CODE_DISPLAY_INFORMATION: return "KEY_INFO";
    case CEC_USER_CONTROL_CODE_CHANNEL_UP: return "KEY_CHANNELUP";
    case CEC_USER_CONTROL_CODE_CHANNEL_DOWN: return "KEY_CHANNELDOWN";
    case CEC_USER_CONTROL_CODE_PAGE_UP: return "KEY_PAGEUP";
    case CEC_USER_CONTROL_CODE_PAGE_DOWN: return "KEY_PAGEDOWN";
    case CEC_USER_CONTROL_CODE_PREVIOUS_CHANNEL: return "KEY_LAST";
    case CEC_USER_CONTROL_CODE_PLAY:
    case CEC_USER_CONTROL_CODE_PLAY_FUNCTION: return "KEY_PLAY";
    case CEC_USER_CONTROL_CODE_PAUSE: return "KEY_PAUSE";
    case CEC_USER_CONTROL_CODE_PAUSE_PLAY_FUNCTION: return "KEY_PLAYPAUSE";
    case CEC_USER_CONTROL_CODE_STOP:
    case CEC_USER_CONTROL_CODE_STOP_FUNCTION: return "KEY_STOP";
    case CEC_USER_CONTROL_CODE_FAST_FORWARD: return "KEY_FASTFORWARD";
    case CEC_USER_CONTROL_CODE_REWIND: return "KEY_REWIND";
    // Skip keys: the next or previous item (channel, track, episode).
    case CEC_USER_CONTROL_CODE_FORWARD: return "KEY_NEXT";
    case CEC_USER_CONTROL_CODE_BACKWARD: return "KEY_PREVIOUS";
    case CEC_USER_CONTROL_CODE_SUB_PICTURE: return "KEY_SUBTITLE";
    case CEC_USER_CONTROL_CODE_F1_BLUE: return "KEY_BLUE";
    case CEC_USER_CONTROL_CODE_F2_RED: return "KEY_RED";
    case CEC_USER_CONTROL_CODE_F3_GREEN: return "KEY_GREEN";
    case CEC_USER_CONTROL_CODE_F4_YELLOW: return "KEY_YELLOW";
    // Leaves the switch instead of returning, so that the digits reach the range check below.
    default: break;
    }
    // The digit codes are consecutive, so the distance from NUMBER0 is the digit itself: NUMBER7
    // gives 7 and so "KEY_7".
    if (code >= CEC_USER_CONTROL_CODE_NUMBER0 && code <= CEC_USER_CONTROL_CODE_NUMBER9)
        return "KEY_" + QByteArray::number(code - CEC_USER_CONTROL_CODE_NUMBER0);
    return {};
}

QByteArray forCommand(const cec_command &command)
{
    // A message may carry no opcode or no operand; this check must come before the first operand
    // is read.
    if (!command.opcode_set || command.parameters.size < 1)
        return {};
    // The same byte means different things under different opcodes, so each opcode has its own
    // switch.
    const uint8_t operand = command.parameters[0];
    if (command.opcode == CEC_OPCODE_DECK_CONTROL) {
        switch (operand) {
        case CEC_DECK_CONTROL_MODE_SKIP_FORWARD_WIND: return "KEY_FASTFORWARD";
        case CEC_DECK_CONTROL_MODE_SKIP_REVERSE_REWIND: return "KEY_REWIND";
        case CEC_DECK_CONTROL_MODE_STOP: return "KEY_STOP";
        default: return {};
        }
    }
    // The three speeds in each direction fall together, as a button name has no room for a speed.
    // Modes not listed, such as slow motion, give an empty name.
    if (command.opcode == CEC_OPCODE_PLAY) {
        switch (operand) {
        case CEC_PLAY_MODE_PLAY_FORWARD: return "KEY_PLAY";
        case CEC_PLAY_MODE_PLAY_STILL: return "KEY_PAUSE";
        case CEC_PLAY_MODE_FAST_FORWARD_MIN_SPEED:
        case CEC_PLAY_MODE_FAST_FORWARD_MEDIUM_SPEED:
        case CEC_PLAY_MODE_FAST_FORWARD_MAX_SPEED: return "KEY_FASTFORWARD";
        case CEC_PLAY_MODE_FAST_REVERSE_MIN_SPEED:
        case CEC_PLAY_MODE_FAST_REVERSE_MEDIUM_SPEED:
        case CEC_PLAY_MODE_FAST_REVERSE_MAX_SPEED: return "KEY_REWIND";
        default: return {};
        }
    }
    return {};
}

} // namespace CecKeyNames
