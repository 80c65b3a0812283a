#pragma once
// Inside the window system: the meeting of the input queue and the message queue.

#include "platform/ui/messages.h"

namespace ui {

// Turns the oldest raw input event into a window message when it matches the filter.
bool TakeInput(MSG* msg, HWND filter, UINT first, UINT last, bool remove);
// Puts a message at the head of the posted queue (the character of a key comes before anything else).
void PostMessageFront(const MSG& msg);
// The last press was taken by a loop of its own (an open menu): the next press starts a click of its own rather
// than completing a double click.
void ForgetLastClick();

}  // namespace ui
