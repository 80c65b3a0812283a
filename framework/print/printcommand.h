#pragma once
// Recorded print commands: what the line printer lays out on a page, kept as a list per page and replayed in
// order into a device context (a page's metafile, a preview, a printer). Positions and sizes are logical units of
// the replaying context, which the page recording maps to twips.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/appfw/geometry.h"
#include "platform/base/cstring.h"
#include "platform/ui/handles.h"

class CDC;
class CLinePrint;
class CPrintData;
struct CPrintInfoStruct;

class CPrintCommand {
 public:
  CPrintCommand() = default;
  virtual void Play(CDC* dc, int replayMode) = 0;
  virtual ~CPrintCommand() = default;
  CPrintCommand(const CPrintCommand&) = delete;
  CPrintCommand& operator=(const CPrintCommand&) = delete;
  virtual void MoveUp(int) {}
  virtual int GetTop() const { return 30000; }
  virtual int GetBottom() const { return -30000; }
  virtual int IsLineBreak() const { return 0; }
  virtual int IsBodyStart() const { return 0; }
  virtual int ReservedQuery() const { return 0; }
};

// A command with an extent, which the line printer gives a page of its own (PrintFullPage).
class CPrintCommandEx : public CPrintCommand {
 public:
  CRect rect;
  int32_t value1 = -1;
  int32_t value2 = -1;
};

// A command that the line printer places at the current line with a text; the report printing draws it.
class CPlaceHolderPrintCommand : public CPrintCommand {
 public:
  int32_t y = 0;
  CString text;
};

// A command with a rectangle, which moves up with it and answers its top and bottom.
class CRectPrintCommand : public CPrintCommand {
 public:
  explicit CRectPrintCommand(const RECT& r) : rect(r) {}
  void MoveUp(int distance) override { rect.OffsetRect(0, -distance); }
  int GetTop() const override { return rect.top; }
  int GetBottom() const override { return rect.bottom; }
  CRect rect;
};

// The running page header and footer.
class CPCHeader : public CPrintCommand {
 public:
  CPCHeader() = default;
  CPCHeader(const CPCHeader& other);
  CPCHeader& operator=(const CPCHeader& other);
  void Set(CLinePrint* owner, bool hasTexts, const char* text1, const char* text2, const char* text3,
           int32_t showPageNumber, int32_t showFooter, CPrintData* document, int32_t option,
           CPrintInfoStruct* context, int32_t pageNumber);
  void Clear();
  void Play(CDC* dc, int replayMode) override;

  bool hasTexts = false;
  CString text1, text2, text3;
  int32_t showPageNumber = 0;
  int32_t showFooter = 0;
  CLinePrint* owner = nullptr;
  int32_t pageNumber = 0;
  CPrintData* document = nullptr;
  int32_t option = 0;
  CPrintInfoStruct* context = nullptr;
};

// A font in points applied to the context; the context's font from before the first one is remembered and
// given back by RestoreEarlierFont.
class CPCFont : public CPrintCommand {
 public:
  CPCFont(CDC* dc, const char* faceName, uint8_t pitchAndFamily, int size, bool bold, bool italic, bool underline);
  CPCFont(CDC* dc, const CPCFont& model);  // the same font for another context
  ~CPCFont() override;
  void Apply(CDC* dc);
  void Play(CDC* dc, int) override { Apply(dc); }
  HDC AppliedTo() const { return appliedTo_; }  // the output context it was made for

  CString faceName;
  uint8_t pitchAndFamily = 0;
  int32_t size = 10;
  bool bold = false, italic = false, underline = false;

 private:
  HDC appliedTo_ = nullptr;
};

class CPCDrawText : public CRectPrintCommand {
 public:
  CPCDrawText(const char* text, const RECT& rect, UINT format, int maxLines);
  void Play(CDC* dc, int) override;
  CString text;
  UINT format = 0;
  int32_t maxLines = -1;
};

class CPCPrintPageNum : public CRectPrintCommand {
 public:
  CPCPrintPageNum(int pageNumber, const RECT& rect, UINT format, bool hideWhenSingle, const int32_t* total);
  void Play(CDC* dc, int) override;
  CString Text() const;  // "3(5)", "3", or empty when hidden
  int32_t pageNumber = 0;
  UINT format = 0;
  bool hideWhenSingle = false;
  const int32_t* total = nullptr;
};

// One page's piece of a long "@" text; the replay lays out the earlier pieces again to find where it starts.
class CPCMLDrawText : public CRectPrintCommand {
 public:
  CPCMLDrawText(const char* text, int piece, int firstTop, const RECT& rect, UINT format, const char* faceName,
                int height, bool bold, bool italic, bool underline);
  void Play(CDC* dc, int) override;
  CString text;
  int32_t piece = 0;
  int32_t firstTop = 0;
  UINT format = 0;
  CString faceName;
  int32_t height = 0;
  bool bold = false, italic = false, underline = false;
};

class CSetPrintingOffSet : public CPrintCommand {
 public:
  CSetPrintingOffSet(int xMm, int yMm) : x(xMm), y(yMm) {}
  void Play(CDC* dc, int) override;
  int32_t x = 0, y = 0;
};

constexpr int kEdgeNone = 5;  // an edge style that draws nothing; 0 is solid, others dotted

class CPCRect : public CRectPrintCommand {
 public:
  CPCRect(const RECT& rect, COLORREF color, bool filled, int left, int top, int right, int bottom);
  ~CPCRect() override;
  void Play(CDC* dc, int) override;
  COLORREF color = 0;
  bool filled = false;
  int32_t edges[4] = {0, 0, 0, 0};  // left, top, right, bottom
};

class CPCFillRect : public CRectPrintCommand {
 public:
  CPCFillRect(const RECT& rect, COLORREF c) : CRectPrintCommand(rect), color(c) {}
  void Play(CDC* dc, int) override;
  COLORREF color = 0;
};

class CPCBlkPage : public CPrintCommand {
 public:
  CPCBlkPage(CPrintData* f, int p, int o) : form(f), page(p), option(o) {}
  void Play(CDC* dc, int) override;
  CPrintData* form = nullptr;
  int32_t page = 0;
  int32_t option = 0;
};

class CPCObject : public CPrintCommand {
 public:
  CPCObject(CPrintData* d, int o, const RECT& b, int p, int off) : document(d), option(o), piece(p), offset(off), box(b) {}
  void Play(CDC* dc, int) override;
  CPrintData* document = nullptr;
  int32_t option = 0;
  int32_t piece = 0;
  int32_t offset = 0;
  CRect box;
};

class CPCControlObject : public CPrintCommand {
 public:
  explicit CPCControlObject(int yPosition) : y(yPosition) {}
  void Play(CDC*, int) override {}
  int32_t y = 0;
  int32_t index = -1;
};

class CPCCtrlLineBreak : public CPCControlObject {
 public:
  CPCCtrlLineBreak(int yPosition, CPCFont* currentFont) : CPCControlObject(yPosition), font(currentFont) {}
  int IsLineBreak() const override { return 1; }
  CPCFont* font = nullptr;
};

class CPCCtrlBody : public CPCControlObject {
 public:
  explicit CPCCtrlBody(int yPosition) : CPCControlObject(yPosition) {}
  int IsBodyStart() const override { return value; }
  int32_t value = 1;
};

// One recorded page: its commands (owned) and its attributes.
class CPrintCommandList {
 public:
  CPrintCommandList() = default;
  ~CPrintCommandList();
  CPrintCommandList(const CPrintCommandList&) = delete;
  CPrintCommandList& operator=(const CPrintCommandList&) = delete;

  void Replay(CDC* dc, int replayMode);
  int Add(CPrintCommand* command);  // takes ownership
  void AddFont(CPCFont* font);      // applies it at once to the context it names
  void AddDrawText(const char* text, const RECT& rect, UINT format, int maxLines);
  void AddPageNumber(int pageNumber, const RECT& rect, UINT format, const int32_t* total, bool hideWhenSingle);
  void AddMLDrawText(const char* text, int piece, int firstTop, const RECT& rect, UINT format, const char* faceName,
                     int height, bool bold, bool italic, bool underline);
  void AddRect(const RECT& rect, COLORREF color, bool filled, int left, int top, int right, int bottom);
  void AddFillRect(const RECT& rect, COLORREF color);
  void AddFormPage(CPrintData* form, int page, int option);
  void AddObject(CPrintData* document, int option, const RECT& box, int piece, int offset);
  void AddPlaceholder(CPlaceHolderPrintCommand* command, int y, const char* text);
  void AddLineBreak(int y);
  void AddBodyStart(int y);

  int GetCount() const { return int(commands_.size()); }
  CPrintCommand* GetAt(int index) const { return commands_[size_t(index)].get(); }

  CPCFont* currentFont = nullptr;
  bool newSheet = false;
  int32_t duplex = -1;
  int32_t orientation = -1;
  CRect margins;  // millimetres; empty = the default margins
  int32_t scaleX = 100;
  int32_t scaleY = 100;
  const void* printerNames = nullptr;
  const void* printerMode = nullptr;

 private:
  std::vector<std::unique_ptr<CPrintCommand>> commands_;
};

// How far the running header reaches into the side margins (twips): 0 below half an inch, the part beyond half
// an inch below an inch, half the margin from an inch on; of the smaller margin.
int HeaderMarginOverhang(int leftMargin, int rightMargin);

// Moves the logical origin by the offset in millimetres from the corner of the paper (the device's printable
// area starts at its physical offset). Nothing for a context handle of -1.
void SetPrintingOffset(HDC hdc, int xMm, int yMm);
// Gives the context back the font it had before the first CPCFont was applied to it.
void RestoreEarlierFont(HDC hdc);

// Sets the record of a context's font from before its first CPCFont aside for its lifetime, so that pages
// replayed into another context meanwhile, and page commands freed meanwhile, leave that context's font alone.
class CEarlierFontAside {
 public:
  CEarlierFontAside();
  ~CEarlierFontAside();
  CEarlierFontAside(const CEarlierFontAside&) = delete;
  CEarlierFontAside& operator=(const CEarlierFontAside&) = delete;

 private:
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
};
