#include "forms/window/fjolmarmdichildwnd.h"

#include "app/fjolmarcolor.h"
#include "forms/engine/formdocumentlink.h"
#include "forms/window/bilageview.h"
#include "forms/window/blkdocument.h"
#include "framework/controls/colorscheme.h"
#include "platform/appfw/document.h"

IMPLEMENT_DYNCREATE(CFjolmarMDIChildWnd, CBlkMDIChildWnd)

COLORREF CFjolmarMDIChildWnd::GetBandColor() { return SchemeColor(kColorNavigationBack); }

namespace {

// The template of form windows; form blocks open their windows through it for as long as it lives.
class CFormWindowTemplate : public CMultiDocTemplate {
 public:
  CFormWindowTemplate()
      : CMultiDocTemplate(kFormWindowTemplateId, RUNTIME_CLASS(CBlkDocument), RUNTIME_CLASS(CFjolmarMDIChildWnd),
                          RUNTIME_CLASS(CBilageView)) {}
  ~CFormWindowTemplate() override { SetFormDocumentOpener(nullptr); }
};

}  // namespace

CMultiDocTemplate* MakeFormWindowTemplate() {
  auto* made = new CFormWindowTemplate;
  SetFormDocumentOpener([made](bool visible) -> IFormDocument* {
    return dynamic_cast<CBlkDocument*>(made->OpenDocumentFile(nullptr, visible ? TRUE : FALSE));
  });
  return made;
}
