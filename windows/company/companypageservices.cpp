#include "windows/company/companypageservices.h"

#include "closing/document/file/bokfdata.h"
#include "framework/shell/dialogview2.h"
#include "platform/appfw/frame.h"
#include "platform/base/hook.h"
#include "platform/ui/message.h"
#include "windows/pages/fjolmarnavigate.h"

namespace {

constexpr int kTransactionInEditBits = 0x1E;

using Installed = CHook<CCompanyPageServices, struct InstalledTag>;

}  // namespace

CCompanyPageServices SetCompanyPageServices(CCompanyPageServices services) {
  return Installed::Set(std::move(services));
}

const CCompanyPageServices& GetCompanyPageServices() { return Installed::Get(); }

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
  if (const auto& update = Installed::Get().updateMainFrameTitle) update();
}
