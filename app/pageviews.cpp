#include "app/pageviews.h"

#include "framework/shell/basedialog2.h"
#include "platform/appfw/document.h"
#include "platform/appfw/winapp.h"

namespace {

PageMaker& Maker() {
  static PageMaker maker;
  return maker;
}

// The page id of a path: its last id before -1.
int LastId(const CTreeNodePath& path) {
  int id = -1;
  for (int32_t each : path.ids) {
    if (each == -1) break;
    id = each;
  }
  return id;
}

}  // namespace

PageMaker SetPageMaker(PageMaker maker) {
  PageMaker previous = std::move(Maker());
  Maker() = std::move(maker);
  return previous;
}

template <class Base>
BOOL CPageViewOf<Base>::CreatePage(const CTreeNodePath& path) {
  // The information page (view 1) is built anew on every request, so that its web page is fetched again.
  const bool rebuildsShownPage = index_ == 1;
  if (!rebuildsShownPage && this->HasPage() && !CPTreeRepr::PathsDiffer(this->GetPath(), path)) return TRUE;
  if (!this->Deactivate()) return FALSE;
  const int pageId = LastId(path);
  std::unique_ptr<CBaseDialog2> page = Maker() ? Maker()(index_, pageId) : nullptr;
  CString title = groupTitle_;
  if (page) {
    this->SetPage(std::move(page));
    if (!this->OpenPage(path)) return FALSE;
    if (!this->GetPage()->GetCaption().IsEmpty()) title.Format("%s - %s", groupTitle_, this->GetPage()->GetCaption().c_str());
  } else {
    this->m_path = path;  // an empty page: the view keeps the path it was asked for
    this->InvalidateRect(nullptr, TRUE);
  }
  if (CDocument* doc = this->GetDocument()) doc->SetTitle(title);
  pageId_ = pageId;
  return TRUE;
}

#define FJ_IMPLEMENT_PAGE_VIEW(className, base, index, title) \
  IMPLEMENT_DYNCREATE(className, base)                         \
  className::className() : CPageViewOf<base>(index, title) {}

FJ_IMPLEMENT_PAGE_VIEW(CStartDialogView, CDialogView, 0, "Startsida")
FJ_IMPLEMENT_PAGE_VIEW(CTidvyDialogView, CDialogView, 1, "Min sida")
FJ_IMPLEMENT_PAGE_VIEW(CGrundDialogView, CDialogView, 2, "Start")
FJ_IMPLEMENT_PAGE_VIEW(CFjolmarDialogView, CDialogView, 3, "Fjolmar")
FJ_IMPLEMENT_PAGE_VIEW(CARDialogView, CDialogView, 4, "Årsredovisning")
FJ_IMPLEMENT_PAGE_VIEW(CAvslutaDialogView, CDialogView, 5, "Färdigställ")
FJ_IMPLEMENT_PAGE_VIEW(CMallDialogView, CDialogView2, 6, "Start")
FJ_IMPLEMENT_PAGE_VIEW(CTransDialogView, CDataDialogView, 7, "Fjolmar")
FJ_IMPLEMENT_PAGE_VIEW(CBilageListDialogView, CDialogView, 8, "Fjolmar")

void AddPageViewTemplates() {
  struct Entry {
    int index;
    const CRuntimeClass* viewClass;
  };
  const Entry entries[] = {{1, RUNTIME_CLASS(CTidvyDialogView)},   {0, RUNTIME_CLASS(CStartDialogView)},
                           {2, RUNTIME_CLASS(CGrundDialogView)},   {3, RUNTIME_CLASS(CFjolmarDialogView)},
                           {4, RUNTIME_CLASS(CARDialogView)},      {5, RUNTIME_CLASS(CAvslutaDialogView)},
                           {6, RUNTIME_CLASS(CMallDialogView)},    {7, RUNTIME_CLASS(CTransDialogView)},
                           {8, RUNTIME_CLASS(CBilageListDialogView)}};
  CWinApp* app = AfxGetApp();
  for (const Entry& entry : entries)
    if (CMultiDocTemplate* made = GetPageViewTable().CreateTemplate(entry.viewClass, entry.index); made && app)
      app->AddDocTemplate(made);
}
