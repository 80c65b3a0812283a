#pragma once
// CPTextButton: the clickable piece of a marked-up text. A text control lays one over each action piece of its
// markup (window class "PTextButton", owner-drawn); it paints the piece's text in the action's font and link
// colour and, when clicked, toggles its area, posts its numbered command to the dialog or opens its link.

#include "framework/markup/markupdraw.h"
#include "platform/appfw/controls.h"

class CPArea;

// The framework message a text button posts to its dialog for a button action: wParam the owner text's id,
// lParam the action's number.
constexpr UINT PWM_TEXT_BUTTON_COMMAND = 0x93A;

class CPTextButton : public CButton {
  DECLARE_DYNAMIC(CPTextButton)
 public:
  static constexpr const char* kClassName = "PTextButton";

  CPTextButton() = default;

  // Creates the button in the dialog over rect (right edge one pixel further) with the dialog's first free id,
  // placed before the owner text in the z-order. False when the window cannot be made.
  BOOL Create(CWnd* dialog, const RECT& rect, int ownerControlId, const CTextAction& action);
  // Moves the button by the owner control's border width.
  void AdjustForOwnerBorder();
  void SetCaption(const char* text);
  const CString& GetCaption() const { return caption_; }
  const CTextAction& GetAction() const { return action_; }
  int GetOwnerControlId() const { return ownerControlId_; }
  // Carries out the link: toggles the area, posts the command, or opens the target.
  void DoAction();
  COLORREF MapLinkColour(COLORREF colour) const;
  COLORREF AdjustForBackground(COLORREF colour) const;

  bool autoDelete = false;
  CPArea* area = nullptr;
  bool highlight = false;      // drawn on the information-box background
  int32_t notInLayout = 0;     // nonzero: the dialog's content extent skips the button

 protected:
  void PostNcDestroy() override;
  void OnPaint();
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnCtrlCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetToolTip(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetCursorMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  void OnMouseMove(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  UINT OnGetDlgCode();

  void ShowCaptionAsText();
  HWND OwnerWindow() const;
  bool OwnerVisible() const;
  void TakeOverOwnerEnabledState();
  void OpenLink();

  CWnd* dialog_ = nullptr;
  int ownerControlId_ = 0;
  CString caption_;
  CTextAction action_;
  bool hover_ = false;

  DECLARE_MESSAGE_MAP()
};
