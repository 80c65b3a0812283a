#pragma once
// CLinePrint: the page and line layout engine of one print job. It keeps a cursor (x, y, page) in twips from the
// paper's top-left corner, breaks pages, heads them lazily (a page break is only a request that the next output
// fulfils, so a request at the end leaves no blank page) and records each page as a CPrintCommandList. Horizontal
// positions of the output operations are percent positions: 0 to 100 across the text width, -100 to -1 into the
// left margin, 101 to 200 into the right one.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/print/printcommand.h"
#include "platform/appfw/geometry.h"
#include "platform/base/cstring.h"

class CDC;
class CPrintData;
struct CPrintInfoStruct;
struct TEXTMETRICA;

constexpr int kMaxSections = 250;
constexpr UINT kFormatLeft = 2336;    // left, single line, no clipping, no prefix processing
constexpr UINT kFormatCentre = 2337;
constexpr UINT kFormatRight = 2338;

// The layout's cursor, geometry and page bookkeeping: everything but the pages and the running header. A page
// written in the middle of a job is replayed through the same line printer, which must then leave this as it
// found it (CLinePrint::CLayoutKept).
struct CLinePrintState {
  CRect marginsMm_;
  RECT margins_{0, 0, 0, 0};  // twips
  int bodyTop_ = 0;
  int pageWidth_ = 0;
  int pageHeight_ = 0;
  int lineSpacing_ = 120;
  int printableBottom_ = INT32_MAX;
  int32_t sections_[kMaxSections] = {};
  int sectionCount_ = 0;
  bool sectionPending_ = true;
  int orientation_ = -1;
  bool newPagePending_ = false;
  bool nextNewSheet_ = false;
  bool breakRequest_ = false;
  int lastHeadedPage_ = -1;
  int pendingSetting_ = -2;
  int pendingOrientation_ = -2;
  int defaultOrientation_ = -1;
  int pendingScaleX_ = -1;
  int pendingScaleY_ = -1;
  const void* printerNames_ = nullptr;
  const void* printerMode_ = nullptr;
  CDC* dc_ = nullptr;
  int x_ = 0;
  int y_ = 0;
  bool breaksSuppressed_ = false;
  int currentPage_ = 0;
  int runStart_ = -1;
  const void* runNames_ = nullptr;
  const void* runMode_ = nullptr;
  int sectionStart_ = 0;
  bool settling_ = false;
  int firstPageAwaitingTotal_ = -1;  // the first page referring to the open section's page count; -1 for none
};

class CLinePrint : private CLinePrintState {
 public:
  CLinePrint();
  virtual ~CLinePrint();
  CLinePrint(const CLinePrint&) = delete;
  CLinePrint& operator=(const CLinePrint&) = delete;
  virtual void AbortPrinting();

  // Set by the title band of a document: a line feed right after a page head adds nothing.
  static bool titlePrinted;
  // Report printing: the page may use the printable area without the extra bottom reserve.
  static bool noExtraBottomReserve;
  // The print job keeps the printer's orientation (pages are not turned by swapping the device's sides).
  static bool keepPrinterOrientation;

  // Set by a job that keeps no page, which replays and writes out each page once it is finished, between two
  // documents of the job: a document may let go of what its pages need once they have all been replayed.
  bool keepsNoPages = false;

  // Job and pages.
  void Begin(CDC* dc);
  void SetDC(CDC* dc);
  CDC* GetDC() const { return dc_; }
  void ClearPages();
  bool IsCancelled() const { return cancelled_; }
  int GetPageCount() const;
  // The page's commands (0-based); null for a page already written and let go of (LetGoOfWrittenPages).
  CPrintCommandList* GetPageList(int index);
  // The pages, from the first, that nothing laid out later changes: those the layout has left, the current one
  // too when it waits for a new page, but none from a page that refers to the page count of a section still
  // open. A job that keeps no page writes them while the layout goes on.
  int GetFinishedPageCount() const;
  // The first count pages are written: the layout does not come back to them, and their commands are freed but
  // the current page's, which the layout may still touch (its font) until the next page opens. Called while a
  // CLayoutKept is alive, so that freeing their fonts leaves the layout's context alone.
  void LetGoOfWrittenPages(int count);
  // Keeps the layout's state while finished pages are replayed into other contexts in the middle of a job:
  // geometry, cursor, pending page settings, open section and the layout context's font record all come back.
  class CLayoutKept {
   public:
    explicit CLayoutKept(CLinePrint& linePrint);
    ~CLayoutKept();
    CLayoutKept(const CLayoutKept&) = delete;
    CLayoutKept& operator=(const CLayoutKept&) = delete;

   private:
    CLinePrint& linePrint_;
    CLinePrintState state_;
    CEarlierFontAside font_;  // set aside after the state is taken, given back before it is restored
  };
  CPrintCommandList* GetCurrentPageList() { return GetPageList(currentPage_); }
  // Replays page (1-based) into dc in the geometry of that page.
  void PlayPage(CDC* dc, int page, int replayMode);
  // Takes the margins and orientation of page (1-based) and computes its geometry on dc, as a replay would.
  void UsePageGeometry(CDC* dc, int page);
  void SetHeader(bool hasTexts, const char* text1, const char* text2, const char* text3, int32_t showPageNumber,
                 int32_t showFooter, CPrintData* document, uint32_t option, CPrintInfoStruct* context);
  void ClearHeader();
  void BeginBlock(int pagesBack);
  // What follows starts on a page of its own whose numbering starts at 1: a page begun is ended first.
  void StartOwnPages();
  int GetLineSpacing() const { return lineSpacing_; }
  int SetLineSpacing(int percent);
  int XFromPercent(int percent) const;
  // The text's width in the current font, in twips.
  int TextWidth(const char* text) const { return int(Extent(text).cx); }

  // Page and cursor.
  void SetFont(const char* faceName, uint8_t pitchAndFamily, int size, bool bold, bool italic, bool underline);
  void SetPageSetting(int setting);
  void SetOrientation(int orientation);
  void SetPrintRect(const CRect& marginsMm);
  const CRect& GetPrintRectMm() const { return marginsMm_; }
  void SetScale(int xPercent, int yPercent);
  void SetPrinter(const void* names, const void* mode);
  bool NeedsNewPage(int lines);
  void LineFeed(int percent);
  void NewPage();
  void NewPageKeep();
  void NewPageBreak();
  void GetPosition(int* x, int* y, int* page);
  void SetPosition(int x, int y, int page);
  bool IsAtPageTop() const { return x_ == margins_.left && y_ == margins_.top; }

  // Output.
  void DrawRule(int left, int right, int option, COLORREF color);
  void PrintText(const char* text, const char* faceName, int size, int left, int right, bool bold, bool italic,
                 bool underline, int inset);
  void PrintTextSimple(const char* text, int left, int right, UINT format, int inset);
  CString FitText(const char* text, int left, int right, int mode);
  void PrintHere(const char* text, int option);
  void PrintCell(int left, int right, int frameLeft, int frameTop, int frameRight, int frameBottom, UINT format,
                 const char* text, COLORREF fill, int lines, bool wrap);
  void PrintValue(int position, const char* text, int option);
  void PrintAtMm(int xMm, const char* text, int option);
  void PrintCentred(int left, int right, const char* text, int option);
  void PrintRight(int position, const char* text, int option);
  void PrintFullPage(CPrintCommandEx* command);
  // A form page on a fresh page; a form's first page that would fall on the back of a sheet of a duplex printer
  // moves on to the next page, so that every form starts on a front side.
  void PrintFormPage(CPrintData* form, int page, int option);
  void PrintEmbeddedPages(CPrintData* document, uint32_t option);
  void PrintPageReference(int x, int pageNumber, bool percent, bool hideWhenSingle);
  void AddPlaceholder(CPlaceHolderPrintCommand* command, const char* text);
  int CountWrappedLines(const char* text, const char* faceName, int size, int left, int right, bool bold,
                        bool italic, bool underline, int inset);

  // Geometry of the page being laid out or replayed, in twips.
  const RECT& GetMarginsTwips() const { return margins_; }
  int GetPageWidth() const { return pageWidth_; }
  int GetPageHeight() const { return pageHeight_; }
  // The orientation of the page being written, or of the next page when a change waits for it.
  int GetOrientation() const { return pendingOrientation_ != -2 ? pendingOrientation_ : orientation_; }
  int GetPrintableBottom() const { return printableBottom_; }
  int GetUsableLimit() const { return pageHeight_ - margins_.bottom; }
  int GetBodyTop() const { return bodyTop_; }
  int LineHeight() const;  // of the current font at the line spacing

 private:
  void UpdateGeometry(CDC* dc, int orientation);
  void Settle();
  void OpenPendingPage();
  void SetUpPage(CPrintCommandList* page, const CPCFont* font, int setting, int orientation, int scaleX,
                 int scaleY);
  void EmitPageHead();
  void ApplyPrintingOffset();
  bool AtPageTopForSettings() const;
  bool Metrics(TEXTMETRICA* metrics) const;
  CSize Extent(const char* text) const;
  void SingleLine(const char* text, int left, int right, UINT format, int option, int xAfter);
  void BreakOnce(int bottom);
  template <class Field>
  void ChangePageValue(Field CPrintCommandList::*field, int value, int* pending);

  CPCHeader header_;
  std::vector<std::unique_ptr<CPrintCommandList>> pages_;  // a written page's entry is empty
  bool cancelled_ = false;
  int firstOpenPage_ = 0;  // the pages before it are written and the layout does not come back to them
  int freedPages_ = 0;     // the pages before it have let go of their commands
};
