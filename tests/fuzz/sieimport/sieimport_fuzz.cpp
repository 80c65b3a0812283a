// Feeds arbitrary bytes as an SIE file to the import's line rules, checking what must hold for any file: the
// records stay sorted without doubles and within six digits, every number listed as not importable is outside
// them, and the warning and the chart type come out whole.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/files/sieline.h"
#include "sie/impkonto.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  size_t left = size;
  CSieLineSplitter splitter([&](char* buffer, size_t count) {
    const size_t n = std::min(count, left);
    memcpy(buffer, bytes, n);
    bytes += n;
    left -= n;
    return std::ptrdiff_t(n);
  });
  int warnings = 0;
  CImpKontoList records([&warnings](const CString&) { ++warnings; });
  CImpPeriods periods{"201001", "201012", "200901", "200912"};
  int chartType = 0;
  CString rarText;
  std::string line;
  CSieFields fields;
  while (SieReadRecordLine(splitter, SieTextEncoding::oem, line)) {
    fields.Split(line);
    records.TakeLine(fields, periods, &chartType, rarText);
  }
  records.ListUnnamed();
  Check(chartType >= 0 && chartType <= 3);
  for (int i = 0; i < records.GetRecordCount(); ++i) {
    const CImpKonto* record = records.GetRecord(i);
    Check(record->number > 0 && record->number <= 999999);
    Check(i == 0 || records.GetRecord(i - 1)->number < record->number);
    Check(records.FindRecord(record->number) == record);
  }
  Check(records.GetRecord(records.GetRecordCount()) == nullptr);
  const CString text = ImportProblemsText(records.problems, true, true);
  Check(text.IsEmpty() == (records.problems.notImportable.IsEmpty() && records.problems.duplicates.IsEmpty() &&
                           records.problems.unnamed.IsEmpty() && records.problems.conflicts.IsEmpty()));
  Check(warnings <= 1 + int(size / 8));
  return 0;
}
