#pragma once
// The rate file "PROCENT.MAL": keyword lines of the rates and amounts that change from year to year, one
// (key, year, value) a line, and lines of explanatory text. A key is a position in a fixed table of names; the
// file names it by that name. Everything here works on the file's bytes (Windows-1252), so that the reading can
// be tested and fuzzed apart from files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kRateKeyCount = 55;

struct CRateEntry {
  int key = 0;
  int year = 0;
  double value = 0;
};

struct CRateTable {
  std::vector<CRateEntry> entries;  // in file order
  std::vector<std::string> texts;   // the "TEXT" lines, in file order
};

// The name of a key 0..54; empty for any other number.
std::string GetKeyName(int key);
// The key of a name, letter case ignored (Windows-1252 letters included); -1 for none.
int FindKey(std::string_view name);

// The year a program of the version text uses rates up to: the number of its first four characters
// ("2012.1.0.245" gives 2012); 0 when they are no number.
int ProgramYearOfVersion(std::string_view versionText);

// Reads the file's bytes. An entry for a year later than programYear is dropped while programYear lies in
// 2000..2038; outside that range every entry is kept. Unknown keywords and malformed lines are skipped.
CRateTable ParseRateFile(std::string_view bytes, int programYear);
