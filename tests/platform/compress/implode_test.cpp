#include "platform/compress/implode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/compress/explode.h"
#include "tests/platform/compress/sampledata.h"

namespace {

constexpr LiteralMode kModes[] = {LiteralMode::Binary, LiteralMode::Ascii};
constexpr uint32_t kDictionarySizes[] = {1024, 2048, 4096};

std::string Describe(LiteralMode mode, uint32_t dictionarySize) {
  return std::string(mode == LiteralMode::Ascii ? "ascii/" : "binary/") + std::to_string(dictionarySize);
}

// Streams the input through implode with reads of at most `step` bytes and writes collected in one string.
CompressResult ImplodeInSteps(std::string_view input, size_t step, LiteralMode mode, uint32_t dictionarySize,
                              std::string& stream, ImplodeWorkArea& work) {
  stream.clear();
  return implode(
      ReaderOf(input, step),
      WriterTo(stream),
      work, mode, dictionarySize);
}

}  // namespace

TEST(Implode, RoundTripsInEveryModeAndDictionarySize) {
  struct Case {
    const char* what;
    std::string input;
    double maxRatio;  // compressed size over input size, for inputs large enough to judge
  };
  CSampleData sample(7);
  std::string pattern;
  for (int i = 0; i < 40000; ++i) pattern += char('0' + i % 7);
  const std::string block = sample.Noise(1500);
  const Case cases[] = {
      {"empty", "", 0},
      {"one byte", "x", 0},
      {"two bytes", "\xE5\xE4", 0},
      {"three bytes", "abc", 0},
      {"one byte repeated", std::string(200000, 'a'), 0.01},
      {"short pattern", pattern, 0.01},
      {"noise", sample.Noise(150000), 1.5},
      {"text", sample.Text(300000), 0.4},
      {"records", sample.Records(200000), 0.6},
      {"mixed", sample.Mixed(700000), 0.7},
      {"noise repeated 1500 bytes later", block + block + block, 0},
  };
  for (const Case& c : cases) {
    for (LiteralMode mode : kModes) {
      for (uint32_t dictionarySize : kDictionarySizes) {
        const std::string where = std::string(c.what) + " " + Describe(mode, dictionarySize);
        std::string stream, output;
        ASSERT_EQ(ImplodeBuffer(c.input, mode, dictionarySize, stream), CompressResult::Ok) << where;
        ASSERT_EQ(ExplodeBuffer(stream, output), CompressResult::Ok) << where;
        EXPECT_TRUE(output == c.input) << where;
        if (c.maxRatio > 0) {
          EXPECT_LE(double(stream.size()), c.maxRatio * c.input.size()) << where;
        }
      }
    }
  }
}

TEST(Implode, CopiesReachAsFarAsTheDictionary) {
  // Noise repeated 1500 bytes later is found again by the dictionaries of 2048 and 4096 bytes only.
  const std::string block = CSampleData(8).Noise(1500);
  const std::string input = block + block;
  for (LiteralMode mode : kModes) {
    std::string small, large;
    ASSERT_EQ(ImplodeBuffer(input, mode, 1024, small), CompressResult::Ok);
    ASSERT_EQ(ImplodeBuffer(input, mode, 2048, large), CompressResult::Ok);
    EXPECT_GT(small.size(), input.size());
    EXPECT_LT(large.size(), small.size() * 6 / 10);
  }
}

TEST(Implode, HeaderNamesModeAndDictionary) {
  struct Case {
    LiteralMode mode;
    uint32_t dictionarySize;
    char first, second;
  };
  const Case cases[] = {{LiteralMode::Binary, 1024, 0, 4}, {LiteralMode::Ascii, 2048, 1, 5},
                        {LiteralMode::Binary, 4096, 0, 6}, {LiteralMode::Ascii, 4096, 1, 6}};
  for (const Case& c : cases) {
    std::string stream;
    ASSERT_EQ(ImplodeBuffer("Bokslut", c.mode, c.dictionarySize, stream), CompressResult::Ok);
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(stream[0], c.first);
    EXPECT_EQ(stream[1], c.second);
  }
}

TEST(Implode, RefusesUnknownModeAndDictionarySize) {
  struct Case {
    LiteralMode mode;
    uint32_t dictionarySize;
    CompressResult result;
  };
  const Case cases[] = {{LiteralMode::Ascii, 0, CompressResult::BadDictionarySize},
                        {LiteralMode::Ascii, 1000, CompressResult::BadDictionarySize},
                        {LiteralMode::Binary, 8192, CompressResult::BadDictionarySize},
                        {LiteralMode(2), 2048, CompressResult::BadLiteralMode}};
  for (const Case& c : cases) {
    std::string stream = "old";
    EXPECT_EQ(ImplodeBuffer("data", c.mode, c.dictionarySize, stream), c.result) << c.dictionarySize;
    EXPECT_TRUE(stream.empty());
  }
}

TEST(Implode, StreamDoesNotDependOnReadSizesOrEarlierUse) {
  const std::string input = CSampleData(9).Mixed(400000);
  ImplodeWorkArea work;
  std::string reference;
  ASSERT_EQ(ImplodeBuffer(input, LiteralMode::Ascii, 2048, reference), CompressResult::Ok);
  for (size_t step : {size_t(1), size_t(517), size_t(70000), input.size()}) {
    std::string stream;
    ASSERT_EQ(ImplodeInSteps(input, step, LiteralMode::Ascii, 2048, stream, work), CompressResult::Ok);
    EXPECT_TRUE(stream == reference) << step;
  }
}

TEST(Implode, CallbacksThatBreakOffAbort) {
  const std::string input = CSampleData(10).Noise(100000);
  ImplodeWorkArea work;
  const CompressReader read = ReaderOf(input);
  int writes = 0;
  EXPECT_EQ(implode(read, [&](std::span<const char>) { return ++writes < 3; }, work, LiteralMode::Ascii, 2048),
            CompressResult::Aborted);
  EXPECT_EQ(writes, 3);

  const CompressReader overAnswering = [](std::span<char> buffer) { return uint32_t(buffer.size() + 1); };
  EXPECT_EQ(implode(overAnswering, [](std::span<const char>) { return true; }, work, LiteralMode::Binary, 1024),
            CompressResult::Aborted);
}
