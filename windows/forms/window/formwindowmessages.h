#pragma once
// The private messages and command ids that the form window's frame, view, field editor and buttons share.

#include "platform/base/wintypes.h"

constexpr UINT PWM_ACTIVE_PANE = 0x90E;      // -> splitter frame: the splitter's active pane
constexpr UINT PWM_DATA_CHANGED = 0x948;     // -> page and form views: closing data changed
constexpr UINT PWM_NAVIGATION_KEY = 0x96D;   // editor or button -> view: a key down (key << 16 | id), lParam the sender
constexpr UINT PWM_TAB_OR_ENTER = 0x96E;     // editor or button -> view: a character, packed as 0x96D
constexpr UINT PWM_POSITION_EDITOR = 0x96F;  // document -> view: the editor moved, place it again

constexpr UINT kFieldEditorId = 1000;
constexpr UINT ID_DELETE_ROW = 505;
constexpr UINT ID_INSERT_ROW = 506;
constexpr UINT ID_FORM_NEXT_FIELD = 40784;
constexpr UINT ID_FORM_PREVIOUS_FIELD = 40785;
// The class library's undo that a form window swallows.
constexpr UINT ID_FORM_UNDO = 57643;
// The caption that marks a layout button as the enter-arrow button.
inline constexpr const char* kEnterArrowCaption = "b_CC_ENTERARROW:";
