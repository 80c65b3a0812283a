#pragma once
// CStartPageBase: the start pages of the navigation tree. Each is a static page with headings that work as links
// and a few status lines. A link first needs a loaded closing (else an information box and nothing more), then
// opens the page its table names or does the page's own action. The status lines are filled at opening, on the
// view's refresh command 33132 and, where a page wants it, on the page-view broadcast.

#include "framework/shell/basedialog2.h"

// The command a page view sends its page whenever it becomes the active page view.
constexpr UINT ID_REFRESH_START_PAGE = 33132;
// The status line and the closing check's counts, on the pages that show them.
constexpr int IDC_START_STATUS = 1138, IDC_START_CHECK = 1139;

// A link heading and the page it opens.
struct StartPageLink {
  int controlId;
  int pageId;
};

class CStartPageBase : public CBaseDialog2 {
  DECLARE_DYNAMIC(CStartPageBase)
 public:
  // links ends with control id -1; pictures are buttons that open their page without the closing test (may be
  // null); refreshOnBroadcast maps the page-view broadcast to the refresh.
  CStartPageBase(UINT templateId, const StartPageLink* links, const StartPageLink* pictures,
                 bool refreshOnBroadcast);

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Fills the status lines from the closing document.
  virtual void Refresh() {}
  void UpdatePage() override { Refresh(); }

 protected:
  // A link not in the table; true when the page handled it.
  virtual bool OnOwnLink(int /*controlId*/) { return false; }
  void SetText(int controlId, const char* text);
  LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnBroadcastMessage(WPARAM wParam, LPARAM lParam);
  void OnRefreshCommand() { Refresh(); }
  DECLARE_MESSAGE_MAP()

 private:
  const StartPageLink* links_;
  const StartPageLink* pictures_;
  bool refreshOnBroadcast_;
};

// The closing document when a closing is loaded; null otherwise.
class CBokfData;
CBokfData* GetLoadedClosing();
