#include "windows/company/companypageservices.h"

#include "closing/document/file/bokfdata.h"
#include "framework/shell/dialogview2.h"
#include "platform/appfw/frame.h"
#include "platform/ui/message.h"
#include "windows/pages/fjolmarnavigate.h"

namespace {

constexpr int kTransactionInEditBits = 0x1E;

CCompanyPageServices& Installed() {
  static CCompanyPageServices services;
  return services;
}

}  // namespace

CCompanyPageServices SetCompanyPageServices(CCompanyPageServices services) {
  CCompanyPageServices previous = std::move(Installed());
  Installed() = std::move(services);
  return previous;
}

const CCompanyPageServices& GetCompanyPageServices() { return Installed(); }

CDialogView2* GetTransDialogView() { return dynamic_cast<CDialogView2*>(GetPageViewTable().GetView(kViewTrans)); }

bool IsTransactionBeingEdited() {
  CDialogView2* view = GetTransDialogView();
  return view && (view->GetRecordState() & kTransactionInEditBits) != 0;
}

void ClosePageView(int index) {
  CDialogView* view = GetPageViewTable().GetView(index);
  if (!view) return;
  if (CFrameWnd* frame = view->GetParentFrame()) frame->SendMessage(WM_CLOSE, 0, 0);
}

void BroadcastClosingChanged() { GetPageViewTable().Broadcast(nullptr, 0, 0); }

void NoteClosingChanged() {
  CBokfData* closing = GetBokfData();
  if (!closing) return;
  closing->UpdateAllHeaders();
  closing->SetModified();
  if (const auto& update = Installed().updateMainFrameTitle) update();
}
