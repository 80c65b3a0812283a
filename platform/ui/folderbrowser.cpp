#include "platform/ui/folderbrowser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/fileapi.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

struct ITEMIDLIST {
  CString path;  // empty: the computer
};

namespace {

constexpr const char* kComputerName = "Den här datorn";

bool IsFolder(const char* path) {
  DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString FullFolder(const char* path) {
  char buffer[MAX_PATH] = {};
  DWORD length = GetFullPathNameA(path, MAX_PATH, buffer, nullptr);
  if (length == 0 || length >= MAX_PATH || !IsFolder(buffer)) return CString();
  CString full(buffer);
  if (full.GetLength() > 3) full.TrimRight('\\');
  return full;
}

// The parent folder; empty (the computer) for a drive root.
CString ParentOf(const CString& folder) {
  if (folder.GetLength() <= 3) return CString();
  int slash = folder.ReverseFind('\\');
  return slash == 2 ? folder.Left(3) : folder.Left(slash);
}

CString Join(const CString& folder, const CString& name) {
  return folder[folder.GetLength() - 1] == '\\' ? folder + name : folder + "\\" + name;
}

struct BrowserState {
  BROWSEINFOA* info = nullptr;
  HWND dialog = nullptr;
  CString location;  // the folder whose subfolders are listed; empty: the computer's drives
  CString selection;  // the chosen item; empty: the computer
  std::vector<CString> entries;  // full paths of the listed items; "" leads up to the computer
};

void Notify(BrowserState& state, UINT message, LPARAM data) {
  if (state.info->lpfn) state.info->lpfn(state.dialog, message, data, state.info->lParam);
}

void FolderbrowserSelect(BrowserState& state, CString item) {
  state.selection = item;
  ITEMIDLIST selected{item};
  Notify(state, BFFM_SELCHANGED, LPARAM(&selected));
}

void FillList(BrowserState& state) {
  state.entries.clear();
  std::vector<CString> shown;
  if (state.location.IsEmpty()) {
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
      if (!(drives & (1u << letter))) continue;
      CString root;
      root.Format("%c:\\", 'A' + letter);
      state.entries.push_back(root);
      shown.push_back(root);
    }
  } else {
    state.entries.push_back(ParentOf(state.location));
    shown.push_back("..");
    std::vector<CString> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(Join(state.location, "*"), &data);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        CString name(data.cFileName);
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..") names.push_back(name);
      } while (FindNextFileA(search, &data));
      FindClose(search);
    }
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& name : names) {
      state.entries.push_back(Join(state.location, name));
      shown.push_back(name);
    }
  }
  HWND list = GetDlgItem(state.dialog, kFolderBrowserList);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const CString& text : shown) SendMessage(list, LB_ADDSTRING, 0, LPARAM(static_cast<const char*>(text)));
}

void Open(BrowserState& state, CString folder) {  // a copy: the entries it may come from are refilled
  state.location = folder;
  FillList(state);
  FolderbrowserSelect(state, folder);
}

int SelectedEntry(const BrowserState& state) {
  int index = int(SendDlgItemMessage(state.dialog, kFolderBrowserList, LB_GETCURSEL, 0, 0));
  return index >= 0 && index < int(state.entries.size()) ? index : -1;
}

// Selects a folder given by the caller: its parent is listed with the folder highlighted.
void SelectPath(BrowserState& state, const char* path) {
  CString folder = FullFolder(path ? path : "");
  if (folder.IsEmpty()) return;
  state.location = ParentOf(folder);
  FillList(state);
  for (size_t i = 0; i < state.entries.size(); ++i)
    if (state.entries[i].CompareNoCase(folder) == 0 && !(i == 0 && !state.location.IsEmpty()))
      SendDlgItemMessage(state.dialog, kFolderBrowserList, LB_SETCURSEL, WPARAM(i), 0);
  FolderbrowserSelect(state, folder);
}

INT_PTR BrowserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<BrowserState*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<BrowserState*>(lParam);
      state->dialog = dialog;
      FillList(*state);
      Notify(*state, BFFM_INITIALIZED, 0);
      return TRUE;
    case BFFM_SETSTATUSTEXTA:
      SetDlgItemText(dialog, kFolderBrowserStatus, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case BFFM_ENABLEOK:
      EnableWindow(GetDlgItem(dialog, IDOK), lParam != 0);
      return TRUE;
    case BFFM_SETSELECTIONA:
      if (wParam)
        SelectPath(*state, reinterpret_cast<const char*>(lParam));
      else if (lParam)
        SelectPath(*state, reinterpret_cast<const ITEMIDLIST*>(lParam)->path);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(DWORD(wParam));
      const WORD code = HIWORD(DWORD(wParam));
      int entry = SelectedEntry(*state);
      if (id == kFolderBrowserList && code == LBN_SELCHANGE && entry >= 0) {
        FolderbrowserSelect(*state, state->entries[size_t(entry)]);
      } else if (id == kFolderBrowserList && code == LBN_DBLCLK && entry >= 0) {
        Open(*state, state->entries[size_t(entry)]);
      } else if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, id);
      }
      return TRUE;
    }
  }
  return FALSE;
}

const std::array<DialogItemTemplate, 5> kItems = {{
    {"STATIC", "", kFolderBrowserTitle, 7, 7, 213, 18, WS_VISIBLE, 0},
    {"STATIC", "", kFolderBrowserStatus, 7, 27, 213, 8, WS_VISIBLE | SS_LEFTNOWORDWRAP, 0},
    {"LISTBOX", "", kFolderBrowserList, 7, 38, 213, 120,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0},
    {"BUTTON", "OK", IDOK, 116, 164, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"BUTTON", "Avbryt", IDCANCEL, 170, 164, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
}};

}  // namespace

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info) {
  if (!info) return nullptr;
  std::array<DialogItemTemplate, 5> items = kItems;
  items[0].text = info->lpszTitle ? info->lpszTitle : "";
  DialogTemplate browser;
  browser.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  browser.cx = 227;
  browser.cy = 185;
  browser.caption = "Bläddra efter mapp";
  browser.items = items;
  BrowserState state;
  state.info = info;
  if (DialogBoxIndirectParam(nullptr, &browser, info->hwndOwner, BrowserProc, LPARAM(&state)) != IDOK)
    return nullptr;
  if (info->pszDisplayName) {
    CString name = state.selection.IsEmpty() ? CString(kComputerName) : state.selection;
    if (name.GetLength() > 3) name = name.Mid(name.ReverseFind('\\') + 1);
    const size_t length = std::min<size_t>(size_t(name.GetLength()), MAX_PATH - 1);
    std::memcpy(info->pszDisplayName, static_cast<const char*>(name), length);
    info->pszDisplayName[length] = '\0';
  }
  return new ITEMIDLIST{state.selection};
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST item, char* path) {
  if (!path) return FALSE;
  path[0] = '\0';
  if (!item || item->path.IsEmpty() || item->path.GetLength() >= MAX_PATH) return FALSE;
  std::memcpy(path, static_cast<const char*>(item->path), size_t(item->path.GetLength()) + 1);
  return TRUE;
}

LPITEMIDLIST ILCreateFromPathA(const char* path) {
  CString folder = FullFolder(path ? path : "");
  return folder.IsEmpty() ? nullptr : new ITEMIDLIST{folder};
}

void ILFree(LPITEMIDLIST item) { delete item; }
