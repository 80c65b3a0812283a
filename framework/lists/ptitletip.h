#pragma once
// CPTitleTip: the small pop-up that shows the whole text of a clipped cell, list line or tree line, laid exactly
// over the clipped text. Its owner calls Show while the mouse rests on a clipped item; the tip holds the mouse
// capture and goes away when the mouse leaves the item, a key or a button is pressed (the press goes on to the
// window under the mouse) or the focus moves. At most one tip is shown in the program at a time.

#include "platform/appfw/wnd.h"

class CDC;

class CPTitleTip : public CWnd {
 public:
  static constexpr const char* kWindowClass = "QorviTitleTip";
  CPTitleTip();
  ~CPTitleTip() override;

  virtual BOOL Create(CWnd* owner);
  virtual void RestoreFont(CDC& dc);
  virtual void SelectOwnerFont(CDC& dc);
  virtual void Hide();
  virtual void ForgetCurrent();

  // Shows the tip over an item (rectangle in the owner's client coordinates) when its text does not fit, the item
  // is scrolled partly out of view or force is set. A negative offset marks a right-aligned item.
  void Show(const RECT& itemRect, const char* text, int offset, bool force);
  BOOL PreTranslateMessage(MSG* msg) override;

  CWnd* GetOwnerWnd() const { return owner_; }
  const CRect& GetStayRect() const { return stay_; }
  const CString& GetText() const { return text_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnTipMouseMove(UINT flags, CPoint point);
  bool PassButtonOn(MSG* msg);
  void Paint();

  CWnd* owner_ = nullptr;
  CRect stay_;
  DWORD lastClickTime_ = 0;
  HGDIOBJ savedFont_ = nullptr;
  CString text_;
  CPoint textAt_;
};

// Hides the program's tip when one is shown.
void HideCurrentTitleTip();
CPTitleTip* GetCurrentTitleTip();
