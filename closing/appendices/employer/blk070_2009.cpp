/*
 * Two variants of the regional-support form, which add texts, a few fields and a layout to the
 * calculation they inherit. 070_2009 has its birth years written into the strings. 070_2009_1
 * works them out from the fiscal year each time a text is built, so its texts must be set again
 * when the fiscal-year start changes.
 */
#include "closing/appendices/employer/blk070_2009.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/values/date.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk070_2009, CRegionalSupportForm)
IMPLEMENT_DYNCREATE(CBlk070_2009_1, CRegionalSupportForm)

namespace {

constexpr CContributionLayout kLayout2009{.bodyPage = 213, .plainFontLabel = 2467, .gridEnd = 3125};
constexpr CContributionLayout kLayout2009_1{.bodyPage = 219, .plainFontLabel = 2467, .gridEnd = 3600};

}  // namespace

// ---- 070_2009 ----

void CBlk070_2009Variabler::BindFields(int page) {
  CRegionalSupportPage::BindFields(page);
  BindOne(page, unshown3113, 3113, kBlkText, 50);
  BindOne(page, unshown3120, 3120, kBlkText, 50);
}

void CBlk070_2009Variabler::ZeroSupportSettings() {
  fullPercent = Hundredths(0);
  youthPercent = Hundredths(0);
  monthlyCap = CNum0(0);
}

// These texts name no band born 1937 or earlier, so the foreign employers stand at 1763 and 2463,
// one id lower than in the 2008 form.
std::vector<CRegionalSupportPage::CRowText> CBlk070_2009Variabler::AgeBandTexts() const {
  return {{1101, "Arbetsgivaravgift för födda 1983-1989 %"},
          {1102, "Ålderspensionsavg för födda 1938-1942%"},
          {1760, "Full arbetsgivaravgift för födda fr o m 1943"},
          {1761, "Arbetsgivaravgift för födda 1983-1989"},
          {1762, "Ålderspensionsavgift för födda 1938-1942"},
          {1763, "Företag/ambassader utan fast driftställe i Sv.*"},
          {2461, "Arbetsgivaravgift för födda 1983-1989"},
          {2462, "Ålderspensionsavgift för födda 1938-1942"},
          {2463, "Företag/ambassader utan fast driftställe i Sv.*"},
          {2464, "Personal utsänd till/från USA, Kanada, Quebec"}};
}

CString CBlk070_2009Variabler::FullBandSupportText(const CString& percent) const {
  // The percent arrives already formatted as text, and the doubled sign prints as one: "10" ends
  // the sentence with "10%".
  return Format("För födda 1944 - 1982 är avdraget %s%%", percent);
}

CString CBlk070_2009Variabler::YouthBandSupportText(const CString& percent) const {
  return Format("För födda fr.o.m. 1983 är avdraget %s%%", percent);
}

CBlk070_2009::CBlk070_2009() : CRegionalSupportForm(kBlk070_2009Type, kLayout2009) { CreatePages(InitialPageCount()); }

std::unique_ptr<CBlkVariabler> CBlk070_2009::CreatePage() { return std::make_unique<CBlk070_2009Variabler>(this); }

// ---- 070_2009_1 ----

int CBlk070_2009_1::GetFiscalYear() {
  const CBaseBokfData* closing = GetClosingData();
  // Both dates must be set, though only the start gives the year. A fiscal year from July 2010 to
  // June 2011 counts as 2010, even though it closes in 2011.
  if (closing && closing->periodEnd.HasValue() && closing->fiscalYearStart.HasValue())
    return closing->fiscalYearStart.GetYear();
  // On this path the birth years in the texts follow the computer's clock and move on at New Year.
  return GetCurrentYear();
}

void CBlk070_2009_1Variabler::BindFields(int page) {
  CRegionalSupportPage::BindFields(page);
  BindOne(page, rateNote, 3150, kBlkText, 50);
}

void CBlk070_2009_1Variabler::ZeroSupportSettings() {
  fullPercent = Hundredths(0);
  monthlyCap = CNum0(0);
}

std::vector<CRegionalSupportPage::CRowText> CBlk070_2009_1Variabler::AgeBandTexts() const {
  // The offsets make the bands meet without gap or overlap. For 2010 the seniors are born
  // 1938-1944 (year - 66), the full band 1945-1983 (year - 65 to year - 27) and the youth from
  // 1984 (year - 26). Changing one offset means changing its neighbour, here and in the support
  // texts and the rate note.
  const int year = CBlk070_2009_1::GetFiscalYear();
  const CString youth = "Arbetsgivaravgifter ej fyllt 26 år";
  const CString senior = Format("Ålderspensionsavgift för födda 1938-%d", year - 66);
  const CString foreign = "Företag/ambassader utan fast driftställe i Sv.";
  return {{1101, youth},
          {1102, Format("Ålderspensionsavg för födda 1938-%d", year - 66)},
          {1760, Format("Full arbetsgivaravgift för födda %d-%d", year - 65, year - 27)},
          {1761, youth},
          {1762, senior},
          {1763, foreign},
          {2461, youth},
          {2462, senior},
          {2463, foreign},
          {2464, "USA, Kanada, Quebec"}};
}

void CBlk070_2009_1Variabler::SetRowTexts() {
  CRegionalSupportPage::SetRowTexts();
  const int year = CBlk070_2009_1::GetFiscalYear();
  // Years and rates alternate in the argument list and must keep the order of the placeholders.
  // The rates are looked up for the same fiscal year as the birth years, so the note cannot mix
  // the ages of one year with the percents of another.
  rateNote.AssignString(Format(
      "* Procentsatsen är olika beroende på ålder:\nfödda %d-%d  = %2hE %%\nfödda %d -           = %2hE %%\n"
      "vissa försäkringar  = %2hE %%",
      year - 65, year - 27, GetRatePercent2(11, year), year - 26, GetRatePercent2(12, year), GetRatePercent2(7, year)));
}

CString CBlk070_2009_1Variabler::FullBandSupportText(const CString& percent) const {
  const int year = CBlk070_2009_1::GetFiscalYear();
  // The same limits as the full band in row 1760, so the support text and the row label name the
  // same people.
  return Format("För födda %d - %d är avdraget %s%%", year - 65, year - 27, percent);
}

CString CBlk070_2009_1Variabler::YouthBandSupportText(const CString& percent) const {
  // The limit is year - 26, the year right after the full band ends: 1984 when that band ends in
  // 1983.
  return Format("För födda fr.o.m. %d är avdraget %s%%", CBlk070_2009_1::GetYouthBirthYearLimit(), percent);
}

// CreatePages has to wait for this constructor, because a virtual call from the base constructor
// would not reach the CreatePage below.
CBlk070_2009_1::CBlk070_2009_1() : CRegionalSupportForm(kBlk070_2009_1Type, kLayout2009_1) {
  CreatePages(InitialPageCount());
}

std::unique_ptr<CBlkVariabler> CBlk070_2009_1::CreatePage() { return std::make_unique<CBlk070_2009_1Variabler>(this); }
