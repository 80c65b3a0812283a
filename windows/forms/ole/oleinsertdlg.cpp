#include "windows/forms/ole/oleinsertdlg.h"

#include "framework/dialogs/pfiledialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/styles.h"
#include "windows/forms/ole/olebytes.h"
#include "windows/forms/ole/oleexcntritem.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr UINT IDD_OLE_INSERT = 7301;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, "Skapa &ny:", IDC_OLE_NEW, 7, 7, 100, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_LISTBOX, "", IDC_OLE_KINDS, 19, 19, 150, 40, kTab | WS_BORDER | LBS_NOTIFY},
    {WC_BUTTON, "Skapa från &fil:", IDC_OLE_FROM_FILE, 7, 66, 100, 10, kTab | BS_AUTORADIOBUTTON},
    {WC_EDIT, "", IDC_OLE_PATH, 19, 78, 150, 12, kTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_BUTTON, "&Bläddra...", IDC_OLE_BROWSE, 175, 77, 50, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "OK", IDOK, 175, 7, 50, 14, kTab | WS_GROUP | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 175, 24, 50, 14, kTab | BS_PUSHBUTTON},
};
const DialogTemplate kTemplate{int(IDD_OLE_INSERT), kDialogStyle, 0, 0, 0, 232, 100, "Skapa OLE-bilaga",
                               "MS Sans Serif", 8, kItems, nullptr};

// The empty documents that the desktop's programs open: each kind's text in the list, extension and content.
struct CNewOleKind {
  const char* text;
  const char* extension;
  const char* content;
};
constexpr CNewOleKind kNewKinds[] = {
    {"Textdokument (RTF)", "rtf", "{\\rtf1\\ansi\\deff0\n}\n"},
    {"Kalkylblad (CSV)", "csv", ""},
    {"Textfil", "txt", ""},
};

}  // namespace

BEGIN_MESSAGE_MAP(COleInsertDlg, CDialog)
  ON_COMMAND(IDC_OLE_BROWSE, OnBrowse)
  ON_EN_CHANGE(IDC_OLE_PATH, OnPathChanged)
END_MESSAGE_MAP()

COleInsertDlg::COleInsertDlg() { InitModalIndirect(&kTemplate); }

BOOL COleInsertDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const HWND list = GetDlgItem(IDC_OLE_KINDS)->m_hWnd;
  for (const CNewOleKind& kind : kNewKinds) ::SendMessage(list, LB_ADDSTRING, 0, LPARAM(kind.text));
  ::SendMessage(list, LB_SETCURSEL, WPARAM(choice.kind), 0);
  CheckRadioButton(IDC_OLE_NEW, IDC_OLE_FROM_FILE, choice.createNew ? IDC_OLE_NEW : IDC_OLE_FROM_FILE);
  SetDlgItemText(IDC_OLE_PATH, choice.path);
  return TRUE;
}

void COleInsertDlg::OnPathChanged() {
  CString path;
  GetDlgItemText(IDC_OLE_PATH, path);
  if (!path.IsEmpty()) CheckRadioButton(IDC_OLE_NEW, IDC_OLE_FROM_FILE, IDC_OLE_FROM_FILE);
}

void COleInsertDlg::OnBrowse() {
  CPFileDialog dialog(TRUE, "*.*", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "Alla filer (*.*)|*.*||", this,
                      "");
  dialog.SetTitle("Skapa OLE-bilaga");
  if (dialog.DoModal() != IDOK) return;
  SetDlgItemText(IDC_OLE_PATH, dialog.GetPathName());
  CheckRadioButton(IDC_OLE_NEW, IDC_OLE_FROM_FILE, IDC_OLE_FROM_FILE);
}

void COleInsertDlg::OnOK() {
  choice.createNew = IsDlgButtonChecked(IDC_OLE_NEW) != 0;
  const LRESULT kind = ::SendMessage(GetDlgItem(IDC_OLE_KINDS)->m_hWnd, LB_GETCURSEL, 0, 0);
  choice.kind = kind < 0 ? 0 : int(kind);
  GetDlgItemText(IDC_OLE_PATH, choice.path);
  choice.path.Trim();
  // A file must be named before the dialog can end with it.
  if (!choice.createNew && choice.path.IsEmpty()) {
    GotoDlgCtrl(GetDlgItem(IDC_OLE_PATH));
    return;
  }
  CDialog::OnOK();
}

bool RunOleInsertDialog(COleInsertChoice& choice) {
  COleInsertDlg dialog;
  dialog.choice = choice;
  if (dialog.DoModal() != IDOK) return false;
  choice = dialog.choice;
  return true;
}

bool FillInsertedItem(const COleInsertChoice& choice, COLEExCntrItem& item) {
  if (choice.createNew) {
    const CNewOleKind& kind = kNewKinds[size_t(choice.kind) < std::size(kNewKinds) ? choice.kind : 0];
    item.fileName = CString("Ny bilaga.") + kind.extension;
    item.kind = kind.extension;
    item.bytes = kind.content;
    return true;
  }
  if (!ReadOleBytes(choice.path, item.bytes)) return false;
  item.fileName = SafeOleFileName(choice.path);
  item.kind = OleKindOf(item.fileName);
  return true;
}
