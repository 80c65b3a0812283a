#pragma once
// CBlkDescr: the page layout of a form on one device. It loads a form's list of layout resources once, either for
// the screen (all pages stacked into one long page of pixels, page titles between the pages) or for a printer (a
// new page of twips for every layout that starts a new sheet), lets the form steer the loading through its
// slots, keeps the items normalised in device units, paints the pages (blkdescrpaint.cpp) and answers the views'
// questions about where fields are. Loading is reference counted: the windows of one form type share a layout.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "closing/forms/engine/blkfonttable.h"
#include "platform/gdi/gdidefs.h"

class CBlkData;
class CButton;
class CDC;
class CFont;
class CWnd;
struct BlkLayoutBuffer;
struct BlkLayoutItem;

// Frame and alignment bits of a normalised item.
namespace BlkItemBits {
inline constexpr uint16_t kLeftSolid = 1 << 0, kLeftDotted = 1 << 1, kTopSolid = 1 << 2, kTopDotted = 1 << 3;
inline constexpr uint16_t kRightSolid = 1 << 4, kRightDotted = 1 << 5, kBottomSolid = 1 << 6;
inline constexpr uint16_t kBottomDotted = 1 << 7, kRounded = 1 << 8;
inline constexpr uint16_t kVTop = 1 << 9, kVCentre = 1 << 10, kVBottom = 1 << 11;
inline constexpr uint16_t kHLeft = 1 << 12, kHCentre = 1 << 13, kHRight = 1 << 14, kWrap = 1 << 15;
inline constexpr uint16_t kAllSolid = kLeftSolid | kTopSolid | kRightSolid | kBottomSolid;
inline constexpr uint16_t kAllDotted = kLeftDotted | kTopDotted | kRightDotted | kBottomDotted;
// Extra bits.
inline constexpr uint16_t kExtraKeep = 1 << 0, kExtraRaise = 1 << 1, kExtraCheckBox = 1 << 2;
}  // namespace BlkItemBits

// One normalised item, in device units.
struct BlkItem {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t band = 0;
  int32_t kind = 0;
  int32_t fieldId = 0;
  uint16_t flags = 0;
  uint16_t extras = 0;
  int32_t fill = 0;
  int32_t subKind = 0;
  int32_t font = 0;
  int32_t text = 0;    // offsets into the page's text block
  int32_t second = 0;

  bool IsCheckBox() const { return extras & BlkItemBits::kExtraCheckBox; }
  bool IsField() const;  // a text item showing a field's value
};

// One page: its extent, its items and its text block (offset 0 is the empty text).
struct BlkPage {
  int32_t width = 0, height = 0;
  std::vector<BlkItem> items;
  std::string texts = std::string(1, '\0');

  const char* Text(int32_t offset) const;
  int32_t AddText(std::string_view text);
};

// The step directions of StepField and StepEnterableField.
enum EFieldStep { kStepFirst = 0, kStepLast = 1, kStepNext = 2, kStepPrevious = 3 };

class CBlkDescr {
 public:
  static constexpr int kMaxPages = 101;

  explicit CBlkDescr(int printer);
  virtual ~CBlkDescr();
  CBlkDescr(const CBlkDescr&) = delete;
  CBlkDescr& operator=(const CBlkDescr&) = delete;

  // Painting (blkdescrpaint.cpp).
  virtual BOOL EraseBackground(CWnd* window, CDC* dc, CBlkData* form);
  virtual void DrawPage(CWnd* view, CDC* dc, CBlkData* form, int page, int mode);
  static COLORREF GetFillColor(int fill, CBlkData* form);
  // The check boxes and push buttons of a screen layout as child windows of the view, which owns them.
  std::vector<std::unique_ptr<CButton>> CreateControls(CWnd* view, CBlkData* form, int zoomPercent = 100) const;
  // The same through a maker that creates each control (rectangle in layout units) and answers it, null when it
  // made none; the layout sets the state of the check boxes made.
  using ControlMaker =
      std::function<CButton*(int fieldId, const char* caption, CFont* font, const RECT& rect, bool checkBox)>;
  void CreateControls(CWnd* view, CBlkData* form, int zoomPercent, const ControlMaker& make) const;
  // Calls refresh with the field id of every check-box item.
  void UpdateCheckBoxes(const std::function<void(int fieldId)>& refresh) const;
  // While a form prints its pages, texts keep up to this many twips from their box edge (0: no limit).
  static inline int printInsetLimit = 0;

  // Loads the pages (page list ended by -1, -2 between form pages; band lists per entry, each ended by 255;
  // offsets in tenths of a millimetre per entry, ended by -1) and answers the new reference count, -1 on failure.
  // A loaded layout only counts the reference.
  int Load(const int* pageList, const int* bands, int zoomPercent, const int* offsets, const void* printSetup,
           CBlkData* form, int printFlag);
  // The device that loading measures on: the display, or the reference printer mapped to twips.
  static bool CreateLoadingDC(CDC& dc, bool printer);
  // The remaining count; -1 when there was none. The last release frees the pages.
  int Release();
  int GetReferenceCount() const { return refCount_; }
  bool IsPrinter() const { return printer_ != 0; }

  // A printer layout's sheet in twips: A4 upright, or turned for a form that prints landscape. Its pages keep
  // inside the printable area, the sheet less a border that printers cannot reach; a page that outgrows it is
  // scaled down whole, fonts included, and a footer that its body would run into moves below the body.
  static constexpr int kSheetWidth = 11905, kSheetHeight = 16837, kSheetBorder = 240;
  bool IsLandscape() const { return landscape_; }
  SIZE GetSheet() const;
  // The percent the pages were scaled by to fit the sheet (100: they fit as laid out).
  int GetFitPercent() const { return fitPercent_; }

  CFont* GetFont(int index) const;
  const LOGFONTA* GetLogFont(int index) const;

  // Pages (screen: page n is the stretch between page breaks of the one long page).
  int GetPageCount() const;
  int GetPageTop(int n) const;
  int GetPageBottom(int n) const;
  const BlkPage* GetPage(int index) const;

  // Field queries on the first page.
  int FindItem(int fieldId) const;
  const BlkItem* GetItem(int fieldId) const;
  // Gives the field's item on the first page another sub-kind; false when the field has no item.
  bool SetItemSubKind(int fieldId, int32_t subKind);
  int FieldAtPoint(int x, int y) const;
  int StepField(int fieldId, int direction) const;
  int StepEnterableField(CBlkData* form, int fieldId, int direction) const;
  int FirstFieldInRect(CBlkData* form, const RECT& rect, int key) const;
  int CollectTabOrder(int* buffer, int capacity, int fromId, int toId, int currentId, CBlkData* form) const;

  int32_t ownerValue = 0;  // free for the owner

 private:
  bool LoadPages(CDC& dc, const int* pageList, const int* bands, int zoomPercent, const int* offsets, CBlkData* form,
                 int printFlag);
  bool FitToSheet(CDC& dc, const int* pageList, const int* bands, int zoomPercent, const int* offsets,
                  CBlkData* form, int printFlag);
  int FitPercent() const;
  int32_t FooterTop(const BlkLayoutBuffer& layout, const BlkPage& page, int32_t sheetTop) const;
  bool LoadPage(CDC& dc, int layoutId, const int* bands, int zoomX, int zoomY, int xOffset, int yOffset,
                int formPage, CBlkData* form, int printFlag);
  void NormalizePage(CDC& dc, const BlkLayoutBuffer& layout, BlkPage& page) const;
  void AppendText(CDC& dc, const BlkLayoutBuffer& layout, const BlkLayoutItem& source, BlkItem item,
                  BlkPage& page) const;
  static void ComputeExtent(BlkPage& page);
  void FreePages();
  BlkPage* CurrentPage();
  template <class Accept>
  int Step(int fieldId, int direction, Accept accept) const;

  int32_t printer_ = 0;
  bool landscape_ = false;
  int fitPercent_ = 100;
  int printZoom_ = 100;  // the horizontal zoom the layout was loaded with
  int sideShift_ = 0;    // the first page entry's sideways print offset, twips
  std::unique_ptr<BlkFontTable> fonts_;  // printer layouts only
  int32_t refCount_ = 0;
  std::array<std::unique_ptr<BlkPage>, kMaxPages> pages_;
  int32_t current_ = -1;
};

// The shared screen layouts, one per form type id 0 to 132, made on first use and kept for the program's life;
// null for another id.
inline constexpr int kScreenLayoutCount = 133;
CBlkDescr* GetScreenLayout(int formType);
// The layout the block's windows show, null for a null block.
CBlkDescr* GetBlockLayout(CBlkData* block);
