/*
 * Computes the special payroll tax on pension costs for a calendar year, built on a shared
 * calendar-year form class. Year values and rates are set up first, last year's declaration item
 * and the tax account's opening balance are fetched, and pension costs can be drawn from an
 * accrued-fee form at the press of a button. Calculate turns these into the two tax bases, the
 * declaration item with its change since last year, and the closing tax liability. That liability
 * goes to the tax computation form, and clearing for a new year carries the declaration item
 * forward.
 */
#include "closing/appendices/payroll/blk122.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/payroll/blk117.h"
#include "closing/appendices/socialfees/socialfeetypes.h"
#include "closing/appendices/taxforms/formvariants.h"
#include "closing/checks/appendixchecks.h"
#include "closing/checks/appendixconsistency.h"
#include "closing/document/data/closingfileversion.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/kit/kontobelopp.h"
#include "framework/dialogs/pmessagebox.h"

IMPLEMENT_DYNCREATE(CBlk021NH_2011, CCalendarPayrollTaxForm)

using namespace pay117;

namespace {

// Page 233, in the order of the record.
constexpr CFieldSpec k122PageOneFields[] = {
    {1000, kBlkText}, {1010, kBlkText}, {1020, kBlkNum0}, {1030, kBlkNum0}, {1040, kBlkNum0}, {1048, kBlkNum0},
    {1050, kBlkNum0}, {1055, kBlkNum0}, {1060, kBlkNum0}, {1065, kBlkNum0}, {1070, kBlkNum0}, {1080, kBlkNum0},
    {1090, kBlkNum0}, {1100, kBlkNum0}, {1110, kBlkNum0}, {1120, kBlkDate}, {1130, kBlkNum0}, {1140, kBlkNum2},
    {1150, kBlkNum2}, {1160, kBlkDate}, {1170, kBlkNum0}, {1180, kBlkNum0}, {1185, kBlkNum0}, {1190, kBlkNum0},
    {1200, kBlkNum0}, {1230, kBlkNum2}, {1240, kBlkNum0}, {1210, kBlkNum0}, {1220, kBlkNum0}, {1250, kBlkLong},
    {1260, kBlkLong}, {1270, kBlkNum0}, {1280, kBlkLong}, {1290, kBlkLong}, {1300, kBlkNum0}, {1310, kBlkNum0},
    {1305, kBlkNum0}, {1320, kBlkNum0}, {1321, kBlkNum0}, {1530, kBlkLong}, {1531, kBlkLong}, {1500, kBlkNum0},
    {1505, kBlkNum0}, {1510, kBlkNum0}, {1540, kBlkLong}, {1541, kBlkLong}, {1520, kBlkNum0}};

// Page 234 after its header copy.
constexpr CFieldSpec k122PageTwoFields[] = {
    {1325, kBlkInt},  {1330, kBlkNum0}, {1340, kBlkInt},  {1350, kBlkInt},  {1360, kBlkNum2}, {1370, kBlkNum0},
    {1380, kBlkNum0}, {1390, kBlkNum3}, {1400, kBlkNum0}, {1410, kBlkNum0}, {1420, kBlkNum3}, {1430, kBlkNum0},
    {1440, kBlkNum0}, {1460, kBlkNum0}, {1470, kBlkNum0}, {1480, kBlkNum0}};

constexpr int k122Accounts[] = {1250, 1260, 1280, 1290};
// Pairs an account field with the base account whose single mapped account in the chart is
// proposed for it.
constexpr std::pair<int, int32_t> k122DefaultAccounts[] = {{1250, 7533}, {1260, 2514}, {1280, 7532}, {1290, 2943}};
constexpr int k122ShareIds[] = {1150};

constexpr int k122KeySpp = 0, k122KeySppBase = 1, k122KeyTgl = 2, k122KeyYield = 3, k122KeyPayrollTax = 7;

// Form 124's annual-settlement boxes and the premiums and liabilities that lines 1 to 3 take from it.
constexpr int k124PaidAtDeclaration = 1005, k124AccruedPaidAtDeclaration = 3005;
constexpr int k124FinalPremiums[] = {1550, 1560, 1570, 1610, 1620, 1630, 1640};
constexpr int k124AccruedPremiums[] = {3540, 3550, 3560, 3600, 3610, 3620, 3630};
constexpr int k124PaidPension = 1770, k124PensionLiability = 1940, k124PensionReceivable = 1960,
              k124AccruedPension = 3720;

const char* const k122TwoFeeForms =
    "Du har två bilagor av Upplupna avtalade soc avgifter (Fora). För att värden ska kunna hämtas måste du ta bort "
    "en av dem.";
const char* const k122BrokenYearFeeForm =
    "Du har skapat bilagan Upplupna avtalade soc avgifter (Fora) för brutet år och försöker överföra värden till "
    "bilagan Särskild löneskatt för kalenderår. För att värden ska kunna hämtas måste bilagorna ha samma "
    "räkenskapsår.";
const char* const k122NoFeeForm =
    "Du har inte skapat bilagan Upplupna avtalade soc avgifter (Fora). För att värden ska kunna hämtas måste du "
    "först skapa bilagan.";

// Another form's amount field by id; an empty 0 when the form has no such amount.
CNum0 k122AmountOf(const CBlkData& form, int id) {
  const CIDOTabEntry* entry = form.FindField(id);
  // The cast accepts a numeric field of any number of decimals, and a field of another kind counts
  // as having no amount. Callers therefore need not know whether the other form has the id.
  const auto* amount = entry ? dynamic_cast<const CNum*>(entry->value) : nullptr;
  CNum0 value;
  if (amount)
    value = *amount;
  else
    value.SetNull();
  return value;
}

bool k122Ticked(const CBlkData& form, int id) {
  const CIDOTabEntry* entry = form.FindField(id);
  // A box that the form does not have counts as unticked.
  const auto* box = entry ? dynamic_cast<const CBlkBool*>(entry->value) : nullptr;
  return box && box->GetValue() != 0;
}

CNum0 k122SumOf(const CBlkData& form, std::span<const int> ids) {
  CNum0 sum(0);
  for (const int id : ids) sum = sum + k122AmountOf(form, id);
  return sum;
}

int k122FormCount(int type) {
  CBokfData* closing = GetBokfData();
  return closing ? closing->GetFormCount(type) : 0;
}

}  // namespace

CBlk021NH_2011::CBlk021NH_2011()
    : CCalendarPayrollTaxForm(kType122, k122PageOneFields, k122PageTwoFields, k122Accounts) {
  if (!FormIsNew()) return;
  for (const auto& [id, base] : k122DefaultAccounts) SetDefaultAccount(fields_.Account(id), base);
}

int CBlk021NH_2011::OnButton(int fieldId) {
  CBokfData* closing = GetBokfData();
  // The tests run from left to right, so editing is not begun when the user's confirmation is
  // refused or there is no closing.
  if (!ConfirmEdit(fieldId, 0) || !closing || !closing->BeginEdit(0)) return 0;
  if (fieldId == kProposeButton) FetchAccruedFeeValues();
  return 1;
}

void CBlk021NH_2011::AfterLoad(int arg) {
  CBlkData2::AfterLoad(arg);
  // 1531 and 1541 repeat 1530 and 1540, so they are set again after the base class has loaded,
  // whatever the file held.
  fields_.Account(1531) = fields_.Account(1530);
  fields_.Account(1541) = fields_.Account(1540);
  if (loadingFileVersion >= 0 && loadingFileVersion < GetCurrentFileVersion()) SetUpYearValues();
}

void CBlk021NH_2011::FetchExternalValues() {
  CBlkData2::FetchExternalValues();
  SetUpYearValues();
  // Calculate subtracts 1305 to find the change in the declaration item, so last year's figure is
  // fetched ahead of the refresh.
  FetchPreviousDeclarationItem();
  RefreshYearValues();
  FetchTaxAccountBalance();
}

void CBlk021NH_2011::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAgainstLedger(findings, this);
  CheckPayrollTaxAppendixYearType(&findings, this);
  CheckBlk021NH2011Differences(&findings, this);
}

void CBlk021NH_2011::SetUpYearValues() {
  CFiscalYear year;
  // When the year is not accepted, nothing below runs and the year fields stay as YearToSetUp left
  // them.
  if (!YearToSetUp(year)) return;
  const int y = year.Y();
  PresetYearRates(y);
  SetDate(fields_.Date(1120), year.start);
  fields_.Int(1325) = y;
  fields_.Text(1000).AssignString(CalendarYearText(y));
  fields_.Text(1010).AssignString(CalendarYearText(y));
  fields_.Int(1350) = 12;
}

// Every rate is looked up for the same year, as this form covers one calendar year. The two rates
// held with three decimals go through SetRate3; the stored-rates flag lets a value already in the
// form stand.
void CBlk021NH_2011::PresetYearRates(int y) {
  SetRate(presetRates_, fields_.Rate(kProvisionYieldRateId), k122KeyYield, y, keepStoredRates_);
  SetRate(presetRates_, fields_.Rate(kPayrollTaxRateId), k122KeyPayrollTax, y, keepStoredRates_);
  SetRate(presetRates_, fields_.Rate(1360), k122KeyTgl, y, keepStoredRates_);
  SetRate3(presetRates_, fields_.Rate3(1390), k122KeySpp, y, keepStoredRates_);
  SetRate3(presetRates_, fields_.Rate3(1420), k122KeySppBase, y, keepStoredRates_);
}

void CBlk021NH_2011::ClearYearValues() {
  static constexpr int kIds[] = {1140, 1230, 1120, 1325, 1350, 1360, 1390, 1420};
  EmptyYearValues(kIds);
}

void CBlk021NH_2011::ComputeYearFractions() {
  CFiscalYear year;
  if (YearToShare(year, k122ShareIds)) ComputeProvisionShare(year);
}

void CBlk021NH_2011::ClearYearFractions() { EmptyYearValues(k122ShareIds); }

// Last year's declaration item from the one form 117: what it set aside when the new year cleared it, while that
// lives (it is not stored), else its declaration item.
void CBlk021NH_2011::FetchPreviousDeclarationItem() {
  CBokfData* closing = GetBokfData();
  // Just one form 117 will do: with none there is nothing to fetch, and with several it would be
  // unclear which one to follow. In both cases 1305 is emptied, so no older figure lingers.
  auto* previous = closing && closing->GetFormCount(kType117) == 1
                       ? dynamic_cast<CBlk021NH_2010*>(closing->GetForm(kType117, 0))
                       : nullptr;
  if (!previous) {
    Amount(1305).SetNull();
    return;
  }
  // The kept item goes first because clearing the old form for the new year may have changed its
  // 1310.
  const CNum0 item = previous->KeptDeclarationItem().IsNull() ? CNum0(previous->Amount(1310))
                                                               : previous->KeptDeclarationItem();
  CNum0 whole;
  whole.AssignRounded(item, false, 0);
  Amount(1305) = whole;
}

// All four fields follow the liability account 1260, so they must be copied again whenever it
// changes.
void CBlk021NH_2011::CopyAccountItems() {
  fields_.Account(1530) = fields_.Account(1260);
  fields_.Account(1531) = fields_.Account(1530);
  fields_.Account(1540) = fields_.Account(1260);
  fields_.Account(1541) = fields_.Account(1540);
}

// The liability account's credit balance of last year shows as a positive opening balance.
void CBlk021NH_2011::FetchTaxAccountBalance() {
  CopyAccountItems();
  const int32_t account = fields_.AccountNumber(1260);
  if (account == 0) {
    // Without an account the opening balance is emptied, not left at that of the account chosen
    // before.
    Amount(1500).SetNull();
    return;
  }
  CNum0 opening;
  // The ledger holds a credit as a negative number: -45000 becomes an opening liability of 45000,
  // and a debit balance of 2000 becomes -2000.
  opening.AssignRounded(-GetKontoHanterare().GetPreviousYearBalance(account), true, 0);
  Amount(1500) = opening;
}

bool CBlk021NH_2011::TakeFrom124() {
  CBokfData* closing = GetBokfData();
  CBlkData* fees = closing ? closing->GetBlock(kTypeUpplupnaSocAvg_2011) : nullptr;
  if (!fees) return false;
  // Not every branch below writes all three lines, so they are emptied first; otherwise figures
  // from an earlier fetch could remain and be counted in the bases.
  for (const int id : {1020, 1030, 1040}) Amount(id).SetNull();
  // With the box ticked, the final premiums go into 1020 alone and 1030 stays empty. Unticked,
  // 1020 takes what was paid, and 1030 the liability less the receivable, which is negative when
  // the receivable is larger.
  if (k122Ticked(*fees, k124PaidAtDeclaration)) {
    Amount(1020) = k122SumOf(*fees, k124FinalPremiums);
  } else {
    Amount(1020) = k122AmountOf(*fees, k124PaidPension);
    Amount(1030) = k122AmountOf(*fees, k124PensionLiability) - k122AmountOf(*fees, k124PensionReceivable);
  }
  // Decided independently of the first box, and it adds to 1020, so it has to come after that line
  // has been set. With both boxes ticked, final premiums of 100000 and accrued premiums of 8000
  // give 108000 in 1020, while 1030 and 1040 stay empty.
  if (k122Ticked(*fees, k124AccruedPaidAtDeclaration))
    Amount(1020) = Amount(1020) + k122SumOf(*fees, k124AccruedPremiums);
  else
    Amount(1040) = k122AmountOf(*fees, k124AccruedPension);
  return true;
}

bool CBlk021NH_2011::TakeFrom116() {
  CBokfData* closing = GetBokfData();
  CBlkData* fees = closing ? closing->GetBlock(kTypeUpplupnaSocAvg_2010, 0) : nullptr;
  if (!fees) return false;
  // This form has no settlement boxes to heed, and all three lines are assigned, so they need no
  // emptying first.
  Amount(1020) = k122AmountOf(*fees, k116PaidPension);
  Amount(1030) = k122AmountOf(*fees, k116PensionLiability) - k122AmountOf(*fees, k116PensionReceivable);
  Amount(1040) = k122AmountOf(*fees, k116AccruedPension);
  return true;
}

// Lines 1 to 3 from the accrued-fee form of the year: the 2011 form, or else the one 2010 form.
void CBlk021NH_2011::FetchAccruedFeeValues() {
  bool only124 = false, one116 = false;
  GetFormVariantPresence(kTypeUpplupnaSocAvg_2011, kTypeUpplupnaSocAvg_2010, only124, one116);
  if (only124) {
    // A failed fetch ends here without a message or a recalculation, with the three lines as they
    // were.
    if (!TakeFrom124()) return;
  } else if (one116) {
    // The checks that follow run from the nearest cause to the farthest. Fee forms of the right
    // kind that gave no clear choice call for removing one, forms for a broken year call for
    // matching years, and otherwise the user has to create a form.
    if (!TakeFrom116()) return;
  } else if (k122FormCount(kTypeUpplupnaSocAvg_2011) + k122FormCount(kTypeUpplupnaSocAvg_2010) > 0) {
    PMessageBoxInfo(k122TwoFeeForms, "OK", 1, -1, 0);
  } else if (k122FormCount(kTypeUpplupnaSocAvg_2011b) + k122FormCount(kTypeUpplupnaSocAvg_2010b) > 0) {
    PMessageBoxInfo(k122BrokenYearFeeForm, "OK", 1, -1, 0);
  } else {
    PMessageBoxInfo(k122NoFeeForm, "OK", 1, -1, 0);
  }
  Calculate(0, 0);
}

// Works from the inputs down to the tax account: accounts and share of the year, deductions,
// bases, taxes, the change in the declaration item and last the closing liability. Each step reads
// fields written earlier, so moving one up would make it use the figures of the previous pass.
void CBlk021NH_2011::Calculate(int group, int fieldId) {
  CheckAccounts(group, fieldId);
  // Changing the liability account also changes its copies and the opening balance, which must be
  // fetched before 1520 is summed.
  if (fieldId == 1260) FetchTaxAccountBalance();
  // The date in 1160 governs the share in 1150, which the deduction in 1170 multiplies by.
  if (fieldId == 1160) ComputeYearFractions();
  ComputeItpBase(fields_.Rate3(1390), fields_.Rate3(1420));
  Amount(1480) = Amount(1460) + Amount(1470);
  Amount(1050) = Amount(1480);
  // Base B takes 1470 with its sign turned: 5000 there lowers the base by 5000.
  Amount(1055) = -(CNum0(0) + Amount(1470));
  const CNum& yieldRate = fields_.Rate(kProvisionYieldRateId);
  // A pension provision whose yield rate the rate file lacked has no deduction, and base A none either.
  Amount(1170) = AtPresetRate(
      TruncatedKronor(fields_.Rate(1150).ToDouble() * (yieldRate.ToDouble() * Amount(1130).ToDouble()) * 0.0001),
      Amount(1130), presetRates_, kProvisionYieldRateId, yieldRate);
  // Must follow the deduction in 1170, whose invalid state has to reach base A. 1048 is added on
  // top of the sum the shared class forms.
  const CNum0 baseA = SumOfBaseA() + Amount(1048);
  const CNum0 baseB = Amount(1030) + Amount(1040) + Amount(1055) + Amount(1065) + Amount(1185);
  Amount(1210) = baseA;
  Amount(1220) = baseB;
  Amount(1200) = baseA + baseB;
  // The bases in 1200, 1210 and 1220 are in place before the taxes are computed from them.
  ComputeTaxes();
  Amount(1300) = PayrollTaxOf(Amount(1220));
  Amount(1310) = Amount(1300);
  // Exactly one of the two carries the change; no change shows as 0 in the first.
  const CNum0 zero(0);
  // With this year's item at 30000 and last year's at 34000 the change is -4000, so 1321 shows
  // 4000 and 1320 is emptied. The other way round, 1320 shows 4000.
  const CNum0 change = Amount(1310) - Amount(1305);
  if (change < zero) {
    Amount(1321) = -change;
    Amount(1320).SetNull();
  } else {
    Amount(1320) = change;
    Amount(1321).SetNull();
  }
  Amount(1510) = Amount(1270);
  // An opening liability of 45000, a tax for the year of 20000 and -50000 in 1505 leave 15000.
  Amount(1520) = Amount(1500) + Amount(1510) + Amount(1505);
  // Sent last, since the form hands over 1520, which has just been set.
  SendPayrollTaxToTaxForm(1);
}

void CBlk021NH_2011::SendPayrollTaxToTaxForm(int recalculate) {
  if (CBlk074* form = TaxComputationForm()) SendToTaxComputation(*form, recalculate != 0);
}

void CBlk021NH_2011::SendToTaxComputation(CBlk074& form, bool recalculate) {
  // The form type goes along with the amount, so the receiver is told which payroll-tax form it
  // came from.
  form.SetPayrollTax(kType122, Amount(1520), recalculate);
}

// The tax account to the rolled-forward liability, and the declaration item's liability, each against its cost.
int CBlk021NH_2011::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  const int count = ProposeTax(lines, 1520, 1260, 1250);
  // Both proposals append to the same list, and the sum of their counts is returned.
  return count + ProposeTax(lines, 1300, 1290, 1280);
}

void CBlk021NH_2011::GetSruBalances(std::vector<std::pair<CString, CString>>& pairs) {
  // A base of zero takes the code for positive amounts. The sign and the kind of tax return
  // together choose one of four codes, and a single pair is added.
  const bool negative = Amount(1210) < CNum0(0);
  const char* code = IsPartnership() ? (negative ? "1.2" : "1.1") : (negative ? "1.5" : "1.4");
  AppendSruPair(pairs, code, Amount(1210));
}

// This year's declaration item is next year's reversed one; the accounts and the tax-account block stay.
void CBlk021NH_2011::ClearValues() {
  CBlkData2::ClearValues();
  // Copied before the clearing below, as 1310 is not among the kept ids. An item of 30000 this
  // year thus becomes the 30000 that next year's change is measured against.
  Amount(1305) = Amount(1310);
  static constexpr int kKept[] = {1305, 1500, 1510, 1520};
  ClearForNewYear(kKept);
}
