#include "closing/report/model/closingreport.h"

#include <memory>
#include <utility>

#include "closing/document/data/closingfileversion.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "closing/report/model/reportctrl.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"

namespace {

std::unique_ptr<CReportCtrl>& ClosingReportSlot() {
  static std::unique_ptr<CReportCtrl> ctrl;
  return ctrl;
}

using RegisteredReportUpgrader = CHook<ReportUpgrader, struct RegisteredReportUpgraderTag>;

// An upgraded report counts as edited, so that it is written with the closing: otherwise the closing file would
// take the current version while the report kept its old form, and no later load would upgrade it again.
void UpgradeOpenedReport(CReportCtrl& ctrl) {
  const int32_t version = loadingFileVersion;
  const ReportUpgrader upgrader = RegisteredReportUpgrader::Get();
  if (!upgrader || version < 0 || version >= kCurrentFileVersion || !ctrl.GetDoc()) return;
  upgrader(&ctrl, version);
  ctrl.GetDoc()->SetModified();
}

// A report that cannot be read has told the user and leaves the controller without a document, which saves
// nothing: the closing still opens and the report's file stays as it was.
bool OpenClosingReport() {
  std::unique_ptr<CReportCtrl>& ctrl = ClosingReportSlot();
  ctrl = std::make_unique<CReportCtrl>();
  ctrl->Load();
  UpgradeOpenedReport(*ctrl);
  ctrl->StoreFieldsInDoc();
  return true;
}

bool ClosingReportModified() {
  CReportCtrl* ctrl = GetClosingReportCtrl();
  return ctrl && ctrl->GetDoc() && ctrl->GetDoc()->IsDocModified();
}

}  // namespace

ReportUpgrader SetReportUpgrader(ReportUpgrader upgrader) {
  return RegisteredReportUpgrader::Set(upgrader);
}

CReportCtrl* GetClosingReportCtrl() { return ClosingReportSlot().get(); }

CReportCtrl& LoadClosingReportCtrl() {
  std::unique_ptr<CReportCtrl>& ctrl = ClosingReportSlot();
  if (!ctrl) ctrl = std::make_unique<CReportCtrl>();
  ctrl->Load();
  return *ctrl;
}

void CloseClosingReportCtrl() { ClosingReportSlot().reset(); }

bool IsClosingReportLoaded() {
  CReportCtrl* ctrl = GetClosingReportCtrl();
  return ctrl && ctrl->GetDoc() && ctrl->GetDoc()->IsLoaded();
}

void DeleteClosingReport() {
  CReportCtrl* ctrl = GetClosingReportCtrl();
  if (!ctrl) return;
  ctrl->FreeDoc();
  DeleteFileA(ctrl->GetDataPath());
  if (CBokfData* closing = GetBokfData()) closing->SetModified(true);
}

bool SaveClosingReport() {
  CReportCtrl* ctrl = GetClosingReportCtrl();
  if (!ctrl) return true;
  ctrl->StoreFieldsInDoc();
  return ctrl->SaveIfModified();
}

CClosingAttachmentHooks WithClosingReport(CClosingAttachmentHooks others) {
  CClosingAttachmentHooks joined;
  joined.load = [load = others.load] { return (!load || load()) && OpenClosingReport(); };
  joined.save = [save = others.save] {
    const bool saved = !save || save();
    return SaveClosingReport() && saved;
  };
  joined.reset = [reset = others.reset] {
    if (reset) reset();
    CloseClosingReportCtrl();
  };
  joined.isModified = [modified = others.isModified] { return (modified && modified()) || ClosingReportModified(); };
  return joined;
}
