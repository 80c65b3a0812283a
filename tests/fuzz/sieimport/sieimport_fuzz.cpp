// Feeds arbitrary bytes as an SIE file to the import's record list, line by line as the import reads them, and
// checks what must hold for any file: the records sorted by number without a number twice, every number one the
// chart can keep, the problem lists without a number twice, and the chart type one the import knows.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "closing/sie/impkonto.h"
#include "framework/files/sieline.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

// Each number of a "n, n" list at most once; answers how many are longer than six digits.
int CheckList(const CString& list) {
  std::set<std::string> seen;
  int longNumbers = 0;
  std::string text = list.c_str();
  for (size_t start = 0; !text.empty() && start <= text.size();) {
    const size_t end = text.find(", ", start);
    const std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    Check(seen.insert(item).second);
    longNumbers += std::atoll(item.c_str()) > 999999;
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return longNumbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the caller's chart type: unset (the question is not asked here), or one already known.
  int chartType = data[0] % 4;
  const int startType = chartType;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  size_t left = size - 1;
  CSieLineSplitter splitter([&](char* buffer, size_t count) {
    const size_t n = std::min(count, left);
    memcpy(buffer, bytes, n);
    bytes += n;
    left -= n;
    return std::ptrdiff_t(n);
  });
  int warnings = 0;
  CImpKontoList records([&warnings](const CString&) { ++warnings; });
  CImpPeriods periods;
  periods.first = "201001";
  periods.last = "201012";
  periods.previousFirst = "200901";
  periods.previousLast = "200912";
  CString rarText;
  std::string line;
  CSieFields fields;
  while (SieReadRecordLine(splitter, SieTextEncoding::oem, line)) {
    fields.Split(line);
    records.TakeLine(fields, periods, &chartType, rarText, splitter.LineNumber());
  }
  records.ListUnnamed();
  Check(chartType == startType || (chartType >= 1 && chartType <= 3));
  for (int i = 0; i < records.GetRecordCount(); ++i) {
    const CImpKonto* record = records.GetRecord(i);
    Check(record && record->number > 0 && record->number <= 999999);
    if (i > 0) Check(records.GetRecord(i - 1)->number < record->number);
    Check(records.FindRecord(record->number) == record);
  }
  Check(records.GetRecord(records.GetRecordCount()) == nullptr);
  // One warning per number refused for its length, however often the file names it.
  Check(CheckList(records.problems.notImportable) == warnings);
  CheckList(records.problems.duplicates);
  CheckList(records.problems.unnamed);
  CheckList(records.problems.conflicts);
  // Damaged and rounded amounts are listed in the file's order, each by a line the file has.
  int lastLine = 0;
  for (const CImpDamagedLine& damaged : records.damagedLines) {
    Check(damaged.lineNumber >= lastLine && damaged.lineNumber >= 1);
    lastLine = damaged.lineNumber;
  }
  return 0;
}
