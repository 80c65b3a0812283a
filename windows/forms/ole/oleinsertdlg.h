#pragma once
// COleInsertDlg: "Skapa OLE-bilaga", the choice of an OLE appendix's document: a new empty document of a kind the
// desktop opens (preselected), or an existing file.

#include "platform/appfw/dialog.h"
#include "platform/base/cstring.h"

class COLEExCntrItem;

inline constexpr int IDC_OLE_NEW = 1001;
inline constexpr int IDC_OLE_KINDS = 1002;
inline constexpr int IDC_OLE_FROM_FILE = 1003;
inline constexpr int IDC_OLE_PATH = 1004;
inline constexpr int IDC_OLE_BROWSE = 1005;

struct COleInsertChoice {
  bool createNew = true;
  int kind = 0;  // of the new documents' list
  CString path;  // of the chosen file
};

class COleInsertDlg : public CDialog {
 public:
  COleInsertDlg();
  BOOL OnInitDialog() override;
  void OnOK() override;

  COleInsertChoice choice;

 private:
  void OnBrowse();
  void OnPathChanged();

  DECLARE_MESSAGE_MAP()
};

// Runs the dialog; false when cancelled.
bool RunOleInsertDialog(COleInsertChoice& choice);
// The item of the choice: the file's name, kind and bytes, or a new empty document. False when the file cannot
// be read.
bool FillInsertedItem(const COleInsertChoice& choice, COLEExCntrItem& item);
