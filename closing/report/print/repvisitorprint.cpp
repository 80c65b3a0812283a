#include "closing/report/print/repvisitorprint.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "closing/document/data/basebokfdata.h"
#include "closing/document/file/bokfdata.h"
#include "closing/report/data/saldofromradid.h"
#include "closing/report/model/arfieldman.h"
#include "closing/report/model/arformat.h"
#include "closing/report/model/arsel.h"
#include "closing/report/model/boardsigners.h"
#include "closing/report/model/proposeddividend.h"
#include "closing/report/model/repnotman.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportregime.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/templateplaceholder.h"
#include "closing/report/print/textmarkup.h"
#include "closing/settings/styrelsekontakt.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/kontobuf.h"
#include "closing/statements/rrfunkdata.h"
#include "closing/statements/statementheading.h"
#include "framework/print/lineprint.h"
#include "framework/print/printhandler.h"
#include "framework/print/rtffile.h"
#include "platform/base/hook.h"
#include "platform/gdi/units.h"

bool CRepVisitorPrint::reportPrinting = false;

namespace {

// The note numbering of the report being printed, while one of its statements prints.
CRepNotMan* g_statementNotes = nullptr;

// A statement row's note numbers: the notes of the printed report that refer to it.
std::vector<uint32_t> PrintedReportNoteNumbers(int rowId) {
  return g_statementNotes ? g_statementNotes->GetNoteNumbers(rowId) : std::vector<uint32_t>();
}

constexpr const char* kSpecialDocTitles[] = {
    "Försättsblad", "Resultaträkning", "Balansräkning", "Resultaträkning, funktionsindelad", "Fastställelseintyg",
    "Bolagsstämmoprotokoll", "Revisionsberättelse", "Förkortad resultaträkning", "Resultaträkning - koncernen",
    "Balansräkning - koncernen", "Resultaträkning - moderbolaget", "Balansräkning - moderbolaget",
    "Förkortad balansräkning",
};

// The statement print flags of the report's lists: without account rows, rounded; the income flag and the
// abbreviations added.
constexpr int kPrintIncomeStatement = 7;
constexpr int kPrintAbbreviatedIncomeStatement = 15;
constexpr int kPrintBalanceSheet = 6;
constexpr int kPrintAbbreviatedBalanceSheet = 38;
// Function-divided statement: report mode, the column headings alone.
constexpr int kFunkColumnHeadings = 4;

// The body's letters beyond ASCII as hexadecimal escapes: the text passes the RTF writer unescaped, and a reader
// takes raw 8-bit bytes in an RTF body as nothing.
CString EscapeHighLetters(const CString& rtf) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char* c = rtf; *c; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte < 0x80) {
      out += *c;
      continue;
    }
    out += "\\'";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out.c_str();
}

// Fields that a signer completes by hand on paper when the report holds no value for them: the place where the
// board signs and the day of the annual general meeting. Printed empty they would leave "den ____" without its
// place and "fastställts på årsstämma ." without its date.
constexpr const char* kHandFilledFields[] = {"#Styrelsens säte#", "#Stämmodatum#"};
constexpr char kHandFillLine[] = "____________";

CString RubHeading1Face() {
  const CString face = GetReportFontSettings().rubrikFont;
  return face.IsEmpty() ? CString("Arial") : face;
}

}  // namespace

// The board members who sign and the managing director, in the order and with the titles the filing gives them (a
// plain board member's title left out), and the auditors, the signing one as the lead.
CReportPrintFacts GetReportPrintFacts() {
  CReportPrintFacts facts;
  if (const CBokfData* closing = GetBokfData()) {
    facts.balanceSheetVariant = int(closing->balanceTemplateKind);
    facts.incomeStatementVariant = int(closing->incomeStatementKind);
  }
  // The board belongs to the open closing's company; without a closing there is none to ask.
  const CStyrelseKontaktArray* board = GetClosingData() ? GetArFieldSource().GetBoard() : nullptr;
  // One pass a title's place, so that each signer stands once, at the place of their first title.
  for (int place = 0; board && place < kSignerTitlePlaces; ++place)
    for (int i = 0; i < board->GetCount(); ++i) {
      const CStyrelseKontakt& contact = *board->GetAt(i);
      CString titles;
      if (SignerTitles(contact, titles) != place) continue;
      if (titles == "styrelseledamot") titles.Empty();
      if (!titles.IsEmpty()) titles.SetAt(0, char(std::toupper(static_cast<unsigned char>(titles[0]))));
      facts.board.push_back({CString(static_cast<const char*>(contact.firstName)),
                             CString(static_cast<const char*>(contact.lastName)), titles, CString()});
    }
  for (int i = 0; board && i < board->GetCount(); ++i) {
    const CStyrelseKontakt& contact = *board->GetAt(i);
    CReportSigner signer{CString(static_cast<const char*>(contact.firstName)),
                         CString(static_cast<const char*>(contact.lastName)), contact.GetRoleText(true), CString()};
    if (contact.IsAuthorisedAuditor() || contact.IsApprovedAuditor()) {
      signer.leadAuditor = int(contact.signingAuditor) == 1 ? "1" : "0";
      facts.auditors.push_back(signer);
    }
  }
  return facts;
}

int FindSpecialDocIndex(const CString& title) {
  for (int i = 0; i < int(std::size(kSpecialDocTitles)); ++i)
    if (title.CompareNoCase(kSpecialDocTitles[i]) == 0) return i;
  return kSpecialNone;
}

CRepVisitorPrint::CRepVisitorPrint()
    : saldo(std::make_unique<CSaldoFromRadID>()), kontoBuf(std::make_unique<CKontoBuf>()) {}

CRepVisitorPrint::~CRepVisitorPrint() = default;

CRepCalcContext CRepVisitorPrint::Context() {
  CRepCalcContext context;
  context.saldo = saldo.get();
  context.fieldMan = fieldMan;
  if (!kontoBuf->IsLoaded()) kontoBuf->LoadAccounts();
  context.kontoBuf = kontoBuf.get();
  context.unresolved = &unresolvedFields;
  return context;
}

CString CRepVisitorPrint::Expand(const CString& text, bool keepLineBreaks) {
  CString expanded = text;
  ExpandFields(Context(), expanded, keepLineBreaks);
  return expanded;
}

CString CRepVisitorPrint::WithHandFilledLines(const CString& text) {
  CString result = text;
  for (const char* field : kHandFilledFields) {
    if (result.Find(field) < 0) continue;
    CString value = Expand(field, false);
    value.Trim();
    if (value.IsEmpty() || value == field) result.Replace(field, kHandFillLine);
  }
  return result;
}

void CRepVisitorPrint::SelectHeading1Font(int size, bool bold, bool italic) {
  SetFont(RubHeading1Face(), 0, size, bold, italic, false);
}

int CRepVisitorPrint::Print(uint32_t) {
  reportPrinting = true;
  CLinePrint::noExtraBottomReserve = true;
  if (auto* owner = dynamic_cast<CReportCtrl*>(GetReportCtrl())) {
    fieldMan = &owner->GetFieldMan();
    noteMan = &owner->GetNotMan();
  }
  NeedsNewPage(200);
  BeginBlock(0);
  unresolvedFields.clear();
  printedPlaceholders.clear();
  rubCounter = -1;
  pendingRub = nullptr;
  if (singleRub)
    VisitRub(*singleRub);
  else if (ctrl)
    VisitCtrl(ctrl);
  rubCounter = -1;
  pendingRub = nullptr;
  // The next print reads the balances as they are then.
  kontoBuf->Clear();
  return 1;
}

bool CRepVisitorPrint::EndPrinting() {
  reportPrinting = false;
  CLinePrint::noExtraBottomReserve = false;
  return CPrintDataRTF::EndPrinting();
}

void CRepVisitorPrint::VisitRub(CReportRub& rub) {
  if (IsDividendStatementWithoutDividend(Context(), ctrl ? ctrl : GetReportCtrl(), rub)) return;
  CReportAlt* alt = rub.GetActiveAlt();
  ++rubCounter;
  if (selection) {
    for (int i = 0; i < selection->GetSize(); ++i) {
      const CARSelEntry* entry = selection->GetEntry(i);
      if (entry->rub == &rub && entry->selected == 0) return;
    }
  }
  // The cover page is drawn from the closing's fields alone and a statement from the closing's statement
  // template: the alternative's texts and tables (a statement's carry its XBRL tags) would print it twice.
  const bool standsAlone = StandsAlone(rub);
  if (alt && alt->GetItemCount() > 0 && !standsAlone)
    pendingRub = &rub;
  else
    PrintRub(rub);
  currentDocId = rub.docId;
  const CReportRegime regime = GetReportRegime();
  const char* unitDoc = regime.IsK2WithoutElectronicFiling() ? "S1998" : "S0260";
  unitHeadingDocument = rub.docId.CompareNoCase(unitDoc) == 0;
  if (standsAlone) {
    CRepRubIter iter;
    for (rub.InitRubIter(iter); iter.IsValid(); iter.Next()) VisitRub(*iter.Current());
  } else {
    CReportRub* const outer = std::exchange(printedRub, &rub);
    CRepVisitorAllData::VisitRub(rub);
    printedRub = outer;
  }
  unitHeadingDocument = false;
  if (rub.isNote) LineFeed(50);
  currentDocId.Empty();
}

void CRepVisitorPrint::PrintPendingRub(bool beforeText, int keepLines) {
  if (!pendingRub) return;
  CReportRub* rub = pendingRub;
  pendingRub = nullptr;
  deferredRubPrinting = beforeText;
  rubKeepLines = std::min(keepLines, kRubKeepLines);
  PrintRub(*rub);
  rubKeepLines = kRubKeepLines;
  deferredRubPrinting = false;
}

void CRepVisitorPrint::PrintRub(CReportRub& rub) {
  // An RTF file starts with its first heading: a page break there would open it with an empty page.
  const bool pageBreak = rub.pageBreak == 1 && !(InRtfMode() && rubCounter == 0);
  if (rub.level == 1) {
    if (rub.restartPageNumbering == 1) BeginBlock(0);
    suppressPageNumber = rub.showPageNumber != 1;
    suppressPageHeader = rub.showPageHeader != 1;
  }
  const CString title = rub.GetTitle(0);
  const int index = SpecialDocIndexByVariant(rub);
  if (!InRtfMode()) AddPlaceholder(new CRepPrintPlaceHolderPrintCommand(&rub), title);
  if (pageBreak) {
    if (InRtfMode())
      NewPage();
    else
      NeedsNewPage(100);
  } else if (!rub.isNote && !IsAtPageTop() && index != kSpecialCover) {
    LineFeed(75);
  }
  switch (index) {
    case kSpecialCover:
      PrintCoverPage();
      BeginBlock(0);
      return;
    case kSpecialIncome:
    case kSpecialAbbreviatedIncome:
    case kSpecialBalance:
    case kSpecialAbbreviatedBalance:
      PrintStatement(rub, index);
      return;
    case kSpecialIncomeByFunction:
      PrintFunctionDivided(rub);
      return;
    default:
      PrintOrdinaryRub(rub);
  }
}

int CRepVisitorPrint::SpecialDocIndexByVariant(CReportRub& rub) {
  const int index = FindSpecialDocIndex(rub.GetTitle(0));
  const CReportPrintFacts facts = GetReportPrintFacts();
  if (index == kSpecialBalance && facts.balanceSheetVariant == 2) return kSpecialAbbreviatedBalance;
  if (index == kSpecialIncome && facts.incomeStatementVariant == 1) return kSpecialIncomeByFunction;
  if (index == kSpecialIncome && facts.incomeStatementVariant == 2) return kSpecialAbbreviatedIncome;
  return index;
}

bool CRepVisitorPrint::StandsAlone(CReportRub& rub) {
  switch (SpecialDocIndexByVariant(rub)) {
    case kSpecialCover:
    case kSpecialIncomeByFunction:
      return true;
    case kSpecialIncome:
    case kSpecialAbbreviatedIncome:
      return GetRrTreeList() != nullptr;
    case kSpecialBalance:
    case kSpecialAbbreviatedBalance:
      return GetBrTreeList() != nullptr;
    default:
      return false;
  }
}

void CRepVisitorPrint::PrintOrdinaryRub(CReportRub& rub) {
  CString text = rub.GetHeadingText(0);
  text.TrimRight();
  int keep = rub.level <= 3 ? (deferredRubPrinting ? 2 : std::min(rubKeepLines, kRubKeepLines)) : 5;
  if (rub.isNote) keep = kNoteKeepLines;
  NeedsNewPage(keep);
  if (rub.isNote) {
    if (text.Left(4).CompareNoCase("Not ") == 0) text = text.Mid(4);
    CString numbered;
    numbered.Format("Not %d  %s", rub.noteNo, text.c_str());
    text = numbered;
  }
  CArTextFormat format;
  format.heading = &rub;
  const CArEgenskaper& settings = GetReportFontSettings();
  settings.ApplyDefaults(format, GetHeadingFormatKind(rub.level));
  settings.ApplyHeadingFormat(format);
  format.ApplyFont(*this);
  if (!text.IsEmpty()) format.PrintText(*this, text, 0, 100, 0, true);
  LineFeed(100);
  // The pledged-assets heading stands close above its table.
  if (rub.level == 1 && rub.GetTitle(0).Find("Ställda säkerheter och ansvarsförbindelser") < 0) LineFeed(100);
}

void CRepVisitorPrint::PrintCoverPage() {
  const int size = GetReportFontSettings().rubrikSize[0];
  const auto scaled = [size](int percent) { return MulDiv(size, percent, 100); };
  SelectHeading1Font(size, false, false);
  for (int i = 0; i < 7; ++i) LineFeed(100);
  // The cover page is laid out on one-inch margins whatever the page setup says (whole millimetres: 25).
  CLinePrint* lines = GetLinePrint();
  const CRect saved = lines ? lines->GetPrintRectMm() : CRect();
  if (lines) lines->SetPrintRect(CRect(25, 25, 25, 25));
  PrintCentred(0, 100, "Årsredovisning för", 1);
  LineFeed(100);
  SelectHeading1Font(scaled(140), true, false);
  PrintCentred(0, 100, Expand("#Företagsnamn#", false), 1);
  SelectHeading1Font(scaled(86), false, false);
  PrintCentred(0, 100, Expand("#Orgnr#", false), 1);
  LineFeed(100);
  LineFeed(100);
  PrintCentred(0, 100, "Räkenskapsåret", 1);
  SelectHeading1Font(size, true, false);
  PrintCentred(0, 100, Expand("#Räkenskapsår#", false), 1);
  if (lines) lines->SetPrintRect(saved);
  for (int i = 0; i < 3; ++i) LineFeed(100);
}

void CRepVisitorPrint::PrintStatement(CReportRub& rub, int index) {
  const bool income = index == kSpecialIncome || index == kSpecialAbbreviatedIncome;
  CBrRrTreeNodePtrList* list = income ? GetRrTreeList() : GetBrTreeList();
  if (!list) return;
  const int kind = index == kSpecialIncome               ? kPrintIncomeStatement
                   : index == kSpecialAbbreviatedIncome  ? kPrintAbbreviatedIncomeStatement
                   : index == kSpecialBalance            ? kPrintBalanceSheet
                                                         : kPrintAbbreviatedBalanceSheet;
  list->AttachTo(*this);
  const CArEgenskaper& settings = GetReportFontSettings();
  // The statement's amounts and captions in the report's table face, its heading block in the headings' face: one
  // face runs through the report's texts, tables and statements.
  const CStatementFaces otherFaces = SetStatementFaces({settings.tableFont, settings.rubrikFont});
  SelectHeading1Font(settings.rubrikSize[0], settings.rubrikBold[0] == 1, settings.rubrikItalic[0] == 1);
  statementHeading = rub.GetHeadingText(0);
  statementIsIncome = income;
  statementList = list;
  list->headingText = statementHeading;
  // A balance sheet's columns are its balance dates; an income statement's are its periods.
  PrintStatementPeriodHeading(*list, kStatementHeadingReportMode, !income, statementHeading);
  LineFeed(100);
  printingStatement = true;
  // Each row refers to the notes that explain it, by the numbers the notes print with.
  g_statementNotes = noteMan;
  const auto otherNotes = CBrRrTreeNodePtrList::SetNoteNumberSource(PrintedReportNoteNumbers);
  list->Print(uint32_t(kind));
  CBrRrTreeNodePtrList::SetNoteNumberSource(otherNotes);
  g_statementNotes = nullptr;
  SetStatementFaces(otherFaces);
  statementHeading.Empty();
  list->headingText.Empty();
  printingStatement = false;
  statementList = nullptr;
  list->Detach();
}

void CRepVisitorPrint::PrintFunctionDivided(CReportRub& rub) {
  auto statement = std::make_unique<CRRFunkData>(RrFunkSigns::kReport);
  statement->AttachTo(*this);
  const CArEgenskaper& settings = GetReportFontSettings();
  SelectHeading1Font(settings.rubrikSize[0], settings.rubrikBold[0] == 1, settings.rubrikItalic[0] == 1);
  PrintValue(0, rub.GetHeadingText(0), 0);
  LineFeed(20);
  statement->PrintPeriodHeading(kFunkColumnHeadings);
  LineFeed(100);
  printingStatement = true;
  statement->Print(kFunkColumnHeadings);
  printingStatement = false;
  statement->Detach();
}

int CRepVisitorPrint::OnNewPageEx(uint32_t option, int pageIndex) {
  if (suppressPageHeader && suppressPageNumber) return 1;
  const CString face = RubHeading1Face();
  int nameLines = 1;
  if (!suppressPageHeader) {
    SetFont(face, 0, 10, true, false, false);
    int x = 0, y = 0, page = 0;
    CPrintData::GetPrintPosition(&x, &y, &page);
    const CString name = Expand("#Företagsnamn#", true);
    if (CLinePrint* lines = GetLinePrint()) {
      // The name has the line up to the page number at its right end, so that only a name longer than that
      // wraps, and then between its words.
      constexpr int columnPercent = 75;
      nameLines = std::max(1, lines->CountWrappedLines(name, face, 10, 0, columnPercent, true, false, false, 0));
      CPrintData::PrintText(name, face, 10, 0, columnPercent, true, false, false);
    }
    CPrintData::SetPrintPosition(x, y, page);
  }
  SetFont(face, 0, 8, false, false, false);
  if (!suppressPageNumber) PrintLineNoRtf(190, pageIndex + 1, 0);
  SetFont(face, 0, 10, true, false, false);
  for (int i = 0; i < nameLines; ++i) LineFeed(100);
  SetFont(face, 0, 8, false, false, false);
  if (!suppressPageHeader && !InRtfMode()) CPrintData::PrintAtMm(orgNoX, Expand("#Orgnr#", false), 1);
  LineFeed(100);
  if (printingStatement && statementList) {
    SetFont(face, 0, GetReportFontSettings().rubrikSize[0], false, false, false);
    int x = 0, y = 0, page = 0;
    CPrintData::GetPrintPosition(&x, &y, &page);
    if (CLinePrint* lines = GetLinePrint()) CPrintData::SetPrintPosition(lines->GetMarginsTwips().left, y, page);
    (void)option;
    PrintStatementPeriodHeading(*statementList, kStatementHeadingReportMode, !statementIsIncome, statementHeading);
    SetFont(face, 0, 8, false, false, false);
    LineFeed(100);
  }
  return 1;
}

void CRepVisitorPrint::VisitText(CRepText& item) {
  PrintPendingRub(true, 2);
  CArTextFormat format;
  GetReportFontSettings().ResolveTextFormat(format, item);
  if (item.text.IsEmpty()) return;
  // A field of several lines (the board's signatures) keeps its lines in a body text.
  CString body = Expand(WithHandFilledLines(item.text), true);
  if (HasBracketPlaceholder(body))
    printedPlaceholders.push_back({printedRub ? printedRub->GetTitle(0) : CString(), body});
  CPRTFFile* file = InRtfMode() ? GetRtfFile() : nullptr;
  if (file) {
    body = EscapeHighLetters(MarkupToRtfBody(body));
    file->rawText = true;
  }
  // A text that names no face of its own and finds none in the settings prints in the headings' face, not in
  // the drawing layer's serif fallback.
  const CString face = format.fontName.IsEmpty() ? RubHeading1Face() : format.fontName;
  PrintText(body, face, format.size, 0, 100, format.bold == 1, format.italic == 1, format.underline == 1);
  if (file) file->rawText = false;
  LineFeed(100);
}

CString CRepVisitorPrint::GetPeriodText(const CString& period, bool wholeYear) {
  const CBaseBokfData* closing = GetClosingData();
  if (!closing) return CString();
  // The template names this year "PERIOD0", "UB0" or "RES0", as the XBRL facts read it.
  const bool current = XbrlPeriodIsThisYear(period);
  const CString first = (current ? closing->fiscalYearStart : closing->prevFiscalYearStart).GetTextFullYear('-');
  const CString last = (current ? closing->fiscalYearEnd : closing->prevFiscalYearEnd).GetTextFullYear('-');
  if (!wholeYear) return last;
  CString text;
  text.Format("%s - %s", first.c_str(), last.c_str());
  return text;
}

void CRepVisitorPrint::CollectPlaceHolders(CLinePrint& linePrint, int pageCount,
                                           std::vector<CRepPlaceHolderInfo>& out, int twipsPerDeviceUnit) {
  const int scale = std::max(1, twipsPerDeviceUnit);
  for (int page = 0; page < pageCount && page < linePrint.GetPageCount(); ++page) {
    CPrintCommandList* list = linePrint.GetPageList(page);
    if (!list) continue;
    for (int i = 0; i < list->GetCount(); ++i) {
      const auto* mark = dynamic_cast<const CRepPrintPlaceHolderPrintCommand*>(list->GetAt(i));
      if (!mark) continue;
      out.push_back({page, mark->y / scale, mark->text, mark->rub});
    }
  }
}

std::unique_ptr<CPrintDataRTF> NewAnnualReportPrint() {
  IReportCtrl* ctrl = GetReportCtrl();
  if (!ctrl || !ctrl->GetDoc()) return nullptr;
  auto report = std::make_unique<CRepVisitorPrint>();
  report->ctrl = ctrl;
  return report;
}

bool RenderReportPreview(CPrintHandler& job, CReportCtrl* ctrl, CReportRub* singleRub) {
  if (!ctrl || !ctrl->GetDoc()) return false;
  auto report = std::make_unique<CRepVisitorPrint>();
  report->ctrl = ctrl;
  report->singleRub = singleRub;
  job.preview = true;
  // The report is its own page header: the line printer asks the wrapped document for each page's running header
  // (company, page number, organisation number), which an empty header would leave out.
  job.AddWithHeader(report.get(), 0u);
  job.AddOwned(report.release(), 0);
  return job.RecordPages(1, 10000);
}
