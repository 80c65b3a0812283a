#include "closing/appendices/taxforms/blk015.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/taxforms/losscarryforward.h"
#include "closing/appendices/taxforms/taxrules.h"
#include "closing/checks/appendixchecks.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/tree/appendixtotals.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/statements/kontobuf.h"

IMPLEMENT_DYNCREATE(CBlk015, CBlkData2)

namespace {

constexpr int kWholeMaximum = 99999999;
constexpr int kLargeMaximum = 999999999;
// The row of each account: its name and amount fields, the name's length, and whether the balance is negated
// (the non-taxable income rows show an income's credit balance as a positive deduction).
struct CRowIds {
  int account, name, amount, nameLength;
  bool negated;
};
constexpr CRowIds kRowIds[] = {
    {3101, 2010, 2020, 40, true},  {3102, 2030, 2040, 40, true},  {3103, 2060, 2050, 40, true},
    {3104, 2080, 2090, 40, false}, {3105, 2100, 2110, 40, false}, {3106, 2120, 2130, 40, false},
    {1461, 1462, 1463, 50, false},
};
constexpr int kProductIds[] = {1471, 1473, 1475, 1481, 1483, 1485, 1491, 1493, 1495};
constexpr int kButtonIds[] = {CBlk015::kGoTo072, CBlk015::kGoTo073, CBlk015::kGoTo110, CBlk015::kGoTo064, 1045};
constexpr char kBookedResultExpression[] = "B!3000..8899";
constexpr int kFieldOther064 = 10193;  // 064 and 064HB: the other tax adjustments
constexpr int kFieldStandardIncome110 = 1320;

const CRowIds& IdsOf(int accountId) {
  for (const CRowIds& ids : kRowIds)
    if (ids.account == accountId) return ids;
  return kRowIds[0];
}

// Without a start state (no program around the form) there is no company, and so no partnership.
bool IsPartnership() {
  return GetStartState() && int(GetCurrentCompanyData().customerType) == kCustomerTypePartnership;
}

// Another form's amount rounded to whole kronor into the field; emptied when the form or its amount is missing.
void TakeWhole(CBlkNum0E& field, const CNum* amount) {
  if (!amount) {
    field.SetNull();
    return;
  }
  CNum0 whole;
  whole.AssignRounded(*amount, false, 0);
  field = whole;
}

}  // namespace

CBlk015::CBlk015() {
  SetFormType(kTypeBlk015);
  assessmentYear_.Bind(this, kAssessmentYear, 0, kBlkInt, 2099);
  assessedTax_.Bind(this, kAssessedTax, 0, kBlkNum0, kWholeMaximum);
  taxPaid_.Bind(this, kTaxPaid, 0, kBlkNum0, kWholeMaximum);
  assessmentBalance_.Bind(this, kAssessmentBalance, 0, kBlkNum0, kWholeMaximum);
  secondAssessmentYear_.Bind(this, kSecondAssessmentYear, 0, kBlkInt, 2099);
  bookedResult_.Bind(this, kBookedResult, 0, kBlkNum0, kWholeMaximum);
  incomeNumber_.Bind(this, 3107, 0, kBlkText, 10);
  nonTaxableIncome_.Bind(this, kNonTaxableIncome, 0, kBlkNum0, kWholeMaximum);
  costsNumber_.Bind(this, 3108, 0, kBlkText, 10);
  nonDeductibleCosts_.Bind(this, kNonDeductibleCosts, 0, kBlkNum0, kWholeMaximum);
  standardIncomeNumber_.Bind(this, 3501, 0, kBlkText, 10);
  standardIncome_.Bind(this, kStandardIncome, 0, kBlkNum0, kLargeMaximum);
  adjustmentsNumber_.Bind(this, 3109, 0, kBlkText, 10);
  otherAdjustments_.Bind(this, kOtherAdjustments, 0, kBlkNum0, kWholeMaximum);
  loss_.Bind(this, kLossCarryForward, 0, kBlkNum0, kLargeMaximum);
  for (CAccountRow& row : rows_) {
    const CRowIds& ids = IdsOf(row.accountId);
    row.account.Bind(this, ids.account, 0, kBlkLong, 9999);
    row.name.Bind(this, ids.name, 0, kBlkText, ids.nameLength);
    row.amount.Bind(this, ids.amount, 0, kBlkNum0, kWholeMaximum);
  }
  freeLineText_.Bind(this, kFreeLineText, 0, kBlkText, 40);
  freeLineAmount_.Bind(this, kFreeLineAmount, 0, kBlkNum0, kWholeMaximum);
  taxableResult_.Bind(this, kTaxableResult, 0, kBlkNum0, kWholeMaximum);
  taxRate_.Bind(this, kTaxRate, 0, kBlkNum2, kWholeMaximum);
  taxBase_.Bind(this, kTaxBase, 0, kBlkNum0, kWholeMaximum);
  yearsTax_.Bind(this, kYearsTax, 0, kBlkNum0, kWholeMaximum);
  for (size_t i = 0; i < products_.size(); ++i) products_[i].Bind(this, kProductIds[i], 0, kBlkNum0, kWholeMaximum);
  prepaidTotal_.Bind(this, kPrepaidTotal, 0, kBlkNum0, kWholeMaximum);
  otherText1_.Bind(this, kOtherText1, 0, kBlkText, 40);
  other1_.Bind(this, kOther1, 0, kBlkNum0, kWholeMaximum);
  otherText2_.Bind(this, kOtherText2, 0, kBlkText, 40);
  other2_.Bind(this, kOther2, 0, kBlkNum0, kWholeMaximum);
  total_.Bind(this, kTotal, 0, kBlkNum0, kWholeMaximum);
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i].Bind(this, kButtonIds[i], 0, kBlkNum0, 0);
  // A new 015 starts with the loss the closing's forms already share; the user's first change calculates it.
  if (IsNewFormBeingMade()) loss_ = GetSharedLossCarryForward();
}

bool CBlk015::IsRowAccount(int fieldId) const {
  for (const CAccountRow& row : rows_)
    if (row.accountId == fieldId) return true;
  return false;
}

CBlk015::CAccountRow* CBlk015::RowOf(int accountId) {
  for (CAccountRow& row : rows_)
    if (row.accountId == accountId) return &row;
  return nullptr;
}

// The name and the balance after closing transactions, rounded to whole kronor as its text shows it.
void CBlk015::FillRow(CAccountRow& row) {
  CKontoHanterare& accounts = GetKontoHanterare();
  const int32_t account = row.account.GetValue();
  row.name.AssignString(accounts.GetAccountName(account));
  CNum0 whole;
  whole.AssignRounded(accounts.GetBalance(account), false, 0);
  if (IdsOf(row.accountId).negated) CNum::NegateKeepNull(whole, whole);
  row.amount = whole;
}

void CBlk015::Calculate(int group, int fieldId) {
  if (fieldId == kLossCarryForward && group != kLossSyncGroup) SyncLossCarryForward(loss_);
  if (group == 0 && fieldId == 0) {
    if (!header_.account.IsNull() && header_.account.GetValue() != 0) CheckAccountField(kFieldAccount);
    for (CAccountRow& row : rows_) {
      if (row.account.IsNull() || row.account.GetValue() == 0) continue;
      CheckAccountField(row.accountId);
      FillRow(row);
    }
  }
  if (fieldId == kFieldAccount || IsRowAccount(fieldId)) CheckAccountField(fieldId);
  if (CAccountRow* row = RowOf(fieldId)) FillRow(*row);
  ComputeChain(fieldId);
  if (group != kBookedResult) RefreshBookedResult();
}

// From the taken amounts to the total; every calculation runs it whatever field changed.
void CBlk015::ComputeChain(int fieldId) {
  FetchTaxAdjustmentTotals(false);
  assessmentBalance_ = assessedTax_ - taxPaid_;
  const auto& row = rows_;
  taxableResult_ = bookedResult_ - nonTaxableIncome_ - row[0].amount - row[1].amount - row[2].amount +
                   nonDeductibleCosts_ + row[3].amount + row[4].amount + row[5].amount + standardIncome_ +
                   otherAdjustments_ - loss_ + freeLineAmount_;
  BlkTruncateToTens(taxableResult_, taxBase_);
  CNum0 tax = YearsTax(taxBase_, taxRate_, 0);
  if (tax.IsValid() && tax.GetRaw() < 0) tax = CNum0(0);  // a loss gives no tax
  yearsTax_ = tax;
  // Each product row follows its own factors only, so that a typed product stays until they change.
  for (size_t first = 0; first < products_.size(); first += 3)
    if (fieldId == kProductIds[first] || fieldId == kProductIds[first + 1])
      products_[first + 2] = MultiplyNumTo<CNum0>(products_[first], products_[first + 1], false);
  prepaidTotal_ = rows_[6].amount + products_[2] + products_[5] + products_[8];
  total_ = assessedTax_ - taxPaid_ + yearsTax_ - prepaidTotal_ + other1_ + other2_;
}

CNum2 CBlk015::RefreshBookedResult() {
  CKontoBuf accounts;
  accounts.LoadAccounts();
  CNum0 result;
  accounts.Evaluate(kBookedResultExpression, result);
  CNum::NegateKeepNull(result, result);
  bookedResult_ = result;
  Calculate(kBookedResult, 0);
  accounts.Clear();
  return CNum2(bookedResult_);
}

void CBlk015::TakeFromSender(int type, CBlkNum0E& field, bool notify) {
  CBlkData* form = GetBokfData() ? GetBokfData()->GetBlock(type) : nullptr;
  auto* sender = dynamic_cast<IForm015Sender*>(form);
  if (!sender || form->GetParentType() < 0) {
    field.SetNull();
    return;
  }
  sender->SendToForm015(*this, notify);
}

void CBlk015::TakeAdjustmentTotal(int fieldId, const CNum& total, bool recalculate) {
  CBlkNum0E& field = fieldId == kNonDeductibleCosts ? nonDeductibleCosts_ : nonTaxableIncome_;
  TakeWhole(field, &total);
  if (recalculate) Calculate(fieldId, 0);
}

void CBlk015::FetchTaxAdjustmentTotals(bool notify) {
  TakeFromSender(kTypeBlk072, nonTaxableIncome_, notify);
  TakeFromSender(kTypeBlk073, nonDeductibleCosts_, notify);
  CBokfData* closing = GetBokfData();
  // A trading partnership takes its adjustments from 064HB only, never from a 064 it may also hold.
  const int adjustmentsType = IsPartnership() ? kTypeBlk064HB : kTypeBlk064;
  TakeWhole(otherAdjustments_, FormAmountField(closing ? closing->GetBlock(adjustmentsType) : nullptr,
                                               kFieldOther064));
  TakeWhole(standardIncome_, FormAmountField(closing ? closing->GetBlock(kTypeBlk110) : nullptr,
                                             kFieldStandardIncome110));
}

void CBlk015::UpdateHeader() {
  CBlkData2::UpdateHeader();
  CBokfData* closing = GetBokfData();
  if (closing && closing->HasFiscalYearChanged()) taxRate_ = closing->GetCorporateTaxRate();
  Calculate(0, 0);
}

void CBlk015::FetchExternalValues() {
  if (CBokfData* closing = GetBokfData()) taxRate_ = closing->GetCorporateTaxRate();
  RefreshBookedResult();
  OnChildChanged(-1, -1, 0);
}

void CBlk015::OnChildChanged(int /*childType*/, int /*childIndex*/, int /*arg*/) { FetchTaxAdjustmentTotals(true); }

void CBlk015::OnOtherFormChanged(int type, int /*index*/) {
  for (const int adjustmentType : {kTypeBlk072, kTypeBlk073, kTypeBlk064, kTypeBlk064HB})
    if (type == adjustmentType) {
      FetchTaxAdjustmentTotals(false);
      Calculate(-1, -1);
    }
}

int CBlk015::OnButton(int fieldId) {
  CBokfData* closing = GetBokfData();
  if (!closing) return 1;
  switch (fieldId) {
    case kGoTo072: closing->ShowBlock(kTypeBlk072); break;
    case kGoTo073: closing->ShowBlock(kTypeBlk073); break;
    case kGoTo110: closing->ShowBlock(kTypeBlk110); break;
    case kGoTo064:
      if (!(IsPartnership() && closing->ShowBlock(kTypeBlk064HB))) closing->ShowBlock(kTypeBlk064);
      break;
    default: break;
  }
  return 1;
}

void CBlk015::OnFieldFocus(int fieldId) {
  int32_t account = 0;
  if (fieldId == kFieldAccount) account = header_.account.GetValue();
  for (const CAccountRow& row : rows_) {
    const CRowIds& ids = IdsOf(row.accountId);
    if (fieldId == ids.account || fieldId == ids.name || fieldId == ids.amount) account = row.account.GetValue();
  }
  if (account != 0) GetAppendixServices().ShowAccountInTracker(account);
}

CNum2 CBlk015::GetTotal(int32_t /*account*/) { return CNum2(total_); }

int CBlk015::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  const int32_t account = GetHeaderAccountNumber();
  CNum2 total = SumAppendixTotalsForAccount(account);
  // A positive total is a tax liability, a credit in the ledger on any account. The comparison keeps a credit
  // account's amount as it is, which suits the tax account on the asset side; on a liability account it would
  // propose twice the balance of an appendix that agrees with it, so such an account is handed the total negated.
  if (IsCreditNatureBaseAccount(GetKontoHanterare().GetBaseAccount(account, 0))) total = -total;
  return BlkDiffAgainstLedgerEx(lines, account, total);
}

void CBlk015::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
}

void CBlk015::ClearValues() {
  CBlkData2::ClearValues();
  // The accounts, the "Övrigt" lines and two of the button ids stay for the next year.
  for (CBlkNum0E* amount : {&nonDeductibleCosts_, &rows_[3].amount, &rows_[4].amount, &rows_[5].amount,
                            &nonTaxableIncome_, &rows_[0].amount, &rows_[1].amount, &rows_[2].amount,
                            &standardIncome_, &otherAdjustments_, &loss_, &freeLineAmount_, &buttons_[0],
                            &buttons_[4], &buttons_[1], &taxPaid_, &rows_[6].amount, &prepaidTotal_, &assessedTax_,
                            &taxBase_, &yearsTax_, &taxableResult_, &total_, &assessmentBalance_, &bookedResult_})
    amount->SetNull();
  for (CBlkNum0E& product : products_) product.SetNull();
  for (CBlkString* text : {&incomeNumber_, &rows_[0].name, &rows_[1].name, &rows_[2].name, &costsNumber_,
                           &rows_[6].name, &rows_[3].name, &rows_[4].name, &rows_[5].name, &standardIncomeNumber_,
                           &adjustmentsNumber_, &freeLineText_})
    text->Empty();
  assessmentYear_.SetNull();
  secondAssessmentYear_.SetNull();
  if (CBokfData* closing = GetBokfData()) taxRate_ = closing->GetCorporateTaxRate();
  Calculate(0, 0);
}
