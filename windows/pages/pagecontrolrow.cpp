/*
 * Turns a table of records into a row of owner-drawn buttons and keeps one entry per record, in
 * table order. Create makes the windows; after that Show, SetCaption and GetButton find a control
 * by its id, and Layout packs the visible ones from the left. Showing or hiding a control moves
 * nothing by itself, so a Layout call has to follow.
 */
#include "windows/dialogs/buttonpictures.h"
#include "windows/pages/pagecontrolrow.h"

#include "framework/controls/pbutton.h"
#include "framework/gridwindows/dialogcombo.h"
#include "framework/shell/appdrawresources.h"
#include "platform/gdi/units.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace {

constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
constexpr int kComboGrowth = 2;

}  // namespace

CPageControlRow::CPageControlRow() = default;
CPageControlRow::~CPageControlRow() = default;

void CPageControlRow::Create(CWnd* view, const PageControlDef* table, CPDialogCombo* combo) {
  EnsureButtonPictures();
  view_ = view;
  // A null table gives an empty row.
  for (const PageControlDef* def = table; def && def->id != -1; ++def) {
    Entry entry{*def, std::make_unique<CPButton>()};
    CPButton& button = *entry.button;
    button.SetReturnFocus(true);  // row buttons give the focus back to the page and are no tab stops
    const RECT rect{0, kPageRowTop, DpiScaleX(def->width), kPageRowTop + DpiScaleY(def->height)};
    // A button that cannot be created still gets its entry; the other methods test m_hWnd before
    // they touch a window.
    if (button.Create(WC_BUTTON, def->caption, kButtonStyle, rect, view, UINT(def->id))) {
      button.Attach(&button);
      button.SetFont(HFONT(GetAppDrawResources().dialogFont.GetSafeHandle()));
    }
    if (def->id == kPageComboId && combo) {
      static const CRegisterDialogCombo comboClass;  // the class of the framework's combos, once a run
      RECT placed = rect;
      placed.right += kComboGrowth;
      placed.bottom += kComboGrowth;
      // The button takes its final, slightly larger rectangle before the combo is created in its
      // place.
      button.MoveWindow(placed.left, placed.top + kComboGrowth, placed.right - placed.left,
                        placed.bottom - placed.top, FALSE);
      combo->Create(view, kPageComboId, nullptr);  // takes the button's place
      combo_ = combo;
      // From here on a null button marks the entry as the combo, which FindWindow and Layout rely
      // on.
      entry.button.reset();
    }
    entries_.push_back(std::move(entry));
  }
}

CWnd* CPageControlRow::FindWindow(int id) const {
  for (const Entry& entry : entries_)
    if (entry.def.id == id) return entry.button ? static_cast<CWnd*>(entry.button.get()) : combo_;
  return nullptr;
}

CPButton* CPageControlRow::GetButton(int id) const {
  for (const Entry& entry : entries_)
    if (entry.def.id == id) return entry.button.get();
  return nullptr;
}

void CPageControlRow::Show(int id, bool show, bool disableHidden) {
  CWnd* window = FindWindow(id);
  if (!window || !window->m_hWnd) return;
  // The focus must leave while the window is still visible, or the keyboard would stay with a
  // hidden control.
  if (!show && ::GetFocus() == window->m_hWnd && view_) view_->SendMessage(WM_NEXTDLGCTL, 0, 0);
  window->ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (disableHidden) window->EnableWindow(show);
}

void CPageControlRow::ShowAll(bool show, bool disableHidden) {
  for (const Entry& entry : entries_) Show(entry.def.id, show, disableHidden);
}

void CPageControlRow::SetCaption(int id, const char* caption) {
  if (CPButton* button = GetButton(id); button && button->m_hWnd) {
    button->SetWindowText(caption);
    button->Invalidate();
  }
}

// Hidden controls take no room. At 96 dpi a first button of width 40 and gap 10 stands at 20 and
// the next visible one at 20 + 40 + 10 = 70.
void CPageControlRow::Layout() {
  int x = kPageRowStart;
  for (const Entry& entry : entries_) {
    CWnd* window = FindWindow(entry.def.id);
    if (!window || !window->m_hWnd || !window->IsWindowVisible()) continue;
    const int width = DpiScaleX(entry.def.width), height = DpiScaleY(entry.def.height);
    const int top = entry.button ? kPageRowTop : kPageRowTop + kComboGrowth;
    window->MoveWindow(x, top, width + (entry.button ? 0 : kComboGrowth), height, TRUE);
    x += width + entry.def.gap;
  }
}
