#include "windows/mainframe/blkverdehelpdlg.h"

#include <cstdlib>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blkdescr.h"
#include "framework/controls/editinput.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/forms/window/blkview.h"
#include "windows/mainframe/mainframe.h"

namespace {

constexpr DWORD kValueHelpStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kValueHelpEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr int kValueHelpTextLimit = 200;

const DialogItemTemplate kValueHelpItems[] = {
    {WC_STATIC, "&Id:", -1, 7, 9, 30, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_VALUE_HELP_ID, 40, 7, 60, 12, kValueHelpEdit},
    {WC_STATIC, "&Värde:", -1, 7, 27, 30, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_VALUE_HELP_VALUE, 40, 25, 160, 12, kValueHelpEdit | ES_READONLY},
    {WC_BUTTON, "&Hoppa", IDC_VALUE_HELP_JUMP, 96, 46, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 150, 46, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};
const DialogTemplate kValueHelpTemplate{int(IDD_VALUE_HELP), kValueHelpStyle, 0, 0, 0, 207, 67, "Bilagevärdeshjälp",
                                        "MS Sans Serif", 8, kValueHelpItems, nullptr};
const CDialogTemplateRegistration kValueHelpRegistration("Fjolmar2012", kValueHelpTemplate);

CBlkView* ActiveFormView(CBlkDocument* document) { return document ? document->GetBlkView() : nullptr; }

}  // namespace

bool ActiveFormFieldText(int fieldId, CString& text) {
  CBlkDocument* document = GetActiveBlkDocument();
  CBlkData* form = document ? document->GetForm() : nullptr;
  if (!form) return false;
  char buffer[kValueHelpTextLimit + 1] = {};
  int type = 0, maximum = 0, state = 0;
  if (!form->GetFieldText(fieldId, &type, &maximum, buffer, kValueHelpTextLimit, &state)) return false;
  text = buffer;
  return true;
}

bool GotoActiveFormField(int fieldId) {
  CBlkDocument* document = GetActiveBlkDocument();
  CBlkView* view = ActiveFormView(document);
  CBlkDescr* layout = document ? document->GetLayout(false) : nullptr;
  if (!view || !layout || !document->GetForm()) return false;
  if (fieldId < 0) fieldId = layout->StepEnterableField(document->GetForm(), -fieldId, kStepNext);
  return document->FocusField(view, fieldId, true);
}

IMPLEMENT_DYNAMIC(CBlkVerdeHelpDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CBlkVerdeHelpDlg, CBaseDialog)
  ON_COMMAND(IDC_VALUE_HELP_JUMP, CloseOK)
END_MESSAGE_MAP()

CBlkVerdeHelpDlg::CBlkVerdeHelpDlg(CWnd* parent) : CBaseDialog(IDD_VALUE_HELP, parent) {}

CBlkVerdeHelpDlg::~CBlkVerdeHelpDlg() = default;

BOOL CBlkVerdeHelpDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  idEdit_.Attach(this, IDC_VALUE_HELP_ID, kEditEditable | kEditInteger);
  valueEdit_.Attach(this, IDC_VALUE_HELP_VALUE, kEditReadOnly | kEditText);
  EnableJump();
  ShowFieldValue();
  return TRUE;
}

int CBlkVerdeHelpDlg::GetFieldId() {
  const CString text = idEdit_.GetText();
  char* end = nullptr;
  const long id = std::strtol(text.c_str(), &end, 10);
  return end && *end == '\0' && !text.IsEmpty() ? int(id) : 0;
}

void CBlkVerdeHelpDlg::EnableJump() { EnableControl(IDC_VALUE_HELP_JUMP, !idEdit_.GetText().IsEmpty()); }

void CBlkVerdeHelpDlg::ShowFieldValue() {
  valueEdit_.SetText("");
  CString text;
  if (const int id = GetFieldId(); id != 0 && ActiveFormFieldText(id, text)) valueEdit_.SetText(text);
}

LRESULT CBlkVerdeHelpDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  EnableJump();
  return CBaseDialog::OnCtrlChanged(wParam, lParam);
}

LRESULT CBlkVerdeHelpDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  ShowFieldValue();
  return CBaseDialog::OnCtrlCommitted(wParam, lParam);
}

void CBlkVerdeHelpDlg::CloseOK() {
  CommitFocusedControl();
  jumpTo_ = GetFieldId();
  EndDialog(IDOK);
}

// The input moves once the dialog has gone, so that the focus it gives back does not end the new edit.
void RunValueHelp(CWnd* parent) {
  CBlkVerdeHelpDlg dialog(parent);
  if (dialog.DoModal() == IDOK) GotoActiveFormField(dialog.GetJumpTarget());
}
