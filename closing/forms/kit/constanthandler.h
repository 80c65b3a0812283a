#pragma once
// CConstantHandler: the rates and amounts of the tax and payroll forms by key and year, read from the rate file
// "PROCENT.MAL" (ratefile.h). The program holds no default rates: a rate the file does not give reads as 0. One
// program-wide instance serves the forms and reads the file at its first question; the rates page of the
// settings makes one of its own. A missing or empty file is looked for again at every question, because the
// table counts as loaded only with at least one entry.

#include <string>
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
  // The first entry's value for the key and year; 0 when there is none. Loads while the table is empty.
  double GetValue(int key, int year);
  // The smallest and largest year of all entries; 0 without entries. Load while the table is empty.
  int GetMinYear();
  int GetMaxYear();
  // The text line at the index; empty out of range.
  CString GetText(int index) const;
  int GetTextCount() const { return int(table_.texts.size()); }
  void Clear() { table_ = CRateTable(); }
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
};

// The program-wide instance.
CConstantHandler& GetConstantHandler();
