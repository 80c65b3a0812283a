// Feeds arbitrary bytes to the keyword-line reader as the contents of a file, and every line it gives to the field
// splitter, the label look-up and the field quoting, checking what must hold for any input; the same bytes read
// with the fields split as they are read give the same lines and fields.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/files/sieline.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

void CheckLine(const std::string& line) {
  Check(!line.empty() && !IsWhite(line.back()) && line.front() != ' ');
  std::string again = line;
  SieNormalizeBlanks(again);
  Check(again == line);
  const int index = SieGetLabelIndex(line, "ORGNR\tFNAMN\tRAR\tKONTO\tTRANS");
  Check(index >= -3 && index <= 4);
  for (int n = -1; n < 12; ++n) {
    const std::string field = SieGetField(line, n);
    Check(field.size() <= line.size());
    // A field without quotes, backslashes or groups reads back as itself once quoted.
    if (field.find_first_of("\"\\{}") == std::string::npos) Check(SieGetField("#X " + SieQuoteField(field) + " y", 1) == field);
    // Any text reads back as itself once written, as a whole line would be.
    std::string written = "#X " + SieQuoteField(field) + " y";
    SieNormalizeBlanks(written);
    Check(SieGetFieldText(written, 1) == field && SieGetField(written, 2) == "y");
  }
  SieSplitField(line, 3, ';');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses how many bytes each read hands over, so lines also cross block borders, or that each
  // read hands over all it can.
  const size_t block = (data[0] & 0x20) ? SIZE_MAX : size_t(data[0] % 16) + 1;
  // Its top bits choose the encoding.
  const SieTextEncoding encodings[] = {SieTextEncoding::oem, SieTextEncoding::raw, SieTextEncoding::utf8,
                                       SieTextEncoding::oem};
  const SieTextEncoding encoding = encodings[data[0] >> 6];
  const auto source = [block](const char* bytes, size_t left) {
    return [block, bytes, left](char* buffer, size_t count) mutable {
      const size_t n = std::min({count, block, left});
      memcpy(buffer, bytes, n);
      bytes += n;
      left -= n;
      return std::ptrdiff_t(n);
    };
  };
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  CSieLineSplitter splitter(source(bytes, size - 1));
  // The same bytes read with the fields split in the reading walk give the same lines and the same fields.
  CSieLineSplitter walked(source(bytes, size - 1));
  std::string line;
  std::string walkedLine;
  CSieFields fields;
  CSieFields walkedFields;
  while (SieReadRecordLine(splitter, encoding, line)) {
    CheckLine(line);
    Check(SieReadRecordLine(walked, encoding, walkedLine, walkedFields) && walkedFields.Line() == line);
    fields.Split(line);
    Check(walkedFields.Count() == fields.Count());
    for (int n = 0; n < fields.Count(); ++n)
      Check(walkedFields.Raw(n) == fields.Raw(n) && walkedFields.Field(n) == fields.Field(n));
  }
  Check(!splitter.Failed() && !SieReadRecordLine(walked, encoding, walkedLine, walkedFields));
  return 0;
}
