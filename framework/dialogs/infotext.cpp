/*
 * Fills a dialog's info controls from a text resource and fits the layout to them. Attach and
 * Refresh load the source, then ApplyInfoTexts takes the controls listed in the application's id
 * table one by one. A control whose text is a key in brackets gets that key's section, with
 * variables replaced and end markers removed. SetInfoText then measures the text, resizes the
 * control and, depending on the markers, grows frames and shifts the controls below. Without a
 * source or a matching key the control's own text is measured as it stands.
 */
#include "framework/dialogs/infotext.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "framework/controls/appsupport.h"
#include "framework/dialogs/dialogplacement.h"
#include "framework/dialogs/pdialog.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markupdraw.h"
#include "framework/text/textres.h"
#include "platform/base/resources.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/rect.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

constexpr int kMaxInfoIds = 11;
// FindNextTop answers this when no child starts at or below the asked height, so callers must test
// for it before calculating with the result.
constexpr int kNoTop = 0x7FFF;

// Moving and sizing windows sends messages synchronously, so handlers can run in the middle of
// ShiftControlsBelow; IsShiftingControls lets them tell. It is a plain flag, not a counter: a
// nested shift would clear it early.
bool shiftingControls = false;

// The end markers, tested in this order, each on what the previous ones left.
enum Marker { kAdjHeight, kAdjInf, kAdjArea, kNoResize, kMarkerCount };
// The order matters when a section carries several. A text ending in adjinf and then adjheight
// loses both, but one ending in adjheight and then adjinf loses only adjinf, because adjheight was
// tested before it stood at the end.
constexpr const char* kMarkers[kMarkerCount] = {"\r\n<adjheight>", "\r\n<adjinf>", "\r\n<adjarea>", "\r\n<noresize>"};

const UINT* InfoIdTable() {
  CAppSupport* support = GetAppSupport();
  return support ? support->GetIdTable() : nullptr;
}

bool IsHideMarker(const CString& text) {
  return text.CompareNoCase("<hide>") == 0 || text.CompareNoCase("<hide+adjheight>") == 0;
}

CString ItemText(CPDialog2& dialog, int id) {
  CString text;
  CPDialogMarkup::GetItemText(dialog, id, text);
  return text;
}

// The prefix "#INFO" or "#NCINFO" that the text starts with, or empty.
CString InfoPrefixOf(const CString& text) {
  for (const char* prefix : {"#INFO", "#NCINFO"})
    if (HasPrefixNoCase(text, prefix)) return text.Left(int(std::strlen(prefix)));
  return CString();
}

bool IsKey(const CString& text) { return text.GetLength() >= 2 && text[0] == '[' && text.Right(1) == "]"; }

// The section of a key in the source: from after the key's line to the next "[" or the end; trailing CR LF
// pairs removed. False when the source has no such key.
bool FindSection(const CString& source, const CString& key, CString& section) {
  // The search runs on lower-case copies, so keys match in any case; positions found there are
  // used in the original text. In "[A]\r\nText\r\n\r\n[B]" the key [A] ends at 3, the section
  // starts at 5 and stops before the bracket at 13, and trimming leaves "Text". A section
  // therefore cannot contain an opening bracket itself.
  CString lowerSource = source;
  lowerSource.MakeLower();
  CString lowerKey = key;
  lowerKey.MakeLower();
  const int at = lowerSource.Find(lowerKey);
  if (at < 0) return false;
  int start = at + key.GetLength();
  const int lineEnd = source.Find("\r\n", start);
  start = lineEnd < 0 ? source.GetLength() : lineEnd + 2;
  const int next = source.Find('[', start);
  section = source.Mid(start, (next < 0 ? source.GetLength() : next) - start);
  while (section.Right(2) == "\r\n") section = section.Left(section.GetLength() - 2);
  return true;
}

// Removes the end markers from the text; answers which were found.
std::array<bool, kMarkerCount> TakeEndMarkers(CString& text) {
  std::array<bool, kMarkerCount> found{};
  for (int marker = 0; marker < kMarkerCount; ++marker) {
    const int length = int(std::strlen(kMarkers[marker]));
    if (text.GetLength() >= length && text.Right(length).CompareNoCase(kMarkers[marker]) == 0) {
      text = text.Left(text.GetLength() - length);
      found[size_t(marker)] = true;
    }
  }
  return found;
}

// Answers the child's rectangle in the client coordinates of the window, the system in which the
// shifting code compares and sets positions.
RECT InfotextChildRect(HWND window, HWND child) {
  RECT rect{};
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::vector<HWND> Children(HWND window) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// The height the text needs in the control, drawn with the control's font in its rectangle less 3 pixels.
int MeasureInfoText(HWND control, const CString& text, const RECT& rect) {
  RECT inner = rect;
  InflateRect(&inner, -3, -3);
  const HDC dc = ::GetDC(control);
  const HFONT font = reinterpret_cast<HFONT>(::SendMessage(control, WM_GETFONT, 0, 0));
  // A control without a font of its own answers null; the context then keeps its default font and
  // there is nothing to restore.
  const HFONT old = font ? SelectObject(dc, font) : nullptr;
  CPDrawText drawer;
  CTextActionArray scratch;
  const int height = drawer.Draw(control, dc, text, -1, &inner, DT_CALCRECT | DT_WORDBREAK | DT_NOCLIP, &scratch,
                                 false);
  if (old) SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return height;
}

// Hides the control; with adjust the controls from its bottom down move up so that the next one starts where
// the hidden one started.
void HideInfoText(CPDialog2& dialog, int id, const RECT& rect, bool pullUp) {
  dialog.ShowControl(id, FALSE);
  if (!pullUp) return;
  // If the hidden control spans 40 to 60 and the next one starts at 70, everything from 60 down
  // moves by 40 - 70 = -30, and the window gets 30 shorter. With nothing below, the window keeps
  // its height.
  const int next = FindNextTop(dialog.m_hWnd, rect.bottom);
  if (next != kNoTop) ShiftControlsBelow(dialog.m_hWnd, rect.bottom, rect.top - next, false);
}

}  // namespace

void CInfoTextSupport::Attach(CPDialog2* target, int32_t fillOption) {
  dialog = target;
  option = fillOption;
  Refresh();
}

void CInfoTextSupport::Refresh() {
  Load();
  if (dialog) ApplyInfoTexts(*dialog, option, source);
}

void CInfoTextSupport::Load() {
  // Emptied first, so each early return leaves no source and SetInfoText then does no key lookup.
  source.Empty();
  CAppSupport* support = GetAppSupport();
  if (!support) return;
  int name = -1;
  int type = -1;
  support->GetLayoutResource(name, type);
  if (name < 0 || type < 0) return;
  char nameText[16];
  char typeText[16];
  // "#120" is the Windows string form of the integer resource id 120.
  std::snprintf(nameText, sizeof nameText, "#%d", name);
  std::snprintf(typeText, sizeof typeText, "#%d", type);
  source = LoadTextResource(GetProgramModule(), nameText, typeText);
}

void CInfoTextSupport::ShowInfoTexts(bool show) {
  if (!dialog) return;
  std::vector<int> ids;
  if (!CollectInfoControls(*dialog, ids, false)) return;
  CAppSupport* support = GetAppSupport();
  const int areaId = support ? support->GetExtraResourceId() : -1;
  if (areaId != -1 && ::GetDlgItem(dialog->m_hWnd, areaId)) CPDialogMarkup::RecalcArea(*dialog, areaId, show ? 1 : 0);
  CPDialogMarkup::ShowControlsEx(*dialog, ids.data(), show);
  if (!relayout) return;
  dialog->PlaceAfterMarkupChange();
  dialog->GetPlacement().PlaceWindow();
}

void ApplyInfoTexts(CPDialog2& dialog, int32_t option, const CString& source) {
  std::vector<int> ids;
  if (!CollectInfoControls(dialog, ids, false)) return;
  const UINT* table = InfoIdTable();
  CAppSupport* support = GetAppSupport();
  const int areaId = support ? support->GetExtraResourceId() : -1;
  const bool hasInfoArea = areaId != -1 && ::GetDlgItem(dialog.m_hWnd, areaId) != nullptr;
  for (int id : ids) {
    if (id == -1) break;
    // Only the first id of the table can push the controls below it without a marker, and only
    // with a nonzero option or when the extra area control exists in this dialog.
    const bool adjust = table && id == int(table[0]) && (option != 0 || hasInfoArea);
    SetInfoText(dialog, id, adjust, source);
  }
  dialog.PlaceAfterMarkupChange();
}

void SetInfoText(CPDialog2& dialog, int id, bool adjust, const CString& source) {
  const HWND control = ::GetDlgItem(dialog.m_hWnd, id);
  if (!control) return;
  CString text = ItemText(dialog, id);
  const CString prefix = InfoPrefixOf(text);
  text = text.Mid(prefix.GetLength());
  RECT rect{};
  dialog.GetControlRect(id, &rect);
  const int oldHeight = rect.bottom - rect.top;

  std::array<bool, kMarkerCount> markers{};
  CString section;
  if (IsKey(text) && !source.IsEmpty() && FindSection(source, text, section)) {
    // Variables are replaced before the hide and end markers are looked for, so a variable's value
    // can supply a marker too.
    section = ReplaceInfoVariables(dialog, section);
    if (IsHideMarker(section)) {
      HideInfoText(dialog, id, rect, adjust || section.CompareNoCase("<hide+adjheight>") == 0);
      return;
    }
    markers = TakeEndMarkers(section);
    text = section;
    CPDialogMarkup::SetItemText(dialog, id, prefix + text);
  }

  // The control gets the measured height plus half a font height, but the shift counts only the
  // measured growth. With an old height of 40, a measured 70 and a font height of 16, the control
  // becomes 78 high and the others move by 30. A text that needs no more than the old height moves
  // nothing.
  const int newHeight = MeasureInfoText(control, text, rect);
  if (markers[kNoResize]) return;  // the control keeps its height; nothing moves
  ::MoveWindow(control, rect.left, rect.top, rect.right - rect.left, newHeight + GetDisplayFontHeight() / 2, TRUE);
  if (newHeight <= oldHeight) return;
  const int grown = newHeight - oldHeight;
  if (markers[kAdjArea]) GrowEnclosingFrames(dialog.m_hWnd, grown, rect);
  // A shift of all controls takes precedence; adjinf, which moves only info controls, counts only
  // when none of the other three conditions holds.
  if (adjust || markers[kAdjHeight] || markers[kAdjArea])
    ShiftControlsBelow(dialog.m_hWnd, rect.top + oldHeight, grown, false);
  else if (markers[kAdjInf])
    ShiftControlsBelow(dialog.m_hWnd, rect.top + oldHeight, grown, true);
}

// Answers the ids in table order and whether there are any. The list always ends with -1, even
// when empty, because callers pass it on as a terminated array. Unless all is set, controls whose
// text is a hide marker are left out.
bool CollectInfoControls(CPDialog2& dialog, std::vector<int>& ids, bool all) {
  ids.clear();
  const UINT* table = InfoIdTable();
  for (int i = 0; table && i < kMaxInfoIds && table[i] != UINT(-1); ++i) {
    const int id = int(table[i]);
    if (!::GetDlgItem(dialog.m_hWnd, id)) continue;
    if (!all && IsHideMarker(ItemText(dialog, id))) continue;
    ids.push_back(id);
  }
  const bool found = !ids.empty();
  ids.push_back(-1);
  return found;
}

CString ReplaceInfoVariables(CPDialog2& dialog, const CString& text) {
  CString result = text;
  int pos = 0;
  while (true) {
    const int open = result.Find('#', pos);
    if (open < 0) break;
    // Starting two places on demands a name of at least one character. In "Hi #USER#!" the marks
    // are at 3 and 8; with the value "Bo" the text becomes "Hi Bo!" and the search goes on at 5,
    // behind the value, so marks inside a value are not expanded.
    const int close = result.Find('#', open + 2);
    if (close < 0) break;
    const CString name = result.Mid(open + 1, close - open - 1);
    if (name.Find(' ') >= 0) {
      pos = close + 1;
      continue;
    }
    CString value;
    dialog.GetGridText(value, name);
    // A value equal to the name counts as no replacement; both marks stay in the text and are
    // passed over.
    if (value == name) {
      pos = close + 1;
      continue;
    }
    result = result.Left(open) + value + result.Mid(close + 1);
    pos = open + value.GetLength();
  }
  return result;
}

int FindNextTop(HWND window, int y) {
  int next = kNoTop;
  for (HWND child : Children(window)) {
    const int top = InfotextChildRect(window, child).top;
    if (top >= y) next = std::min(next, top);
  }
  return next;
}

// Moves the direct children whose top is at or below y by dy, then changes the window's own height
// by dy, even if no child moved. A negative dy pulls up and shrinks.
void ShiftControlsBelow(HWND window, int y, int dy, bool onlyInfoControls) {
  if (!window || dy == 0) return;
  shiftingControls = true;
  for (HWND child : Children(window)) {
    const RECT rect = InfotextChildRect(window, child);
    if (rect.top < y || (onlyInfoControls && !IsInfoControlId(::GetDlgCtrlID(child)))) continue;
    ::SetWindowPos(child, nullptr, rect.left, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT frame{};
  ::GetWindowRect(window, &frame);
  const auto* dialog = dynamic_cast<const CPDialog*>(CWnd::FromHandlePermanent(window));
  const bool hosted = dialog && (dialog->GetModeFlags() & kModeHostedInContainer);
  // A dialog not hosted in a container may not reach below the work area: from 100 to 500 with dy
  // 80 it would be 480 high, but with the work area ending at 560 it gets 460.
  int height = frame.bottom - frame.top + dy;
  if (!hosted) {
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    height = std::min(height, int(work.bottom - frame.top));
  }
  ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, std::max(height, 0),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  shiftingControls = false;
}

// Group boxes have the button window class, so a frame is recognised by class and position, not by
// style. It must start above the control and end below it, while sideways only the control's left
// edge has to lie within it. A frame from 10 to 100 around a control from 20 to 60 ends at 130 for
// dy 30.
void GrowEnclosingFrames(HWND window, int dy, const RECT& control) {
  for (HWND child : Children(window)) {
    char className[16] = {};
    ::GetClassName(child, className, int(sizeof className));
    if (CString(className).CompareNoCase(WC_BUTTON) != 0 || IsInfoControlId(::GetDlgCtrlID(child))) continue;
    const RECT frame = InfotextChildRect(window, child);
    if (frame.left > control.left || frame.right < control.left) continue;
    if (frame.top >= control.top || frame.bottom <= control.bottom) continue;
    ::SetWindowPos(child, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Unlike CollectInfoControls this has no upper limit, so the table must end with -1.
bool IsInfoControlId(int id) {
  const UINT* table = InfoIdTable();
  for (int i = 0; table && table[i] != UINT(-1); ++i)
    if (int(table[i]) == id) return true;
  return false;
}

bool IsShiftingControls() { return shiftingControls; }
