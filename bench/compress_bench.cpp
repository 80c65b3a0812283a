// Throughput of implode and explode on 20 MB of text, binary records and noise, in the archives' setting (ASCII,
// 2048-byte dictionary) and in binary mode with the largest dictionary.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/compress/explode.h"
#include "platform/compress/implode.h"
#include "tests/platform/compress/sampledata.h"

namespace {

const std::string& Input() {
  static const std::string input = CSampleData(2024).Mixed(20 * 1024 * 1024);
  return input;
}

void BM_Implode(benchmark::State& state, LiteralMode mode, uint32_t dictionarySize) {
  const std::string& input = Input();
  ImplodeWorkArea work;
  std::string stream;
  for (auto _ : state) {
    stream.clear();
    if (implode(ReaderOf(input), WriterTo(stream), work, mode, dictionarySize) != CompressResult::Ok)
      state.SkipWithError("implode failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Input().size()));
  state.counters["ratio"] = double(stream.size()) / double(Input().size());
}

void BM_Explode(benchmark::State& state, LiteralMode mode, uint32_t dictionarySize) {
  std::string stream;
  if (ImplodeBuffer(Input(), mode, dictionarySize, stream) != CompressResult::Ok) state.SkipWithError("implode");
  ExplodeWorkArea work;
  std::string output;
  output.reserve(Input().size());
  for (auto _ : state) {
    output.clear();
    if (explode(ReaderOf(stream), WriterTo(output), work) != CompressResult::Ok) state.SkipWithError("explode failed");
  }
  if (output != Input()) state.SkipWithError("explode gave other bytes");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Input().size()));
}

}  // namespace

BENCHMARK_CAPTURE(BM_Implode, ascii_2048, LiteralMode::Ascii, 2048)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Implode, binary_4096, LiteralMode::Binary, 4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Explode, ascii_2048, LiteralMode::Ascii, 2048)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Explode, binary_4096, LiteralMode::Binary, 4096)->Unit(benchmark::kMillisecond);
