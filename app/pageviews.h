#pragma once
// The nine page views of the navigation tree, each registered in the page-view table under its index. They share
// one way of building a page (CPageViewOf::CreatePage): a page already shown on the same path stays; otherwise
// the old page must be let go, the page of the id is made by the installed page maker, opened, and the document
// title becomes the view's group title and the page's caption. The pages of the stages come from later rooms
// through SetPageMaker; until a maker gives one, a view shows an empty page.

#include <functional>
#include <memory>

#include "framework/shell/dialogview2.h"

// Makes the page dialog of a page id for a page-view index; null when that room has no page for it yet.
using PageMaker = std::function<std::unique_ptr<CBaseDialog2>(int viewIndex, int pageId)>;
PageMaker SetPageMaker(PageMaker maker);

template <class Base>
class CPageViewOf : public Base {
 public:
  CPageViewOf(int index, const char* groupTitle) : index_(index), groupTitle_(groupTitle) {
    GetPageViewTable().SetView(this, index_);
  }
  ~CPageViewOf() override { GetPageViewTable().ClearView(index_); }

  BOOL CreatePage(const CTreeNodePath& path) override;
  int GetPageNumber() override { return index_; }
  void GetTitle(CString& text) override { text = groupTitle_; }
  int GetNavigationGroup() override { return 0; }
  int GetCurrentPageId() const { return pageId_; }

 private:
  int index_;
  const char* groupTitle_;
  int pageId_ = -1;
};

#define FJ_DECLARE_PAGE_VIEW(className, base) \
  class className : public CPageViewOf<base> { \
    DECLARE_DYNCREATE(className)               \
   public:                                     \
    className();                               \
  };

FJ_DECLARE_PAGE_VIEW(CStartDialogView, CDialogView)
FJ_DECLARE_PAGE_VIEW(CTidvyDialogView, CDialogView)
FJ_DECLARE_PAGE_VIEW(CGrundDialogView, CDialogView)
FJ_DECLARE_PAGE_VIEW(CFjolmarDialogView, CDialogView)
FJ_DECLARE_PAGE_VIEW(CARDialogView, CDialogView)
FJ_DECLARE_PAGE_VIEW(CAvslutaDialogView, CDialogView)
FJ_DECLARE_PAGE_VIEW(CMallDialogView, CDialogView2)
FJ_DECLARE_PAGE_VIEW(CBilageListDialogView, CDialogView)

// The closing transactions are a list of records; the room of the transactions gives the records.
class CTransDialogView : public CPageViewOf<CDataDialogView> {
  DECLARE_DYNCREATE(CTransDialogView)
 public:
  CTransDialogView();
  BOOL OnCurrentChanged(int, int) override { return TRUE; }
  BOOL ApplyListMode() override { return TRUE; }
};

// Adds the templates of the nine page views to the application, in the order 1, 0, 2 ... 8.
void AddPageViewTemplates();
