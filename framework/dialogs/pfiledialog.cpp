#include "framework/dialogs/pfiledialog.h"

#include <algorithm>
#include <cstring>

#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/values/tokens.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CPFileDialog, CFileDialog)

namespace {

CString ValidName(const char* fileName) {
  return fileName && *fileName ? MakeValidFileName(fileName) : CString();
}

}  // namespace

CPFileDialog::CPFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                           const char* filter, CWnd* parent, const char* startFolder)
    : CFileDialog(openFileDialog, defaultExtension, ValidName(fileName), flags, filter, parent) {
  SetStartFolder(startFolder);
  if (defaultExtension && *defaultExtension && filter && *filter) {
    // An extension that is no pattern of the filter leaves the system's choice (-1, not -1 / 2).
    const int position = FindToken(filter, defaultExtension, '|', false);
    filterIndex_ = position < 0 ? -1 : position / 2;
  }
}

void CPFileDialog::SetStartFolder(const char* folder) {
  startFolder_[0] = '\0';
  if (folder && *folder) {
    const size_t length = std::min<size_t>(std::strlen(folder), MAX_PATH - 1);
    std::memcpy(startFolder_, folder, length);
    startFolder_[length] = '\0';
    if (!PathExists(startFolder_) && !CreateFolderPath(startFolder_)) startFolder_[0] = '\0';
  }
  m_ofn.lpstrInitialDir = startFolder_;
}

void CPFileDialog::OnInitDone() {
  if (!title_.IsEmpty()) SetWindowText(title_);
  if (filterIndex_ < 0) return;
  HWND combo = ::GetDlgItem(m_hWnd, kFileTypeCombo);
  ::SendMessage(combo, CB_SETCURSEL, WPARAM(filterIndex_), 0);
  ::SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(kFileTypeCombo, CBN_SELENDOK), LPARAM(combo));
  ::SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(kFileTypeCombo, CBN_SELCHANGE), LPARAM(combo));
}

void CPFileDialog::OnTypeChange() {
  filterIndex_ = int(::SendDlgItemMessage(m_hWnd, kFileTypeCombo, CB_GETCURSEL, 0, 0));
}
