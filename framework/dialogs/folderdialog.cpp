/*
 * Runs the shell's folder browser and keeps track of the folder selected in it. The constructor
 * fills the shell's parameter block with pointers into this object, so the object must outlive the
 * open box. DoModal blocks in the shell call, which meanwhile reports to the static callback; that
 * hands each message to the virtual handlers, which preset the selection and keep the chosen
 * folder current.
 */
#include "framework/dialogs/folderdialog.h"

#include "platform/ui/message.h"
#include "platform/ui/window.h"

CFolderDialog::CFolderDialog(const char* initialFolder, const char* title, CWnd* parent, UINT flags)
    : initialFolder_(initialFolder), title_(title) {
  info_.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
  info_.pszDisplayName = displayName_;
  info_.lpszTitle = title_;
  info_.ulFlags = flags | BIF_NEWDIALOGSTYLE;
  info_.lpfn = BrowseCallback;
  info_.lParam = LPARAM(this);
}

int CFolderDialog::BrowseCallback(HWND browser, UINT message, LPARAM data, LPARAM callbackData) {
  reinterpret_cast<CFolderDialog*>(callbackData)->OnBrowseCallback(browser, message, data);
  return 0;
}

CString CFolderDialog::ShortenStatus(const char* folder) {
  CString text(folder);
  return text.GetLength() > 35 ? text.Left(35) + "..." : text;
}

int CFolderDialog::DoModal() {
  // If the user cancels before any selection is reported, GetFolder answers the initial folder.
  chosenFolder_ = initialFolder_;
  LPITEMIDLIST item = SHBrowseForFolderA(&info_);
  // The handle is valid only while the box is open; once it is null, EnableOK and SetSelection do
  // nothing.
  browser_ = nullptr;
  if (!item) return IDCANCEL;
  const bool hasPath = SHGetPathFromIDListA(item, path_);
  // The shell allocates the item list and leaves it to the caller to free.
  ILFree(item);
  if (!hasPath) return IDCANCEL;
  chosenFolder_ = path_;
  return IDOK;
}

void CFolderDialog::OnBrowseCallback(HWND browser, UINT message, LPARAM data) {
  browser_ = browser;
  if (message == BFFM_INITIALIZED) OnInitialized();
  if (message == BFFM_SELCHANGED) OnSelChanged(reinterpret_cast<LPCITEMIDLIST>(data));
}

void CFolderDialog::OnInitialized() {
  ::SendMessage(browser_, BFFM_SETSELECTIONA, TRUE, LPARAM(static_cast<const char*>(initialFolder_)));
  CString status = ShortenStatus(initialFolder_);
  ::SendMessage(browser_, BFFM_SETSTATUSTEXTA, 0, LPARAM(static_cast<const char*>(status)));
}

void CFolderDialog::OnSelChanged(LPCITEMIDLIST item) {
  SHGetPathFromIDListA(item, path_);
  chosenFolder_ = path_;
  CString status = ShortenStatus(chosenFolder_);
  ::SendMessage(browser_, BFFM_SETSTATUSTEXTA, 0, LPARAM(static_cast<const char*>(status)));
}

void CFolderDialog::EnableOK(bool enable) {
  if (browser_) ::SendMessage(browser_, BFFM_ENABLEOK, 0, enable ? 1 : 0);
}

void CFolderDialog::SetSelection(LPCITEMIDLIST item) {
  // FALSE marks the parameter as an item list; OnInitialized passes TRUE because it sends a path
  // string.
  if (browser_) ::SendMessage(browser_, BFFM_SETSELECTIONA, FALSE, LPARAM(item));
}
