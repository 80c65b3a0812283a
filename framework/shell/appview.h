#pragma once
// CAppView: the base of the program's document views (the page views and the form view). It gives a view the
// framework's command protocol between a window and its controls, the same as a framework dialog's: a control's
// command first lets a focused edit commit its input and may be carried out by the control itself. After the
// first update it posts itself PWM_VIEW_READY, which derived views answer to finish their set-up once the
// message loop runs, and it answers the page's PWM_QUERY_LEAVE with "may leave".

#include "platform/appfw/view.h"

class CAppView : public CScrollView {
  DECLARE_DYNAMIC(CAppView)
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The update with no hint, then PWM_VIEW_READY posted to the view itself.
  void OnInitialUpdate() override;
  // The view's own controls draw everything.
  void OnDraw(CDC* dc) override;

  // A row text of a list for showing on one line: every tab becomes " - ".
  virtual CString FormatListText(const char* text);

 protected:
  virtual int OnCreate(CREATESTRUCT* cs);
  LRESULT OnDrawItemMessage(WPARAM, LPARAM) { return Default(); }
  LRESULT OnViewReady(WPARAM, LPARAM) { return 0; }
  LRESULT OnQueryLeave(WPARAM, LPARAM) { return 1; }

  DECLARE_MESSAGE_MAP()
};
