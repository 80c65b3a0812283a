#include "closing/appendices/employer/companysupportforms.h"

IMPLEMENT_DYNCREATE(CBlk070_2008, CCompanySupportForm)
IMPLEMENT_DYNCREATE(CBlk070_2007, CCompanySupportForm)
IMPLEMENT_DYNCREATE(CBlk070Ny, CCompanySupportForm)

using CRowText = CCompanySupportPage::CRowText;

namespace {

// ---- 070_2008 ----

constexpr CContributionGrid kGrid2008{
    .rateRows = 5, .rateKeys = {8, 9, 10, 7, 11}, .baseRows = 6, .supportRows = 2, .contributionRows = 11};
constexpr CContributionLayout kLayout2008{.bodyPage = 209, .plainFontLabel = 2468, .gridEnd = 3113};
// The bands born 1938-1941 and born 1937 or earlier take no company support.
constexpr int kCompanyBases2008[] = {0, 1, 4, 5};
constexpr CRowText kRowTexts2008[] = {
    {1101, "Arbetsgivaravgift för födda 1982-1988 %"},
    {1102, "Ålderspensionsavg för födda 1938-1941%"},
    {1103, "Särskild löneskatt för födda t o m 1937 %"},
    {1104, "Arbetsgivaravg. utan fast driftsställe i Sv."},
    {1760, "Full arbetsgivaravgift för födda fr o m 1942"},
    {1761, "Arbetsgivaravgift för födda 1982-1988"},
    {1762, "Ålderspensionsavgift för födda 1938-1941"},
    {1763, "Särskild löneskatt för födda t o m 1937"},
    {1764, "Företag/ambassader utan fast driftsställe i Sv."},
    {1765, "Personal utsänd till/från USA, Kanada, Quebec"},
    {4200, "Företagsstöd"},
    {4201, "Utvidgat företagsstöd"},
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
};

// ---- 070_2007 ----

constexpr CContributionGrid kGrid2007{.rateRows = 4,
                                      .rateKeys = {8, 10, 7, 11, 0},
                                      .baseRows = 5,
                                      .supportRows = 2,
                                      .contributionRows = 10,
                                      .remark = false};
constexpr CContributionLayout kLayout2007{.bodyPage = 207, .gridEnd = 3113, .remarkFrameOnLastPageOnly = false};
// The bands born 1938-1941 and born 1937 or earlier take no company support.
constexpr int kCompanyBases2007[] = {0, 3, 4};
constexpr CRowText kRowTexts2007[] = {
    {1101, "Ålderspensionsavgift för födda 1938 - 1941 %"},
    {1102, "Särskild löneskatt för födda t o m 1937 %"},
    {1103, "Arbetsgivaravg. utan fast driftsställe i Sv."},
    {1760, "Full arbetsgivaravgift för födda fr o m 1942"},
    {1761, "Ålderspensionsavgift för födda 1938-1941"},
    {1762, "Särskild löneskatt för födda t o m 1937"},
    {1763, "Företag/ambassader utan fast driftsställe i Sv."},
    {1764, "Personal utsänd till/från USA, Kanada, Quebec"},
    {4200, "Företagsstöd"},
    {4201, "Utvidgat företagsstöd"},
    {2461, "Ålderspensionsavgift för födda 1938-1941"},
    {2462, "Särskild löneskatt för födda t o m 1937"},
    {2463, "Företag/ambassader utan fast driftställe i Sv."},
    {2464, "Personal utsänd till/från USA, Kanada, Quebec"},
    {2465, "Företagsstöd (-)*"},
    {2466, "Utvidgat företagsstöd (-)"},
    {2467, "Summa redovisade arbetsgivaravgifter"},
    {2468, "Inbetalt"},
    {2469, "Differens"},
};

// ---- 070Ny ----

// The old-age pension band (base row 1) takes the rate of the fifth rate row.
constexpr CContributionGrid kGridNy{.rateRows = 5,
                                    .rateKeys = {8, 10, 7, 11, 13},
                                    .baseRows = 6,
                                    .supportRows = 2,
                                    .contributionRows = 11,
                                    .rateOfBase = {0, 4, 1, 2, 3, 5},
                                    .remark = false};
constexpr CContributionLayout kLayoutNy{.bodyPage = 203, .gridEnd = 3113, .remarkFrameOnLastPageOnly = false};
// The band born 1937 or earlier takes no company support.
constexpr int kCompanyBasesNy[] = {0, 1, 2, 4, 5};
constexpr CCompanySupportDefaults kDefaultsNy{.companyPercentHundredths = 500, .companyCap = 3090};
constexpr CRowText kRowTextsNy[] = {
    {1101, "Arbetsgivaravgift för födda 1938 - 1940 %"},
    {1102, "Särskild löneskatt för födda t o m 1937 %"},
    {1103, "Arbetsgivaravg. utan fast driftsställe i Sv."},
    {1104, "Ålderspensionsavgift"},
    {1760, "Full arbetsgivaravgift för födda fr o m 1941"},
    {1761, "Endast ålderspensionsavgift"},
    {1762, "Arbetsgivaravgift för födda 1938-1940"},
    {1763, "Särskild löneskatt för födda t o m 1937"},
    {1764, "Företag/ambassader utan fast driftsställe i Sv."},
    {1765, "Personal utsänd till/från USA, Kanada, Quebec"},
    {4200, "Företagsstöd"},
    {4201, "Utvidgat företagsstöd"},
    {2461, "Endast ålderspensionsavgift"},
    {2462, "Arbetsgivaravgift för födda 1938-1940"},
    {2463, "Särskild löneskatt för födda t o m 1937"},
    {2464, "Företag/ambassader utan fast driftställe i Sv."},
    {2465, "Personal utsänd till/från USA, Kanada, Quebec"},
    {2466, "Företagsstöd (-)*"},
    {2467, "Utvidgat företagsstöd (-)"},
    {2468, "Summa redovisade arbetsgivaravgifter"},
    {2469, "Inbetalt"},
    {2470, "Differens"},
};

}  // namespace

CBlk070_2008Variabler::CBlk070_2008Variabler(CBlkData2Multi* owner)
    : CCompanySupportPage(owner, kGrid2008, kRowTexts2008, kCompanyBases2008, {}) {}

CBlk070_2008::CBlk070_2008() : CCompanySupportForm(kBlk070_2008Type, kLayout2008) { CreatePages(InitialPageCount()); }

std::unique_ptr<CBlkVariabler> CBlk070_2008::CreatePage() { return std::make_unique<CBlk070_2008Variabler>(this); }

CBlk070_2007Variabler::CBlk070_2007Variabler(CBlkData2Multi* owner)
    : CCompanySupportPage(owner, kGrid2007, kRowTexts2007, kCompanyBases2007, {}) {}

CBlk070_2007::CBlk070_2007() : CCompanySupportForm(kBlk070_2007Type, kLayout2007) { CreatePages(InitialPageCount()); }

std::unique_ptr<CBlkVariabler> CBlk070_2007::CreatePage() { return std::make_unique<CBlk070_2007Variabler>(this); }

CBlk070NyVariabler::CBlk070NyVariabler(CBlkData2Multi* owner)
    : CCompanySupportPage(owner, kGridNy, kRowTextsNy, kCompanyBasesNy, kDefaultsNy) {}

CBlk070Ny::CBlk070Ny() : CCompanySupportForm(kBlk070NyType, kLayoutNy) { CreatePages(InitialPageCount()); }

std::unique_ptr<CBlkVariabler> CBlk070Ny::CreatePage() { return std::make_unique<CBlk070NyVariabler>(this); }

void CBlk070Ny::AfterLoad(int arg) {
  GiveOldFilesTheExtendedSupport();
  CCompanySupportForm::AfterLoad(arg);
}
