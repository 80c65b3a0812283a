/*
 * Composes a format text and its arguments by walking the format twice with the same code, first
 * to add up the length and then to write into a buffer reserved once. FormatSpecParse cuts out
 * each specification, and the holders carry their state from the first walk to the second.
 */
#include "framework/values/format.h"

#include <cstring>

#include "framework/text/textres.h"

namespace {

// Works as a set of stop characters. The prefixes h, l, L, q and m must stay out of it, or a
// specification would end at its prefix.
constexpr const char* kConversionLetters = "CcdiouXxEefgGSsNDTO%";

// Measures (first pass) or writes (second pass) the composed text; both passes walk the format the same way.
class CFormatWalk {
 public:
  CFormatWalk(std::span<CPFContainer> holders, bool measuring) : holders_(holders), measuring_(measuring) {}

  void Walk(const char* format) {
    const char* cursor = format;
    size_t next = 0;
    while (*cursor) {
      if (*cursor != '%') {
        const char* percent = std::strchr(cursor + 1, '%');
        const size_t run = percent ? size_t(percent - cursor) : std::strlen(cursor);
        AddLiteral(cursor, run);
        cursor += run;
        continue;
      }
      if (!cursor[1]) return;  // a lone '%' at the very end produces nothing
      if (cursor[1] == '%') {
        AddLiteral("%", 1);
        cursor += 2;
      } else if (next < holders_.size()) {
        char spec[kFormatSpecBufferSize];
        FormatSpecParse(cursor, spec, kFormatSpecBufferSize);
        // The holder is used up even when the specification was too long and the cursor stayed
        // put, which keeps the loop finite.
        AddHolder(holders_[next++], spec);
      } else {
        ++cursor;  // no argument left: what follows is ordinary text
      }
    }
  }

  size_t total = 0;
  CString text;

 private:
  void AddLiteral(const char* run, size_t length) {
    if (measuring_) total += length;
    else text += CString(run, int(length));
  }

  void AddHolder(CPFContainer& holder, const char* spec) {
    // Only the measuring pass hands over the specification; Format() relies on what the holder
    // kept from it, so measuring must come first.
    if (measuring_) total += size_t(holder.GetFormattedLength(spec));
    else text += holder.Format();
  }

  std::span<CPFContainer> holders_;
  bool measuring_;
};

}  // namespace

void FormatSpecParse(const char*& cursor, char* buffer, int bufferSize) {
  const size_t between = std::strcspn(cursor + 1, kConversionLetters);
  const bool hasLetter = cursor[1 + between] != '\0';
  // For "%-8.2f" between is 4 and length 6, the '%' and the letter included.
  const size_t length = 1 + between + (hasLetter ? 1 : 0);
  if (between + 3 >= size_t(bufferSize)) {
    buffer[0] = '\0';
    return;
  }
  std::memcpy(buffer, cursor, length);
  buffer[length] = '\0';
  cursor += length;
}

CString FormatCore(const char* format, std::span<CPFContainer> holders) {
  if (!format) format = "";
  CFormatWalk measure(holders, true);
  measure.Walk(format);
  CFormatWalk write(holders, false);
  write.text.GetBuffer(int(measure.total) + 1);
  // Sets the length back to zero so that the second walk appends from the start.
  write.text.ReleaseBuffer(0);
  write.Walk(format);
  return write.text;
}

CString FormatResCore(UINT id, std::span<CPFContainer> holders) { return FormatCore(LoadResString(id), holders); }
