#pragma once
// What the main window asks of rooms above it or built after it, each a settable hook with a harmless default:
// the closing-check page (is its check shown, run it again) and the annual-report editor (open a note by name).
// The program's start-up installs them; tests install fakes.

#include <functional>

#include "platform/base/cstring.h"

struct CMainFrameHooks {
  // Whether the closing-check page already shows its check dialog. Default: no.
  std::function<bool()> closingCheckShown;
  // Runs the shown check again. Default: nothing.
  std::function<void()> rerunClosingCheck;
  // Hands a note's name to the annual-report page's editor. Default: nothing.
  std::function<void(const CString& note)> openNote;
};
// Installs hooks (an empty member keeps the default) and answers the previous set.
CMainFrameHooks SetMainFrameHooks(CMainFrameHooks hooks);
const CMainFrameHooks& GetMainFrameHooks();
