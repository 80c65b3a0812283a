#pragma once
// The split of a keyword-file line from bit masks of its bytes: one bit per byte for each kind of byte the split
// looks at (quotes, blanks and tabs, braces, backslashes, bytes beyond ASCII, the line feed), so that a line is
// found, normalised and split without a walk over its bytes. The walk is built twice, for every x86-64 processor
// and for those with 256-bit compares and bit instructions; the reader takes the one the processor runs.

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a field stands in its line; a group without its braces.
struct SieFieldSpan {
  std::size_t start = 0;
  std::size_t length = 0;
  bool group = false;
};

// What a mask walk made of a line.
struct SieMaskedLine {
  enum Kind : uint8_t { other, blank, line };
  // other: a line longer than the masks reach, or not yet whole among the bytes, for the general walk.
  // Each count fits in a line of kReach bytes, or in the spans of the lines found in one call: held small, as many
  // lines are found a call and handed on one by one.
  Kind kind = other;
  uint8_t passed = 0;      // the line's bytes with its LF, for a line that was found
  uint8_t size = 0;        // the normalised line, written over the line's first bytes
  uint8_t fields = 0;      // the spans written
  uint16_t firstSpan = 0;  // where a line's spans begin among those of the lines found with it
  // The normalised line's bytes from its first to its last byte beyond ASCII, for the conversion of its code page;
  // none when both are 0.
  uint8_t beyondAsciiFirst = 0;
  uint8_t beyondAsciiEnd = 0;
};

struct SieMaskWalk {
  // At most this many bytes from a line's start are read, whatever its size.
  static constexpr std::size_t kReach = 128;
  static constexpr std::size_t kMostFields = kReach + 1;

  // The lines that text begins with, one after the other, each when its LF lies among the first kReach of the
  // available bytes from its start: blank when it holds nothing but white space; otherwise normalised where it
  // stands (tabs outside quotes made blanks, runs of blanks made one, blanks in front dropped, trailing white space
  // gone) and split, its spans behind those of the lines before it. The walk stops at a line it does not find, or
  // where lines or spans (kMostFields for each line) would run out of room; it answers the lines found. Many lines
  // a call, so that what a call costs is spread over them.
  std::size_t (*takeLines)(char* text, std::size_t available, SieMaskedLine* lines, std::size_t lineRoom,
                           SieFieldSpan* spans, std::size_t spanRoom);
  // The line text begins with, of size bytes without its line end or trailing white space, normalised and split as
  // takeLines does; other beyond kReach bytes. spans has room for kMostFields.
  SieMaskedLine (*split)(char* text, std::size_t size, SieFieldSpan* spans);
};

// The walk for this processor; null where none is built.
const SieMaskWalk* SieChosenMaskWalk();
// Every walk this processor can run, for a comparison of them, and the choice of one of them in its place.
std::vector<const SieMaskWalk*> SieMaskWalksHere();
void SieUseMaskWalk(const SieMaskWalk* walk);
