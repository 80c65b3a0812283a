#include "platform/compress/explode.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/compress/streamcodes.h"

using namespace streamcodes;

namespace {

constexpr uint32_t kInputBlock = 4096;
constexpr uint32_t kHistory = kMaxDictionarySize;
constexpr uint32_t kOutputBlock = 1u << 16;
constexpr uint32_t kFlushAt = kHistory + kOutputBlock;
constexpr uint32_t kSlack = 8;  // copies move whole words and may write a little past their end

constexpr auto kLiteralTable = BuildDecodeTable<kMaxLiteralCodeLength>(kLiteralCodeLengths);
constexpr auto kLengthTable = BuildDecodeTable<kMaxLengthCodeLength>(kLengthCodeLengths);
constexpr auto kDistanceTable = BuildDecodeTable<kMaxDistanceCodeLength>(kDistanceCodeLengths);

}  // namespace

struct ExplodeState {
  std::vector<uint8_t> input = std::vector<uint8_t>(kInputBlock + kSlack);
  std::vector<uint8_t> window = std::vector<uint8_t>(kFlushAt + kMaxLength + kSlack);
};

template class CompressWorkArea<ExplodeState>;

namespace {

// One run of explode. Bits are taken from a 64-bit accumulator that is topped up from the input block; the
// reader is asked for the next block only when a field needs bits that the block no longer holds, so nothing
// behind the stream's end mark is ever requested. The output collects in a window that keeps the last
// dictionary's worth of bytes for copies and goes to the writer in large blocks.
class Exploder {
 public:
  Exploder(ExplodeState& state, const CompressReader& read, const CompressWriter& write)
      : s_(state), read_(read), write_(write) {}

  CompressResult Run() {
    if (!Need(16)) return Damaged();
    const uint32_t mode = Take(8);
    dictionaryBits_ = Take(8);
    if (mode != uint32_t(LiteralMode::Binary) && mode != uint32_t(LiteralMode::Ascii))
      return CompressResult::BadLiteralMode;
    if (dictionaryBits_ < 4 || dictionaryBits_ > kMaxDictionaryBits) return CompressResult::BadDictionarySize;
    const bool ascii = mode == uint32_t(LiteralMode::Ascii);
    uint8_t* window = s_.window.data();
    for (;;) {
      if (bitCount_ < 32) TopUp();
      if (!Need(1)) return Damaged();
      if (Take(1) == 0) {
        uint32_t byte;
        if (ascii) {
          if (!Decode(kLiteralTable, kMaxLiteralCodeLength, byte)) return Damaged();
        } else {
          if (!Need(8)) return Damaged();
          byte = Take(8);
        }
        window[out_++] = uint8_t(byte);
        ++produced_;
      } else {
        uint32_t symbol;
        if (!Decode(kLengthTable, kMaxLengthCodeLength, symbol)) return Damaged();
        if (!Need(kLengthExtraBits[symbol])) return Damaged();
        const uint32_t length = kLengthBase[symbol] + Take(kLengthExtraBits[symbol]);
        if (length == kEndMarkLength) break;
        if (!Decode(kDistanceTable, kMaxDistanceCodeLength, symbol)) return Damaged();
        const uint32_t lowBits = length == kMinLength ? kShortCopyLowBits : dictionaryBits_;
        if (!Need(lowBits)) return Damaged();
        const uint32_t distance = (symbol << lowBits) + Take(lowBits) + 1;
        if (distance > produced_) return CompressResult::BadData;
        Copy(window, distance, length);
      }
      if (out_ >= kFlushAt && !Flush(kHistory)) return CompressResult::Aborted;
    }
    return Flush(0) ? CompressResult::Ok : CompressResult::Aborted;
  }

 private:
  CompressResult Damaged() const { return readerFailed_ ? CompressResult::Aborted : CompressResult::BadData; }

  // Adds bytes of the current input block while the accumulator has room. The word load may also place bytes
  // beyond those counted; they are the stream's next bytes and are added again, unchanged, when counted.
  void TopUp() {
    const uint8_t* input = s_.input.data();
    if (inputEnd_ - inputPos_ >= 8) {
      uint64_t word;
      std::memcpy(&word, input + inputPos_, 8);
      bits_ |= word << bitCount_;
      const uint32_t bytes = (63 - bitCount_) >> 3;
      inputPos_ += bytes;
      bitCount_ += bytes * 8;
      return;
    }
    while (bitCount_ <= 56 && inputPos_ < inputEnd_) {
      bits_ |= uint64_t(input[inputPos_++]) << bitCount_;
      bitCount_ += 8;
    }
  }

  // Makes at least count bits available, reading the next block when the current one is used up.
  bool Need(uint32_t count) {
    while (bitCount_ < count) {
      if (inputPos_ == inputEnd_ && !ReadBlock()) return false;
      TopUp();
    }
    return true;
  }

  bool ReadBlock() {
    if (inputEnded_) return false;
    const uint32_t given = read_(std::span<char>(reinterpret_cast<char*>(s_.input.data()), kInputBlock));
    if (given == 0 || given > kInputBlock) {
      inputEnded_ = true;
      readerFailed_ = given > kInputBlock;
      return false;
    }
    inputPos_ = 0;
    inputEnd_ = given;
    return true;
  }

  uint32_t Take(uint32_t count) {
    const uint32_t value = uint32_t(bits_ & ((uint64_t(1) << count) - 1));
    bits_ >>= count;
    bitCount_ -= count;
    return value;
  }

  // Decodes one prefix code; near the end of the input fewer bits than the longest code may remain, which is
  // enough when the code found is no longer than what is there (the missing bits read as zeros).
  template <size_t N>
  bool Decode(const std::array<DecodeEntry, N>& table, uint32_t maxLength, uint32_t& symbol) {
    Need(maxLength);
    const DecodeEntry entry = table[bits_ & (N - 1)];
    if (entry.length > bitCount_) return false;
    symbol = entry.symbol;
    Take(entry.length);
    return true;
  }

  void Copy(uint8_t* window, uint32_t distance, uint32_t length) {
    uint8_t* to = window + out_;
    const uint8_t* from = to - distance;
    if (distance >= 8) {
      for (uint32_t i = 0; i < length; i += 8) std::memcpy(to + i, from + i, 8);
    } else if (distance == 1) {
      std::memset(to, *from, length);
    } else {
      for (uint32_t i = 0; i < length; ++i) to[i] = from[i];
    }
    out_ += length;
    produced_ += length;
  }

  // Hands the output on and keeps the last `keep` bytes for the copies that follow.
  bool Flush(uint32_t keep) {
    uint8_t* window = s_.window.data();
    if (out_ > flushed_ &&
        !write_(std::span<const char>(reinterpret_cast<const char*>(window) + flushed_, out_ - flushed_)))
      return false;
    if (keep > 0) {
      std::memmove(window, window + out_ - keep, keep);
      out_ = keep;
    }
    flushed_ = out_;
    return true;
  }

  ExplodeState& s_;
  const CompressReader& read_;
  const CompressWriter& write_;
  uint32_t dictionaryBits_ = 0;
  uint64_t bits_ = 0;
  uint32_t bitCount_ = 0;
  uint32_t inputPos_ = 0;
  uint32_t inputEnd_ = 0;
  bool inputEnded_ = false;
  bool readerFailed_ = false;
  uint32_t out_ = 0;
  uint32_t flushed_ = 0;
  uint64_t produced_ = 0;
};

}  // namespace

CompressResult explode(const CompressReader& read, const CompressWriter& write, ExplodeWorkArea& work) {
  return Exploder(work.GetState(), read, write).Run();
}

CompressResult ExplodeBuffer(std::string_view input, std::string& output, size_t outputLimit) {
  output.clear();
  ExplodeWorkArea work;
  return explode(ReaderOf(input), WriterTo(output, outputLimit), work);
}
