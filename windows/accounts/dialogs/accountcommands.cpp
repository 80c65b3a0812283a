/*
 * Runs the choose and create commands for accounts against the field being edited in the active
 * form window. Both take over the pending edit, give the field's text to a dialog, and on OK write
 * the chosen number back through StoreAccountInActiveField. Without an open closing they do
 * nothing; without a form the dialog still runs, but its result is written nowhere. A field that
 * is not an account field ends the command before any dialog opens.
 */
#include "windows/accounts/dialogs/accountcommands.h"

#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "platform/appfw/mdiframe.h"
#include "windows/accounts/dialogs/accountdialogs.h"
#include "windows/accounts/dialogs/kontoselectdlg.h"
#include "windows/forms/window/blkdocument.h"
#include "windows/forms/window/blkview.h"

namespace {

constexpr int kFieldTextSize = 100;
constexpr int kFieldTypeMask = 0x1F;
constexpr int kAccountFieldType = 4;

// The field being edited in the active form window, with the text it holds once its edit has been taken over.
struct CActiveField {
  CBlkView* view = nullptr;
  // Null when there is no form to work on; callers test this member alone, even if `view` is set.
  CBlkDocument* document = nullptr;
  int fieldIndex = -1;
  CString text;
  bool isAccountField = false;
};

CActiveField FindActiveField(CMDIFrameWnd& frame) {
  CActiveField field;
  CMDIChildWnd* child = frame.MDIGetActive();
  field.view = child ? dynamic_cast<CBlkView*>(child->GetActiveView()) : nullptr;
  field.document = field.view ? field.view->GetBlkDocument() : nullptr;
  if (!field.document || !field.document->GetForm()) {
    field.document = nullptr;
    return field;
  }
  field.fieldIndex = field.view->currentField;
  // The edit is committed before the text is read, so what was just typed is included; the field
  // then gets the focus back.
  field.document->CommitEdit(field.view, false);
  field.document->FocusField(field.view, field.fieldIndex, false);
  char buffer[kFieldTextSize] = {};
  int type = 0;
  field.document->GetForm()->GetFieldText(field.fieldIndex, &type, nullptr, buffer, kFieldTextSize, nullptr);
  field.text = buffer;
  // Only the low five bits give the type: 0x24 & 0x1F is 4, an account field.
  field.isAccountField = (type & kFieldTypeMask) == kAccountFieldType;
  return field;
}

// While a command runs, the forms do not check their account fields: a half-typed number is not yet an account to
// ask about, and the command's own dialog chooses or creates the account.
class CAccountCommandScope {
 public:
  // A counter rather than a flag, so that an inner scope ending does not end the outer one.
  CAccountCommandScope() { ++CBlkData2::accountCommandRunning; }
  ~CAccountCommandScope() { --CBlkData2::accountCommandRunning; }
  CAccountCommandScope(const CAccountCommandScope&) = delete;
  CAccountCommandScope& operator=(const CAccountCommandScope&) = delete;
};

bool IsClosingOpen() {
  const CBokfData* closing = GetBokfData();
  return closing && closing->IsClosingLoaded();
}

}  // namespace

void OnSelectAccountCommand(CMDIFrameWnd& frame) {
  CKontoSelectDlg dialog(IDD_KONTO_SELECT, &frame);
  if (!IsClosingOpen()) return;
  // Must stand before FindActiveField, whose commit would otherwise let the form check the
  // half-typed number.
  const CAccountCommandScope running;
  const CActiveField field = FindActiveField(frame);
  if (field.document) {
    if (!field.isAccountField) return;
    dialog.accountEdit.SetText(field.text);
  }
  // Leaves the field alone on cancel, and also when the chart was only browsed.
  if (dialog.DoModal() != IDOK || !field.document) return;
  StoreAccountInActiveField(field.view, field.document, field.fieldIndex, dialog.accountEdit.GetText());
}

void OnCreateAccountCommand(CMDIFrameWnd& frame) {
  if (!IsClosingOpen()) return;
  const CAccountCommandScope running;
  const CActiveField field = FindActiveField(frame);
  if (field.document && !field.isAccountField) return;
  CCreateAccountPreset preset;
  preset.number = field.text;
  CString number;
  // `number` is what the dialog held at the end, which may differ from the preset text.
  if (RunCreateAccountDialog(preset, &number, nullptr, &frame) != IDOK || !field.document) return;
  StoreAccountInActiveField(field.view, field.document, field.fieldIndex, number);
}

void StoreAccountInActiveField(CBlkView* view, CBlkDocument* document, int fieldIndex, const CString& account) {
  if (!view || !document || !document->GetForm()) return;
  if (!(view->GetEditor().GetFlags() & kEditEditable)) return;
  // The open edit is closed first so that it cannot later overwrite the new number. FieldChanged
  // then reports the change, and the editor is reopened last to show the stored text.
  document->CommitEdit(view, false);
  document->GetForm()->SetFieldText(fieldIndex, account, 1);
  document->FieldChanged(fieldIndex);
  document->FocusField(view, fieldIndex, false);
}
