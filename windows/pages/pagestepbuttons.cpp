/*
 * Makes two owner-drawn child buttons of a view, rewrites their captions when the neighbouring
 * pages change and moves them below the page's work area. A button that could not be created stays
 * null, and the later calls pass over it.
 */
#include "windows/pages/pagestepbuttons.h"

#include "framework/controls/pbutton.h"
#include "framework/shell/appdrawresources.h"
#include "platform/ui/window.h"

namespace {

constexpr DWORD kStepStyle = 0x5001000B;  // child, visible, tab stop, owner-drawn
constexpr int kMoveLeft = 87, kRightGap = 9, kBelow = 3, kNextFurther = 90;

struct StepCaption {
  int id;
  const char* plain;
  const char* named;
};
constexpr StepCaption kCaptions[] = {
    {kStepButtonPrev, "< Föregående\nVisa föregående sida", "< Föregående\nVisa föregående sida (%s)"},
    {kStepButtonNext, "Nästa >\nVisa nästa sida (F4)", "Nästa >\nVisa nästa sida (F4) (%s)"},
};

std::unique_ptr<CPButton> MakeButton(CWnd* view, const StepCaption& caption) {
  auto button = std::make_unique<CPButton>();
  // Only the size, 80 by 20, lasts: Layout sets the position and keeps the size.
  const RECT rect{100, 0, 180, 20};
  if (!button->Create(WC_BUTTON, caption.plain, kStepStyle, rect, view, UINT(caption.id))) return nullptr;
  button->Attach(button.get());
  button->SetFont(HFONT(GetAppDrawResources().dialogFont.GetSafeHandle()));
  return button;
}

// With the neighbour "Bilagor" the next button's tooltip reads "Visa nästa sida (F4) (Bilagor)"; a
// null or empty name leaves the plain caption.
void SetCaption(CPButton* button, const StepCaption& caption, const char* neighbour) {
  if (!button) return;
  CString text = caption.plain;
  if (neighbour && *neighbour) text.Format(caption.named, neighbour);
  button->SetWindowText(text.c_str());
}

void MoveKeepingSize(CPButton* button, int right, int top) {
  if (!button) return;
  RECT rect{};
  // The rectangle is in screen coordinates, so only its width and height are used.
  button->GetWindowRect(&rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  button->MoveWindow(right - width - kRightGap, top, width, height, TRUE);
}

}  // namespace

CPageStepButtons::CPageStepButtons() = default;
CPageStepButtons::~CPageStepButtons() = default;

bool CPageStepButtons::Create(CWnd* view) {
  previous_ = MakeButton(view, kCaptions[0]);
  next_ = MakeButton(view, kCaptions[1]);
  return previous_ && next_;
}

void CPageStepButtons::SetNeighbours(const char* previous, const char* next) {
  SetCaption(previous_.get(), kCaptions[0], previous);
  SetCaption(next_.get(), kCaptions[1], next);
}

void CPageStepButtons::Layout(const RECT& workArea) {
  // For a work area ending at 800 the edge is 713: the previous button spans 624 to 704 and the
  // next one, 90 further, 714 to 794.
  const int right = workArea.right > 0 ? workArea.right - kMoveLeft : workArea.right;
  MoveKeepingSize(previous_.get(), right, workArea.bottom + kBelow);
  MoveKeepingSize(next_.get(), right + kNextFurther, workArea.bottom + kBelow);
}

void CPageStepButtons::SetTabOrder(CWnd* page) {
  if (!page || !previous_ || !next_) return;
  // Each window is inserted behind the one named, so the order page, previous, next depends on
  // these two calls in this sequence.
  previous_->SetWindowPos(page, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  next_->SetWindowPos(previous_.get(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
