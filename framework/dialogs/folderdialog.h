#pragma once
// CFolderDialog: the folder browser starting at a given folder, with the current choice, shortened, as its
// status text. GetFolder answers the folder chosen, or after a cancel the last one selected while browsing.

#include "platform/appfw/wnd.h"
#include "platform/base/fileapi.h"
#include "platform/ui/folderbrowser.h"

class CFolderDialog {
 public:
  CFolderDialog(const char* initialFolder, const char* title, CWnd* parent, UINT flags);
  virtual ~CFolderDialog() = default;
  CFolderDialog(const CFolderDialog&) = delete;
  CFolderDialog& operator=(const CFolderDialog&) = delete;

  // IDOK with the chosen folder, IDCANCEL when cancelled or the choice has no file-system path.
  virtual int DoModal();
  const CString& GetFolder() const { return chosenFolder_; }
  void EnableOK(bool enable);
  void SetSelection(LPCITEMIDLIST item);

  // The status text of a folder: longer than 35 characters shows as its first 35 and "...".
  static CString ShortenStatus(const char* folder);

 protected:
  virtual void OnInitialized();
  virtual void OnSelChanged(LPCITEMIDLIST item);
  virtual void OnBrowseCallback(HWND browser, UINT message, LPARAM data);

 private:
  static int BrowseCallback(HWND browser, UINT message, LPARAM data, LPARAM callbackData);

  BROWSEINFOA info_;
  CString initialFolder_;
  CString chosenFolder_;
  CString title_;
  char displayName_[MAX_PATH] = {};
  char path_[MAX_PATH] = {};
  HWND browser_ = nullptr;
};
