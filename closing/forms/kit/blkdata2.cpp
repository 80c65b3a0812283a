// The appendix base: construction, the header and footer fields, the status, the parents and children and the
// edits that every appendix answers alike.

#include "closing/forms/kit/blkdata2.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/formdocumentlink.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/kit/kontobelopp.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"

IMPLEMENT_DYNAMIC(CBlkData2, CBlkData)

namespace {

struct CHeaderField {
  int32_t id;
  int32_t typeCode;
  int32_t maximum;
};

// In the order the header binds them.
constexpr CHeaderField kHeaderFields[] = {
    {kFieldCompany, kBlkText, 80},       {kFieldStatus, kBlkText, 10},
    {kFieldClosingDate, kBlkDate, 20991231}, {kFieldAppendixNumber, kBlkText, 20},
    {kFieldPage, kBlkInt, 1000},         {kFieldAccount, kBlkLong, 9999},
    {kFieldTitle, kBlkText, 80},         {kFieldBalance, kBlkNum2, 20},
    {kFieldPrevBalance, kBlkNum2, 20},   {kFieldPrevBalanceCaption, kBlkText, 20},
    {kFieldBalanceCaption, kBlkText, 20}, {kFieldPreparedBy, kBlkText, 80},
    {kFieldPreparedOn, kBlkDate, 20991231},
};

CPDate TodayDate() {
  CPDate today;
  today.SetToday();
  return today;
}

}  // namespace

bool GetHeaderFieldInfo(int32_t id, int32_t& typeCode, int32_t& maximum) {
  for (const CHeaderField& field : kHeaderFields) {
    if (field.id != id) continue;
    typeCode = field.typeCode;
    maximum = field.maximum;
    return true;
  }
  return false;
}

CString GetUserSignature() { return GetCurrentCompanyData().signature.GetString(); }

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

CBlkData2::CBlkData2() : status_(std::make_unique<CBlkStatus>(this)) { page_.SetValue(1); }

CBlkData2::~CBlkData2() = default;

CPTypeInfo* CBlkData2::HeaderValue(int32_t id) {
  switch (id) {
    case kFieldCompany: return &company_;
    case kFieldStatus: return &statusText_;
    case kFieldClosingDate: return &closingDate_;
    case kFieldAppendixNumber: return &appendixNumberText_;
    case kFieldPage: return &page_;
    case kFieldAccount: return &account_;
    case kFieldTitle: return &title_;
    case kFieldBalance: return &balance_;
    case kFieldPrevBalance: return &prevBalance_;
    case kFieldPrevBalanceCaption: return &prevBalanceCaption_;
    case kFieldBalanceCaption: return &balanceCaption_;
    case kFieldPreparedBy: return &preparedBy_;
    case kFieldPreparedOn: return &preparedOn_;
    default: return nullptr;
  }
}

void CBlkData2::BindHeaderField(int32_t id, int32_t bindId) {
  const int32_t as = bindId == -1 ? id : bindId;
  for (const CHeaderField& field : kHeaderFields) {
    if (field.id != id) continue;
    CPTypeInfo* value = HeaderValue(id);
    // Each member binds through its own class, so that its setters redraw the field.
    if (auto* text = dynamic_cast<CBlkString*>(value)) text->Bind(this, as, 0, field.typeCode, field.maximum);
    if (auto* date = dynamic_cast<CBlkDate*>(value)) date->Bind(this, as, 0, field.typeCode, field.maximum);
    if (auto* number = dynamic_cast<CBlkInt*>(value)) number->Bind(this, as, 0, field.typeCode, field.maximum);
    if (auto* number = dynamic_cast<CBlkLong*>(value)) number->Bind(this, as, 0, field.typeCode, field.maximum);
    if (auto* amount = dynamic_cast<CBlkNum2*>(value)) amount->Bind(this, as, 0, field.typeCode, field.maximum);
  }
}

void CBlkData2::SetOwner(CBlkCollection* owner, int index) {
  CBlkData::SetOwner(owner, index);
  for (const CHeaderField& field : kHeaderFields) BindHeaderField(field.id);
  UpdateHeader();
}

void CBlkData2::UpdateHeader() {
  if (!GetOwner()) return;
  CBaseBokfData* closing = GetClosingData();
  if (closing) {
    CString name = closing->CheckCompanyName();
    name.Replace("\r\n", "");
    company_.AssignString(name);
    closingDate_.SetText(closing->periodEnd.IsValid() ? closing->periodEnd.GetText(2, '-') : CString());
  }
  title_.AssignString(GetTitleText());
  UpdateHeaderBalances();
}

void CBlkData2::UpdateHeaderBalances() {
  if (GetFormType() == 1) return;  // the closing appendix shows its rows' balances, not one account's
  CBaseBokfData* closing = GetClosingData();
  if (closing) {
    balanceCaption_.AssignString(Format("Saldo %D", static_cast<const CPDate&>(closing->periodEnd)));
    prevBalanceCaption_.AssignString(Format("Saldo %D", static_cast<const CPDate&>(closing->prevPeriodEnd)));
  }
  const int32_t account = account_.GetValue();
  if (account_.IsNull() || !GetKontoHanterare().FindAccount(account)) {
    balance_.SetNull();
    prevBalance_.SetNull();
    return;
  }
  balance_ = GetAccountBalance(account);
  prevBalance_ = GetAccountBalancePrevYear(account);
}

void CBlkData2::OnRemove() {
  UnlinkAccounts(-1);
  GetKontoHanterare().RemoveListener(this);
}

int CBlkData2::OpenWindow(int visible) {
  const bool usesAccount = UsesAccountField();
  if (!usesAccount) EnableField(kFieldAccount, false);
  const int opened = CBlkData::OpenWindow(visible);
  if (!usesAccount && !account_.IsNull() && GetFormType() != 126) account_.SetNull();
  return opened;
}

void CBlkData2::SetModified() {
  CBlkData::SetModified();
  if (CBaseBokfData* closing = GetClosingData()) closing->SetModified();
}

int CBlkData2::SetFieldText(int fieldId, const char* text, int flag) {
  if (!flag) return 1;
  const int stored = CBlkData::SetFieldText(fieldId, text, flag);
  if (fieldId == kFieldAppendixNumber) {
    appendixNumberEntered = appendixNumberText_.IsEmpty() ? 0 : 1;
    SetAppendixNumber(appendixNumberText_);
    GetAppendixServices().RelinkAppendices();
  }
  if (fieldId == kFieldTitle) {
    SetTitleText(title_.GetString());
    GetAppendixServices().OnAppendixTitleChanged(*this);
  }
  UpdateHeaderBalances();
  return stored;
}

void CBlkData2::SetAppendixNumber(const char* text) { appendixNumberText_.AssignText(text); }

void CBlkData2::StampFooter() {
  preparedOn_.SetText(TodayDate().GetText(2, '-'));
  preparedBy_.AssignString(GetUserSignature());
}

void CBlkData2::OnFieldEdited(int fieldId) {
  if (fieldId == kFieldPreparedBy || fieldId == kFieldPreparedOn) return;
  StampFooter();
}

void CBlkData2::ClearValues() {
  const int wasModified = IsModified();
  status_->Clear();
  RestoreModifiedFlag(wasModified);
  transactionsMade = false;
  StampFooter();
}

bool CBlkData2::ConfirmEdit(int fieldId, int flags) {
  if (!CBlkData::ConfirmEdit(fieldId, flags)) return false;
  if (CBaseBokfData* closing = GetClosingData(); closing && !closing->BeginEdit(kLockPartClosing)) return false;
  if (!status_->IsFinished()) return true;
  if (PMessageBoxQuestion("Bilagan är klarmarkerad. Vill du ta bort klarmarkeringen och fortsätta ändra bilagan?",
                          "OK;Avbryt") != 1)
    return false;
  status_->Clear();
  GetAppendixServices().RefreshAppendixListSelection();
  return true;
}

void CBlkData2::OnFieldFocus(int /*fieldId*/) { GetAppendixServices().ShowAccountInTracker(account_.GetValue()); }

void CBlkData2::UpdateStatusText() {
  if (!status_) return;
  statusText_.AssignText(status_->IsFinished() ? "Klar" : status_->IsChanged() ? "Ändrad" : "");
  if (GetDocument()) GetDocument()->UpdateAllViews();
}

CString CBlkData2::GetFormCode() {
  const BlkFormInfo* info = GetFormInfo(GetFormType());
  return info ? info->formCode : CString();
}

void CBlkData2::OnDataChanged(int32_t /*fieldId*/) {
  if (status_->IsFinished()) status_->SetChanged();
  Calculate(0, 0);
}

void CBlkData2::OnDataChangedAt(int32_t fieldId) {
  if (status_->IsFinished()) status_->SetChanged();
  Calculate(0, fieldId);
}

bool CBlkData2::SetAccountRows(const int* rowKey) {
  if (GetFormType() != 1 || !rowKey) return false;
  statementRowKey = *rowKey;
  return true;
}

int CBlkData2::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  lines.clear();
  return 0;
}

CNum2 CBlkData2::GetTotal(int32_t /*account*/) { return CNum2(); }

void CBlkData2::GetSubAppendixTotals2(int, int, CNum& a, CNum& b) {
  a.SetNull();
  b.SetNull();
}

void CBlkData2::GetSubAppendixTotal(int, int, CNum& amount) { amount.SetNull(); }

void CBlkData2::GetSubAppendixText(int, int, CString& text) { text.Empty(); }

// Children.

bool CBlkData2::AcceptChild(int childType, int /*childIndex*/, int childUid) {
  if (!rows_.HasRows()) return true;
  return rows_.AddLink(childType, childUid);
}

void CBlkData2::OnChildLinked(int childType, int /*childIndex*/, int /*arg*/) { OnChildChanged(childType, -1, -1); }

void CBlkData2::RemoveChild(int childType, int column, int childUid) {
  if (!rows_.HasRows()) return;
  const int row = rows_.Find(childType, childUid, false);
  if (row >= 0) ClearChildRow(childType, column, row);
  rows_.ClearLink(childType, childUid);
}

void CBlkData2::NotifyParentChanged(bool keepParentStatus) {
  CBlkData* parent = NotifyParent(0);
  if (keepParentStatus) return;
  auto* appendix = dynamic_cast<CBlkData2*>(parent);
  if (appendix && appendix->status_->IsFinished()) appendix->status_->SetChanged();
}

void CBlkData2::GetChildText(int childType, int childIndex, CString& text, int column) {
  text.Empty();
  auto* child = GetOwner() && childIndex != -1 ? dynamic_cast<CBlkData2*>(GetOwner()->GetForm(childType, childIndex))
                                               : nullptr;
  if (child) child->GetSubAppendixText(GetFormType(), column, text);
}

void CBlkData2::GetChildTotal(int childType, int childIndex, CNum& amount, int column) {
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
  amount.SetNull();
  for (int index = 0; GetOwner() && GetOwner()->GetForm(childType, index); ++index) {
    auto* child = dynamic_cast<CBlkData2*>(GetOwner()->GetForm(childType, index));
    if (!child) continue;
    CNum2 part;
    child->GetSubAppendixTotal(GetFormType(), column, part);
    if (!part.IsNull()) amount.AddInPlace(part);
  }
}

bool CBlkData2::TakeRowForField(const int* columnBases, int columnCount, int rowsPerColumn, int fieldId) {
  int row = -1;
  int base = 0;
  if (!FindColumn(fieldId, &row, &base, columnBases, columnCount, rowsPerColumn)) return false;
  const CBlkRowEntry* entry = rows_.GetEntry(row);
  if (!entry || !entry->IsFree()) return false;
  rows_.TakeRow(row);
  return true;
}
