#pragma once
// CConstantHandler: the rates and amounts of the tax and payroll forms by key and year, read from the rate file
// "PROCENT.MAL" (ratefile.h). The program holds no default rates: a rate the file does not give is missing; the
// forms show what depends on it as no figure ("#"), and the closing check names it. One program-wide instance
// serves the forms and reads the file at its first question, a missing or empty file too, and again only at Load
// or after Clear; the rates page of the settings makes one of its own.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "closing/forms/kit/ratefile.h"
#include "platform/base/cstring.h"

inline constexpr char kRateFileName[] = "PROCENT.MAL";

class CConstantHandler {
 public:
  CConstantHandler() = default;
  virtual ~CConstantHandler() = default;
  CConstantHandler(const CConstantHandler&) = delete;
  CConstantHandler& operator=(const CConstantHandler&) = delete;

  // Clears the table and reads the file; a file that cannot be opened leaves the table empty. Without a file
  // name (no rates folder, no open closing) nothing changes.
  void Load();
  // The first entry's value for the key and year; none when the file gives none, and the key and year are then
  // remembered as missing. Reads the file at the first question.
  std::optional<double> FindValue(int key, int year);
  // The key and year of every rate asked for and not found since the file was last read, in order.
  const std::set<std::pair<int, int>>& GetMissing() const { return missing_; }
  // The same, 0 when there is none: for the rates page, which shows the file as it stands.
  double GetValue(int key, int year) { return FindValue(key, year).value_or(0); }
  // The smallest and largest year of all entries; 0 without entries. Load while the table is empty.
  int GetMinYear();
  int GetMaxYear();
  // The text line at the index; empty out of range.
  CString GetText(int index) const;
  int GetTextCount() const { return int(table_.texts.size()); }
  void Clear() {
    table_ = CRateTable();
    readPath_.Empty();
    missing_.clear();
  }
  bool IsLoaded() const { return !table_.entries.empty(); }

  // 1: the file of the rates folder of the settings; 0: the one in the open closing's BIN folder.
  int useSettingsFolder = 1;

 protected:
  // The full name of the rate file; empty when there is none.
  virtual CString GetRateFilePath() const;
  // The year of the program's file version.
  virtual int GetProgramYear() const;

 private:
  void LoadWhenEmpty();

  CRateTable table_;
  CString readPath_;  // the file last read, found or not; empty until the first read
  std::set<std::pair<int, int>> missing_;
};

// The program-wide instance.
CConstantHandler& GetConstantHandler();
// How a form names a rate the file lacks: the key's name in the file and the year ("LÖNESKATT 2013").
CString MissingRateText(int key, int year);

