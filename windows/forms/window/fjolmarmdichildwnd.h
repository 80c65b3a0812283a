#pragma once
// CFjolmarMDIChildWnd: the child frame of the program's form windows, with its band in the colour of the program's
// bars and the appendix button bar on the band. Form windows belong to the appendix list of the closing group:
// when one becomes active the tree highlight moves to "Bilagor" without opening the list, and the list is told to
// sync itself to the active form when it is asked for again. MakeFormWindowTemplate makes the document template
// of form windows and lets form blocks open their windows through it.

#include <memory>

#include "windows/forms/window/blkmdichildwnd.h"

class CBilageViewHelper;
class CMultiDocTemplate;

// Whether a control id is a drop-down combo of the window (asked by the framework's combos).
constexpr UINT PWM_IS_DROPDOWN_COMBO = 0x91F;
// Posted by the frame to itself after a choice in its appendix choice: wParam 1 when the user confirmed it.
constexpr UINT PWM_FRAME_APPENDIX_CHOSEN = 2422;

class CFjolmarMDIChildWnd : public CBlkMDIChildWnd {
  DECLARE_DYNCREATE(CFjolmarMDIChildWnd)

 public:
  CFjolmarMDIChildWnd();
  ~CFjolmarMDIChildWnd() override;

  COLORREF GetBandColor() override;
  void CreateBandControls(int left, int top, int right, int bottom, CWnd* parent) override;
  void LayoutBandControls(int left, int top, int right, int bottom, CWnd* parent) override;
  CBilageViewHelper* GetButtonBar() const { return buttonBar_.get(); }

 protected:
  LRESULT OnMDIActivateFrame(WPARAM wParam, LPARAM lParam);
  LRESULT OnIsDropDownCombo(WPARAM wParam, LPARAM lParam);
  // The band as a tab of the appendix group: the gradient, the title box " Bilagor" with "Sök:" before the
  // appendix choice, and a three-dimensional frame.
  LRESULT OnEraseTabStrip(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaintTab(WPARAM wParam, LPARAM lParam);
  // A choice in the appendix choice: once the commit is over (posted), a confirmed number opens its appendix.
  LRESULT OnChoiceCommitted(WPARAM wParam, LPARAM lParam);
  LRESULT OnAppendixChosen(WPARAM wParam, LPARAM lParam);
  // Enter or Tab in the appendix choice moves on to the form, which commits what was typed.
  LRESULT OnNextControl(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CBilageViewHelper> buttonBar_;
  bool choicePending_ = false;
};

// The template's resource id: its string names a new form window.
constexpr UINT kFormWindowTemplateId = 129;
// The template of form windows (CBlkDocument, CFjolmarMDIChildWnd, CBilageView), owned by the caller (the
// application); form blocks open their windows through it from now on.
CMultiDocTemplate* MakeFormWindowTemplate();
