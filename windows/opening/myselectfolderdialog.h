#pragma once
// CMySelectFolderDialog: the folder picker of the open dialog's "Blä&ddra...": the folder shown when the user
// confirms is the answer (in folder form); the file types of the filter are only there to hide every file.

#include "framework/dialogs/selectfolderdialog.h"

class CMySelectFolderDialog : public CSelectFolderDialog {
  DECLARE_DYNAMIC(CMySelectFolderDialog)
 public:
  CMySelectFolderDialog(DWORD flags, const char* filter, CWnd* parent, const char* startFolder);
  // The folder confirmed, ending with a backslash.
  CString GetChosenFolder() const;

 protected:
  void OnTypeChange() override {}
};
