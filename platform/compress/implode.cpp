#include "platform/compress/implode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/compress/streamcodes.h"

using namespace streamcodes;

namespace {

constexpr uint32_t kInputChunk = 1u << 16;
constexpr uint32_t kImplodeHistory = kMaxDictionarySize;
constexpr uint32_t kInputCapacity = kImplodeHistory + kInputChunk + kMaxLength;
constexpr uint32_t kLookahead = kMaxLength + 2;  // a match and the lazy look one byte further
constexpr uint32_t kImplodeSlack = 8;                    // lets comparisons load whole words at the end of the data
constexpr uint32_t kImplodeOutputBlock = 4096;
constexpr uint32_t kHashBits = 15;
constexpr uint32_t kChainMask = 2 * kMaxDictionarySize - 1;  // no slot is reused while its position is in reach
constexpr uint32_t kMaxChain = 16;    // candidates tried per position: the speed/size trade-off
constexpr uint32_t kNiceLength = 64;  // a match this long ends the search
constexpr uint32_t kLazyLimit = 16;   // a shorter match is held back one byte to look for a longer one

// Every length's token: the copy flag, the length code and its extra bits, in stream order.
constexpr std::array<StreamCode, kEndMarkLength + 1> BuildLengthTokens() {
  constexpr std::array<StreamCode, 16> codes = BuildStreamCodes(kLengthCodeLengths);
  std::array<StreamCode, kEndMarkLength + 1> tokens{};
  for (uint32_t symbol = 0; symbol < 16; ++symbol) {
    for (uint32_t extra = 0; extra < (1u << kLengthExtraBits[symbol]); ++extra) {
      const StreamCode code = codes[symbol];
      tokens[kLengthBase[symbol] + extra] = {uint16_t(1u | (uint32_t(code.bits) << 1) | (extra << (code.count + 1))),
                                             uint8_t(1 + code.count + kLengthExtraBits[symbol])};
    }
  }
  return tokens;
}

// Every byte's literal token in both modes: the literal flag, then the byte plain or coded.
constexpr std::array<std::array<StreamCode, 256>, 2> BuildLiteralTokens() {
  constexpr std::array<StreamCode, 256> codes = BuildStreamCodes(kLiteralCodeLengths);
  std::array<std::array<StreamCode, 256>, 2> tokens{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    tokens[0][byte] = {uint16_t(byte << 1), 9};
    tokens[1][byte] = {uint16_t(codes[byte].bits << 1), uint8_t(codes[byte].count + 1)};
  }
  return tokens;
}

constexpr std::array<StreamCode, kEndMarkLength + 1> kLengthTokens = BuildLengthTokens();
constexpr std::array<std::array<StreamCode, 256>, 2> kLiteralTokens = BuildLiteralTokens();
constexpr std::array<StreamCode, 64> kDistanceCodes = BuildStreamCodes(kDistanceCodeLengths);

struct Match {
  uint32_t length = 0;
  uint32_t distance = 0;
};

}  // namespace

struct ImplodeState {
  std::vector<uint8_t> input = std::vector<uint8_t>(kInputCapacity + kImplodeSlack);
  std::vector<uint32_t> head = std::vector<uint32_t>(size_t(1) << kHashBits);
  std::vector<uint32_t> chain = std::vector<uint32_t>(kChainMask + 1);
  std::vector<uint32_t> lastPair = std::vector<uint32_t>(size_t(1) << 16);
  std::vector<char> output = std::vector<char>(kImplodeOutputBlock + 8);
};

template class CompressWorkArea<ImplodeState>;

namespace {

// One run of implode: a window over the input that slides as it is read, hash chains of earlier positions by
// their first three bytes (and the last position of every byte pair, for copies of length 2), and the bit writer.
// Positions in the tables are absolute stream positions cut to 32 bits; a candidate counts only when its distance
// lies inside the dictionary and its bytes match, so stale or wrapped entries can cost time but never correctness.
class Imploder {
 public:
  Imploder(ImplodeState& state, const CompressReader& read, const CompressWriter& write, LiteralMode type,
           uint32_t dictionaryBits)
      : s_(state), read_(read), write_(write), literals_(kLiteralTokens[size_t(type)]),
        dictionarySize_(kDistanceHighSymbols << dictionaryBits), dictionaryBits_(dictionaryBits) {
    std::fill(s_.head.begin(), s_.head.end(), 0);
    std::fill(s_.chain.begin(), s_.chain.end(), 0);
    std::fill(s_.lastPair.begin(), s_.lastPair.end(), 0);
    s_.output[0] = char(type);
    s_.output[1] = char(dictionaryBits);
    outputLength_ = kHeaderSize;
  }

  CompressResult Run() {
    if (!Fill()) return CompressResult::Aborted;
    Match current = FindAndInsert(0);
    while (pos_ < end_ && !failed_) {
      if (!IsWorthCopying(current)) {
        PutLiteral(s_.input[pos_]);
        current = Advance(1);
        continue;
      }
      if (current.length < kLazyLimit && pos_ + 1 < end_) {
        const Match next = FindAndInsert(pos_ + 1);
        if (next.length > current.length && IsWorthCopying(next, 1)) {
          PutLiteral(s_.input[pos_]);
          ++pos_;
          current = next;
          if (!KeepLookahead()) return CompressResult::Aborted;
          continue;
        }
        PutCopy(current);
        InsertRange(pos_ + 2, pos_ + current.length);
      } else {
        PutCopy(current);
        InsertRange(pos_ + 1, pos_ + current.length);
      }
      current = Advance(current.length);
    }
    if (failed_) return CompressResult::Aborted;
    PutBits(kLengthTokens[kEndMarkLength].bits, kLengthTokens[kEndMarkLength].count);
    return FlushAll() ? CompressResult::Ok : CompressResult::Aborted;
  }

 private:
  // Steps past bytes already inserted, keeps the lookahead filled, and finds the match at the new position.
  Match Advance(uint32_t count) {
    pos_ += count;
    if (!KeepLookahead()) {
      failed_ = true;
      return {};
    }
    return pos_ < end_ ? FindAndInsert(pos_) : Match{};
  }

  bool KeepLookahead() {
    if (atEnd_ || end_ - pos_ >= kLookahead) return true;
    if (pos_ > kImplodeHistory) {
      const uint32_t shift = pos_ - kImplodeHistory;
      std::memmove(s_.input.data(), s_.input.data() + shift, end_ - shift);
      base_ += shift;
      pos_ -= shift;
      end_ -= shift;
    }
    return Fill();
  }

  // Reads until the buffer is full or the input ends; false when the reader gave more than it was asked for.
  bool Fill() {
    while (!atEnd_ && end_ < kInputCapacity) {
      const uint32_t room = kInputCapacity - end_;
      const uint32_t given = read_(std::span<char>(reinterpret_cast<char*>(s_.input.data()) + end_, room));
      if (given > room) return false;
      if (given == 0) atEnd_ = true;
      end_ += given;
    }
    return true;
  }

  uint32_t Absolute(uint32_t at) const { return uint32_t(base_ + at); }

  uint32_t Hash3(uint32_t at) const {
    uint32_t word;
    std::memcpy(&word, s_.input.data() + at, 4);
    return ((word & 0xFFFFFFu) * 2654435761u) >> (32 - kHashBits);
  }

  uint32_t Pair(uint32_t at) const { return uint32_t(s_.input[at]) | uint32_t(s_.input[at + 1]) << 8; }

  void Insert(uint32_t at) {
    if (at + 2 < end_) {
      const uint32_t hash = Hash3(at);
      s_.chain[Absolute(at) & kChainMask] = s_.head[hash];
      s_.head[hash] = Absolute(at);
    }
    if (at + 1 < end_) s_.lastPair[Pair(at)] = Absolute(at);
  }

  void InsertRange(uint32_t from, uint32_t to) {
    for (uint32_t at = from; at < to; ++at) Insert(at);
  }

  Match FindAndInsert(uint32_t at) {
    const Match match = FindMatch(at);
    Insert(at);
    return match;
  }

  uint32_t MatchLength(uint32_t earlier, uint32_t at, uint32_t limit) const {
    const uint8_t* a = s_.input.data() + earlier;
    const uint8_t* b = s_.input.data() + at;
    uint32_t length = 0;
    while (length < limit) {
      uint64_t x, y;
      std::memcpy(&x, a + length, 8);
      std::memcpy(&y, b + length, 8);
      if (x != y) return std::min(limit, length + uint32_t(std::countr_zero(x ^ y) >> 3));
      length += 8;
    }
    return limit;
  }

  Match FindMatch(uint32_t at) const {
    const uint32_t available = end_ - at;
    if (available < kMinLength) return {};
    const uint32_t limit = std::min(available, kMaxLength);
    const uint64_t absolute = base_ + at;
    const uint32_t reach = uint32_t(std::min<uint64_t>(dictionarySize_, absolute));
    const uint8_t* input = s_.input.data();
    Match best;
    if (available >= 3) {
      uint32_t candidate = s_.head[Hash3(at)];
      uint32_t previousDistance = 0;
      for (uint32_t tries = 0; tries < kMaxChain; ++tries) {
        const uint32_t distance = uint32_t(absolute) - candidate;
        if (distance <= previousDistance || distance > reach) break;
        previousDistance = distance;
        const uint32_t earlier = at - distance;
        if (input[earlier + best.length] == input[at + best.length] && input[earlier] == input[at]) {
          const uint32_t length = MatchLength(earlier, at, limit);
          if (length > best.length) {
            best = {length, distance};
            if (length >= kNiceLength || length == limit) break;
          }
        }
        candidate = s_.chain[candidate & kChainMask];
      }
    }
    if (best.length < 3) {
      const uint32_t distance = uint32_t(absolute) - s_.lastPair[Pair(at)];
      const uint32_t pairReach = std::min(reach, kDistanceHighSymbols << kShortCopyLowBits);
      if (distance >= 1 && distance <= pairReach && input[at - distance] == input[at] &&
          input[at - distance + 1] == input[at + 1])
        return {2, distance};
    }
    return best.length >= 3 ? best : Match{};
  }

  uint32_t LowBits(uint32_t length) const { return length == kMinLength ? kShortCopyLowBits : dictionaryBits_; }

  uint32_t CopyCost(const Match& match) const {
    const uint32_t high = (match.distance - 1) >> LowBits(match.length);
    return kLengthTokens[match.length].count + kDistanceCodes[high].count + LowBits(match.length);
  }

  // A short copy can cost more bits than its bytes as literals, above all in ASCII mode.
  bool IsWorthCopying(const Match& match, uint32_t offset = 0) const {
    if (match.length < kMinLength) return false;
    if (match.length > 4) return true;
    uint32_t literalCost = 0;
    for (uint32_t i = 0; i < match.length; ++i) literalCost += literals_[s_.input[pos_ + offset + i]].count;
    return CopyCost(match) < literalCost;
  }

  void PutLiteral(uint8_t byte) { PutBits(literals_[byte].bits, literals_[byte].count); }

  void PutCopy(const Match& match) {
    const StreamCode length = kLengthTokens[match.length];
    PutBits(length.bits, length.count);
    const uint32_t lowBits = LowBits(match.length);
    const uint32_t value = match.distance - 1;
    const StreamCode high = kDistanceCodes[value >> lowBits];
    PutBits(high.bits | ((value & ((1u << lowBits) - 1)) << high.count), high.count + lowBits);
  }

  void PutBits(uint32_t bits, uint32_t count) {
    bits_ |= uint64_t(bits) << bitCount_;
    bitCount_ += count;
    if (bitCount_ < 32) return;
    const uint32_t word = uint32_t(bits_);
    for (int i = 0; i < 4; ++i) s_.output[outputLength_++] = char(word >> (8 * i));
    bits_ >>= 32;
    bitCount_ -= 32;
    if (outputLength_ >= kImplodeOutputBlock && !FlushOutput()) failed_ = true;
  }

  bool FlushOutput() {
    if (outputLength_ == 0) return true;
    const bool taken = write_(std::span<const char>(s_.output.data(), outputLength_));
    outputLength_ = 0;
    return taken;
  }

  // The last bits, the final byte filled with zeros.
  bool FlushAll() {
    while (bitCount_ > 0) {
      s_.output[outputLength_++] = char(bits_);
      bits_ >>= 8;
      bitCount_ = bitCount_ > 8 ? bitCount_ - 8 : 0;
      if (outputLength_ >= kImplodeOutputBlock && !FlushOutput()) return false;
    }
    return !failed_ && FlushOutput();
  }

  ImplodeState& s_;
  const CompressReader& read_;
  const CompressWriter& write_;
  const std::array<StreamCode, 256>& literals_;
  const uint32_t dictionarySize_;
  const uint32_t dictionaryBits_;
  uint64_t base_ = 0;  // stream position of input[0]
  uint32_t pos_ = 0;
  uint32_t end_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  uint64_t bits_ = 0;
  uint32_t bitCount_ = 0;
  uint32_t outputLength_ = 0;
};

}  // namespace

CompressResult implode(const CompressReader& read, const CompressWriter& write, ImplodeWorkArea& work,
                       LiteralMode type, uint32_t dictionarySize) {
  const uint32_t dictionaryBits = DictionaryBits(dictionarySize);
  if (dictionaryBits == 0) return CompressResult::BadDictionarySize;
  if (type != LiteralMode::Binary && type != LiteralMode::Ascii) return CompressResult::BadLiteralMode;
  return Imploder(work.GetState(), read, write, type, dictionaryBits).Run();
}

CompressResult ImplodeBuffer(std::string_view input, LiteralMode type, uint32_t dictionarySize,
                             std::string& output) {
  output.clear();
  ImplodeWorkArea work;
  return implode(ReaderOf(input), WriterTo(output), work, type, dictionarySize);
}
