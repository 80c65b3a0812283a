/*
 * Page and form code for contribution forms with two deductions, the company support and the
 * extended company support. A concrete form supplies its grid, its row texts, the base rows that
 * earn company support and the starting terms. ComputeSupportBases sums the listed rows, and
 * ComputeDeductions then turns both support bases into contribution rows. The terms come from the
 * first page for every page, which is why the later ones hide them.
 */
#include "closing/appendices/employer/companysupport.h"

#include "closing/appendices/employer/regionalsupport.h"

IMPLEMENT_DYNAMIC(CCompanySupportForm, CContributionForm)

using namespace contribution_ids;  // NOLINT: the family's own ids

namespace {

constexpr int kCompanyPercent = 3101, kCompanyCap = 3102, kExtendedPercent = 3122, kExtendedCap = 3124;
constexpr int kCompanySupportTexts[] = {3110, 3111, 3112, 3113, 3127, 3121, 3123, 3125, 3128};

}  // namespace

CCompanySupportPage::CCompanySupportPage(CBlkData2Multi* owner, const CContributionGrid& grid,
                                         std::span<const CRowText> rowTexts, std::span<const int> companySupportBases,
                                         const CCompanySupportDefaults& defaults)
    : CContributionPage(owner, grid), rowTexts_(rowTexts), companySupportBases_(companySupportBases) {
  // The defaults come in hundredths of a percent unit: 250 becomes 2.50 percent. The caps are
  // taken as whole amounts.
  companyPercent = Hundredths(defaults.companyPercentHundredths);
  companyCap = CNum0(defaults.companyCap);
  extendedPercent = Hundredths(defaults.extendedPercentHundredths);
  extendedCap = CNum0(defaults.extendedCap);
}

void CCompanySupportPage::BindFields(int page) {
  CContributionPage::BindFields(page);
  for (int id : kCompanySupportTexts) BindText(page, id, 50);
  BindText(page, 3120, 50);  // kept with the form, shown nowhere
  BindOne(page, companyPercent, kCompanyPercent, kBlkNum2, 99999999);
  BindOne(page, companyCap, kCompanyCap, kBlkNum0, 99999999);
  BindOne(page, extendedPercent, kExtendedPercent, kBlkNum2, 99999999);
  BindOne(page, extendedCap, kExtendedCap, kBlkNum0, 99999999);
}

void CCompanySupportPage::SetRowTexts() {
  // The family's texts go first, so that a form's own text wins where both set the same id.
  SetFamilyRowTexts();
  for (const CRowText& row : rowTexts_) SetText(row.id, row.text);
}

void CCompanySupportPage::SetSupportTexts(int page, const CNum& /*cap*/, const CNum& /*percent*/,
                                          const CNum& /*youthPercent*/) {
  SetText(3110, "*) I en koncern ska avdraget i första hand göras av moderföretaget");
  SetText(3111, "Avdrag för företagsstöd görs med");
  for (int id : {3112, 3123}) SetText(id, "%, max");
  for (int id : {3113, 3125}) SetText(id, "kr.");
  for (int id : {3127, 3128}) SetText(id, "");
  SetText(3121, "Avdrag för utvidgat företagsstöd görs med");
  if (page > 0) {
    for (int id : {3110, 3111, 3112, 3113, 3127, kCompanyCap, kCompanyPercent, 3121, 3123, 3125, 3128, kExtendedCap,
                   kExtendedPercent})
      GetOwner()->SetFieldVisible(PageId(id), false);
  }
  // A grid without a remark stops here, so anything that every form needs must be placed above
  // this line.
  if (!Grid().remark) return;
  SetText(kRemarkLabel, "Avstämt mot kontrolluppgifter:");
  ShowRemarkOnLastPageOnly(page);
}

void CCompanySupportPage::ZeroSupportSettings() {
  companyPercent = Hundredths(0);
  companyCap = CNum0(0);
  extendedPercent = Hundredths(0);
  extendedCap = CNum0(0);
}

// Which rows count is data, not code: with rows 0, 1 and 4 listed and holding 100, 50 and 20, the
// base is 170. Support base 1 is left alone.
void CCompanySupportPage::ComputeSupportBases(int column) {
  CNum0 base;
  for (int row : companySupportBases_) base = base + Base(column, row);
  SupportBase(column, 0) = base;
}

void CCompanySupportPage::ComputeDeductions(int column) {
  auto& form = static_cast<CCompanySupportForm&>(Form());
  // The deductions take the two rows right after the posted row, wherever the grid puts it. A
  // posted row of 5 gives company support row 6 and extended support row 7.
  const int company = Grid().PostedRow() + 1;
  Contribution(column, company) =
      CalcSupportDeduction(SupportBase(column, 0), form.GetSupportMonthlyCap(true), form.GetSupportPercent(true));
  Contribution(column, company + 1) =
      CalcSupportDeduction(SupportBase(column, 1), form.GetSupportMonthlyCap(false), form.GetSupportPercent(false));
}

CNum2 CCompanySupportForm::GetSupportPercent(bool company) {
  CCompanySupportPage* first = FirstPage();
  if (!first) return EmptyNumber<CNum2>();
  return CappedPercent(company ? first->companyPercent : first->extendedPercent);
}

CNum0 CCompanySupportForm::GetSupportMonthlyCap(bool company) {
  CCompanySupportPage* first = FirstPage();
  if (!first) return EmptyNumber<CNum0>();
  return company ? first->companyCap : first->extendedCap;
}

// Holds the company support alone; the extended terms reach ComputeDeductions through the two
// getters above. The fields are read afresh on each call, so force changes nothing.
CSupportSettings CCompanySupportForm::ReadSupportSettings(bool /*force*/) {
  return {GetSupportMonthlyCap(true), GetSupportPercent(true), EmptyNumber<CNum2>()};
}

// Has an effect only while a file without the extended support is loading. It then replaces the
// constructor's defaults with 5.00 percent and a cap of 3090, on the first page alone since the
// getters read no other. For any other file the terms stay as they are.
void CCompanySupportForm::GiveOldFilesTheExtendedSupport() {
  CCompanySupportPage* first = FirstPage();
  if (!first || !LoadingFileWithoutExtendedSupport()) return;
  first->extendedPercent = Hundredths(500);
  first->extendedCap = CNum0(3090);
}
