#include "closing/appendices/taxforms/blk074.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/taxforms/formvariants.h"
#include "closing/appendices/taxforms/losscarryforward.h"
#include "closing/appendices/taxforms/taxrules.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/statements/kontobuf.h"

IMPLEMENT_DYNCREATE(CBlk074, CBlkData2)

namespace {

// One row of the upper part: the fields of "Simulering 1", "Simulering 2" and the booked column.
struct CUpperRow {
  int sim1, sim2, booked;
};
// In the column order of the computation: result before appropriations, five adjustments, eight appropriations.
constexpr CUpperRow kResultRow = {10196, 4000, 10195};
constexpr CUpperRow kNonDeductibleRow = {10202, 4020, 12001};
constexpr CUpperRow kAdjustmentRows[] = {
    {10199, 4010, 12000}, kNonDeductibleRow, {3504, 4030, 3503}, {10205, 4040, 12002}, {3511, 4050, 3510}};
constexpr int32_t kSruNonDeductibleCosts = 7653;
constexpr CUpperRow kAppropriationRows[] = {{10209, 4100, 10208}, {10212, 4110, 10211}, {10215, 4120, 10214},
                                            {10254, 4130, 10253}, {10218, 4140, 10217}, {10221, 4150, 10220},
                                            {10229, 4160, 10228}, {10232, 4170, 10231}};
constexpr CUpperRow kTaxableRow = {10235, 4200, 10234};
constexpr CUpperRow kTaxRow = {10238, 4210, 10237};
constexpr CUpperRow kBookedTaxRow = {10241, 4220, 10240};
constexpr CUpperRow kResultRowYear = {10244, 4300, 10243};

// The booked fields fetched from the ledger as minus a balance expression on base accounts, in fetch order; a sign
// filter 1 counts debit balances only, -1 credit balances only.
struct CLedgerRow {
  int field;
  const char* expression;
  int signFilter;
};
constexpr CLedgerRow kLedgerRows[] = {
    {10195, "B!3000..8799", 0},  {10208, "B!8850..8853", 0}, {10211, "B!8820..8830", 0},
    {10214, "B!8860..8869", 0},  {10253, "B!8800,8810,8880,8890..8891,8896,8899", 0},
    {10217, "B!8881,8885", 1},   {10220, "B!8882,8886", -1}, {10228, "B!8819", -1},
    {10231, "B!8811", 1},
};
constexpr char kLedgerResultExpression[] = "B!3000..8899";
constexpr char kBookedTaxExpression[] = "B!8910";
constexpr char kYearsResultExpression[] = "B!3000..8989";

// The fetch each changed base account calls for.
struct CAccountFetch {
  const char* intervals;
  int field;
};
constexpr CAccountFetch kAccountFetches[] = {
    {"3000..8799", 10195}, {"8850..8853", 10208}, {"8820..8830", 10211}, {"8860..8869", 10214},
    {"8800,8810,8880,8890..8891,8896,8899", 10253}, {"8881,8885", 10217}, {"8882,8886", 10220},
    {"8819", 10228}, {"8811", 10231}, {"3000..8899", 10234}, {"8910", 10240}, {"3000..8989", 10243},
};

// The lower part: "Simulering 1", "Simulering 2" and the computed tax of each row.
constexpr int kLowerRowFirstIds[] = {5010, 5020, 5030, 5040, 5050, 5060, 5070, 5080, 5090, 5100, 5110, 5120, 5130, 5140};
constexpr int kFinalTaxRows[] = {5010, 5020, 5030, 5040, 5050, 5060, 5070};

struct CTextField {
  int id;
  int length;
};
constexpr CTextField kTexts[] = {{10250, 10}, {10251, 10}, {3501, 10}, {10252, 10}, {10256, 4},  {5500, 10},
                                 {5510, 10},  {5520, 10},  {5530, 10}, {5540, 50},  {5550, 50}, {5560, 10},
                                 {5570, 10},  {5580, 10}};
constexpr int kButtons[] = {1000, 10198, 10201, 3502, 10204, 5501, 5511, 5521, 5531};

// The copies of "Föreslå": booked field into both simulations.
constexpr CUpperRow kProposedLowerRows[] = {{5020, 5021, 5022}, {5030, 5031, 5032}, {5040, 5041, 5042},
                                            {5050, 5051, 5052}, {5060, 5061, 5062}, {5070, 5071, 5072},
                                            {5090, 5091, 5092}, {5100, 5101, 5102}};

// Without a start state (no program around the form) there is no company, and so no partnership.
bool IsPartnershipCompany() {
  return GetStartState() && int(GetCurrentCompanyData().customerType) == kCustomerTypePartnership;
}

int CountClosingForms(int type) {
  CBokfData* closing = GetBokfData();
  return closing ? closing->GetFormCount(type) : 0;
}

CBlkData* FirstForm(int type) {
  CBokfData* closing = GetBokfData();
  return closing ? closing->GetBlock(type) : nullptr;
}

// The column of a row: 0 "Simulering 1", 1 "Simulering 2", 2 booked.
int ColumnField(const CUpperRow& row, int column) { return column == 0 ? row.sim1 : column == 1 ? row.sim2 : row.booked; }

CNum0 Negated(const CNum& amount) {
  CNum0 out;
  CNum::NegateNum(amount, out);  // the negation of an empty amount is 0
  if (amount.IsNull()) out = CNum0(0);
  return out;
}

// The taxable result of a column cut to tens and its tax at the rate, negative. A result that could not be computed
// (a form it takes lacks its rate) gives neither, rather than a tax as if that form's figure were 0.
void TaxableAndTax(const CNum0& result, const CNum2& rate, CBlkNum0E& taxable, CBlkNum0E& tax) {
  tax.SetNull();
  if (!result.IsValid()) {
    taxable.SetInvalid();
    tax.SetInvalid();
    return;
  }
  BlkTruncateToTens(result, taxable);
  if (taxable.HasValue() && taxable.GetRaw() > 0 && rate.HasValue() && rate.GetRaw() != 0)
    tax = Negated(YearsTax(taxable, rate, 0));
}

}  // namespace

CBlk074::CBlk074() : accounts_(std::make_unique<CKontoBuf>()) {
  SetFormType(kTypeBlk074);
  const auto bindAmount = [this](int id) { amounts_[id].Bind(this, id, 0, kBlkNum0, 0); };
  for (const CUpperRow* rows : {&kResultRow, &kTaxableRow, &kTaxRow, &kBookedTaxRow, &kResultRowYear})
    for (int column = 0; column < 3; ++column) bindAmount(ColumnField(*rows, column));
  for (const CUpperRow& row : kAdjustmentRows)
    for (int column = 0; column < 3; ++column) bindAmount(ColumnField(row, column));
  for (const CUpperRow& row : kAppropriationRows)
    for (int column = 0; column < 3; ++column) bindAmount(ColumnField(row, column));
  for (const int first : kLowerRowFirstIds)
    for (int column = 0; column < 3; ++column) bindAmount(first + column);
  for (const CTextField& text : kTexts) texts_[text.id].Bind(this, text.id, 0, kBlkText, text.length);
  for (const int id : kButtons) buttons_[id].Bind(this, id, 0, kBlkNum2, 0);
  rate_.Bind(this, kTaxRate, 0, kBlkNum2, 0);
  // A new 074 starts with the loss the closing's forms already share, with its sign turned.
  if (IsNewFormBeingMade()) Amount(kLossCarryForward) = Negated(GetSharedLossCarryForward());
  GetKontoHanterare().AddListener(this);
  accounts_->LoadAccounts();
  if (CBokfData* closing = GetBokfData()) rate_ = closing->GetCorporateTaxRate();
  Calculate(0, 0);
}

CBlk074::~CBlk074() {
  accounts_->Clear();
  GetKontoHanterare().RemoveListener(this);
}

CBlkNum0E& CBlk074::Amount(int fieldId) { return amounts_[fieldId]; }

void CBlk074::UpdateHeader() {
  CBlkData2::UpdateHeader();
  CBokfData* closing = GetBokfData();
  if (closing && closing->HasFiscalYearChanged()) rate_ = closing->GetCorporateTaxRate();
  Calculate(0, 0);
}

void CBlk074::OnChildChanged(int /*childType*/, int /*childIndex*/, int /*arg*/) { CollectFormValues(true); }

int CBlk074::LoadExtra(CPCacheFile& file) {
  const int read = CBlkData2::LoadExtra(file);
  RefreshForAccount(kAll);
  return read;
}

void CBlk074::OnOtherFormChanged(int type, int /*index*/) {
  for (const int payrollType : {kTypePayrollTax2010, kTypePayrollTax2010Broken, kTypeYieldTax, kTypePayrollTax2011,
                                kTypePayrollTax2011Broken, kTypePayrollTaxGeneral})
    if (type == payrollType) CollectFormValues(true);
  // A deleted adjustment form: the taxable result is computed again from the forms that are left.
  for (const int adjustmentType : {kTypeBlk072, kTypeBlk073, kTypeBlk064, kTypeBlk064HB})
    if (type == adjustmentType) FetchLedgerValues(kTaxableResult);
}

void CBlk074::Calculate(int group, int fieldId) {
  // The loss as 015 and 060 hold it goes to every form that holds it, this one among them.
  if (fieldId == kLossCarryForward && group != kLossSyncGroup) SyncLossCarryForward(Negated(Amount(kLossCarryForward)));
  if (fullFetch_ || fieldId == kLossCarryForward) FetchLedgerValues(kAll);
  CalculateSimulation(0);
  CalculateSimulation(1);
  if (fieldId == kTaxRate) FetchLedgerValues(kTaxRate);
  CalculateFinalTax();
}

bool CBlk074::EvaluateNegated(const char* expression, int signFilter, CNum& out) {
  CNum0 value;
  if (!accounts_->Evaluate(expression, value, signFilter)) return false;
  out.Assign(Negated(value));
  return true;
}

void CBlk074::FetchLedgerValues(int fieldId) {
  for (const CLedgerRow& row : kLedgerRows)
    if (fieldId == kAll || fieldId == row.field) EvaluateNegated(row.expression, row.signFilter, Amount(row.field));
  CNum0 result;
  const bool wantsTaxable = fieldId == kAll || fieldId == kLossCarryForward || fieldId == kTaxableResult ||
                            fieldId == kTaxRate;
  if (wantsTaxable && accounts_->Evaluate(kLedgerResultExpression, result)) {
    ledgerResult_ = result;
    CollectFormValues(false);
    // The result before tax of every account 3000 to 8899 plus the five tax adjustments.
    const CNum0 beforeTax = ledgerResult_ - Amount(kNonTaxableIncome) - Amount(kNonDeductibleCosts) -
                            Amount(kOtherAdjustments) - Amount(kStandardIncome) - Amount(kLossCarryForward);
    TaxableAndTax(Negated(beforeTax), rate_, Amount(kTaxableResult), Amount(kBookedTax));
  }
  if (fieldId == kAll || fieldId == kTaxBooked) EvaluateNegated(kBookedTaxExpression, 0, Amount(kTaxBooked));
  if (fieldId == kAll || fieldId == kYearsResult) EvaluateNegated(kYearsResultExpression, 0, Amount(kYearsResult));
  fullFetch_ = false;
  Calculate(0, 0);
}

void CBlk074::TakeFormValue(int fieldId, const CNum& amount) {
  CNum0 whole;
  whole.AssignRounded(amount, false, 0);
  Amount(fieldId) = whole;
}

bool CBlk074::SetPayrollTax(int callerType, const CNum& amount, bool recalculate) {
  bool newerOnly = false, oneOlder = false;
  if (callerType == kTypePayrollTax2010) {
    GetFormVariantPresence(kTypePayrollTax2011, kTypePayrollTax2010, newerOnly, oneOlder);
    if (!oneOlder) return false;
  }
  if (callerType == kTypePayrollTax2010Broken) {
    GetFormVariantPresence(kTypePayrollTax2011Broken, kTypePayrollTax2010Broken, newerOnly, oneOlder);
    if (!oneOlder) return false;
  }
  if (callerType == kTypePayrollTaxGeneral && !IsGeneralPayrollTaxFormAlone()) return false;
  TakeFormValue(kPayrollTax, amount);
  if (recalculate) FetchLedgerValues(kAll);
  return true;
}

bool CBlk074::SetYieldTax(int callerType, const CNum& amount, bool recalculate) {
  bool only121 = false, one117 = false, one119 = false;
  GetYieldTaxFormPresence(only121, one117, one119);
  if ((callerType == kTypePayrollTax2010 && !one117) || (callerType == kTypePayrollTax2010Broken && !one119))
    return false;
  if (callerType == kTypePayrollTaxGeneral && !IsGeneralPayrollTaxFormAlone()) return false;
  TakeFormValue(kYieldTax, amount);
  if (recalculate) FetchLedgerValues(kAll);
  return true;
}

// The first form 122 beside no 117, the one 117 beside no 122, the first 123 beside no 119, the one 119 beside no
// 123, else the one form 021 beside none of the yearly forms; null when none of them applies.
CBlkData* CBlk074::PayrollTaxSource() const {
  const struct {
    int newer, older;
  } pairs[] = {{kTypePayrollTax2011, kTypePayrollTax2010}, {kTypePayrollTax2011Broken, kTypePayrollTax2010Broken}};
  for (const auto& pair : pairs) {
    bool newerOnly = false, oneOlder = false;
    GetFormVariantPresence(pair.newer, pair.older, newerOnly, oneOlder);
    if (newerOnly) return FirstForm(pair.newer);
    if (oneOlder) return FirstForm(pair.older);
  }
  return IsGeneralPayrollTaxFormAlone() ? FirstForm(kTypePayrollTaxGeneral) : nullptr;
}

// The first 121 when only forms 121 exist (it writes 5042 itself), else the one 117, the one 119 or the lone 021
// through their yield tax; null when none applies.
CBlkData* CBlk074::YieldTaxSource(bool& viaYieldTax) const {
  bool only121 = false, one117 = false, one119 = false;
  GetYieldTaxFormPresence(only121, one117, one119);
  viaYieldTax = !only121;
  if (only121) return FirstForm(kTypeYieldTax);
  if (one117) return FirstForm(kTypePayrollTax2010);
  if (one119) return FirstForm(kTypePayrollTax2010Broken);
  return IsGeneralPayrollTaxFormAlone() ? FirstForm(kTypePayrollTaxGeneral) : nullptr;
}

void CBlk074::CollectFormValues(bool recalculate) {
  const auto ask = [this, recalculate](CBlkData* form) {
    auto* source = dynamic_cast<ITaxComputationSource*>(form);
    if (source) source->SendToTaxComputation(*this, recalculate);
    return source != nullptr;
  };
  const int adjustmentsType = IsPartnershipCompany() ? kTypeBlk064HB : kTypeBlk064;
  const struct {
    int type, field;
  } singles[] = {{kTypeBlk072, kNonTaxableIncome},
                 {kTypeBlk073, kNonDeductibleCosts},
                 {adjustmentsType, kOtherAdjustments},
                 {kTypeBlk110, kStandardIncome}};
  for (const auto& single : singles)
    if (!ask(FirstForm(single.type))) Amount(single.field).SetNull();
  Amount(kPropertyTax).SetNull();
  ask(FirstForm(kTypePropertyTaxSummary));
  if (CBlkData* payroll = PayrollTaxSource()) {
    Amount(kPayrollTax).SetNull();
    ask(payroll);
  }
  bool viaYieldTax = false;
  if (CBlkData* yield = YieldTaxSource(viaYieldTax)) {
    Amount(kYieldTax).SetNull();
    auto* source = dynamic_cast<ITaxComputationSource*>(yield);
    if (source && viaYieldTax) source->SendYieldTaxToTaxComputation(*this, recalculate);
    if (source && !viaYieldTax) source->SendToTaxComputation(*this, recalculate);
  }
  Amount(kYearlyVat).SetNull();
  ask(FirstForm(kTypeYearlyVat));
}

void CBlk074::CalculateSimulation(int column) {
  Amount(ColumnField(kBookedTaxRow, column)).SetNull();
  CBlkNum0E& result = Amount(ColumnField(kResultRow, column));
  result = Amount(kResultRow.booked);
  CNum0 adjustments(0), appropriations(0);
  for (const CUpperRow& row : kAdjustmentRows) adjustments = adjustments + Amount(ColumnField(row, column));
  for (const CUpperRow& row : kAppropriationRows) appropriations = appropriations + Amount(ColumnField(row, column));
  const CNum0 sum = result + adjustments + appropriations;
  CBlkNum0E& tax = Amount(ColumnField(kTaxRow, column));
  TaxableAndTax(sum, rate_, Amount(ColumnField(kTaxableRow, column)), tax);
  Amount(ColumnField(kResultRowYear, column)) = sum - adjustments + tax;
}

void CBlk074::CalculateFinalTax() {
  const CBokfData* closing = GetBokfData();
  const CPDate yearEnd = closing ? CPDate(closing->fiscalYearEnd) : CPDate();
  const CNum0 interestFree(InterestFreeTaxPart(yearEnd));
  for (int column = 0; column < 3; ++column) {
    Amount(5010 + column) = Negated(Amount(ColumnField(kTaxRow, column)));
    CNum0 total(0);
    for (const int row : kFinalTaxRows) total = total + Amount(row + column);
    Amount(5080 + column) = total;
    const CNum0 toPay = total - Amount(5090 + column) - Amount(5100 + column);
    Amount(5110 + column) = toPay;
    // What is to pay goes to the second date up to the year's interest-free part, the rest to the first; nothing
    // is left for the due date.
    CNum0 first(0), second(0), due(0);
    if (!toPay.IsValid())  // no split of a tax that could not be computed
      for (CNum0* part : {&first, &second, &due}) part->SetInvalid();
    if (toPay.HasValue() && toPay.GetRaw() > 0) {
      second = toPay.Compare(interestFree) <= 0 ? toPay : interestFree;
      if (toPay.Compare(second) > 0) first = toPay - second;
      due = toPay - first - second;
    }
    Amount(5120 + column) = first;
    Amount(5130 + column) = second;
    Amount(5140 + column) = due;
  }
  const CTaxPaymentDays days = InterestFreePaymentDays(yearEnd);
  texts_[5560] = days.first;
  texts_[5570] = days.second;
  texts_[5580] = "12 mars";
}

void CBlk074::RefreshForAccount(int32_t baseAccount) {
  accounts_->Clear();
  accounts_->LoadAccounts();
  for (const CAccountFetch& fetch : kAccountFetches)
    if (baseAccount == kAll || CKontoBuf::IsAccountInIntervals(baseAccount, fetch.intervals))
      FetchLedgerValues(fetch.field);
}

void CBlk074::OnBalanceExpression(int32_t account, CNum2 /*balance*/) {
  for (const int32_t base : ChangedBaseAccounts(*accounts_, account)) RefreshForAccount(base);
}

bool CBlk074::ShowIfSingle(int type) {
  CBokfData* closing = GetBokfData();
  if (!closing || closing->GetFormCount(type) != 1) return false;
  closing->OpenForm(type, 0);
  return true;
}

namespace {

// "Ej avdragsgilla kostnader" as the tax return receives it when no form 073 specifies them: the accounts whose
// field code is 4.3 c (7653), summed with their signs as the transfer file sends them, in whole kronor.
CNum0 NonDeductibleCostsOfTheAccounts() {
  CNum0 costs;
  costs.AssignRounded(GetKontoHanterare().SumBalanceByFieldCode(kSruNonDeductibleCosts), false, 0);
  return costs;
}

}  // namespace

void CBlk074::Propose() {
  for (const CUpperRow& row : kAdjustmentRows) Amount(row.sim1) = Amount(row.sim2) = Amount(row.booked);
  if (CountClosingForms(kTypeBlk073) == 0) {
    const CNum0 costs = NonDeductibleCostsOfTheAccounts();
    if (costs.GetRaw() != 0) Amount(kNonDeductibleRow.sim1) = Amount(kNonDeductibleRow.sim2) = costs;
  }
  for (const CUpperRow& row : kAppropriationRows) Amount(row.sim1) = Amount(row.sim2) = Amount(row.booked);
  for (const CUpperRow& row : kProposedLowerRows) Amount(row.sim1) = Amount(row.sim2) = Amount(row.booked);
  Calculate(0, 0);
}

int CBlk074::OnButton(int fieldId) {
  CBokfData* closing = GetBokfData();
  if (!closing) return 1;
  if (!closing->BeginEdit(0)) return 0;
  const auto open = [closing](CBlkData* form) {
    if (form) closing->OpenForm(form->GetFormType(), form->GetIndex());
  };
  bool viaYieldTax = false;
  switch (fieldId) {
    case kProposeButton: Propose(); break;
    case 10198: closing->ShowBlock(kTypeBlk072); break;
    case 10201: closing->ShowBlock(kTypeBlk073); break;
    case 3502: closing->ShowBlock(kTypeBlk110); break;
    case 10204: closing->ShowBlock(IsPartnershipCompany() ? kTypeBlk064HB : kTypeBlk064); break;
    case 5501: ShowIfSingle(kTypePropertyTaxSummary); break;
    case 5511: open(PayrollTaxSource()); break;
    case 5521: {
      CBlkData* source = YieldTaxSource(viaYieldTax);
      if (source && (viaYieldTax || CountClosingForms(kTypeYieldTax) == 1)) open(source);
      break;
    }
    case 5531: ShowIfSingle(kTypeYearlyVat); break;
    default: break;
  }
  return 1;
}

void CBlk074::ClearValues() {
  CBlkData2::ClearValues();
  for (auto& [id, amount] : amounts_) amount.SetNull();
  for (auto& [id, button] : buttons_) button.SetNull();
  for (auto& [id, text] : texts_) text = "";
  if (CBokfData* closing = GetBokfData()) rate_ = closing->GetCorporateTaxRate();
  RefreshForAccount(kAll);
}
