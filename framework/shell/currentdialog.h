#pragma once
// The program's current dialog: the window whose keys the application's key filter maps to shortcut commands.

#include "platform/ui/handles.h"

// Stores the window and answers the one stored before.
HWND ExchangeCurrentDialog(HWND window);
HWND GetCurrentDialog();
