#pragma once
// Opening a closing folder into the program's one closing document: the one routine every way of loading goes
// through, with the copy of the last successfully opened data ("LastFileOpened") and, when a later open fails, the
// offer to read that copy instead ("KraschadTemp", "Kraschad\<date-time>"). Also the rewrite of the start-mode mark
// in the head of a closing file. The main window fills the hooks (closing its windows, saving, the copy before a
// conversion, the navigation tree); without them nothing is closed and saving saves the closing document.

#include <functional>

#include "platform/base/cstring.h"

inline constexpr char kLastOpenedFolder[] = "LastFileOpened";
inline constexpr char kCrashTempFolder[] = "KraschadTemp";
inline constexpr char kCrashFolder[] = "Kraschad";

struct CClosingOpenHooks {
  // Closes every window of the closing but the information page; false when one stays open.
  std::function<bool()> closeWindows;
  // Saves the open closing; false when that failed (it has told the user).
  std::function<bool()> saveAll;
  // The copy of a closing taken before an older file is converted, under the name; false when it failed.
  std::function<bool(const CString& name)> backupBeforeConvert;
  // Rebuilds the navigation tree for the closing document and shows its current page.
  std::function<void()> refreshNavigation;
};
// Installs the hooks and answers the previous ones.
CClosingOpenHooks SetClosingOpenHooks(CClosingOpenHooks hooks);
const CClosingOpenHooks& GetClosingOpenHooks();

// What an open is for. The caller's table: start-up and the open commands are interactive with recovery; a new
// closing, a restore and a send are not, and the latter two only check the file (probe).
struct COpenRequest {
  CString folder;  // the closing folder, in folder form
  bool interactive = false;  // version check with the copy before a conversion, last-opened copy, navigation
  bool silent = false;  // the loader warns of nothing, and "Kan inte läsa datafilen." is left out
  bool probe = false;  // the loader checks the file only; no copy, no recovery, no navigation
  CString companyName;  // the name of the copy before a conversion in a standalone start
  CString companyFolder;  // the company folder whose keyword file gives the company type
  bool allowRecovery = false;  // a failed interactive open may offer the last-opened copy
  bool exportRequest = false;  // read for an export: an older file that needs converting is refused
};

// Opens the closing; true when it was loaded. On failure the closing document is empty.
bool DoFileOpen(const COpenRequest& request);
// True while an open runs; the main window's timers do nothing meanwhile.
bool IsOpeningClosing();

// The copy steps, used by DoFileOpen.
void KeepLastOpenedCopy(const CString& folder);
bool OfferCrashRecovery(const CString& folder);
bool FinishCrashRecovery(const CString& folder, bool recovered);

// Rewrites the mark in the head of the folder's closing file that tells whether a standalone start saved it last;
// a file too old to hold the mark is loaded and saved once, which writes it.
void SetClosingStartModeMark(const CString& folder, bool standalone);
