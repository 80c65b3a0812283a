/*
 * Sizes and paints owner-drawn menu items and answers typed mnemonics. Measuring and drawing both
 * start from the MENUENTRY pointer in the item data, split its text into caption, accelerator and
 * bitmap name, and use the same font, so the measured width fits what is drawn later. The look is
 * one flag for the whole program, read at each drawing. OnMenuChar walks the menu itself and
 * compares the mnemonics stored in the entries, which must therefore outlive the menu's use of
 * them.
 */
#include "framework/shell/pbmpmenu.h"

#include <algorithm>
#include <vector>

#include "framework/services/versioninfo.h"
#include "platform/base/resources.h"
#include "platform/gdi/bitmapdraw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/framecontrol.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/pictures.h"
#include "platform/ui/rect.h"

namespace {

constexpr int kMenuHeight = 19;   // the system's menu item height
constexpr int kCheckWidth = 13;   // the system's menu check-mark width
// Bitmap pixels of this colour are left out, so the item's background shows through.
constexpr COLORREF kPbmpmenuTransparent = RGB(255, 0, 255);
bool g_officeXPStyle = false;

bool IsWindows2000OrLater() {
  // Detected at the first call and kept, since the answer can't change while the program runs.
  static const bool later = [] {
    CPWinVersion version;
    version.Detect();
    return version.IsWin2000OrLater();
  }();
  return later;
}

struct ItemParts {
  CString caption;
  CString accelerator;
  CString bitmap;
  // Tells a text with a tab but an empty accelerator from one without a tab.
  bool hasTab = false;
};

// "caption\taccelerator|BITMAP"
ItemParts SplitText(const CString& text) {
  ItemParts parts;
  CString rest = text;
  // The bitmap name is cut off first, so that it can't end up in the accelerator:
  // "&Open\tCtrl+O|OPEN" gives "OPEN", then "Ctrl+O", then "&Open".
  if (const int bar = rest.Find('|'); bar >= 0) {
    parts.bitmap = rest.Mid(bar + 1);
    rest = rest.Left(bar);
  }
  if (const int tab = rest.Find('\t'); tab >= 0) {
    parts.hasTab = true;
    parts.accelerator = rest.Mid(tab + 1);
    rest = rest.Left(tab);
  }
  parts.caption = rest;
  return parts;
}

HFONT MenuFont() {
  // Created once and shared by measuring and drawing, so callers must not delete it.
  static const HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  return font;
}

int TextWidth(HDC dc, const CString& text) {
  RECT measure{0, 0, 0, 0};
  // DT_CALCRECT only fills in the rectangle. The "&" prefix is interpreted here as it is when
  // drawing, so it adds no width.
  DrawTextA(dc, text.c_str(), text.GetLength(), &measure, DT_SINGLELINE | DT_CALCRECT);
  return measure.right - measure.left;
}

// Stored and typed mnemonics both pass through here, which makes their comparison ignore case.
char FoldCase(char c) {
  CString one(c);
  one.MakeLower();
  return one.IsEmpty() ? c : one[0];
}

void DrawNamedBitmap(HDC dc, const CString& name, const RECT& column) {
  // The resource record supplies the picture's size and the handle its pixels; if either is
  // missing, the icon column stays as it is.
  const PictureResource* picture = FindPictureResource(GetResourceModule(), PictureKind::Bitmap, name.c_str());
  const HBITMAP bitmap = picture ? LoadBitmapA(GetResourceModule(), name.c_str()) : nullptr;
  if (!bitmap) return;
  const HDC source = CreateCompatibleDC(dc);
  const HBITMAP old = SelectObject(source, bitmap);
  // A picture made for the tool bar is larger than the column: it is shrunk to fit, never drawn over the text.
  const int room = std::min(column.right - column.left, column.bottom - column.top) - 2;
  const int larger = std::max(picture->width, picture->height);
  const int width = larger > room ? picture->width * room / larger : picture->width;
  const int height = larger > room ? picture->height * room / larger : picture->height;
  const int x = (column.left + column.right - width) / 2, y = (column.top + column.bottom - height) / 2;
  DrawTransparentBitmapStretched(dc, x, y, width, height, source, picture->width, picture->height, kPbmpmenuTransparent);
  // The bitmap has to leave the DC before it can be deleted.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
}

// The check mark (a tick) or the radio mark (a dot) in the middle of the icon column.
void DrawCheck(HDC dc, const RECT& column, bool radio, COLORREF color) {
  const int cx = (column.left + column.right) / 2, cy = (column.top + column.bottom) / 2;
  const HBRUSH brush = CreateSolidBrush(color);
  if (radio) {
    const RECT dot{cx - 3, cy - 3, cx + 3, cy + 3};
    FillRect(dc, &dot, brush);
  } else {
    // The tick is made of bars one pixel wide and three high. Around a middle of 9, 9 the foot has
    // its tops at 8, 9 and 10 for x from 6 to 8, and the arm climbs from 10 to 6 for x from 9 to
    // 13.
    for (int i = 0; i < 3; ++i) {
      const RECT foot{cx - 3 + i, cy + i - 1, cx - 2 + i, cy + i + 2};
      FillRect(dc, &foot, brush);
    }
    for (int i = 0; i < 5; ++i) {
      const RECT arm{cx + i, cy + 1 - i, cx + 1 + i, cy + 4 - i};
      FillRect(dc, &arm, brush);
    }
  }
  DeleteObject(brush);
}

struct Colors {
  COLORREF back = 0;
  COLORREF text = 0;
};

Colors ItemColors(const DRAWITEMSTRUCT& draw, bool grey, bool selected) {
  if (g_officeXPStyle) {
    const COLORREF selection = IsWindows2000OrLater() ? RGB(212, 208, 200) : RGB(192, 192, 192);
    return Colors{selected ? selection : RGB(255, 255, 255), grey ? RGB(128, 128, 128) : RGB(0, 0, 0)};
  }
  (void)draw;
  if (selected) return Colors{GetSysColor(COLOR_HIGHLIGHT), GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT)};
  // An unselected grey item takes the shadow colour, to which DrawItem adds a white copy for the
  // engraved look.
  return Colors{GetSysColor(COLOR_MENU), GetSysColor(grey ? COLOR_BTNSHADOW : COLOR_MENUTEXT)};
}

void DrawSeparator(HDC dc, const RECT& item, int columnRight) {
  const COLORREF line = g_officeXPStyle ? RGB(128, 128, 128) : GetSysColor(COLOR_BTNSHADOW);
  // In an item of height 9 starting at 0, the dark line is on row 4 and the white one on row 5,
  // both to the right of the icon column.
  const int middle = (item.top + item.bottom) / 2;
  RECT dark{columnRight + 1, middle, item.right - 1, middle + 1};
  FillSolidRect(dc, &dark, line);
  RECT light{dark.left, middle + 1, dark.right, middle + 2};
  FillSolidRect(dc, &light, RGB(255, 255, 255));
}

}  // namespace

char MenuMnemonicOf(const CString& text) {
  const int amp = text.Find('&');
  // An "&" at the very end has no character after it and counts as no mnemonic; 0 matches no typed
  // key in OnMenuChar.
  return amp >= 0 && amp + 1 < text.GetLength() ? FoldCase(text[amp + 1]) : 0;
}

void CPBmpMenu::SetOfficeXPStyle(bool on) { g_officeXPStyle = on; }
bool CPBmpMenu::IsOfficeXPStyle() { return g_officeXPStyle; }

void CPBmpMenu::MeasureItem(MEASUREITEMSTRUCT* measure) {
  const auto* entry = measure ? reinterpret_cast<const MENUENTRY*>(measure->itemData) : nullptr;
  if (!entry) return;
  // A separator is half as high as an item, 19 / 2 = 9, and asks for no width of its own.
  if (entry->id == 0) {
    measure->itemHeight = kMenuHeight / 2;
    measure->itemWidth = 0;
    return;
  }
  measure->itemHeight = kMenuHeight;
  const ItemParts parts = SplitText(entry->text);
  if (parts.caption.IsEmpty() && !parts.hasTab) {
    measure->itemWidth = 0;
    return;
  }
  const HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, MenuFont());
  int width = TextWidth(dc, parts.caption);
  // The 10 pixels keep caption and accelerator apart. A caption of 60 and an accelerator of 40
  // come to 60 + 10 + 40 + 13 + 2 = 125.
  if (parts.hasTab) width += 10 + TextWidth(dc, parts.accelerator);
  DeleteDC(dc);
  measure->itemWidth = UINT(width + kCheckWidth + 2);
}

void CPBmpMenu::DrawItem(DRAWITEMSTRUCT* draw) {
  const auto* entry = draw ? reinterpret_cast<const MENUENTRY*>(draw->itemData) : nullptr;
  if (!entry) return;
  const HDC dc = draw->hDC;
  const RECT item = draw->rcItem;
  const int height = item.bottom - item.top;
  // Separators double their height here so that the icon column runs straight down the menu: an
  // item of 19 gives 19 / 2 * 2 + 1 = 19, and a separator of 9 gives 18 / 2 * 2 + 1 = 19 too.
  const int side = ((entry->id == 0 ? 2 * height : height) / 2) * 2 + 1;  // an odd square
  const RECT column{item.left, item.top, item.left + std::min(side, height * 2 + 1), item.bottom};
  const bool grey = (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const bool selected = (draw->itemState & ODS_SELECTED) && entry->id != 0;
  const Colors colors = ItemColors(*draw, grey, selected);
  if (g_officeXPStyle) {
    FillSolidRect(dc, &column, RGB(177, 177, 177));
    RECT rest{column.right, item.top, item.right, item.bottom};
    // A selected item is filled over its full width, covering the grey column just painted, and
    // then framed.
    FillSolidRect(dc, selected ? &item : &rest, colors.back);
    if (selected) FrameRect(dc, &item, GetSysColorBrush(COLOR_WINDOWTEXT));
  } else {
    FillSolidRect(dc, &item, colors.back);
  }
  // Left only after the background is filled, since a separator needs that too.
  if (entry->id == 0) return DrawSeparator(dc, item, column.right);
  const ItemParts parts = SplitText(entry->text);
  if (!parts.bitmap.IsEmpty() && !(draw->itemState & ODS_DISABLED) && !grey) DrawNamedBitmap(dc, parts.bitmap, column);
  if (draw->itemState & ODS_CHECKED) {
    // For a menu item, hwndItem holds the menu's handle. The item state says only that it is
    // checked, so radio or tick is looked up in the menu; if the lookup fails, a tick is drawn.
    const UINT state = GetMenuState(reinterpret_cast<HMENU>(draw->hwndItem), draw->itemID, MF_BYCOMMAND);
    DrawCheck(dc, column, state != UINT(-1) && (state & MF_RADIOCHECK), colors.text);
  }
  RECT text{column.right + 2, item.top, item.right - kCheckWidth, item.bottom};
  SelectObject(dc, MenuFont());
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_SINGLELINE | DT_VCENTER;
  // The copy goes down first so that the real text covers it.
  if (grey && !selected && !g_officeXPStyle) {  // engraved: white, one pixel right and down, under the text
    RECT shadow = text;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextA(dc, parts.caption.c_str(), parts.caption.GetLength(), &shadow, format | DT_LEFT);
    DrawTextA(dc, parts.accelerator.c_str(), parts.accelerator.GetLength(), &shadow, format | DT_RIGHT);
  }
  SetTextColor(dc, colors.text);
  DrawTextA(dc, parts.caption.c_str(), parts.caption.GetLength(), &text, format | DT_LEFT);
  DrawTextA(dc, parts.accelerator.c_str(), parts.accelerator.GetLength(), &text, format | DT_RIGHT);
}

LRESULT CPBmpMenu::OnMenuChar(UINT character) {
  const char wanted = FoldCase(char(character));
  int highlighted = -1;
  std::vector<int> matches;
  for (int i = 0, count = GetMenuItemCount(m_hMenu); i < count; ++i) {
    MENUITEMINFOA info;
    info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_DATA;
    GetMenuItemInfo(m_hMenu, UINT(i), TRUE, &info);
    if (info.fState & MF_HILITE) highlighted = i;
    // Only owner-drawn items are taken to carry a MENUENTRY; the data of others must not be read
    // as one.
    const auto* entry = (info.fType & MF_OWNERDRAW) ? reinterpret_cast<const MENUENTRY*>(info.dwItemData) : nullptr;
    if (entry && entry->mnemonic && entry->mnemonic == wanted) matches.push_back(i);
  }
  if (matches.empty()) return MAKELRESULT(0, WORD(MNC_IGNORE));
  // Items sharing the mnemonic are only selected in turn, the next after the highlight each time; Enter chooses
  // the one selected.
  if (matches.size() > 1) {
    // With matches at 2, 5 and 7, a highlight on 5 leads to 7, and one on 7 wraps to 2. With no
    // highlight the value -1 picks the first.
    const auto next = std::find_if(matches.begin(), matches.end(), [&](int i) { return i > highlighted; });
    return MAKELRESULT(WORD(next == matches.end() ? matches.front() : *next), WORD(MNC_SELECT));
  }
  // The only match is chosen as a click would choose it: the menu closes first and its owner gets the command
  // afterwards, so that a dialog the command opens finds the menu gone (and the screen below it drawn again), and
  // a grayed item stays unchosen.
  return MAKELRESULT(WORD(matches.front()), WORD(MNC_EXECUTE));
}
