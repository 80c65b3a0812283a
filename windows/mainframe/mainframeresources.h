#pragma once
// The main window's resources: the menu bar (menu 2), the drop-down of the actions button (menu 54), the keys
// (accelerator table 2), the commands' status and tool-tip texts and the tool bar's pictures (bitmap 53).

#include <span>

#include "platform/ui/menu.h"

inline constexpr int IDR_MAINFRAME_MENU = 2;
inline constexpr int IDR_ACTIONS_MENU = 54;
inline constexpr int IDR_MAINFRAME_KEYS = 2;
// The Swedish keys Å, Ä and Ö as the keyboard reports them.
inline constexpr WORD kKeyARing = 221, kKeyADiaeresis = 222, kKeyODiaeresis = 192;

// Adds the resources to the program's module once a run; the frame's constructor calls it.
void EnsureMainFrameResources();
std::span<const ACCEL> MainFrameKeys();
