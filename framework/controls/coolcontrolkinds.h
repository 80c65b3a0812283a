#pragma once
// The kinds of control of the flat look: which object takes a window of a given class, and what each kind draws.
// Push buttons, check boxes and radio buttons redraw after the messages that repaint them, guarded so that a
// message of that group arriving while another is handled gets no extra redraw; combos draw their drop-down
// button; edits mark themselves read-only; grids and simple combos count the focus of their child windows.

#include <memory>
#include <string>

#include "framework/controls/coolcontrols.h"

// The object for a window of the class, or null when the class is not given the flat look (or only its children
// are: they are added here).
std::unique_ptr<CCoolControlsManager::CCMControl> MakeCoolControl(CCoolControlsManager& manager, HWND window,
                                                                  const std::string& className);

// Forgets a control that is going away in the guard of the button messages.
void ForgetButtonGuard(const CCoolControlsManager::CCMControl* control);
