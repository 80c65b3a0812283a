#include "windows/pages/grundstartsidadlg.h"

#include "windows/pages/startpagetemplates.h"

namespace {

const DialogItemTemplate kGrundstartsidadlgItems[] = {
    {WC_STATIC, "{fss20b:Start}", -1, 7, 7, 218, 28, kStartText},
    {WC_STATIC, "Förstasida", IDC_TITLETEXT, 82, 7, 33, 8, kStartHiddenTitle},
    {WC_STATIC, "{fss14bUcAB:Grunduppgifter}", 8023, 7, 60, 218, 8, kStartText},
    {WC_STATIC, "I Grunduppgifter kan du göra inställningar för det aktuella fjolmaret t ex bestämma vilken "
                "resultaträkning du ska arbeta med, hur fjolmarstransaktioner ska numreras och om du även vill kontera "
                "på projekt, resultatenheter eller subkonton.", -1, 7, 75, 418, 24, kStartText},
    {WC_STATIC, "{fss14bUcAB:Grunduppgifter årsredovisning}", 1008, 7, 115, 218, 8, kStartText},
    {WC_STATIC, "I Grunduppgifter årsredovisning lägger du i uppgifter som främst används i din årsredovisning såsom "
                "namnen på dem som undertecknar årsredovisningen och undertecknande revisor. Arbetar du via Zelko "
                "Ombudsnav hämtas uppgifterna automatiskt därifrån.", -1, 7, 130, 418, 24, kStartText},
    {WC_STATIC, "{fss14bUcAB:Kontoplan och saldon}", 1691, 7, 170, 218, 8, kStartText},
    {WC_STATIC, "I kontoplanen kan du lägga upp nya konton och göra omkopplingar. Du kan också manuellt lägga in "
                "saldon eller uppdatera saldon från SIE-fil eller direkt från Zelko Vendra/Pellor/Mivox.", -1, 7, 185,
     418, 16, kStartText},
    {WC_BUTTON, "s_CC_KONTROLL:", 2740, 7, 206, 17, 16, kStartPictureButton},
    {WC_STATIC, "Static", 8082, 37, 208, 307, 8, kStartText},
    {WC_STATIC, "Static", 8083, 37, 217, 307, 8, kStartText},
    {WC_STATIC, "m fl", 8084, 37, 225, 307, 8, kStartText},
    {WC_STATIC, "{fss14bUcAB:Balans- och resultaträkningsmall}", 2847, 7, 246, 218, 8, kStartText},
    {WC_STATIC, "Du går igenom så att uppställningen i balans- och resultaträkning är rätt. Du kan även arbeta med "
                "utskriftsegenskaper såsom fet, kursiv på raderna så är detta klart när du kommer till "
                "årsredovisningen.", -1, 7, 261, 418, 16, kStartText},
    {WC_BUTTON, "s_CC_KONTROLL:", 2741, 7, 284, 17, 16, kStartPictureButton},
    {WC_STATIC, "Static", 8085, 37, 286, 307, 8, kStartText},
    {WC_STATIC, "Static", 8086, 37, 295, 307, 8, kStartText},
    {WC_STATIC, "m fl", 8087, 37, 303, 307, 8, kStartText},
    {WC_BUTTON, "s_CC_GRUND:", IDC_START_PICTURE, 378, 7, 47, 44, kStartPicture},
    {WC_BUTTON, "s_CC_KAXOLOGO:", IDC_START_LOGO, 378, 320, 129, 25, kStartPicture},
};
const DialogTemplate kGrundstartsidadlgTemplate{int(IDD_GRUND_START), kStartPageStyle, 0, 0, 0, kStartPageWidth, kStartPageHeight,
                               "", "MS Sans Serif", 8, kGrundstartsidadlgItems, nullptr};
const CDialogTemplateRegistration kGrundstartsidadlgRegistration("Fjolmar2012", kGrundstartsidadlgTemplate);

const StartPageLink kGrundstartsidadlgLinks[] = {{8023, 11002}, {1008, 11003}, {1691, 11004}, {2847, 11005}, {-1, 0}};
const StartPageLink kGrundstartsidadlgPictures[] = {{2740, 14002}, {2741, 14002}, {-1, 0}};

constexpr int kAccountBlock[3] = {8082, 8083, 8084};
constexpr int kTemplateBlock[3] = {8085, 8086, 8087};

CString FindingLine(const CStartPageFinding& finding) {
  CString line;
  line.Format("%s %s", finding.reference.c_str(), finding.text.c_str());
  line.Remove('\t');
  return line;
}

}  // namespace

void FindingBlockLines(const std::vector<CStartPageFinding>& findings, CString& first, CString& second) {
  first = findings.empty() ? CString("Inga varningar eller fel.") : FindingLine(findings[0]);
  second = findings.size() > 1 ? FindingLine(findings[1]) : CString();
}

IMPLEMENT_DYNAMIC(CGrundStartSidaDlg, CStartPageBase)

CGrundStartSidaDlg::CGrundStartSidaDlg() : CStartPageBase(IDD_GRUND_START, kGrundstartsidadlgLinks, kGrundstartsidadlgPictures, false) {}

void CGrundStartSidaDlg::FillBlock(const int (&ids)[3], const std::vector<CStartPageFinding>& findings) {
  CString first, second;
  FindingBlockLines(findings, first, second);
  SetText(ids[0], first.c_str());
  SetText(ids[1], second.c_str());
  if (HWND more = ::GetDlgItem(m_hWnd, ids[2])) ::ShowWindow(more, findings.size() > 2 ? SW_SHOW : SW_HIDE);
}

void CGrundStartSidaDlg::Refresh() {
  const auto& findings = GetPageServices().startPageFindings;
  for (const int* ids : {kAccountBlock, kTemplateBlock}) {
    if (findings) continue;
    // Without the closing check nothing is known: the lines stay empty rather than claim no findings.
    SetText(ids[0], "");
    SetText(ids[1], "");
    if (HWND more = ::GetDlgItem(m_hWnd, ids[2])) ::ShowWindow(more, SW_HIDE);
  }
  if (!findings) return;
  FillBlock(kAccountBlock, findings(kFindingsAccounts));
  FillBlock(kTemplateBlock, findings(kFindingsTemplates));
}
