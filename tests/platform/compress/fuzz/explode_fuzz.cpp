// Feeds explode with hostile streams: the input as a stream of its own, and a real stream of the input with one
// byte changed at a place the input chooses. Every expansion must stay inside its buffers (the sanitizers
// watch) and within its output limit, and a stream that was not damaged must give the input back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/compress/explode.h"
#include "platform/compress/implode.h"

namespace {

constexpr size_t kOutputLimit = 8 * 1024 * 1024;

void Check(bool condition) {
  if (!condition) std::abort();
}

CompressResult Expand(std::string_view stream, std::string& output) {
  static ExplodeWorkArea work;
  output.clear();
  const CompressResult result = explode(ReaderOf(stream), WriterTo(output, kOutputLimit), work);
  Check(output.size() <= kOutputLimit);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string output;
  Expand(input, output);

  if (size < 3) return 0;
  static ImplodeWorkArea work;
  const LiteralMode mode = (data[0] & 1) ? LiteralMode::Ascii : LiteralMode::Binary;
  const uint32_t dictionarySize = 1024u << ((data[0] >> 1) % 3);
  const std::string_view payload = input.substr(3);
  std::string stream;
  Check(implode(ReaderOf(payload), WriterTo(stream), work, mode, dictionarySize) == CompressResult::Ok);
  Check(Expand(stream, output) == CompressResult::Ok && output == payload);

  const size_t at = (size_t(data[1]) << 8 | data[2]) % stream.size();
  stream[at] = char(stream[at] ^ (data[1] | 1));
  Expand(stream, output);
  return 0;
}
