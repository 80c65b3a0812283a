#include "framework/dialogs/selectfolderdialog.h"

#include "framework/controls/appsupport.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/filesystem/fileops.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "framework/filesystem/paths.h"
#include "framework/text/textres.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CSelectFolderDialog, CFileDialog)

namespace {

constexpr int kCsidlPersonal = 5;
constexpr int kFileNameCombo = 1148;

CString SelectfolderdialogDefaultFolder() {
  CAppSupport* support = GetAppSupport();
  return support ? support->GetDefaultFolder() : CString();
}

}  // namespace

CSelectFolderDialog::CSelectFolderDialog(DWORD flags, const char* filter, CWnd* parent, const char* startFolder)
    : CFileDialog(TRUE, nullptr, nullptr, flags | OFN_EXPLORER, filter, parent) {
  SetInitialFolder(startFolder);
}

bool CSelectFolderDialog::SetInitialFolder(const char* folder) {
  CString given(folder);
  if (given.IsEmpty()) {
    startFolder_ = SelectfolderdialogDefaultFolder();
  } else {
    startFolder_ = given;
    CString drive, directory;
    SplitPathEx(given, nullptr, nullptr, &drive, &directory, nullptr, nullptr);
    if (drive.IsEmpty() && directory.IsEmpty()) {
      startFolder_ = SelectfolderdialogDefaultFolder();
      if (!startFolder_.IsEmpty())
        ShowWarning(FormatRes(IDS_INVALID_FOLDER_REPLACED, given,
                              PathAsUserKnowsIt(SpecialFolderToDisplayName(startFolder_, kCsidlPersonal))));
    } else if (!PathExists(given)) {
      RemoveBackslash(startFolder_);
      CString question = FormatRes(IDS_CREATE_MISSING_FOLDER, PathAsUserKnowsIt(startFolder_),
                                   GetFileNameOfPath(startFolder_), PathAsUserKnowsIt(GetParentFolder(startFolder_)));
      if (PMessageBoxQuestion(question, LoadResString(IDS_CREATE_FOLDER_OR_CANCEL), 1, 2) == 1)
        CreateFolderPath(startFolder_);
      else
        startFolder_ = SelectfolderdialogDefaultFolder();
    }
  }
  m_ofn.lpstrInitialDir = startFolder_;
  return true;
}

void CSelectFolderDialog::OnInitDone() {
  SetWindowText(title_.IsEmpty() ? LoadResString(IDS_CHOOSE_FOLDER) : title_);
  SetDlgItemText(IDOK, LoadResString(IDS_FOLDER_OK));
  SetDlgItemText(IDCANCEL, LoadResString(IDS_FOLDER_CANCEL));
  SetDlgItemText(kFileTypeLabel, "");
  SetDlgItemText(kFileNameLabel, "");
  SetDlgItemText(kLookInLabel, LoadResString(IDS_LOOK_IN));
  for (int id : {kFileTypeCombo, kFileNameCombo, kFileNameEdit})
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, SW_HIDE);
  if (!chosenFolder_.IsEmpty()) {
    ChangeFolder(chosenFolder_);
    chosenFolder_.Empty();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  }
}

int CSelectFolderDialog::ShellItemCount() const {
  return int(::SendDlgItemMessage(m_hWnd, kFileList, LB_GETCOUNT, 0, 0));
}

void CSelectFolderDialog::OnFolderChange() {
  const CString current = GetFolderPath();
  const int itemCount = ShellItemCount();
  // The same folder shown again with the same content, while the user is not choosing in the folder list, is the
  // confirmation of that folder.
  const bool confirmed = !chosenFolder_.IsEmpty() && chosenFolder_.CompareNoCase(current) == 0 &&
                         itemCount == itemCountAtChange_ &&
                         ::GetFocus() != ::GetDlgItem(m_hWnd, kFolderCombo);
  if (confirmed) OnFileNameOK();
  chosenFolder_ = current;
  itemCountAtChange_ = itemCount;
}

BOOL CSelectFolderDialog::OnFileNameOK() {
  const CString path = GetPathName();
  bool accepted = false;
  if (::SendDlgItemMessage(m_hWnd, kFileList, LB_GETCURSEL, 0, 0) >= 0) {
    accepted = false;  // a selected item is opened, not chosen
  } else if (!path.IsEmpty() && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) {
    accepted = AcceptFoundPath(path);
  } else {
    accepted = AcceptMissingPath(path);
  }
  if (!accepted) {
    MessageBeep(0);
    SetDlgItemText(kFileNameEdit, "");  // the hidden name field must not hold on to a refused name
    ::SendDlgItemMessage(m_hWnd, kFileList, LB_SETCURSEL, WPARAM(-1), 0);
    return TRUE;
  }
  EndDialog(IDOK);
  return FALSE;
}

bool CSelectFolderDialog::AcceptFoundPath(const CString& path) {
  CString server, share, drive, directory, name, extension;
  SplitPathEx(path, &server, &share, &drive, &directory, &name, &extension);
  const bool isFolder = (GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool shareRoot = !server.IsEmpty() && !share.IsEmpty() && drive.IsEmpty() && directory == "\\" &&
                         name.IsEmpty() && extension.IsEmpty();
  const bool serverName = !server.IsEmpty() && share.IsEmpty() && drive.IsEmpty() && directory == "\\" &&
                          !name.IsEmpty() && extension.IsEmpty();
  if (!isFolder && !shareRoot && !serverName) return false;
  chosenFolder_ = path;
  return true;
}

bool CSelectFolderDialog::AcceptMissingPath(const CString& path) {
  if (path.IsEmpty()) {
    chosenFolder_ = GetFolderPath();
    return true;
  }
  CString server, share, drive, directory, name, extension;
  SplitPathEx(path, &server, &share, &drive, &directory, &name, &extension);
  if (drive.IsEmpty() || directory != "\\" || !server.IsEmpty() || !share.IsEmpty() || !name.IsEmpty() ||
      !extension.IsEmpty())
    return false;
  chosenFolder_ = path;
  return true;
}
