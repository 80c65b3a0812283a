#include "closing/appendices/employer/regionalsupport.h"

#include "framework/values/numtext.h"

IMPLEMENT_DYNAMIC(CRegionalSupportForm, CContributionForm)

using namespace contribution_ids;  // NOLINT: the family's own ids

namespace {

constexpr CContributionGrid kRegionalGrid{};  // four rates, five bases, one support base, nine contribution rows
constexpr int kFullClaimed = 5011, kFullPercent = 3122, kYouthClaimed = 3141, kYouthPercent = 3143, kCap = 3124;
constexpr int kRegionalSupportTexts[] = {3111, 3112, 3121, 3130, 3140, 3142, 3144, 3123, 3125};

// The row texts both variants share beside the family's.
constexpr struct {
  int id;
  const char* text;
} kCommonRowTexts[] = {
    {1103, "Arbetsgivaravg. utan fast driftställe i Sv.*"},
    {1764, "Personal utsänd till/från USA, Kanada, Quebec"},
    {4200, "Regionalt stöd"},
    {2465, "Regionalt stöd (-)"},
    {2466, "Summa redovisade arbetsgivaravgifter"},
    {2467, "Inbetalda arbetsgivaravgifter"},
    {2468, "Differens"},
};

}  // namespace

CString PercentText(const CNum& percent) { return percent.GetText(3, GetDecimalSeparator(), 0); }

CNum2 Hundredths(int hundredths) {
  CNum2 value;
  value.SetRaw(int64_t(hundredths) * (CNum::kUnit / 100), false, 2);
  return value;
}

CRegionalSupportPage::CRegionalSupportPage(CBlkData2Multi* owner) : CContributionPage(owner, kRegionalGrid) {
  fullPercent = Hundredths(1000);
  youthPercent = Hundredths(528);
  monthlyCap = CNum0(7100);
}

void CRegionalSupportPage::BindFields(int page) {
  CContributionPage::BindFields(page);
  BindOne(page, fullBandClaimed, kFullClaimed, kBlkCheck, 1);
  BindOne(page, fullPercent, kFullPercent, kBlkNum2, 99999999);
  BindOne(page, youthBandClaimed, kYouthClaimed, kBlkCheck, 1);
  BindOne(page, youthPercent, kYouthPercent, kBlkNum2, 99999999);
  BindOne(page, monthlyCap, kCap, kBlkNum0, 99999999);
  for (int id : kRegionalSupportTexts) BindText(page, id, 50);
}

void CRegionalSupportPage::SetRowTexts() {
  SetFamilyRowTexts();
  for (const auto& row : kCommonRowTexts) SetText(row.id, row.text);
  for (const CRowText& row : AgeBandTexts()) SetText(row.id, row.text);
}

void CRegionalSupportPage::SetSupportTexts(int page, const CNum& /*cap*/, const CNum& percent, const CNum& youth) {
  SetText(3111, "Avdrag för regionalt stöd i stödområde");
  SetText(3112, FullBandSupportText(PercentText(percent)));
  for (int id : {3121, 3142}) SetText(id, "Avdrag för regionalt stöd görs med");
  for (int id : {3130, 3144}) SetText(id, "%");
  SetText(3140, YouthBandSupportText(PercentText(youth)));
  SetText(3123, "Avdraget får sammanlagt vara");
  SetText(3125, "kr per månad.");
  if (page > 0) {
    CBlkData2Multi* form = GetOwner();
    for (int id : {3111, 3112, 3121, kFullPercent, 3130, 3140, 3142, kYouthPercent, 3144, 3123, kCap, 3125})
      form->SetFieldVisible(PageId(id), false);
    for (int id : {kFullClaimed, kYouthClaimed}) form->ShowField(PageId(id), false);
  }
  SetText(kRemarkLabel, "Avstämt mot kontrolluppgifter:");
  ShowRemarkOnLastPageOnly(page);
}

void CRegionalSupportPage::ComputeSupportBases(int column) {
  SupportBase(column, 0) = Base(column, 0) + Base(column, 1);
}

void CRegionalSupportPage::ComputeDeductions(int column) {
  auto& form = static_cast<CRegionalSupportForm&>(Form());
  Contribution(column, 5) =
      CalcRegionalSupportDeduction(Base(column, 0), Base(column, 1), form.GetSupportMonthlyCap(false),
                                   form.GetSupportPercent(false), form.GetYouthSupportPercent(false));
}

CNum2 CRegionalSupportForm::GetSupportPercent(bool force) {
  CRegionalSupportPage* first = FirstPage();
  if (!first || !(force || first->fullBandClaimed.GetValue())) return EmptyNumber<CNum2>();
  return CappedPercent(first->fullPercent);
}

CNum2 CRegionalSupportForm::GetYouthSupportPercent(bool force) {
  CRegionalSupportPage* first = FirstPage();
  if (!first || !(force || first->youthBandClaimed.GetValue())) return EmptyNumber<CNum2>();
  return CappedPercent(first->youthPercent);
}

CNum0 CRegionalSupportForm::GetSupportMonthlyCap(bool force) {
  CRegionalSupportPage* first = FirstPage();
  if (!first || !(force || first->fullBandClaimed.GetValue() || first->youthBandClaimed.GetValue()))
    return EmptyNumber<CNum0>();
  return first->monthlyCap;
}

CSupportSettings CRegionalSupportForm::ReadSupportSettings(bool force) {
  return {GetSupportMonthlyCap(force), GetSupportPercent(force), GetYouthSupportPercent(force)};
}
