#include "windows/mainframe/autosave.h"

#include "closing/accounts/chart/reportaccountcheck.h"
#include "closing/document/file/bokfdata.h"

namespace {

std::function<bool()>& BusyOpeningQuery() {
  static std::function<bool()> query;
  return query;
}

std::function<void()>& AnnualReportSaver() {
  static std::function<void()> saver;
  return saver;
}

// Held while a save runs, so that a message loop pumped during the save cannot start a second one.
bool g_autosaveRunning = false;

class CAutoSaveGuard {
 public:
  CAutoSaveGuard() { g_autosaveRunning = true; }
  ~CAutoSaveGuard() { g_autosaveRunning = false; }
  CAutoSaveGuard(const CAutoSaveGuard&) = delete;
  CAutoSaveGuard& operator=(const CAutoSaveGuard&) = delete;
};

class CProgramAutoSaveTarget : public CAutoSaveTarget {
 public:
  bool IsLoaded() const override { return GetBokfData() && GetBokfData()->IsClosingLoaded(); }
  bool IsLocked(int part) const override { return GetBokfData() && GetBokfData()->IsLocked(part); }
  bool IsModified() const override { return GetBokfData() && GetBokfData()->IsModified(); }
  bool Save() override { return GetBokfData() && GetBokfData()->Save(); }
  void ClearModified() override {
    if (GetBokfData()) GetBokfData()->SetModified(false);
  }
  void SaveReportIfModified() override {
    const IReportDocument* report = GetClosingReport();
    if (report && report->IsLoaded() && AnnualReportSaver()) AnnualReportSaver()();
  }
};

}  // namespace

AutoSaveTickResult AutoSaveTick(CAutoSaveTarget& target, bool busyOpening, int& ticks) {
  AutoSaveTickResult result;
  if (busyOpening || !target.IsLoaded()) return result;
  ++ticks;
  result.counted = true;
  if (!target.IsLocked(0) && target.IsModified() && !g_autosaveRunning) {
    const CAutoSaveGuard guard;
    if (target.Save()) {
      target.ClearModified();
      ticks = 0;
      result.closingSaved = true;
    } else {
      result.saveFailed = true;
    }
  }
  if (!target.IsLocked(1)) target.SaveReportIfModified();
  return result;
}

CAutoSaveTarget& ProgramAutoSaveTarget() {
  static CProgramAutoSaveTarget target;
  return target;
}

void SetBusyOpeningQuery(std::function<bool()> query) { BusyOpeningQuery() = std::move(query); }
bool IsBusyOpening() { return BusyOpeningQuery() && BusyOpeningQuery()(); }
void SetAnnualReportSaver(std::function<void()> saver) { AnnualReportSaver() = std::move(saver); }
