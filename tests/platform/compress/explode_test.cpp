#include "platform/compress/explode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/compress/implode.h"
#include "tests/platform/compress/sampledata.h"

namespace {

// Builds a stream by hand, bit by bit in stream order, from the published codes.
class CStreamBuilder {
 public:
  CStreamBuilder(uint8_t mode, uint8_t dictionaryBits) : header_{char(mode), char(dictionaryBits)} {}

  CStreamBuilder& Bits(const char* bits) {
    bits_ += bits;
    return *this;
  }
  CStreamBuilder& Value(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bits_ += ((value >> i) & 1) ? '1' : '0';
    return *this;
  }
  CStreamBuilder& Literal(char byte) { return Bits("0").Value(uint8_t(byte), 8); }  // binary mode
  CStreamBuilder& EndMark() { return Bits("1").Bits("0000000").Value(255, 8); }

  std::string Bytes() const {
    std::string out = header_;
    for (size_t i = 0; i < bits_.size(); i += 8) {
      char byte = 0;
      for (size_t j = i; j < i + 8 && j < bits_.size(); ++j) byte |= char((bits_[j] == '1') << (j - i));
      out += byte;
    }
    return out;
  }

 private:
  std::string header_;
  std::string bits_;
};

std::string Imploded(const std::string& input, LiteralMode mode, uint32_t dictionarySize) {
  std::string stream;
  EXPECT_EQ(ImplodeBuffer(input, mode, dictionarySize, stream), CompressResult::Ok);
  return stream;
}

}  // namespace

TEST(Explode, HandBuiltStreams) {
  struct Case {
    const char* what;
    std::string stream;
    CompressResult result;
    std::string output;
  };
  const std::string a519(519, 'a');
  const Case cases[] = {
      {"copy of length 11 at distance 2",
       CStreamBuilder(0, 4).Literal('A').Literal('I').Bits("1").Bits("00100").Value(1, 1).Bits("11").Value(1, 4)
           .EndMark().Bytes(),
       CompressResult::Ok, "AIAIAIAIAIAIA"},
      {"a copy of length 2 has two low distance bits",
       CStreamBuilder(0, 6).Literal('a').Literal('b').Bits("1").Bits("101").Bits("11").Value(1, 2).EndMark().Bytes(),
       CompressResult::Ok, "abab"},
      {"longest copy", CStreamBuilder(0, 5).Literal('a').Bits("1").Bits("0000000").Value(254, 8).Bits("11")
                           .Value(0, 5).EndMark().Bytes(),
       CompressResult::Ok, a519},
      {"nothing but the end mark", CStreamBuilder(1, 5).EndMark().Bytes(), CompressResult::Ok, ""},
      {"copy before any output", CStreamBuilder(0, 4).Bits("1").Bits("11").Bits("11").Value(0, 4).EndMark().Bytes(),
       CompressResult::BadData, ""},
      {"copy from before the start", CStreamBuilder(0, 4).Literal('a').Bits("1").Bits("11").Bits("11").Value(1, 4)
                                         .EndMark().Bytes(),
       CompressResult::BadData, ""},
      {"no end mark", CStreamBuilder(0, 4).Literal('a').Literal('b').Bytes(), CompressResult::BadData, ""},
      {"header only", CStreamBuilder(0, 4).Bytes(), CompressResult::BadData, ""},
      {"half a header", std::string(1, '\0'), CompressResult::BadData, ""},
      {"empty", std::string(), CompressResult::BadData, ""},
      {"unknown mode", CStreamBuilder(2, 4).EndMark().Bytes(), CompressResult::BadLiteralMode, ""},
      {"dictionary too small", CStreamBuilder(0, 3).EndMark().Bytes(), CompressResult::BadDictionarySize, ""},
      {"dictionary too large", CStreamBuilder(1, 7).EndMark().Bytes(), CompressResult::BadDictionarySize, ""},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(ExplodeBuffer(c.stream, output), c.result) << c.what;
    if (c.result == CompressResult::Ok) {
      EXPECT_EQ(output, c.output) << c.what;
    }
  }
}

TEST(Explode, ImplodeWritesTheHandBuiltStream) {
  const std::string expected = CStreamBuilder(0, 4).Literal('A').Literal('I').Bits("1").Bits("00100").Value(1, 1)
                                   .Bits("11").Value(1, 4).EndMark().Bytes();
  EXPECT_EQ(Imploded("AIAIAIAIAIAIA", LiteralMode::Binary, 1024), expected);
}

TEST(Explode, EveryTruncationIsAnError) {
  const std::string input = CSampleData(1).Text(3000) + CSampleData(2).Records(1000);
  for (LiteralMode mode : {LiteralMode::Binary, LiteralMode::Ascii}) {
    const std::string stream = Imploded(input, mode, 2048);
    for (size_t length = 0; length < stream.size(); ++length) {
      std::string output;
      ASSERT_EQ(ExplodeBuffer(std::string_view(stream).substr(0, length), output), CompressResult::BadData)
          << length << " of " << stream.size();
    }
  }
}

TEST(Explode, DamagedStreamsStayInsideTheirBuffers) {
  // Any flipped bit either fails or expands to something; the sanitizers watch every access.
  const std::string input = CSampleData(3).Mixed(20000);
  for (LiteralMode mode : {LiteralMode::Binary, LiteralMode::Ascii}) {
    const std::string stream = Imploded(input, mode, 4096);
    int failures = 0;
    for (size_t bit = 0; bit < stream.size() * 8; bit += 7) {
      std::string damaged = stream;
      damaged[bit / 8] ^= char(1 << (bit % 8));
      std::string output;
      const CompressResult result = ExplodeBuffer(damaged, output, 2 * input.size());
      if (result != CompressResult::Ok) {
        ++failures;
      } else {
        EXPECT_LE(output.size(), 2 * input.size());
      }
    }
    EXPECT_GT(failures, 0);
  }
}

TEST(Explode, ReadsNothingBehindTheEndMark) {
  const std::string input = CSampleData(4).Text(20000);
  for (size_t step : {size_t(1), size_t(3), size_t(4096)}) {
    const std::string stream = Imploded(input, LiteralMode::Ascii, 2048);
    const std::string followedByRecord = stream + "HF trailing record";
    size_t given = 0;
    const CompressReader counting = [&given, read = ReaderOf(followedByRecord, step)](std::span<char> buffer) {
      const uint32_t count = read(buffer);
      given += count;
      return count;
    };
    std::string output;
    ExplodeWorkArea work;
    const CompressResult result = explode(counting, WriterTo(output), work);
    EXPECT_EQ(result, CompressResult::Ok) << step;
    EXPECT_EQ(output, input) << step;
    // The last read may run past the end mark, but no read begins behind it.
    EXPECT_LT(given - stream.size(), step) << step;
  }
}

TEST(Explode, CallbacksThatBreakOffAbort) {
  const std::string input = CSampleData(5).Mixed(300000);
  const std::string stream = Imploded(input, LiteralMode::Ascii, 2048);
  ExplodeWorkArea work;

  int writes = 0;
  EXPECT_EQ(explode(ReaderOf(stream), [&](std::span<const char>) { return ++writes < 2; }, work),
            CompressResult::Aborted);

  const auto overAnswering = [](std::span<char> buffer) { return uint32_t(buffer.size() + 1); };
  EXPECT_EQ(explode(overAnswering, [](std::span<const char>) { return true; }, work), CompressResult::Aborted);

  std::string output;
  EXPECT_EQ(ExplodeBuffer(stream, output, input.size() - 1), CompressResult::Aborted);
  EXPECT_EQ(ExplodeBuffer(stream, output, input.size()), CompressResult::Ok);
  EXPECT_EQ(output, input);
}
