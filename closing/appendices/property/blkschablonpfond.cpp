#include "closing/appendices/property/blkschablonpfond.h"

#include <cstdlib>
#include <optional>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/fieldaccess.h"
#include "closing/forms/kit/constanthandler.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/values/tokens.h"
#include "framework/values/format.h"
#include "framework/values/numtext.h"

IMPLEMENT_DYNCREATE(CBlkSchablonPFond, CBlkData2)

namespace standard_income {

constexpr int kBorrowingRateKey = 4;
constexpr int kFirstReserveBase = 2110;
constexpr int kLastReserveBase = 2129;
constexpr int kTypeBlk015Form = 28;
constexpr int kTypeBlk060Form = 71;
constexpr int kField015StandardIncome = 2139;
constexpr int kField060StandardIncome = 3502;
constexpr int32_t kTextLength = 20;
constexpr int32_t kIncomeAmountMaximum = 99999999;
constexpr int32_t kFactorMaximum = 9999;
constexpr int32_t kDaysMaximum = 9999;
// The standard income of 30 kap. 6 a § inkomstskattelagen (1999:1229) is law from 2005-01-01 and is due for fiscal
// years begun after 2004: prop. 2004/05:38, "Räntebeläggning av periodiseringsfonderna" ("träda i kraft den 1 januari
// 2005 och tillämpas på beskattningsår som påbörjas efter utgången av 2004").
constexpr int kFirstStandardIncomeYear = 2005;

CNum0 Truncated(double x) {
  CNum0 whole;
  whole.SetDouble(x, true, 0);
  return whole;
}

// A rate of the rate file, a fraction, in percent: the file's six decimals are exact in millionths.
CNum6 PercentOf(double fraction) {
  CNum6 percent;
  percent.SetDouble(100.0 * fraction, false, CNum::kDecimals);
  return percent;
}

// The rate with the decimals it has, at least two: 1,65 and 1,188.
CString RateText(const CNum& percent) { return percent.GetText(kStyleGroupedAmount, 1, 1); }

// The rate of the standard income: the borrowing rate times the factor, exact (1,65 % x 0,72 = 1,188 %).
CNum6 StandardIncomeRate(const CNum& borrowingRate, const CNum& factor) {
  CNum6 rate;
  CNum::MultiplyNum(borrowingRate, factor, rate, false);
  return rate;
}

// A full year's standard income: the funds times the rate in percent, exact, cut toward zero to whole kronor.
CNum0 StandardIncome(const CNum& reserves, const CNum& ratePercent) {
  CNum6 product, quotient;
  CNum::MultiplyNum(reserves, ratePercent, product, true);
  CNum::DivideNum(product, CNum(100), quotient, true);
  CNum0 income;
  income.AssignRounded(quotient, true, 0);
  if (!quotient.IsValid()) income.SetInvalid();
  return income;
}

// A figure into an amount field of another form, as that form registered it.
void SetFormAmount(CBlkData& form, int fieldId, const CNum& amount) {
  const CIDOTabEntry* entry = form.FindField(fieldId);
  if (CNum* value = entry ? fieldaccess::AsNum(entry->value) : nullptr) value->Assign(amount);
}

std::vector<CBlkData*> FormsOfType(int type) {
  std::vector<CBlkData*> forms;
  if (CBokfData* closing = GetBokfData())
    for (int i = 0; i < closing->GetFormCount(type); ++i)
      if (CBlkData* form = closing->GetForm(type, i)) forms.push_back(form);
  return forms;
}

CBlk074* TaxComputation() {
  CBokfData* closing = GetBokfData();
  return dynamic_cast<CBlk074*>(closing ? closing->GetBlock(kTypeBlk074) : nullptr);
}

}  // namespace standard_income

using namespace standard_income;  // NOLINT: the file's own tables

CBlkSchablonPFond::CBlkSchablonPFond() {
  SetFormType(kTypeBlk110);
  income_.Bind(this, kIncome, 0, kBlkNum0, kIncomeAmountMaximum);
  reserves_.Bind(this, kReserves, 0, kBlkNum0, kIncomeAmountMaximum);
  factor_.Bind(this, kFactor, 0, kBlkNum3, kFactorMaximum);
  borrowingRateText_.Bind(this, kBorrowingRateText, 0, kBlkText, kTextLength);
  rateUsed_.Bind(this, kRateUsed, 0, kBlkNum6, kIncomeAmountMaximum);
  productText_.Bind(this, kProductText, 0, kBlkText, kTextLength);
  fullYearIncome_.Bind(this, kFullYearIncome, 0, kBlkNum0, kIncomeAmountMaximum);
  adjustedFrom_.Bind(this, kAdjustedFrom, 0, kBlkNum0, kIncomeAmountMaximum);
  fiscalYearDays_.Bind(this, kFiscalYearDays, 0, kBlkInt, kDaysMaximum);
  calendarYearDays_.Bind(this, kCalendarYearDays, 0, kBlkInt, kDaysMaximum);
  adjustedIncome_.Bind(this, kAdjustedIncome, 0, kBlkNum0, kIncomeAmountMaximum);
  heading_.Bind(this, kHeading, 0, kBlkText, kTextLength);
  incomeText_.Bind(this, kIncomeText, 0, kBlkText, kTextLength);
  basisHeading_.Bind(this, kBasisHeading, 0, kBlkText, kTextLength);
  reservesText_.Bind(this, kReservesText, 0, kBlkText, kTextLength);
  rateText_.Bind(this, kRateText, 0, kBlkText, kTextLength);
  computationText_.Bind(this, kComputationText, 0, kBlkText, kTextLength);
  adjustmentText_.Bind(this, kAdjustmentText, 0, kBlkText, kTextLength);
  SetModified();
  factor_.SetDouble(0.72, false, 3);
}

CBlkSchablonPFond::~CBlkSchablonPFond() {
  // The form has left the closing: the forms it fed take their values again, and find nothing of it.
  if (CBlk074* form = TaxComputation()) form->OnChildChanged(-1, -1, 0);
  for (CBlkData* form : FormsOfType(kTypeBlk060Form)) {
    if (const CIDOTabEntry* entry = form->FindField(kField060StandardIncome))
      if (CNum* value = fieldaccess::AsNum(entry->value)) value->SetNull();
    form->Calculate(kField060StandardIncome, 0);
  }
  for (CBlkData* form : FormsOfType(kTypeBlk015Form)) form->Calculate(kField015StandardIncome, 0);
}

void CBlkSchablonPFond::UpdateHeader() {
  CBlkData2::UpdateHeader();
  SetFiscalYearDays();
}

int CBlkSchablonPFond::TaxYear() const {
  const CBaseBokfData* closing = GetClosingData();
  const bool hasEnd = closing && closing->fiscalYearEnd.HasValue();
  return (hasEnd ? closing->fiscalYearEnd.GetYear() : CPDate::Today().GetYear()) + 1;
}

void CBlkSchablonPFond::SetFiscalYearDays() {
  const CBaseBokfData* closing = GetClosingData();
  if (closing && closing->fiscalYearEnd.HasValue() && closing->fiscalYearStart.HasValue()) {
    const CPDate& end = closing->fiscalYearEnd;
    const CPDate& start = closing->fiscalYearStart;
    fiscalYearDays_ = (end - start) + 1;
    calendarYearDays_ = end.GetDaysInYear();
  }
  Recalculate();
}

void CBlkSchablonPFond::Calculate(int /*group*/, int /*fieldId*/) {
  const int taxYear = TaxYear();
  heading_.AssignText("Beräkning av skattepliktig schablonintäkt på periodiseringsfonder");
  basisHeading_.AssignText("Underlag för schablonintäkten");
  reservesText_.AssignText("Total avsättning till periodiseringsfond vid beskattningsårets ingång");
  rateText_.AssignText("Räntesats vid beräkning av schablonintäkt:");
  computationText_.AssignText("Beräkning av schablonintäkt som ska tas upp som inkomst:");
  adjustmentText_.AssignText("Justering pga annat räkenskapsår:");
  incomeText_.AssignString(Format("Följande schablonintäkt ska tas upp som inkomst vid taxeringen %d", taxYear));

  CKontoHanterare& chart = GetKontoHanterare();
  CNum2 reserves(CNum(0));
  for (int32_t base = kFirstReserveBase; base <= kLastReserveBase; ++base) {
    CString accounts;
    chart.ListAccountsForBaseAccount(base, accounts);
    for (int n = 0;; ++n) {
      const CString token = GetToken(accounts, n, '\t');
      if (token.IsEmpty()) break;
      const int32_t account = std::atoi(token);
      chart.LinkFieldToAccount(GetFormType(), GetFormUid(), account, account);
      reserves += GetAccountBalancePrevYear(account);
    }
  }
  if (reserves < CNum2(CNum(0))) reserves = -reserves;
  reserves_.AssignRounded(reserves, false, 0);

  if (IsBeforeStandardIncome())
    ComputeNoIncome();
  else
    ComputeIncome(taxYear);

  PushToAllForms015(true);
  PushToAllForms060(true);
  if (CBlk074* form = TaxComputation()) form->OnChildChanged(-1, -1, 0);
}

bool CBlkSchablonPFond::IsBeforeStandardIncome() const {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->fiscalYearStart.HasValue() &&
         closing->fiscalYearStart.GetYear() < kFirstStandardIncomeYear;
}

void CBlkSchablonPFond::ComputeNoIncome() {
  // The law asks no standard income of such a year: its figures are a true 0, and the rate's line says why.
  borrowingRateText_.AssignString(
      " x 0 % (ingen schablonint\xe4kt f\xf6r beskattnings\xe5r som b\xf6rjat f\xf6re 2005)");
  rateUsed_ = CNum6(CNum(0));
  productText_.AssignString(Format("%E x 0 %%", static_cast<const CNum&>(reserves_)));
  for (CBlkNum0E* none : {&fullYearIncome_, &adjustedFrom_, &income_, &adjustedIncome_}) *none = CNum0(CNum(0));
}

void CBlkSchablonPFond::ComputeIncome(int taxYear) {
  // Without the borrowing rate of its year the form says so and computes no income, rather than one of 0.
  const std::optional<double> rate = GetConstantHandler().FindValue(kBorrowingRateKey, taxYear - 1);
  const CNum6 borrowingRate = PercentOf(rate.value_or(0));
  borrowingRateText_.AssignString(
      rate ? Format(" x %s %% (statslåneräntan)", RateText(borrowingRate).c_str())
           : Format(" x ? %% (%s saknas i PROCENT.MAL)", MissingRateText(kBorrowingRateKey, taxYear - 1).c_str()));

  rateUsed_ = StandardIncomeRate(borrowingRate, factor_);
  productText_.AssignString(Format("%E x %s %%", static_cast<const CNum&>(reserves_), RateText(rateUsed_).c_str()));
  fullYearIncome_ = StandardIncome(reserves_, rateUsed_);
  adjustedFrom_ = fullYearIncome_;
  const int calendarDays = calendarYearDays_.IsNull() ? 0 : int(calendarYearDays_);
  const int fiscalDays = fiscalYearDays_.IsNull() ? 0 : int(fiscalYearDays_);
  income_ = calendarDays == 0 ? CNum0(CNum(0))
                              : Truncated(fullYearIncome_.ToDouble() * fiscalDays / double(calendarDays));
  adjustedIncome_ = income_;
  // The income is the rate times the funds at the year's start: without funds none is due, rate or not; with
  // funds and without the rate it is no figure, so that neither 074 nor 060, 015 or the transfer file take it as 0.
  if (!rate) {
    rateUsed_.SetNull();
    for (CBlkNum0E* unknown : {&fullYearIncome_, &adjustedFrom_, &income_, &adjustedIncome_})
      if (reserves_.GetRaw() != 0) unknown->SetInvalid();
  }
}

void CBlkSchablonPFond::SendToTaxComputation(CBlk074& form, bool recalculate) {
  form.TakeFormValue(CBlk074::kStandardIncome, adjustedIncome_);
  if (recalculate) form.FetchLedgerValues(CBlk074::kTaxableResult);
}

void CBlkSchablonPFond::PushToTaxComputation(bool recalculate) {
  if (CBlk074* form = TaxComputation()) SendToTaxComputation(*form, recalculate);
}

void CBlkSchablonPFond::PushToAllForms060(bool recalculate) {
  CNum0 whole;
  whole.AssignRounded(adjustedIncome_, false, 0);
  for (CBlkData* form : FormsOfType(kTypeBlk060Form)) {
    SetFormAmount(*form, kField060StandardIncome, whole);
    if (recalculate) form->Calculate(kField060StandardIncome, 0);
  }
}

void CBlkSchablonPFond::PushToAllForms015(bool recalculate) {
  CNum0 whole;
  whole.AssignRounded(adjustedIncome_, false, 0);
  for (CBlkData* form : FormsOfType(kTypeBlk015Form)) {
    SetFormAmount(*form, kField015StandardIncome, whole);
    if (recalculate) form->Calculate(kField015StandardIncome, 0);
  }
}

void CBlkSchablonPFond::GetSruBalances(int& count, std::vector<CString>& codes, std::vector<CNum2>& amounts) const {
  codes.clear();
  amounts.clear();
  count = 1;
  const bool partnership =
      GetStartState() && int(GetCurrentCompanyData().customerType) == kCustomerTypePartnership;
  codes.emplace_back(partnership ? kSruCodePartnership : kSruCode);
  CNum2 amount;
  amount.Assign(adjustedIncome_);
  amounts.push_back(amount);
}
