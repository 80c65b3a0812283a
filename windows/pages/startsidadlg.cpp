/*
 * Shows the loaded closing's key facts and leads on to the stages' pages. The template supplies
 * the fixed texts and the "####" slots that Refresh overwrites. Headings listed in the link table
 * are handled by the base class, while the status and print headings fall through to OnOwnLink.
 * IsStandaloneStart decides both where the status text comes from and what a click on its heading
 * does, so the two must be changed together.
 */
#include "windows/pages/startsidadlg.h"

#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "framework/values/tokens.h"
#include "platform/appfw/winapp.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageservices.h"
#include "windows/pages/startpagetemplates.h"

namespace {

constexpr DWORD kNoteStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | 0x10C4;
constexpr int kClientStatusRequest = 1;

// The control ids tie this template to the link table, Refresh and OnOwnLink; an id changed here
// must change there too. For example, heading 1651 opens page 12001 only because
// kStartsidadlgLinks holds the same number. The stage pictures are disabled and serve as
// decoration beside their headings.
const DialogItemTemplate kStartsidadlgItems[] = {
    {WC_STATIC, "Startsida", IDC_TITLETEXT, 7, 7, 28, 8, kStartHiddenTitle},
    {WC_STATIC, "{fss20b:Välkommen till Zelko Fjolmar!}", -1, 7, 20, 287, 22, kStartText},
    {WC_BUTTON, "#GRP{fss12b:Information om aktuellt fjolmar:}", -1, 7, 56, 418, 99, WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "Företag", 1140, 20, 71, 25, 8, kStartText},
    {WC_STATIC, "####", IDC_START_COMPANY, 108, 71, 259, 8, kStartText},
    {WC_STATIC, "Räkenskapsår", 1141, 20, 84, 47, 8, kStartText},
    {WC_STATIC, "####", IDC_START_YEAR, 108, 84, 259, 8, kStartText},
    {WC_STATIC, "{PB:Fjolmarsstatus}", IDC_START_STATUS_LINK, 20, 97, 63, 8, kStartText},
    {WC_STATIC, "####", IDC_START_STATUS, 108, 97, 259, 8, kStartText},
    {WC_STATIC, "{PB:Fjolmarskontrollen}", IDC_START_CHECK_LINK, 20, 110, 75, 8, kStartText},
    {WC_STATIC, "####", IDC_START_CHECK, 108, 111, 259, 8, kStartText},
    {WC_STATIC, "&Anteckning:", -1, 20, 122, 39, 8, kStartText},
    {WC_EDIT, "", IDC_START_NOTE, 108, 121, 248, 25, kNoteStyle},
    {WC_BUTTON, "s_CC_GRUND_LITEN:", IDC_START_PICTURE, 7, 160, 26, 23, kStartPicture},
    {WC_STATIC, "{fss14bUcAB:Start}", 8023, 42, 160, 115, 12, kStartText},
    {WC_STATIC, "Du börjar ditt fjolmarsarbete genom att arbeta dig igenom respektive avsnitt som är grunduppgifter, "
                "grunduppgifter till årsredovisning, kontoplan och kontosaldo och dina uppställningar för balans- och "
                "resultaträkning.", -1, 42, 175, 383, 24, kStartText},
    {WC_BUTTON, "s_CC_FJOLMAR_LITEN:", 2740, 7, 210, 26, 23, kStartPicture},
    {WC_STATIC, "{fss14bUcAB:Fjolmar}", 1651, 42, 210, 83, 12, kStartText},
    {WC_STATIC, "Nästa steg är att specificera alla balans- och resultatposter i programmets fjolmarsbilagor, "
                "upprätta åtgärder och göra de fjolmarstransaktioner som behövs i fjolmaret. Allt sammanställs sedan i "
                "en kontosammanställning.", -1, 42, 225, 383, 24, kStartText},
    {WC_BUTTON, "s_CC_AR_LITEN:", 2741, 7, 260, 26, 23, kStartPicture},
    {WC_STATIC, "{fss14bUcAB:Årsredovisning}", 1784, 42, 260, 132, 12, kStartText},
    {WC_STATIC, "När fjolmaret är klart upprättar du årsredovisningen enligt något av programmets mallar eller egen "
                "mall.\nDu kan också skapa en årsredovisning som kan skickas in elektroniskt till Bolagsverket.", -1,
     42, 275, 383, 16, kStartText},
    {WC_BUTTON, "s_CC_AVSLUTA_LITEN:", 2742, 7, 310, 26, 23, kStartPicture},
    {WC_STATIC, "{fss14bUcAB:Färdigställ}", 8026, 42, 310, 136, 12, kStartText},
    {WC_STATIC, "I denna del kan du arbeta med fjolmarskontrollen, låsa fjolmaret och göra exporter.", -1, 42, 325,
     383, 8, kStartText},
    {WC_BUTTON, "s_CC_PRINTCENTRALBTN:", 2743, 7, 344, 26, 23, kStartPicture},
    {WC_STATIC, "{fss14bUcAB:Utskrifter}", IDC_START_PRINTS, 42, 344, 136, 12, kStartText},
    {WC_STATIC, "I Utskriftscentralen kan du skriva ut alla bilagor, årsredovisningar m m som finns för fjolmaret.",
     -1, 42, 359, 383, 9, kStartText},
    {WC_BUTTON, "s_CC_START:", IDC_START_LOGO, 378, 8, 47, 44, kStartPicture},
    {WC_BUTTON, "s_CC_KAXOLOGO:", 2744, 378, 328, 129, 25, kStartPicture},
};
// The height is given here instead of the shared 352, because the last text ends at 359 + 9 = 368
// and would be cut off.
const DialogTemplate kStartsidadlgTemplate{int(IDD_START_PAGE), kStartPageStyle, 0, 0, 0, kStartPageWidth, 374, "",
                               "MS Sans Serif", 8, kStartsidadlgItems, nullptr};
const CDialogTemplateRegistration kStartsidadlgRegistration("Fjolmar2012", kStartsidadlgTemplate);

// The ids 1137 and 1004 are not listed, which is what sends their clicks to OnOwnLink. The entry
// with -1 ends the search and must stay last.
const StartPageLink kStartsidadlgLinks[] = {{8023, 11001}, {1651, 12001}, {1784, 13001}, {8026, 14001}, {1842, 14002}, {-1, 0}};

// A stamp's signature, then its date.
CString LockLine(const char* format, const CBokfData& document, int dateIndex) {
  CString line;
  // The signature of a stamp lies one place after its date in statusTexts, so callers pass the
  // date's index only. The casts are needed because Format takes variable arguments and must be
  // given plain character pointers.
  line.Format(format, static_cast<const char*>(document.statusTexts[dateIndex + 1]),
              static_cast<const char*>(document.statusTexts[dateIndex]));
  return line;
}

CString ClientStatusText(const CBokfData& document) {
  const CNVAppData& company = GetCurrentCompanyData();
  // The handler gets its values by position: customer number, start of the fiscal year, end of the
  // period, signature and "FM". Keep the order when changing the list.
  const std::vector<CString> fields{CString(static_cast<const char*>(company.customerNumber)),
                                    document.fiscalYearStart.GetText(2, '-'), document.periodEnd.GetText(2, '-'),
                                    CString(static_cast<const char*>(company.signature)), "FM"};
  const auto& ask = GetPageServices().invokeClientHandler;
  // The handler is optional; with none set the answer is simply empty.
  const CString answer = ask ? ask(kClientStatusRequest, fields) : CString();
  CString text;
  // The answer is split at tabs, counting from 1: "A", "B" and "C" separated by tabs become "A B
  // (C)".
  text.Format("%s %s (%s)", GetToken(answer.c_str(), 1, '\t').c_str(), GetToken(answer.c_str(), 2, '\t').c_str(),
              GetToken(answer.c_str(), 3, '\t').c_str());
  return text;
}

}  // namespace

// Without a loaded closing the text is empty. In a standalone start the report's lock is tested
// before the closing's, so when both are set only the report's line shows. Otherwise each call
// puts a new request to the client handler, and that includes every Refresh of the page.
CString StartPageStatusText() {
  CBokfData* document = GetLoadedClosing();
  if (!document) return CString();
  if (!IsStandaloneStart()) return ClientStatusText(*document);
  if (int(document->reportLocked)) return LockLine("Årsredovisningen låst, %s %s", *document, kStatusReportLockedDate);
  if (int(document->closingLocked)) return LockLine("Fjolmaret låst, %s %s", *document, kStatusClosingLockedDate);
  return "Ej klar";
}

IMPLEMENT_DYNAMIC(CStartSidaDlg, CStartPageBase)

CStartSidaDlg::CStartSidaDlg() : CStartPageBase(IDD_START_PAGE, kStartsidadlgLinks, nullptr, false) {}

BOOL CStartSidaDlg::OnInitDialog() {
  CStartPageBase::OnInitDialog();
  // Binds the edit field directly to the document's note text, which is why Refresh never fills
  // it. The test is for a document only, not for a loaded closing.
  if (CBokfData* document = GetBokfData()) ConnectControl(&document->statusTexts[kStatusNote], IDC_START_NOTE);
  return TRUE;
}

void CStartSidaDlg::Refresh() {
  CBokfData* document = GetLoadedClosing();
  if (!document) {
    // Emptying the slots also removes the template's "####" and whatever an earlier closing left
    // there.
    for (int id : {IDC_START_COMPANY, IDC_START_YEAR, IDC_START_STATUS, IDC_START_CHECK}) SetText(id, "");
    return;
  }
  SetText(IDC_START_STATUS, StartPageStatusText().c_str());
  SetText(IDC_START_CHECK, ClosingCheckCountText().c_str());
  SetText(IDC_START_COMPANY, document->GetCompanyKey().c_str());
  CString year;
  year.Format("%s - %s", document->fiscalYearStart.GetText(2, '-').c_str(),
              document->fiscalYearEnd.GetText(2, '-').c_str());
  SetText(IDC_START_YEAR, year.c_str());
}

// OnLinkClicked has already made sure that a closing is loaded. True is returned even when there
// is no main window to take the command; false means the id is not one of the two handled here.
bool CStartSidaDlg::OnOwnLink(int controlId) {
  CWnd* main = AfxGetMainWnd();
  if (controlId == IDC_START_PRINTS) {
    if (main) main->SendMessage(WM_COMMAND, ID_START_PRINT_CENTRE, 0);
    return true;
  }
  if (controlId != IDC_START_STATUS_LINK) return false;
  if (IsStandaloneStart()) {
    NavigateToPage(14003, true);
    return true;
  }
  if (main) main->SendMessage(WM_COMMAND, ID_CLIENT_MONITORING, 0);
  // SendMessage returns only when the main window has dealt with the command, so the status read
  // here is the one that holds afterwards.
  Refresh();
  return true;
}
