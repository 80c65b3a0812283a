/*
 * Supplies the texts, fields and two support deductions of the 2008 contribution form; the rest of
 * the grid work lies in the base page and form. For a column, ComputeSupportBases must run before
 * ComputeDeductions, which reads the base it fills. Each page has its own percents and caps, but
 * the form reads them from the first page alone, so that one set of terms governs the deductions
 * on every page.
 */
#include "closing/appendices/employer/blk070_2008.h"

#include "closing/appendices/employer/regionalsupport.h"

IMPLEMENT_DYNCREATE(CBlk070_2008, CContributionForm)

using namespace contribution_ids;  // NOLINT: the family's own ids

namespace {

// The rate keys stand in the order of the rate rows, one key per row. The eleven contribution rows
// correspond to the labels 2460 to 2470, which puts the two deductions at indexes 6 and 7.
constexpr CContributionGrid kGrid2008{
    .rateRows = 5, .rateKeys = {8, 9, 10, 7, 11}, .baseRows = 6, .supportRows = 2, .contributionRows = 11};
constexpr CContributionLayout kLayout2008{.bodyPage = 209, .plainFontLabel = 2468, .gridEnd = 3113};
constexpr int kCompanyPercent = 3101, kCompanyCap = 3102, kExtendedPercent = 3122, kExtendedCap = 3124;
// A text added here must also join the hiding list in SetSupportTexts, or it will show on later
// pages.
constexpr int kCompanySupportTexts[] = {3110, 3111, 3112, 3113, 3127, 3121, 3123, 3125, 3128};

// The bands 1982-1988, 1938-1941 and up to 1937 are each named three times, for rate, base and
// contribution (1101, 1761 and 2461 for the first), so a changed year must be changed in all
// three.
constexpr struct {
  int id;
  const char* text;
} k2008RowTexts[] = {
    {1100, "Full arbetsgivaravgift %"},
    {1101, "Arbetsgivaravgift för födda 1982-1988 %"},
    {1102, "Ålderspensionsavg för födda 1938-1941%"},
    {1103, "Särskild löneskatt för födda t o m 1937 %"},
    {1104, "Arbetsgivaravg. utan fast driftsställe i Sv."},
    {1350, "Avgiftspliktig bruttolön utom förmåner"},
    {1351, "Avgiftspliktiga förmåner"},
    {1352, "Kostnadsavdrag (-)"},
    {1354, "Sammanlagt underlag för arbetsgivaravgifter"},
    {1355, "och särskild löneskatt"},
    {1680, "Underlag för beräkning av arbetsgivaravg."},
    {1760, "Full arbetsgivaravgift för födda fr o m 1942"},
    {1761, "Arbetsgivaravgift för födda 1982-1988"},
    {1762, "Ålderspensionsavgift för födda 1938-1941"},
    {1763, "Särskild löneskatt för födda t o m 1937"},
    {1764, "Företag/ambassader utan fast driftsställe i Sv."},
    {1765, "Personal utsänd till/från USA, Kanada, Quebec"},
    {2400, "Underlag för avdrag från arbetsgivaravg."},
    {4200, "Företagsstöd"},
    {4201, "Utvidgat företagsstöd"},
    {2370, "Uträkning av arbetsgivaravgift"},
    {2460, "Full arbetsgivaravgift"},
    {2461, "Arbetsgivaravgift för födda 1982-1988"},
    {2462, "Ålderspensionsavgift för födda 1938-1941"},
    {2463, "Särskild löneskatt för födda t o m 1937"},
    {2464, "Företag/ambassader utan fast driftställe i Sv."},
    {2465, "Personal utsänd till/från USA, Kanada, Quebec"},
    {2466, "Företagsstöd (-)*"},
    {2467, "Utvidgat företagsstöd (-)"},
    {2468, "Summa redovisade arbetsgivaravgifter"},
    {2469, "Inbetalt"},
    {2470, "Differens"},
    {kDateLabel, "Betalningsdag"},
};

}  // namespace

// Percents are given in hundredths, so 250 is 2.50 percent, while the caps are whole kronor. Every
// new page starts with these values, though only those of the first page count.
CBlk070_2008Variabler::CBlk070_2008Variabler(CBlkData2Multi* owner) : CContributionPage(owner, kGrid2008) {
  companyPercent = Hundredths(250);
  companyCap = CNum0(1545);
  extendedPercent = Hundredths(1000);
  extendedCap = CNum0(7100);
}

void CBlk070_2008Variabler::BindFields(int page) {
  CContributionPage::BindFields(page);
  for (int id : kCompanySupportTexts) BindText(page, id, 50);
  BindText(page, 3120, 50);  // kept with the form, shown nowhere
  BindOne(page, companyPercent, kCompanyPercent, kBlkNum2, 99999999);
  BindOne(page, companyCap, kCompanyCap, kBlkNum0, 99999999);
  BindOne(page, extendedPercent, kExtendedPercent, kBlkNum2, 99999999);
  BindOne(page, extendedCap, kExtendedCap, kBlkNum0, 99999999);
}

void CBlk070_2008Variabler::SetRowTexts() {
  for (const auto& row : k2008RowTexts) SetText(row.id, row.text);
}

// The cap and percent arguments go unused because the figures stand in fields of their own between
// the text pieces, as in "görs med" 2.5 "%, max" 1545 "kr.".
void CBlk070_2008Variabler::SetSupportTexts(int page, const CNum& /*cap*/, const CNum& /*percent*/,
                                            const CNum& /*youthPercent*/) {
  SetText(3110, "*) I en koncern ska avdraget i första hand göras av moderföretaget");
  SetText(3111, "Avdrag för företagsstöd görs med");
  for (int id : {3112, 3123}) SetText(id, "%, max");
  for (int id : {3113, 3125}) SetText(id, "kr.");
  for (int id : {3127, 3128}) SetText(id, "");
  SetText(3121, "Avdrag för utvidgat företagsstöd görs med");
  // Later pages hide all nine texts and the four figures, since an entry there would have no
  // effect on the deductions.
  if (page > 0) {
    for (int id : {3110, 3111, 3112, 3113, 3127, kCompanyCap, kCompanyPercent, 3121, 3123, 3125, 3128,
                   kExtendedCap, kExtendedPercent})
      GetOwner()->SetFieldVisible(PageId(id), false);
  }
  SetText(kRemarkLabel, "Avstämt mot kontrolluppgifter:");
  ShowRemarkOnLastPageOnly(page);
}

void CBlk070_2008Variabler::ZeroSupportSettings() {
  companyPercent = Hundredths(0);
  companyCap = CNum0(0);
  extendedPercent = Hundredths(0);
  extendedCap = CNum0(0);
}

// Fills only support base 0; base 1 is typed by the user and must not be overwritten. With base
// rows 100, 200, 30, 40, 5 and 6, rows 2 and 3 drop out and the result is 100 + 200 + 5 + 6 = 311.
void CBlk070_2008Variabler::ComputeSupportBases(int column) {
  // The bands born 1938-1941 and born 1937 or earlier take no company support.
  SupportBase(column, 0) = Base(column, 0) + Base(column, 1) + Base(column, 4) + Base(column, 5);
}

void CBlk070_2008Variabler::ComputeDeductions(int column) {
  // The cast holds because these pages are made by CBlk070_2008::CreatePage, which passes the form
  // itself as owner.
  auto& form = static_cast<CBlk070_2008&>(Form());
  Contribution(column, 6) =
      CalcSupportDeduction(SupportBase(column, 0), form.GetSupportMonthlyCap(true), form.GetSupportPercent(true));
  Contribution(column, 7) =
      CalcSupportDeduction(SupportBase(column, 1), form.GetSupportMonthlyCap(false), form.GetSupportPercent(false));
}

// The pages are created in this constructor body, not in the base constructor, where the virtual
// CreatePage would not yet reach this class.
CBlk070_2008::CBlk070_2008() : CContributionForm(kBlk070_2008Type, kLayout2008) { CreatePages(InitialPageCount()); }

std::unique_ptr<CBlkVariabler> CBlk070_2008::CreatePage() { return std::make_unique<CBlk070_2008Variabler>(this); }

CNum2 CBlk070_2008::GetSupportPercent(bool company) {
  auto* first = static_cast<CBlk070_2008Variabler*>(GetPage(0));
  if (!first) return EmptyNumber<CNum2>();
  return CappedPercent(company ? first->companyPercent : first->extendedPercent);
}

CNum0 CBlk070_2008::GetSupportMonthlyCap(bool company) {
  auto* first = static_cast<CBlk070_2008Variabler*>(GetPage(0));
  if (!first) return EmptyNumber<CNum0>();
  return company ? first->companyCap : first->extendedCap;
}

// Carries the company support only; ComputeDeductions asks the form directly for the extended
// terms. Nothing is cached here, so force makes no difference.
CSupportSettings CBlk070_2008::ReadSupportSettings(bool /*force*/) {
  return {GetSupportMonthlyCap(true), GetSupportPercent(true), EmptyNumber<CNum2>()};
}
