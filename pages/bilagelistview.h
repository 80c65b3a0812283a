#pragma once
// CBilageListDialogView: the page view of the appendix list (12002). Its page, the appendix dialog, comes from the
// form engine through the page maker; the view adds the row of appendix commands, the step buttons, the menu of
// recently used forms and the deletion of the selected appendix. It also keeps whether a form window was active
// since the list was: then asking for the list again has the page sync itself to the active form (command 33126).

#include "pages/sharedcommands.h"
#include "pages/pageviews.h"

constexpr int kPageAppendixList = 12002;
// Commands of the view: the recent-forms menu and its five items, the list's sync.
constexpr UINT ID_RECENT_FORMS = 33125, ID_RECENT_FORM_FIRST = 33126, ID_RECENT_FORM_LAST = 33130;
constexpr UINT ID_SYNC_APPENDIX_LIST = 33126;
constexpr int kRecentFormCount = 5;

class CBilageListDialogView : public CPageViewOf<CDialogView> {
  DECLARE_DYNCREATE(CBilageListDialogView)
 public:
  CBilageListDialogView();

  BOOL CreatePage(const CTreeNodePath& path) override;
  void OnActivateView(BOOL activate, CView* activeView, CView* deactiveView) override;
  // A form window became active: returning to the list syncs it.
  void ClearSyncDone() { syncDone_ = false; }
  bool IsSyncDone() const { return syncDone_; }
  // The menu of recent forms at the cursor; with exactly one the form is opened at once.
  void ShowRecentForms();
  // Opens the recent form at position 0-4.
  void OpenRecentForm(int position);

 protected:
  void ArrangeControls(int pageId, bool pageShown) override;
  bool OnViewCommand(UINT id) override;

 private:
  void SyncPage();
  void DeleteSelectedAppendix();

  bool syncDone_ = true;
};

// The open appendix-list view, or null.
CBilageListDialogView* GetBilageListDialogView();
