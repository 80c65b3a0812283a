#pragma once
// The user's file windows: finding a top-level window whose title shows a folder, and showing a folder in the
// desktop's file manager. On this host the file manager's windows are not among the program's windows, so only
// the program's own windows are found.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// The message a posted opening sends to the main window: wParam points to the kept folder text (a CString that
// lives for the whole run), lParam is whether to show an error. The main window calls OpenFolderInExplorer again
// with the two values and without post.
constexpr UINT WM_OPEN_FOLDER_LATER = 0x96C;

// The first top-level window whose title, in lower case, contains text in lower case; never one whose class name
// contains the application's title, nor, unless includeExplorer, a file manager window. Null when none.
HWND FindExplorerWindow(const char* text, bool includeExplorer);
bool IsFolderWindowOpen(const char* text);
// Lets the window showing text (or every window) take the foreground. Foreground rights belong to the display
// here and are never withheld, so there is nothing to grant.
void AllowExplorerForeground(const char* text);
// Opens the folder with the desktop's file manager; with post, only asks the main window to do so after the
// current message. A failure shows message 847 when showError is set.
bool OpenFolderInExplorer(const char* folder, bool showError, bool post);
// The window that receives posted openings (the application's main window).
void SetFolderOpeningWindow(HWND mainWindow);
