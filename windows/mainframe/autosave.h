#pragma once
// The periodic save of the open closing (timer 888). The tick's decisions are made over a small interface, so
// that the rules are the same whatever document answers them: nothing while a closing is being opened; with a
// closing loaded the ticks count, a modified unlocked closing is saved, and its modified flag and the ticks are
// cleared only when that save succeeded (a failed save keeps the flag, so that the exit still saves or asks);
// independently an unlocked annual report is saved when modified.

#include <functional>

class CAutoSaveTarget {
 public:
  virtual ~CAutoSaveTarget() = default;
  virtual bool IsLoaded() const = 0;
  virtual bool IsLocked(int part) const = 0;  // 0 the closing, 1 the annual report
  virtual bool IsModified() const = 0;
  virtual bool Save() = 0;
  virtual void ClearModified() = 0;
  virtual void SaveReportIfModified() = 0;
};

// What one tick did.
struct AutoSaveTickResult {
  bool counted = false;
  bool closingSaved = false;
  bool saveFailed = false;
};

// One tick of the autosave timer; ticks is the frame's counter. busyOpening: a closing is being opened.
AutoSaveTickResult AutoSaveTick(CAutoSaveTarget& target, bool busyOpening, int& ticks);

// The interval read from the ini value "AutoSave": 5 when there is none, 0 or less meaning no autosave.
constexpr int kDefaultAutoSaveMinutes = 5;
constexpr unsigned kAutoSaveTimerId = 888;
constexpr unsigned kOleVerbTimerId = 899;

// The program's closing document and annual report as the tick sees them.
CAutoSaveTarget& ProgramAutoSaveTarget();
// Whether a closing is being opened now; the opening code installs its answer (none: never).
void SetBusyOpeningQuery(std::function<bool()> query);
bool IsBusyOpening();
// The annual report's save when modified; the report installs it (none: nothing to save).
void SetAnnualReportSaver(std::function<void()> saver);
