#include "platform/gdi/editpaint.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/ui/editlayout.h"
#include "platform/ui/message.h"
#include "platform/ui/messages.h"

namespace {

// A context of its own with the control's font, to measure in.
class CMeasuringDc {
 public:
  explicit CMeasuringDc(HWND control) : dc_(CreateCompatibleDC(nullptr)) {
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
    if (font) previous_ = SelectObject(dc_, font);
  }
  ~CMeasuringDc() {
    if (previous_) SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  CMeasuringDc(const CMeasuringDc&) = delete;
  CMeasuringDc& operator=(const CMeasuringDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
  HFONT previous_ = nullptr;
};

void MeasureExtentsOf(HWND control, const char* text, int count, int* extentAfter) {
  const CMeasuringDc measuring(control);
  SIZE size{};
  GetTextExtentExPointA(measuring.Get(), text, count, 0, nullptr, extentAfter, &size);
}

int EditpaintLineHeightOf(HWND control) {
  const CMeasuringDc measuring(control);
  TEXTMETRICA metrics{};
  GetTextMetricsA(measuring.Get(), &metrics);
  return metrics.tmHeight;
}

struct EditpaintRegistration {
  EditpaintRegistration() { ui::SetTextMeasure(ui::TextMeasure{MeasureExtentsOf, EditpaintLineHeightOf}); }
} editpaintRegistration;

int WidthOf(HDC dc, const char* text, int count) {
  SIZE size{};
  if (count > 0) GetTextExtentPoint32A(dc, text, count, &size);
  return size.cx;
}

// The selected part of one line in the highlight colours.
void PaintLineSelection(HDC dc, const std::string& text, const ui::EditLine& line, const ui::EditView& view, int x,
                        int y) {
  const int from = std::max(view.selStart, line.start), to = std::min(view.selEnd, line.end);
  if (from >= to) return;
  const char* start = text.data() + line.start;
  const RECT selected{x + WidthOf(dc, start, from - line.start), y, x + WidthOf(dc, start, to - line.start),
                      y + view.lineHeight};
  FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, selected.left, selected.top, selected.right, selected.bottom);
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  TextOutA(dc, x, y, start, line.end - line.start);
  RestoreDC(dc, saved);
}

}  // namespace

void PaintMultiLineEditText(HWND edit, HDC dc, const std::string& text, const RECT& area) {
  const ui::EditView view = ui::GetEditView(edit);
  if (view.lines.empty()) return;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  const int caretLine = ui::EditLineOf(view.lines, view.caret);
  int y = area.top;
  for (int i = view.firstLine; i < int(view.lines.size()) && y < area.bottom; ++i, y += view.lineHeight) {
    const ui::EditLine& line = view.lines[size_t(i)];
    TextOutA(dc, area.left, y, text.data() + line.start, line.end - line.start);
    PaintLineSelection(dc, text, line, view, area.left, y);
    if (i != caretLine || !view.caretShown || view.selStart != view.selEnd) continue;
    const int x = area.left + WidthOf(dc, text.data() + line.start, view.caret - line.start);
    const RECT caret{x, y, x + 1, y + view.lineHeight};
    FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
  }
  RestoreDC(dc, saved);
}
