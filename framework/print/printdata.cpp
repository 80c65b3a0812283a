/*
 * Turns a document's print requests into calls on the line printer held in m_pLinePrint; while
 * that pointer is null the requests lay out nothing, and queries give fixed answers. Headings and
 * sized lines are built from the font, value and line feed operations, many of them virtual, so an
 * override in a derived document also changes the composed output. The new-page hooks print the
 * title band through those same operations, with m_titleGuard keeping a nested page hook from
 * starting a second title. CHeader is itself a document, but printing it changes the line
 * printer's running header instead of laying out text.
 */
#include "framework/print/printdata.h"

#include "framework/print/lineprint.h"
#include "framework/text/textres.h"

// Shared by all documents and read at each request, so a change affects later fonts everywhere.
// The face is held as a bare pointer, so its characters must stay alive, and the pitch-and-family
// byte has to be changed along with it.
const char* CPrintData::defaultFace = "Arial";
uint8_t CPrintData::defaultPitchAndFamily = 0x20;  // FF_SWISS
CPrintData* CPrintData::printing = nullptr;

// The base steps prepare successfully and print nothing with a result of 0, so a derived document
// overrides just the steps it needs.
bool CPrintData::PrepareWithContext(CPrintInfoStruct*, const void*) { return true; }
bool CPrintData::Prepare(uint32_t, const void*) { return true; }
int CPrintData::PrintWithContext(CPrintInfoStruct*) { return 0; }
int CPrintData::Print(uint32_t) { return 0; }
int CPrintData::OnNewPage(CPrintInfoStruct*, int pageIndex) {
  // A page hook that arrives while the title is being printed skips it and still returns 1.
  if (!m_titleGuard) PrintPageTitle(0, pageIndex);
  return 1;
}
int CPrintData::OnNewPageEx(uint32_t option, int pageIndex) {
  // Calls the virtual PrintPageTitleEx directly and passes on its result, whereas OnNewPage goes
  // through PrintPageTitle and ignores any result.
  return m_titleGuard ? 1 : PrintPageTitleEx(int(option), pageIndex);
}
int CPrintData::OnPageFoot(CPrintInfoStruct*, int) { return 1; }
int CPrintData::OnPageFootEx(uint32_t, int) { return 1; }
CPoint CPrintData::GetPrintingOffset() { return CPoint(0, 0); }
bool CPrintData::EndPrinting() { return true; }
const void* CPrintData::GetDevNames() { return nullptr; }
const void* CPrintData::GetDevMode() { return nullptr; }
void CPrintData::AbortPrinting() {
  if (m_pLinePrint) m_pLinePrint->AbortPrinting();
}
bool CPrintData::NextEmbeddedSlice(uint32_t, const RECT&, int, int, int* nextOffset) {
  // The pointer is optional; the base class reports an offset of 0 when one is given.
  if (nextOffset) *nextOffset = 0;
  return true;
}
bool CPrintData::DrawEmbedded(CDC*, uint32_t, const RECT&, int, int) { return true; }
void CPrintData::DrawFormPage(CDC*, int, int) {}

void CPrintData::SetFont(const char* faceName, uint8_t pitchAndFamily, int size, bool bold, bool italic,
                         bool underline) {
  if (!m_pLinePrint) return;
  // A null face replaces the pitch and family too, whatever the caller passed, so the two stay
  // matched. An empty face name is not replaced.
  if (!faceName) {
    faceName = defaultFace;
    pitchAndFamily = defaultPitchAndFamily;
  }
  m_pLinePrint->SetFont(faceName, pitchAndFamily, size, bold, italic, underline);
}

void CPrintData::SetTextStyle(int style) {
  struct Style {
    int size;
    bool bold, italic;
  };
  static constexpr Style kStyles[] = {{10, false, false}, {10, true, false}, {10, false, true}, {14, true, false}};
  // An unknown style leaves the current font as it is. Style 3, for example, requests 14 point
  // bold in the default face; the 0 passed below for pitch and family is replaced in SetFont.
  if (style < 0 || style > 3) return;
  const Style& s = kStyles[style];
  SetFont(nullptr, 0, s.size, s.bold, s.italic, false);
}

void CPrintData::PrintHeading(UINT textId) {
  SetTextStyle(3);
  PrintValue(0, LoadResString(textId), 1);
  // The heading's own line ends through option 1; the body style comes back before the extra feed,
  // which is therefore requested with the 10 point font current. A font set before the heading is
  // not restored.
  SetTextStyle(0);
  LineFeed(100);
}

// The empty text at -1 makes PrintLineSized return early, so the bold font stays selected until
// the next font change.
void CPrintData::SelectHeadingFont14() { PrintLine14("", -1); }
void CPrintData::SelectHeadingFont12() { PrintLine12("", -1); }
void CPrintData::SelectHeadingFont10() { PrintLine10("", -1); }
void CPrintData::PrintLine14(const char* text, int position) { PrintLineSized(text, position, 14); }
void CPrintData::PrintLine14Id(UINT textId, int position) { PrintLine14(LoadResString(textId), position); }
void CPrintData::PrintLine12(const char* text, int position) { PrintLineSized(text, position, 12); }
void CPrintData::PrintLine12Id(UINT textId, int position) { PrintLine12(LoadResString(textId), position); }
void CPrintData::PrintLine10(const char* text, int position) { PrintLineSized(text, position, 10); }
void CPrintData::PrintLine10Id(UINT textId, int position) { PrintLine10(LoadResString(textId), position); }

// A bold line in the default face; an empty text at position -1 only selects the font.
void CPrintData::PrintLineSized(const char* text, int position, int size) {
  SetFont(defaultFace, defaultPitchAndFamily, size, true, false, false);
  // An empty text at another position still goes to PrintValue with option 1, so it takes up a
  // line.
  if (position == -1 && (!text || !*text)) return;
  PrintValue(position, text, 1);
  // Returns to the 10 point body style, not to the font that was current before the call.
  SetTextStyle(0);
}

void CPrintData::SetPageSetting(int setting) {
  if (m_pLinePrint) m_pLinePrint->SetPageSetting(setting);
}
void CPrintData::SetOrientation(int orientation) {
  if (m_pLinePrint) m_pLinePrint->SetOrientation(orientation);
}
void CPrintData::SetPrintRect(int left, int top, int right, int bottom) {
  if (m_pLinePrint) m_pLinePrint->SetPrintRect(CRect(left, top, right, bottom));
}
void CPrintData::SetScale(int xPercent, int yPercent) {
  if (m_pLinePrint) m_pLinePrint->SetScale(xPercent, yPercent);
}
void CPrintData::SetPrinter(const void* names, const void* mode) {
  if (m_pLinePrint) m_pLinePrint->SetPrinter(names, mode);
}
bool CPrintData::NeedsNewPage(int lines) { return m_pLinePrint && m_pLinePrint->NeedsNewPage(lines); }
void CPrintData::LineFeed(int percent) {
  if (m_pLinePrint) m_pLinePrint->LineFeed(percent);
}
void CPrintData::NewPage() {
  if (m_pLinePrint) m_pLinePrint->NewPage();
}
void CPrintData::NewPageKeep() {
  if (m_pLinePrint) m_pLinePrint->NewPageKeep();
}
void CPrintData::NewPageBreak() {
  if (m_pLinePrint) m_pLinePrint->NewPageBreak();
}
void CPrintData::GetPrintPosition(int* x, int* y, int* page) {
  // The three pointers must not be null: without a line printer each is set to -1.
  if (m_pLinePrint) {
    m_pLinePrint->GetPosition(x, y, page);
    return;
  }
  *x = *y = *page = -1;
}
void CPrintData::SetPrintPosition(int x, int y, int page) {
  if (m_pLinePrint) m_pLinePrint->SetPosition(x, y, page);
}

// Moves a remembered position forward to the current one: a later page replaces all, a lower line on the same
// page replaces the line and x, otherwise x only grows.
void CPrintData::AdvancePosition(int* x, int* y, int* page) {
  int cx = 0, cy = 0, cpage = 0;
  GetPrintPosition(&cx, &cy, &cpage);
  // Pages count before lines, and lines before x. From x 500, y 1200, page 2, a current position
  // of 300, 1400 on page 2 gives 300, 1400, so x may shrink on a lower line; 700, 1200 gives 700,
  // 1200. An earlier page changes nothing, which also covers the -1 reported without a line
  // printer once a real page is remembered.
  if (cpage > *page) {
    *x = cx, *y = cy, *page = cpage;
  } else if (cpage == *page) {
    if (cy > *y) *x = cx, *y = cy;
    else if (cx > *x) *x = cx;
  }
}

void CPrintData::DrawRule(int from, int to, int option, COLORREF color) {
  if (m_pLinePrint) m_pLinePrint->DrawRule(from, to, option, color);
}
void CPrintData::PrintText(const char* text, const char* faceName, int size, int left, int right, bool bold,
                           bool italic, bool underline) {
  if (m_pLinePrint) m_pLinePrint->PrintText(text, faceName, size, left, right, bold, italic, underline, 0);
}
void CPrintData::PrintTextSimple(const char* text, int left, int right, UINT format) {
  if (m_pLinePrint) m_pLinePrint->PrintTextSimple(text, left, right, format, 0);
}
void CPrintData::FitText(CString& out, const char* text, int left, int right, int mode) {
  // Without a line printer the text comes back uncut, and a null text becomes an empty string.
  out = m_pLinePrint ? m_pLinePrint->FitText(text, left, right, mode) : CString(text ? text : "");
}
bool CPrintData::TextFits(const char* text, int left, int right) const {
  if (!m_pLinePrint || !text || !*text) return true;
  // The comparison is strict: with edges at 1000 and 4000 a text 2999 wide fits and one 3000 wide
  // does not. The width depends on the current font, so set the font before asking.
  return m_pLinePrint->TextWidth(text) < m_pLinePrint->XFromPercent(right) - m_pLinePrint->XFromPercent(left);
}
void CPrintData::PrintHere(const char* text, int option) {
  if (m_pLinePrint) m_pLinePrint->PrintHere(text, option);
}
// The qualified call bypasses virtual dispatch, so an override of PrintPageTitleEx is not reached
// from here; a document that changes the title for both page hooks has to override both methods.
void CPrintData::PrintPageTitle(int a, int b) { CPrintData::PrintPageTitleEx(a, b); }

// The title band: the title in 14 point bold in a grey cell across the text width, a line below it; the suffix
// joins the title for the pages after the first.
int CPrintData::PrintPageTitleEx(int, int) {
  // Raised before the first output, because the cell and feeds below may themselves lead to a page
  // hook.
  m_titleGuard = true;
  if (!m_title.IsEmpty()) {
    SetFont(defaultFace, defaultPitchAndFamily, 14, true, false, false);
    PrintCell(0, 100, 0, 0, 0, 0, 0, m_title, kTitleFill, 1, true);
    LineFeed(100);
    SetTextStyle(0);
    LineFeed(100);
    // Joined after the title has been printed and then emptied, so it is added once: with title
    // "Report" and suffix " (cont.)" the first page shows "Report" and later ones "Report
    // (cont.)", without repeating the suffix.
    if (!m_titleSuffix.IsEmpty()) {
      m_title += m_titleSuffix;
      m_titleSuffix.Empty();
    }
  }
  m_titleGuard = false;
  // Set even when the title is empty and no band was printed.
  CLinePrint::titlePrinted = true;
  return 1;
}

void CPrintData::PrintCell(int left, int right, int frameLeft, int frameTop, int frameRight, int frameBottom,
                           UINT format, const char* text, COLORREF fill, int lines, bool wrap) {
  if (m_pLinePrint)
    m_pLinePrint->PrintCell(left, right, frameLeft, frameTop, frameRight, frameBottom, format, text, fill, lines,
                            wrap);
}
void CPrintData::PrintValue(int position, const char* text, int option) {
  if (m_pLinePrint) m_pLinePrint->PrintValue(position, text, option);
}
void CPrintData::PrintAtMm(int xMm, const char* text, int option) {
  if (m_pLinePrint) m_pLinePrint->PrintAtMm(xMm, text, option);
}
void CPrintData::PrintCentred(int left, int right, const char* text, int option) {
  if (m_pLinePrint) m_pLinePrint->PrintCentred(left, right, text, option);
}
void CPrintData::PrintRight(int position, const char* text, int option) {
  if (m_pLinePrint) m_pLinePrint->PrintRight(position, text, option);
}
void CPrintData::PrintFullPage(CPrintCommandEx* command) {
  if (m_pLinePrint) m_pLinePrint->PrintFullPage(command);
}
void CPrintData::PrintFormPage(CPrintData* form, int page, int option) {
  if (m_pLinePrint) m_pLinePrint->PrintFormPage(form, page, option);
}

void CPrintData::BeginBlock(int pages) {
  if (m_pLinePrint) m_pLinePrint->BeginBlock(pages);
}
bool CPrintData::IsAtPageTop() const { return m_pLinePrint && m_pLinePrint->IsAtPageTop(); }
void CPrintData::PrintEmbeddedPages(uint32_t option) {
  if (m_pLinePrint) m_pLinePrint->PrintEmbeddedPages(this, option);
}
// The command is handed over: the page list owns it, and without a line printer nothing takes it.
void CPrintData::AddPlaceholder(CPlaceHolderPrintCommand* command, const char* text) {
  // The caller must not use or delete the command afterwards in the case without a line printer,
  // as it is already gone. The delete needs the complete type, which printdata.h merely
  // forward-declares.
  if (m_pLinePrint)
    m_pLinePrint->AddPlaceholder(command, text);
  else
    delete command;
}
void CPrintData::PrintPageReference(int x, int pageNumber, bool percent, bool hideWhenSingle) {
  if (m_pLinePrint) m_pLinePrint->PrintPageReference(x, pageNumber, percent, hideWhenSingle);
}
void CPrintData::PrintTextId(int position, UINT textId, int option) {
  PrintValue(position, LoadResString(textId), option);
}
void CPrintData::ResetTitle() {
  // Both strings are cleared because the suffix may already have been merged into the title by an
  // earlier page.
  m_titleGuard = false;
  m_title.Empty();
  m_titleSuffix.Empty();
}

// ---- CHeader ----

CHeader::CHeader(bool isActive) : active(isActive) {}

// The first text alone decides hasTexts: when it is null, the other texts, the page number and the
// footer setting are dropped, while an empty string counts as present. The document and context
// are kept as plain pointers and handed over in Print, so they must still be valid then.
CHeader::CHeader(const char* t1, const char* t2, const char* t3, int32_t pageNumber, int32_t footer,
                 CPrintData* doc, uint32_t opt, CPrintInfoStruct* ctx)
    : active(true), hasTexts(t1 != nullptr), document(doc), option(opt), context(ctx) {
  if (!hasTexts) return;
  text1 = t1;
  text2 = t2 ? t2 : "";
  text3 = t3 ? t3 : "";
  showPageNumber = pageNumber;
  showFooter = footer;
}

// Ignores the context it is given; the header is installed with the one stored at construction.
int CHeader::PrintWithContext(CPrintInfoStruct*) { return Print(0); }

int CHeader::Print(uint32_t) {
  if (!m_pLinePrint) return 1;
  // Own pages are started before the new header is installed. An inactive header ignores ownPages
  // and just clears the running one.
  if (active && ownPages) m_pLinePrint->StartOwnPages();
  if (active)
    m_pLinePrint->SetHeader(hasTexts, text1, text2, text3, showPageNumber, showFooter, document, option, context);
  else
    m_pLinePrint->ClearHeader();
  return 1;
}
