#include "framework/markup/dialogmarkup.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/ctrlhost.h"
#include "framework/markup/markuparea.h"
#include "framework/markup/markupdraw.h"
#include "framework/markup/markupstatic.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/values/intvalue.h"
#include "platform/appfw/wnd.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/tooltip.h"

namespace {

constexpr int kGroupCaptionHeight = 13;
constexpr int kGroupCaptionIndent = 9;

bool HasNoId(HWND control) { return (::GetDlgCtrlID(control) & 0xFFFF) == 0xFFFF; }

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  return name;
}
bool IsClass(HWND hwnd, const char* className) { return CString(ClassOf(hwnd).c_str()).CompareNoCase(className) == 0; }

CString TextOf(HWND hwnd) {
  std::string text(size_t(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
  return CString(text);
}

std::vector<HWND> ChildrenInZOrder(CWnd& dialog) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(dialog.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

RECT RectInDialog(CWnd& dialog, HWND control) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

template <typename T>
T* ChildAs(CWnd& dialog, int id) {
  if (!dialog.m_hWnd) return nullptr;
  return dynamic_cast<T*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, id)));
}

template <typename T>
std::vector<T*> ChildrenAs(CWnd& dialog) {
  std::vector<T*> found;
  for (HWND child : ChildrenInZOrder(dialog))
    if (T* object = dynamic_cast<T*>(CWnd::FromHandlePermanent(child))) found.push_back(object);
  return found;
}

int GiveFreeId(CWnd& dialog, HWND control) {
  const int id = CPDialogMarkup::FindFreeControlId(dialog);
  SetWindowLong(control, GWLP_ID, LONG(id));
  return id;
}

// A new self-deleting text (or area) on the dialog's control; null when it cannot attach.
template <typename T>
T* AttachSelfDeleting(CWnd& dialog, int id) {
  auto text = std::make_unique<T>();
  if (!text->Attach(&dialog, id)) return nullptr;
  T* attached = text.release();  // the window owns it now
  attached->autoDelete = true;
  return attached;
}

bool IsMarkupStatic(const CString& caption) {
  return ContainsMarkup(caption) || HasPrefixNoCase(caption, "#SUBINFO") || HasPrefixNoCase(caption, "#INFO") ||
         HasPrefixNoCase(caption, "#NCINFO");
}

bool IsAreaCaption(const CString& caption) { return HasPrefixNoCase(caption, "{qh:") || HasPrefixNoCase(caption, "#AREA"); }

// A "#GRP" group box: the caption moves to a text above the frame, centred on the frame's top line.
void ConvertGroupBox(CWnd& dialog, HWND box) {
  CString caption = TextOf(box).Mid(4);
  ::SetWindowText(box, "");
  if (!caption.IsEmpty()) caption = " " + caption;
  const int id = CPDialogMarkup::FindFreeControlId(dialog);
  if (id < 0) return;
  RECT rect = RectInDialog(dialog, box);
  rect.bottom = rect.top + kGroupCaptionHeight;
  rect.left += kGroupCaptionIndent;
  const HWND label = CreateWindowEx(0, WC_STATIC, caption, WS_CHILD | WS_VISIBLE | WS_GROUP, rect.left, rect.top,
                                    rect.right - rect.left, rect.bottom - rect.top, dialog.m_hWnd,
                                    reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
  if (!label) return;
  const HFONT font = dialog.GetFont();
  ::SendMessage(label, WM_SETFONT, WPARAM(reinterpret_cast<uintptr_t>(font)), FALSE);
  CPText* text = AttachSelfDeleting<CPText>(dialog, id);
  if (!text) {
    DestroyWindow(label);
    return;
  }
  ::SetWindowPos(label, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  text->groupBoxId = ::GetDlgCtrlID(box);

  const HDC dc = ::GetDC(dialog.m_hWnd);
  const HFONT oldFont = font ? SelectObject(dc, font) : nullptr;
  RECT measured = rect;
  CPDrawText drawer;
  CTextActionArray actions;
  // An empty caption keeps the height of one caption line.
  const int height = std::max(drawer.Draw(label, dc, caption, -1, &measured, DT_CALCRECT, &actions, false),
                              kGroupCaptionHeight);
  if (oldFont) SelectObject(dc, oldFont);
  ::ReleaseDC(dialog.m_hWnd, dc);
  const int top = rect.top - (height - kGroupCaptionHeight) / 2;
  // The label is only as wide as its text, so that the frame's top line runs on after the caption; the frame
  // leaves the label alone, so that a repaint of the frame alone does not draw its line through the caption.
  const int width = std::min<int>(text->GetTextExtent().cx, rect.right + 2 - rect.left);
  ::MoveWindow(label, rect.left, top, width, height, TRUE);
  ::SetWindowLong(box, GWL_STYLE, ::GetWindowLong(box, GWL_STYLE) | WS_CLIPSIBLINGS);
}

// A quick-help or plain "#AREA" area reaches down to the next control below it.
void ExtendDownwards(CWnd& dialog, HWND control) {
  const RECT r = RectInDialog(dialog, control);
  int best = INT_MAX;
  for (HWND child : ChildrenInZOrder(dialog)) {
    if (child == control || HasNoId(child)) continue;
    const RECT c = RectInDialog(dialog, child);
    const bool overlaps = (c.left >= r.left && c.left <= r.right) || (c.right >= r.left && c.right <= r.right) ||
                          (c.left <= r.left && c.right >= r.right);
    if (!overlaps) continue;
    if (r.top < c.top && c.top < r.bottom && r.bottom < c.bottom) best = std::min(best, int(c.bottom) + 1);
    else if (c.top < r.top && r.bottom < c.bottom) best = std::min(best, int(c.bottom) - 2);
    else if (c.top >= r.bottom) best = std::min(best, int(c.top));
  }
  if (best == INT_MAX) best = r.bottom;
  ::MoveWindow(control, r.left, r.top, r.right - r.left, best - r.top, TRUE);
}

// "#AREA" captions get the toggle triangle: directly after the tag of a caption that opens with markup, else as a
// button segment after every "#AREA".
CString WithAreaToggle(const CString& caption) {
  if (caption.GetLength() > 5 && caption[5] == '{') {
    const int colon = caption.Find(':');
    return colon < 0 ? caption : caption.Left(colon + 1) + "{fm11:6}" + caption.Mid(colon + 1);
  }
  if (caption.GetLength() <= 5 || caption.CompareNoCase("#AREAX") == 0) return caption;
  CString result;
  for (int i = 0; i < caption.GetLength();) {
    if (HasPrefixNoCase(caption.c_str() + i, "#AREA")) {
      result += "#AREA{B:{fm11:6} }";
      i += 5;
    } else {
      result += caption[i++];
    }
  }
  return result;
}

}  // namespace

CMarkupHost* CPDialogMarkup::HostOf(CWnd* dialog) { return dynamic_cast<CMarkupHost*>(dialog); }

BOOL CPDialogMarkup::QueryControlEnable(CWnd& dialog, int id, CInt** boundValue) {
  if (CMarkupHost* host = HostOf(&dialog)) return host->QueryControlEnable(id, boundValue);
  if (boundValue) *boundValue = nullptr;
  return TRUE;
}

int CPDialogMarkup::AskAreaFrames(CWnd& dialog, int id, HDC dc, const RECT& rect) {
  if (CMarkupHost* host = HostOf(&dialog)) return host->DrawAreaFrames(id, dc, rect);
  return DrawAreaFrames(dialog, id, dc, rect);
}

BOOL CPDialogMarkup::IsQuickHelpEnabled(CWnd& dialog) {
  CMarkupHost* host = HostOf(&dialog);
  return host ? host->IsQuickHelpEnabled() : FALSE;
}

void CPDialogMarkup::EnableControl(CWnd& dialog, int id, BOOL enable) {
  if (CMarkupHost* host = HostOf(&dialog)) return host->EnableControl(id, enable);
  if (const HWND control = ::GetDlgItem(dialog.m_hWnd, id)) ::EnableWindow(control, enable);
}

void CPDialogMarkup::ShowControl(CWnd& dialog, int id, BOOL show) {
  if (CMarkupHost* host = HostOf(&dialog)) return host->ShowControl(id, show);
  if (const HWND control = ::GetDlgItem(dialog.m_hWnd, id)) ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

int CPDialogMarkup::FindFreeControlId(CWnd& dialog) { return ::FindFreeControlId(dialog.m_hWnd); }

void CPDialogMarkup::ConvertAtInit(CWnd& dialog) {
  for (HWND child : ChildrenInZOrder(dialog)) {
    const CString caption = TextOf(child);
    if (IsClass(child, WC_STATIC)) {
      if (IsAreaCaption(caption) || !IsMarkupStatic(caption)) continue;
      const int id = HasNoId(child) ? GiveFreeId(dialog, child) : ::GetDlgCtrlID(child);
      AttachSelfDeleting<CPText>(dialog, id);
    } else if (IsClass(child, WC_BUTTON) && HasPrefixNoCase(caption, "#GRP") &&
               (GetWindowLong(child, GWL_STYLE) & BS_GROUPBOX) == BS_GROUPBOX) {
      ConvertGroupBox(dialog, child);
    }
  }
}

void CPDialogMarkup::ConvertMarkupControls(CWnd& dialog) {
  std::vector<HWND> collected;
  for (HWND child : ChildrenInZOrder(dialog)) {
    if (!IsClass(child, WC_STATIC)) continue;
    const CString caption = TextOf(child);
    if (!IsAreaCaption(caption)) continue;
    if (HasNoId(child)) GiveFreeId(dialog, child);
    if (HasPrefixNoCase(caption, "#AREA")) ::SetWindowText(child, WithAreaToggle(caption));
    collected.push_back(child);
  }
  if (collected.empty()) return;
  for (HWND child : ChildrenInZOrder(dialog))
    if (HasNoId(child)) GiveFreeId(dialog, child);

  std::vector<CPArea*> created;
  while (!collected.empty()) {
    auto lowest = collected.begin();
    for (auto it = collected.begin(); it != collected.end(); ++it)
      if (RectInDialog(dialog, *it).top > RectInDialog(dialog, *lowest).top) lowest = it;
    const HWND control = *lowest;
    collected.erase(lowest);
    const CString caption = TextOf(control);
    if (HasPrefixNoCase(caption, "{qh:") || caption.CompareNoCase("#AREA") == 0) ExtendDownwards(dialog, control);
    if (CPArea* area = AttachSelfDeleting<CPArea>(dialog, ::GetDlgCtrlID(control))) created.push_back(area);
  }
  for (CPArea* area : created) area->SyncWithData();
  RegisterLinkButtonTips(dialog, created);
  InitQuickHelpTexts(dialog, nullptr);
  PlaceAgain(dialog);
}

// The header buttons of new areas ask the dialog's tool-tip control for their texts as its other buttons do.
void CPDialogMarkup::RegisterLinkButtonTips(CWnd& dialog, const std::vector<CPArea*>& areas) {
  CMarkupHost* host = HostOf(&dialog);
  CWnd* toolTip = host ? host->MarkupToolTip() : nullptr;
  if (!toolTip || !toolTip->m_hWnd) return;
  for (const CPArea* area : areas)
    for (int index = 0; index < area->GetLinkButtonCount(); ++index) {
      TOOLINFOA info;
      info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      info.hwnd = dialog.m_hWnd;
      info.uId = uintptr_t(::GetDlgItem(dialog.m_hWnd, area->GetLinkButtonId(index)));
      info.lpszText = LPSTR_TEXTCALLBACK;
      toolTip->SendMessage(TTM_ADDTOOLA, 0, LPARAM(reinterpret_cast<intptr_t>(&info)));
      toolTip->SendMessage(TTM_ACTIVATE, TRUE, 0);
    }
}

// After areas changed the dialog's content: the scroll extent follows and the dialog is placed in its work area.
void CPDialogMarkup::PlaceAgain(CWnd& dialog) {
  if (CMarkupHost* host = HostOf(&dialog)) host->PlaceAfterMarkupChange();
}

int CPDialogMarkup::DrawAreaFrames(CWnd& dialog, int id, HDC dc, const RECT& rect) {
  const CPArea* area = GetArea(dialog, id);
  if (!area) return 0;
  const CString& caption = area->GetMarkup();
  if (!HasPrefixNoCase(caption, "#AREA") || caption.CompareNoCase("#AREA") == 0 ||
      caption.CompareNoCase("#AREAX") == 0)
    return 0;
  if (dc) {
    RECT frame = rect;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  }
  return 3;
}

CPArea* CPDialogMarkup::GetArea(CWnd& dialog, int id) { return ChildAs<CPArea>(dialog, id); }

bool CPDialogMarkup::IsArea(CWnd& dialog, int id) { return GetArea(dialog, id) != nullptr; }

CPArea* CPDialogMarkup::FindAreaOfControl(CWnd& dialog, int id) {
  const HWND control = ::GetDlgItem(dialog.m_hWnd, id);
  if (!control) return nullptr;
  for (CPArea* area : ChildrenAs<CPArea>(dialog))
    if (area->ContainsControl(control)) return area;
  return nullptr;
}

void CPDialogMarkup::RecalcArea(CWnd& dialog, int id, int show) {
  if (CPArea* area = GetArea(dialog, id)) area->Expand(show);
}

void CPDialogMarkup::SetAreaInfoStyle(CWnd& dialog, int id) {
  if (CPArea* area = GetArea(dialog, id)) area->SetInfoStyle(false);
}

bool CPDialogMarkup::AreAllAreasAccepting(CWnd& dialog, int first, int second) {
  for (CPArea* area : ChildrenAs<CPArea>(dialog))
    if (!area->AddControlLike(first, second)) return false;
  return true;
}

BOOL CPDialogMarkup::GetControlEnable(CWnd& dialog, int id) {
  if (const CPArea* area = GetArea(dialog, id)) return area->IsExpanded();
  CInt* bound = nullptr;
  return QueryControlEnable(dialog, id, &bound);
}

bool CPDialogMarkup::HasQuickHelp(CWnd& dialog) {
  for (CPArea* area : ChildrenAs<CPArea>(dialog))
    if (IsClass(area->m_hWnd, WC_STATIC) && HasPrefixNoCase(area->GetMarkup(), "{qh:")) return true;
  return false;
}

void CPDialogMarkup::InitQuickHelpTexts(CWnd& dialog, const int* ids) {
  std::vector<int> all;
  if (!ids) {
    for (HWND child : ChildrenInZOrder(dialog)) all.push_back(::GetDlgCtrlID(child));
    all.push_back(-1);
    ids = all.data();
  }
  for (; *ids != -1; ++ids)
    if (const CPArea* area = GetArea(dialog, *ids); area && HasPrefixNoCase(area->GetMarkup(), "{qh:"))
      ShowQuickHelp(dialog, *ids);
}

void CPDialogMarkup::ShowQuickHelp(CWnd& dialog, int id) {
  const BOOL show = IsQuickHelpEnabled(dialog);
  CPArea* area = GetArea(dialog, id);
  if (!area || area->userOverride) return;
  if (area->IsExpanded()) {
    area->Expand(show ? 1 : 0);
    ShowControl(dialog, id, show);
  } else {
    ShowControl(dialog, id, show);
    area->Expand(show ? 1 : 0);
  }
}

void CPDialogMarkup::EnableControlEx(CWnd& dialog, int id, BOOL enable) {
  if (CPArea* area = FindAreaOfControl(dialog, id)) area->EnableControl(id, enable);
  else EnableControl(dialog, id, enable);
}

void CPDialogMarkup::ShowControlEx(CWnd& dialog, int id, BOOL show) {
  if (CPArea* area = FindAreaOfControl(dialog, id)) area->ShowControl(id, show);
  else ShowControl(dialog, id, show);
}

void CPDialogMarkup::EnableControlsEx(CWnd& dialog, const int* ids, BOOL enable) {
  for (; ids && *ids != -1; ++ids) EnableControlEx(dialog, *ids, enable);
}

void CPDialogMarkup::ShowControlsEx(CWnd& dialog, const int* ids, BOOL show) {
  for (; ids && *ids != -1; ++ids) ShowControlEx(dialog, *ids, show);
}

void CPDialogMarkup::SetItemText(CWnd& dialog, int id, const char* text) {
  if (CPText* markup = ChildAs<CPText>(dialog, id)) markup->SetText(text);
  else dialog.SetDlgItemText(id, text);
}

void CPDialogMarkup::GetItemText(CWnd& dialog, int id, CString& text) {
  if (const CPText* markup = ChildAs<CPText>(dialog, id)) text = markup->GetMarkup();
  else dialog.GetDlgItemText(id, text);
}

void CPDialogMarkup::SetAreaText(CWnd& dialog, int id, const char* text) {
  if (CPArea* area = GetArea(dialog, id)) area->SetHeaderText(text);
  else if (::GetDlgItem(dialog.m_hWnd, id)) SetItemText(dialog, id, text);
}

int CPDialogMarkup::SetAreaAlternates(CWnd& dialog, int areaId, int firstId, int secondId, bool expand) {
  CPArea* area = GetArea(dialog, areaId);
  if (!area || !area->SetPair(firstId, secondId)) return 0;
  return area->Expand(expand ? 1 : 0);
}

void CPDialogMarkup::SetGroupCaption(CWnd& dialog, int groupBoxId, const char* text) {
  CString caption = text ? text : "";
  if (HasPrefixNoCase(caption, "#GRP")) caption = caption.Mid(4);
  if (!caption.IsEmpty()) caption = " " + caption;
  for (CPText* label : ChildrenAs<CPText>(dialog)) {
    if (label->groupBoxId != groupBoxId) continue;
    label->SetText(caption);
    const SIZE extent = label->GetTextExtent();
    const RECT rect = RectInDialog(dialog, label->m_hWnd);
    label->MoveWindow(rect.left, rect.top, extent.cx, rect.bottom - rect.top);
    label->Invalidate();
    return;
  }
}

int CPDialogMarkup::GetGroupCaptionId(CWnd& dialog, int groupBoxId) {
  for (CPText* label : ChildrenAs<CPText>(dialog))
    if (label->groupBoxId == groupBoxId) return label->GetDlgCtrlID();
  return -1;
}

int CPDialogMarkup::GetTextLinkedCtrl(CWnd& dialog, int textId, int index) {
  const CPText* text = ChildAs<CPText>(dialog, textId);
  return text ? text->GetLinkButtonId(index) : -1;
}

void CPDialogMarkup::GetTextButtonIds(CWnd& dialog, std::span<int> ids, const char* key) {
  auto slot = std::find_if(ids.begin(), ids.end(), [](int id) { return id == 0 || id == -1; });
  for (CPTextButton* button : ChildrenAs<CPTextButton>(dialog)) {
    if (slot == ids.end() || *slot != 0) return;
    if (button->GetAction().argument == key) *slot++ = button->GetDlgCtrlID();
  }
}

void CPDialogMarkup::SetTextButtonCaption(CWnd& dialog, int textId, int index, const char* text) {
  const int buttonId = GetTextLinkedCtrl(dialog, textId, index);
  auto* button = buttonId > 0 ? ChildAs<CPTextButton>(dialog, buttonId) : nullptr;
  if (!button) return;
  CString caption = text ? text : "";
  if (!HasPrefixNoCase(caption, "{")) {
    const CString& present = button->GetCaption();
    const int close = present.Find('}');
    if (close < 0) return;
    caption = present.Left(close + 1) + caption;
  }
  button->SetCaption(caption);
  const HDC dc = ::GetDC(button->m_hWnd);
  LOGFONTA logFont = button->GetAction().font;
  const HFONT font = CreateFontIndirectA(&logFont);
  const HFONT oldFont = SelectObject(dc, font);
  RECT measured{0, 0, 1024, 1024};
  CPDrawText drawer;
  CTextActionArray scratch;
  drawer.Draw(button->m_hWnd, dc, caption, -1, &measured, DT_CALCRECT, &scratch, false);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  ::ReleaseDC(button->m_hWnd, dc);
  const RECT rect = RectInDialog(dialog, button->m_hWnd);
  button->MoveWindow(rect.left, rect.top, measured.right - measured.left, rect.bottom - rect.top);
}

void CPDialogMarkup::EnableTextLink(CWnd& dialog, int textId, int index, BOOL enable) {
  const int buttonId = GetTextLinkedCtrl(dialog, textId, index);
  if (buttonId > 0) EnableControl(dialog, buttonId, enable);
}

void CPDialogMarkup::ShowTextLink(CWnd& dialog, int textId, int index, BOOL show) {
  const int buttonId = GetTextLinkedCtrl(dialog, textId, index);
  if (buttonId > 0) ShowControl(dialog, buttonId, show);
}
