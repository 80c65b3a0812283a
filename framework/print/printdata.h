#pragma once
// CPrintData: the printable document. A document never draws: it prints itself through its output operations,
// which a print job's line printer lays out into pages. Without a line printer every output does nothing, so a
// document may be asked to print at any time. CHeader installs or removes the running page header.

#include <cstdint>

#include "platform/appfw/geometry.h"
#include "platform/base/cstring.h"

class CDC;
class CLinePrint;
class CPrintCommandEx;
class CPlaceHolderPrintCommand;
struct CPrintInfoStruct;

constexpr COLORREF kNoFill = 0xFF000000;  // PrintCell without a fill
constexpr COLORREF kTitleFill = RGB(192, 192, 192);

class CPrintData {
 public:
  CPrintData() = default;
  virtual ~CPrintData() = default;
  CPrintData(const CPrintData&) = delete;
  CPrintData& operator=(const CPrintData&) = delete;

  // The face and pitch-and-family byte of every font request that names no face.
  static const char* defaultFace;
  static uint8_t defaultPitchAndFamily;
  // The document being printed, set by the print job around Prepare and Print.
  static CPrintData* printing;

  virtual bool PrepareWithContext(CPrintInfoStruct* context, const void* dialogData);
  virtual bool Prepare(uint32_t option, const void* dialogData);
  virtual int PrintWithContext(CPrintInfoStruct* context);
  virtual int Print(uint32_t option);
  virtual int OnNewPage(CPrintInfoStruct* context, int pageIndex);
  virtual int OnNewPageEx(uint32_t option, int pageIndex);
  virtual int OnPageFoot(CPrintInfoStruct* context, int pageIndex);
  virtual int OnPageFootEx(uint32_t option, int pageIndex);
  virtual CPoint GetPrintingOffset();  // millimetres
  virtual bool EndPrinting();
  virtual const void* GetDevNames();
  virtual const void* GetDevMode();
  virtual void AbortPrinting();
  virtual bool NextEmbeddedSlice(uint32_t option, const RECT& box, int piece, int offset, int* nextOffset);
  virtual bool DrawEmbedded(CDC* dc, uint32_t option, const RECT& box, int piece, int offset);
  virtual void DrawFormPage(CDC* dc, int page, int option);

  // Output operations; positions are the line printer's percent positions unless said otherwise, an option of
  // 1 ends the output with a line feed.
  virtual void SetFont(const char* faceName, uint8_t pitchAndFamily, int size, bool bold, bool italic,
                       bool underline);
  virtual void SetTextStyle(int style);  // 0 body 10 pt, 1 bold, 2 italic, 3 heading 14 pt bold
  virtual void PrintHeading(UINT textId);
  virtual void SelectHeadingFont14();
  virtual void SelectHeadingFont12();
  virtual void SelectHeadingFont10();
  virtual void PrintLine14(const char* text, int position);
  virtual void PrintLine14Id(UINT textId, int position);
  virtual void PrintLine12(const char* text, int position);
  virtual void PrintLine12Id(UINT textId, int position);
  virtual void PrintLine10(const char* text, int position);
  virtual void PrintLine10Id(UINT textId, int position);
  virtual void SetPageSetting(int setting);
  virtual void SetOrientation(int orientation);
  virtual void SetPrintRect(int left, int top, int right, int bottom);
  virtual void SetScale(int xPercent, int yPercent);
  virtual void SetPrinter(const void* names, const void* mode);
  virtual bool NeedsNewPage(int lines);
  virtual void LineFeed(int percent);
  virtual void NewPage();
  virtual void NewPageKeep();
  virtual void NewPageBreak();
  virtual void GetPrintPosition(int* x, int* y, int* page);
  virtual void SetPrintPosition(int x, int y, int page);
  virtual void AdvancePosition(int* x, int* y, int* page);
  virtual void DrawRule(int from, int to, int option, COLORREF color);
  virtual void PrintText(const char* text, const char* faceName, int size, int left, int right, bool bold,
                         bool italic, bool underline);
  virtual void PrintTextSimple(const char* text, int left, int right, UINT format);
  virtual void FitText(CString& out, const char* text, int left, int right, int mode);
  virtual void PrintHere(const char* text, int option);
  virtual void PrintPageTitle(int a, int b);
  virtual int PrintPageTitleEx(int a, int b);
  virtual void PrintCell(int left, int right, int frameLeft, int frameTop, int frameRight, int frameBottom,
                         UINT format, const char* text, COLORREF fill, int lines, bool wrap);
  virtual void PrintValue(int position, const char* text, int option);
  virtual void PrintAtMm(int xMm, const char* text, int option);
  virtual void PrintCentred(int left, int right, const char* text, int option);
  virtual void PrintRight(int position, const char* text, int option);
  virtual void PrintFullPage(CPrintCommandEx* command);
  // A page of a form (its page number counted from 1) on a page of its own, drawn by the form's DrawFormPage
  // when the page is replayed.
  virtual void PrintFormPage(CPrintData* form, int page, int option);

  void BeginBlock(int pages);
  bool IsAtPageTop() const;
  void PrintEmbeddedPages(uint32_t option);
  void AddPlaceholder(CPlaceHolderPrintCommand* command, const char* text);
  void PrintPageReference(int x, int pageNumber, bool percent, bool hideWhenSingle);
  void PrintTextId(int position, UINT textId, int option);
  void ResetTitle();
  void SetNumberStyle(int) {}

  // Whether the text fits between the two per-cent edges in the current font; without a line printer every text
  // fits, as nothing is laid out.
  virtual bool TextFits(const char* text, int left, int right) const;

  void SetLinePrint(CLinePrint* lineprint) { m_pLinePrint = lineprint; }
  CLinePrint* GetLinePrint() const { return m_pLinePrint; }

  bool m_titleGuard = false;
  CString m_title;
  CString m_titleSuffix;

 protected:
  void PrintLineSized(const char* text, int position, int size);
  CLinePrint* m_pLinePrint = nullptr;
};

// Installs (active) or removes the running page header of the line printer when it is printed.
class CHeader : public CPrintData {
 public:
  explicit CHeader(bool active);
  CHeader(const char* text1, const char* text2, const char* text3, int32_t showPageNumber, int32_t showFooter,
          CPrintData* document, uint32_t option, CPrintInfoStruct* context);
  int PrintWithContext(CPrintInfoStruct* context) override;
  int Print(uint32_t option) override;

  bool active = false;
  bool hasTexts = false;
  CString text1, text2, text3;
  int32_t showPageNumber = 0;
  int32_t showFooter = 0;
  CPrintData* document = nullptr;
  uint32_t option = 0;
  CPrintInfoStruct* context = nullptr;
  // Its document starts on a page of its own, numbered from 1.
  bool ownPages = false;
};
