/*
 * Hands its arguments unchanged to the general folder picker and gives back the confirmed folder
 * with a backslash at its end.
 */
#include "windows/opening/myselectfolderdialog.h"

#include "framework/filesystem/paths.h"

IMPLEMENT_DYNAMIC(CMySelectFolderDialog, CSelectFolderDialog)

CMySelectFolderDialog::CMySelectFolderDialog(DWORD flags, const char* filter, CWnd* parent, const char* startFolder)
    : CSelectFolderDialog(flags, filter, parent, startFolder) {}

CString CMySelectFolderDialog::GetChosenFolder() const {
  CString folder = CSelectFolderDialog::GetChosenFolder();
  return AddBackslash(folder);
}
