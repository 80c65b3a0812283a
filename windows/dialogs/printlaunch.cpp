#include "windows/dialogs/printlaunch.h"

#include "platform/base/hook.h"

namespace {

using Installed = CHook<CPrintServices*, struct InstalledTag>;

}  // namespace

CPrintServices* SetPrintServices(CPrintServices* services) { return Installed::Set(services); }

void PrintOrPreview(CPrintData* data, bool preview, int pageValue, bool modal, CPrintInfoStruct* info) {
  CPrintServices* services = Installed::Get();
  if (!services) return;
  std::unique_ptr<CPrintJob> job =
      services->CreatePrintDocument(preview ? kPrintModePreview : kPrintModePrinter, pageValue == -1 ? 0 : pageValue, 1);
  if (!job) return;
  job->AddWithHeaderEx(data, "", "", "", 0, info);
  job->AddWithContext(data, info);
  if (job->Print(1, kLastPrintPage) == 0) return;
  if (!preview) {
    job->FinishPrintJob();
    return;
  }
  if (modal) {
    services->ShowModalPreview(std::move(job));
    return;
  }
  const bool maximized = !services->HasActiveChild() || services->IsActiveChildMaximized();
  services->OpenPreviewWindow(std::move(job), maximized);
}
