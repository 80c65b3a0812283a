#include "framework/controls/pbuttonframe.h"

#include "framework/controls/pbuttonface.h"
#include "framework/controls/pbutton.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"

namespace {

struct Line {
  int x1, y1, x2, y2;
};

class CFramePens {
 public:
  explicit CFramePens(HDC dc) : dc_(dc) {
    dark_ = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    shadow_ = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    light_ = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    face_ = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    old_ = SelectObject(dc, face_);
  }
  ~CFramePens() {
    SelectObject(dc_, old_);
    for (HPEN pen : {dark_, shadow_, light_, face_}) DeleteObject(pen);
  }
  CFramePens(const CFramePens&) = delete;
  CFramePens& operator=(const CFramePens&) = delete;

  HPEN dark() const { return dark_; }
  HPEN shadow() const { return shadow_; }
  HPEN light() const { return light_; }
  HPEN face() const { return face_; }

  // Each line runs from its first point up to, not including, its second.
  template <size_t N>
  void Draw(HPEN pen, const Line (&lines)[N]) const {
    SelectObject(dc_, pen);
    for (const Line& line : lines) {
      MoveToEx(dc_, line.x1, line.y1, nullptr);
      LineTo(dc_, line.x2, line.y2);
    }
  }

 private:
  HDC dc_;
  HPEN dark_, shadow_, light_, face_, old_;
};

bool OwnerAsksNoFrame(HWND owner) {
  if (!owner) return false;
  CWnd* wnd = CWnd::FromHandlePermanent(owner);
  if (!wnd || !wnd->IsKindOf(RUNTIME_CLASS(CPButton))) return false;
  char caption[256] = {};
  GetWindowText(owner, caption, sizeof caption);
  return !ParseButtonCaption(caption).framed;
}

}  // namespace

void DrawButtonFrame(HDC dc, const RECT& rect, bool isDefault, bool hot, bool sunken, HWND owner) {
  if (OwnerAsksNoFrame(owner)) return;
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  const CFramePens pens(dc);
  if (isDefault) pens.Draw(pens.face(), {Line{L + 2, B - 3, R - 2, B - 3}, Line{R - 3, B - 3, R - 3, T + 1}});
  else pens.Draw(pens.face(), {Line{L + 1, B - 2, R - 1, B - 2}, Line{R - 2, B - 2, R - 2, T}});
  const HPEN outerTopLeft = sunken || !isDefault ? pens.shadow() : pens.dark();
  pens.Draw(outerTopLeft, {Line{L, B - 3, L, T + 1}, Line{L + 1, T + 1, L + 2, T + 1}, Line{L + 2, T, R - 2, T}});
  pens.Draw(sunken ? pens.face() : pens.light(), {Line{L + 1, B - 3, L + 1, T + 1}, Line{L + 2, T + 1, R - 2, T + 1}});
  pens.Draw(sunken ? pens.shadow() : pens.dark(),
            {Line{L + 1, B - 2, L + 2, B - 2}, Line{L + 2, B - 1, R - 2, B - 1}, Line{R - 2, B - 2, R - 1, B - 2},
             Line{R - 1, B - 3, R - 1, T + 1}, Line{R - 2, T + 1, R - 1, T + 1}});
  const Line innerBottomRight[] = {{L + 2, B - 2, R - 2, B - 2}, {R - 3, B - 3, R - 1, B - 3}, {R - 2, B - 3, R - 2, T + 1}};
  if (sunken) pens.Draw(pens.light(), innerBottomRight);
  else if (isDefault || hot) pens.Draw(pens.shadow(), innerBottomRight);
  pens.Draw(pens.face(), {Line{L, T + 1, L, T - 1}, Line{L, T, L + 2, T}, Line{R - 2, T, R, T}, Line{R - 1, T, R - 1, T + 2},
                          Line{R - 1, B - 2, R - 1, B}, Line{R - 2, B - 1, R, B - 1}, Line{L, B - 1, L + 2, B - 1},
                          Line{L, B - 2, L, B}});
}
