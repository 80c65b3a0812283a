// The appendix base: construction, the header and footer fields, the status, the parents and children and the
// edits that every appendix answers alike.

#include "closing/forms/kit/blkdata2.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/formdocumentlink.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/appendixquestions.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/kit/kontobelopp.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"

IMPLEMENT_DYNAMIC(CBlkData2, CBlkData)

namespace {

CPDate TodayDate() {
  CPDate today;
  today.SetToday();
  return today;
}

}  // namespace

CString GetUserSignature() { return GetCurrentCompanyData().signature.GetString(); }

// The answer -1 covers both no open closing and no such block in it.
int GetFormUid(int formType, int index) {
  const CBlkCollection* closing = GetClosingBlocks();
  const CBlkData* block = closing ? closing->GetForm(formType, index) : nullptr;
  return block ? block->GetFormUid() : -1;
}

int GetFormIndexByUid(int formType, int uid) {
  const CBlkCollection* closing = GetClosingBlocks();
  const CBlkData* block = closing ? closing->FindFormByUid(formType, uid) : nullptr;
  return block ? block->GetIndex() : -1;
}

CBlkData2::CBlkData2() : status_(std::make_unique<CBlkStatus>(this)) { header_.page.SetValue(1); }

// Defined here because deleting status_ needs the complete CBlkStatus, which the header only
// declares.
CBlkData2::~CBlkData2() = default;

void CBlkData2::BindHeaderField(int32_t id, int32_t bindId) { header_.Bind(this, id, bindId == -1 ? id : bindId); }

// The base call comes first because UpdateHeader returns at once while there is no owner; the
// fields are bound before UpdateHeader fills them.
void CBlkData2::SetOwner(CBlkCollection* owner, int index) {
  CBlkData::SetOwner(owner, index);
  header_.BindAll(this);
  UpdateHeader();
}

void CBlkData2::UpdateHeader() {
  if (!GetOwner()) return;
  CBaseBokfData* closing = GetClosingData();
  if (closing) {
    CString name = closing->CheckCompanyName();
    // A line break goes without a space in its place: "A\r\nB" becomes "AB".
    name.Replace("\r\n", "");
    header_.company.AssignString(name);
    header_.closingDate.SetText(closing->periodEnd.IsValid() ? closing->periodEnd.GetText(2, '-') : CString());
  }
  header_.title.AssignString(GetTitleText());
  UpdateHeaderBalances();
}

void CBlkData2::UpdateHeaderBalances() {
  if (GetFormType() == 1) return;  // the closing appendix shows its rows' balances, not one account's
  CBaseBokfData* closing = GetClosingData();
  if (closing) {
    header_.balanceCaption.AssignString(Format("Saldo %D", static_cast<const CPDate&>(closing->periodEnd)));
    header_.prevBalanceCaption.AssignString(Format("Saldo %D", static_cast<const CPDate&>(closing->prevPeriodEnd)));
  }
  const int32_t account = header_.account.GetValue();
  // An empty account, or one missing from the chart, blanks both balances so that the figures of
  // an earlier account do not stay on show.
  if (header_.account.IsNull() || !GetKontoHanterare().FindAccount(account)) {
    header_.balance.SetNull();
    header_.prevBalance.SetNull();
    return;
  }
  header_.balance = GetAccountBalance(account);
  header_.prevBalance = GetAccountBalancePrevYear(account);
}

// Ends the form's account links and its place among the chart's listeners, which is held by
// pointer and must not outlast the form.
void CBlkData2::OnRemove() {
  UnlinkAccounts(-1);
  GetKontoHanterare().RemoveListener(this);
}

// A form without an account field has the field disabled before the window opens and any number
// left in it cleared afterwards; form type 126 keeps its number.
int CBlkData2::OpenWindow(int visible) {
  const bool usesAccount = UsesAccountField();
  if (!usesAccount) EnableField(kFieldAccount, false);
  const int opened = CBlkData::OpenWindow(visible);
  if (!usesAccount && !header_.account.IsNull() && GetFormType() != 126) header_.account.SetNull();
  return opened;
}

void CBlkData2::SetModified() {
  CBlkData::SetModified();
  if (CBaseBokfData* closing = GetClosingData()) closing->SetModified();
}

// With flag 0 nothing is stored and the answer is still 1. Otherwise the text is stored first, and
// the follow-up work then reads the new value from the header member, not from the raw text.
int CBlkData2::SetFieldText(int fieldId, const char* text, int flag) {
  if (!flag) return 1;
  if (fieldId == kFieldAccount) LinkHeaderAccount();
  const int stored = CBlkData::SetFieldText(fieldId, text, flag);
  if (fieldId == kFieldAppendixNumber) {
    // Emptying the number also takes the mark back to 0.
    appendixNumberEntered = header_.appendixNumber.IsEmpty() ? 0 : 1;
    // Goes through the virtual method, so a form that overrides it also learns of a typed number.
    SetAppendixNumber(header_.appendixNumber);
    GetAppendixServices().RelinkAppendices();
  }
  if (fieldId == kFieldTitle) {
    SetTitleText(header_.title.GetString());
    GetAppendixServices().OnAppendixTitleChanged(*this);
  }
  // Runs after any stored field, not just the account, so balances and captions are recomputed on
  // every edit.
  UpdateHeaderBalances();
  return stored;
}

void CBlkData2::SetAppendixNumber(const char* text) { header_.appendixNumber.AssignText(text); }

void CBlkData2::StampFooter() {
  header_.preparedOn.SetText(TodayDate().GetText(2, '-'));
  header_.preparedBy.AssignString(GetUserSignature());
}

void CBlkData2::OnFieldEdited(int fieldId) {
  // The head's account is checked here for every form, before the form's own calculation may drop the form's
  // links: a refused account then finds the one SetFieldText linked before the typed text replaced it.
  if (fieldId == kFieldAccount && HasHeaderAccount()) CheckAccountField(kFieldAccount);
  // Stamping after an edit of these two would at once overwrite the date or signature just typed.
  if (fieldId == kFieldPreparedBy || fieldId == kFieldPreparedOn) return;
  StampFooter();
}

void CBlkData2::ClearValues() {
  // The flag is taken before the status is cleared and put back right after, which undoes whatever
  // Clear did to it.
  const int wasModified = IsModified();
  status_->Clear();
  RestoreModifiedFlag(wasModified);
  transactionsMade = false;
  StampFooter();
}

// The base and the closing's lock can refuse before the question is put, so the user is not asked
// to give up the finished mark for an edit that is refused anyway.
bool CBlkData2::ConfirmEdit(int fieldId, int flags) {
  if (!CBlkData::ConfirmEdit(fieldId, flags)) return false;
  if (CBaseBokfData* closing = GetClosingData(); closing && !closing->BeginEdit(kLockPartClosing)) return false;
  if (!status_->IsFinished()) return true;
  // Any answer but OK refuses the edit and leaves the appendix finished.
  if (PMessageBoxQuestion("Bilagan är klarmarkerad. Vill du ta bort klarmarkeringen och fortsätta ändra bilagan?",
                          AppendixQuestion::kOkCancel) != AppendixQuestion::kOk)
    return false;
  status_->Clear();
  GetAppendixServices().RefreshAppendixListSelection();
  return true;
}

// Whichever field takes the focus, the trace window follows the head's account.
void CBlkData2::OnFieldFocus(int /*fieldId*/) {
  GetAppendixServices().ShowAccountInTracker(header_.account.GetValue());
}

void CBlkData2::UpdateStatusText() {
  if (!status_) return;
  // Finished is tested first and wins over changed; with neither the text is empty.
  header_.statusText.AssignText(status_->IsFinished() ? "Klar" : status_->IsChanged() ? "Ändrad" : "");
  if (GetDocument()) GetDocument()->UpdateAllViews();
}

CString CBlkData2::GetFormCode() {
  const BlkFormInfo* info = GetFormInfo(GetFormType());
  return info ? info->formCode : CString();
}

// An appendix that is not finished keeps its status. The change comes before Calculate, which
// therefore runs with the new status.
void CBlkData2::OnDataChanged(int32_t /*fieldId*/) {
  if (status_->IsFinished()) status_->SetChanged();
  Calculate(0, 0);
}

void CBlkData2::OnDataChangedAt(int32_t fieldId) {
  if (status_->IsFinished()) status_->SetChanged();
  Calculate(0, fieldId);
}

// Reads a single key through the pointer; a null pointer or a form type other than 1 leaves
// statementRowKey as it was.
bool CBlkData2::SetAccountRows(const int* rowKey) {
  if (GetFormType() != 1 || !rowKey) return false;
  statementRowKey = *rowKey;
  return true;
}

int CBlkData2::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  // Cleared even though nothing is proposed, so lines from an earlier call do not pass for this
  // form's.
  lines.clear();
  return 0;
}

CNum2 CBlkData2::GetTotal(int32_t /*account*/) { return CNum2(); }

void CBlkData2::GetSubAppendixTotals2(int, int, CNum& a, CNum& b) {
  a.SetNull();
  b.SetNull();
}

// Null, unlike 0, makes SumChildTotals pass over this form.
void CBlkData2::GetSubAppendixTotal(int, int, CNum& amount) { amount.SetNull(); }

void CBlkData2::GetSubAppendixText(int, int, CString& text) { text.Empty(); }

// Children.

bool CBlkData2::AcceptChild(int childType, int /*childIndex*/, int childUid) {
  // Without a row table the child is accepted but not recorded; with one, AddLink decides.
  if (!rows_.HasRows()) return true;
  return rows_.AddLink(childType, childUid);
}

void CBlkData2::OnChildLinked(int childType, int /*childIndex*/, int /*arg*/) { OnChildChanged(childType, -1, -1); }

void CBlkData2::RemoveChild(int childType, int column, int childUid) {
  if (!rows_.HasRows()) return;
  // The row is found through the link, so this must come before ClearLink. A child without a row
  // skips the clearing of row values.
  const int row = rows_.Find(childType, childUid, false);
  if (row >= 0) ClearChildRow(childType, column, row);
  rows_.ClearLink(childType, childUid);
}

// The parent is notified in either case; keepParentStatus just spares its finished mark. The cast
// gives null both for no parent and for one that is not a CBlkData2.
void CBlkData2::NotifyParentChanged(bool keepParentStatus) {
  CBlkData* parent = NotifyParent(0);
  if (keepParentStatus) return;
  auto* appendix = dynamic_cast<CBlkData2*>(parent);
  if (appendix && appendix->status_->IsFinished()) appendix->status_->SetChanged();
}

// The child is told this form's type, so it can answer differently for different parents. An index
// of -1 or a missing child leaves the text empty.
void CBlkData2::GetChildText(int childType, int childIndex, CString& text, int column) {
  text.Empty();
  auto* child = GetOwner() && childIndex != -1 ? dynamic_cast<CBlkData2*>(GetOwner()->GetForm(childType, childIndex))
                                               : nullptr;
  if (child) child->GetSubAppendixText(GetFormType(), column, text);
}

void CBlkData2::GetChildTotal(int childType, int childIndex, CNum& amount, int column) {
  // A missing child leaves this value, while a child that does not override GetSubAppendixTotal
  // sets the amount to null.
  amount = CNum();
  auto* child = GetOwner() && childIndex != -1 ? dynamic_cast<CBlkData2*>(GetOwner()->GetForm(childType, childIndex))
                                               : nullptr;
  if (child) child->GetSubAppendixTotal(GetFormType(), column, amount);
}

void CBlkData2::GetChildTotals2(int childType, int childIndex, CNum& a, CNum& b, int column) {
  a = CNum();
  b = CNum();
  auto* child = GetOwner() && childIndex != -1 ? dynamic_cast<CBlkData2*>(GetOwner()->GetForm(childType, childIndex))
                                               : nullptr;
  if (child) child->GetSubAppendixTotals2(GetFormType(), column, a, b);
}

void CBlkData2::SumChildTotals(int childType, CNum& amount, int column) {
  // The sum stays null until some child delivers an amount, which keeps "no amounts" apart from
  // amounts that add up to 0.
  amount.SetNull();
  // Stops at the first index without a form, so it relies on indexes running from 0 without gaps;
  // with forms at 0, 1 and 3, the last would be left out.
  for (int index = 0; GetOwner() && GetOwner()->GetForm(childType, index); ++index) {
    auto* child = dynamic_cast<CBlkData2*>(GetOwner()->GetForm(childType, index));
    // A block of another class is skipped without ending the loop.
    if (!child) continue;
    CNum2 part;
    child->GetSubAppendixTotal(GetFormType(), column, part);
    if (!part.IsNull()) amount.AddInPlace(part);
  }
}

// FindColumn turns the field id into a row; the column base it also delivers is not used. A field
// outside the columns, a missing entry or a row that is not free answers false and changes
// nothing, so a row in use is not taken twice.
bool CBlkData2::TakeRowForField(const int* columnBases, int columnCount, int rowsPerColumn, int fieldId) {
  int row = -1;
  int base = 0;
  if (!FindColumn(fieldId, &row, &base, columnBases, columnCount, rowsPerColumn)) return false;
  const CBlkRowEntry* entry = rows_.GetEntry(row);
  if (!entry || !entry->IsFree()) return false;
  rows_.TakeRow(row);
  return true;
}
