#pragma once
// The folder browser: the user walks from the computer's drives down through folders and chooses one. A shell
// item (ITEMIDLIST) is either a folder or the computer itself, which has no file-system path. The caller's
// callback hears of the start (BFFM_INITIALIZED) and of every change of the selection (BFFM_SELCHANGED) and may
// answer with the messages below.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"
#include "platform/ui/messages.h"

struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND browser, UINT message, LPARAM data, LPARAM callbackData);

struct BROWSEINFOA {
  HWND hwndOwner = nullptr;
  LPCITEMIDLIST pidlRoot = nullptr;  // not used: browsing starts at the computer
  char* pszDisplayName = nullptr;  // receives the chosen item's name (MAX_PATH characters)
  const char* lpszTitle = nullptr;
  UINT ulFlags = 0;
  BFFCALLBACK lpfn = nullptr;
  LPARAM lParam = 0;
  int iImage = 0;
};

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_STATUSTEXT = 0x0004;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

// Callback messages; for BFFM_SELCHANGED the data is the selected item (valid during the call).
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;
// Messages to the browser: the status line's text (lParam), OK enabled (lParam nonzero), the selection (lParam a
// path when wParam is TRUE, else an item).
constexpr UINT BFFM_SETSTATUSTEXTA = WM_USER + 100;
constexpr UINT BFFM_ENABLEOK = WM_USER + 101;
constexpr UINT BFFM_SETSELECTIONA = WM_USER + 102;

// The ids of the browser's parts.
constexpr int kFolderBrowserTitle = 14145;
constexpr int kFolderBrowserStatus = 14146;
constexpr int kFolderBrowserList = 14147;

// Runs the browser modally; the chosen item (free it with ILFree), or null when the user cancelled.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info);
// The item's folder path into a MAX_PATH buffer; FALSE for an item without one (the computer).
BOOL SHGetPathFromIDListA(LPCITEMIDLIST item, char* path);
// An item for a folder path; null when the folder does not exist.
LPITEMIDLIST ILCreateFromPathA(const char* path);
void ILFree(LPITEMIDLIST item);
