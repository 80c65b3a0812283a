// Feeds arbitrary bytes to the report language's parser, the length choosing the closing's regime, and writes
// what it reports with the writer. Whatever the input, the parse ends; and a file that read whole reads again, as
// written, whole and without a message, and is written the same the second time.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "closing/report/model/repparser.h"
#include "closing/report/model/repsaver.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

struct CFuzzRead {
  bool ok = false;
  int messages = 0;
  std::string written;
};

CFuzzRead FuzzReadAndWrite(const std::string& content, const CReportRegime& regime) {
  CFuzzRead read;
  CReportSaver saver(read.written);
  CRepParser parser(saver, regime, [&read](const CString& message) {
    Check(message.Find("Syntax fel") == 0 || message.Find("Parse fel") == 0);
    ++read.messages;
  });
  read.ok = parser.Parse(content, "ArDok.bin");
  // A whole read shows no message.
  Check(!read.ok || read.messages == 0);
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CReportRegime regime;
  regime.k2 = size % 3 != 0;
  regime.electronicFiling = size % 3 == 2;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const CFuzzRead first = FuzzReadAndWrite(input, regime);
  if (!first.ok) return 0;
  const CFuzzRead second = FuzzReadAndWrite(first.written, regime);
  Check(second.ok);
  Check(second.written == first.written);
  return 0;
}
