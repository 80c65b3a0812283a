#pragma once
// CPText: a static text that shows the framework's markup instead of plain text. Its window text stays empty
// (WM_GETTEXT answers the markup); clickable pieces of the markup become link buttons laid over the text.
// "#INFO" texts are drawn as a framed light-yellow information box, "#SUBINFO" texts as an unframed one, and
// "#NCINFO" texts as plain texts placed in the tab order like information boxes.

#include <vector>

#include "framework/markup/markupdraw.h"
#include "platform/appfw/controls.h"

class CPText : public CStatic {
  DECLARE_DYNAMIC(CPText)
 public:
  CPText() = default;

  // Takes over the dialog's static with that id: its caption becomes the markup, the first layout creates the
  // link buttons. False when the dialog has no such control or it cannot be subclassed.
  BOOL Attach(CWnd* dialog, int controlId);
  // Replaces the markup (the link buttons of the first layout stay); a visible text repaints without flicker.
  void SetText(const char* markup);
  const CString& GetMarkup() const { return markup_; }
  // The width and height the markup needs, measured in a 1024 x 1024 rectangle.
  SIZE GetTextExtent();
  // The id of the index-th link button; 0 when there is none.
  int GetLinkButtonId(int index) const;
  int GetLinkButtonCount() const { return int(linkButtonIds_.size()); }

  virtual BOOL IsExpanded() const { return FALSE; }
  virtual BOOL IsArea() const { return FALSE; }
  bool IsInfoText() const { return info_ || subInfo_; }
  bool IsFramedInfo() const { return info_; }
  CWnd* GetDialog() const { return dialog_; }
  void SetInfoStyle(bool framed);

  int groupBoxId = -1;      // the group box whose caption this text shows
  bool autoDelete = false;  // delete the object after its window is gone

  static constexpr COLORREF kInfoBackground = RGB(255, 255, 224);

 protected:
  void PostNcDestroy() override;
  virtual void OnPaint();
  void OnEnable(BOOL enable);
  // The link buttons lie over the text as separate children: they move with it.
  void OnMove(int x, int y);
  LRESULT OnGetText(WPARAM wParam, LPARAM lParam);

  // Lays out and draws the markup. Without a target rectangle it paints (or, while a layout is due, only
  // measures and creates the link buttons); with one it measures into it. Answers the height.
  int Render(HDC dc, RECT* target);
  virtual void CreateLinkButtons(const CTextActionArray& actions);
  void PlaceInTabOrder();
  // The markup as it is shown: without an "#AREA" prefix, and empty for "#AREAX".
  CString ShownMarkup() const;
  UINT DrawFlags() const;
  HBRUSH ParentBrush(HDC dc) const;

  CString markup_;
  CWnd* dialog_ = nullptr;
  bool subInfo_ = false;
  bool info_ = false;
  bool needsLayout_ = true;
  bool buttonsCreated_ = false;
  std::vector<int> linkButtonIds_;
  POINT buttonsOrigin_{};  // where the text stood when its link buttons were placed

  DECLARE_MESSAGE_MAP()
};
