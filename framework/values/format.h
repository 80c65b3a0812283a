#pragma once
// The type-safe formatter through which every message and text is composed. Each argument becomes a CPFContainer
// that knows its kind; a specification that does not fit its argument prints "###".
//
// A specification is '%', any flags, width, precision and type prefix (one of "hlLqm" before the letter), then
// one conversion letter of "CcdiouXxEefgGSsNDTO%". "%%" is a literal percent sign; a specification without an
// argument left prints its characters behind the '%' as literal text; surplus arguments are ignored.

#include <span>
#include <vector>

#include "framework/values/formatargs.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// Size of the buffer a specification is read into: a longer specification reaches its holder as the empty text.
inline constexpr int kFormatSpecBufferSize = 30;

// Reads the specification at cursor (standing on a '%') into buffer and moves cursor behind it. A specification
// that does not fit the buffer gives the empty text and leaves the cursor; one without a conversion letter runs
// to the end of the text.
void FormatSpecParse(const char*& cursor, char* buffer, int bufferSize);

// Joins the literal text and the holders' texts; each holder is tested and formatted once.
CString FormatCore(const char* format, std::span<CPFContainer> holders);

// The largest argument list in use.
inline constexpr int kMaxFormatArguments = 31;

template <typename... Args>
  requires(sizeof...(Args) >= 1 && sizeof...(Args) <= kMaxFormatArguments)
CString Format(const char* format, const Args&... args) {
  CPFContainer holders[] = {args...};
  return FormatCore(format, holders);
}

// As Format, the format being the text of a string-table id (an id without text gives the empty text).
CString FormatResCore(UINT id, std::span<CPFContainer> holders);

template <typename... Args>
  requires(sizeof...(Args) >= 1 && sizeof...(Args) <= kMaxFormatArguments)
CString FormatRes(UINT id, const Args&... args) {
  CPFContainer holders[] = {args...};
  return FormatResCore(id, holders);
}

// FormatParts(piece0, argument1, piece1, argument2, ...): pieces of format text interleaved with the arguments,
// ending with an argument or a piece. Each piece carries the specifications of the arguments that follow it; a
// null piece counts as empty, and a text in a piece position is always format text.
class CFormatPartsBuilder {
 public:
  void AddPiece(const char* piece) { format_ += piece; }
  void AddArgument(CPFContainer holder) { holders_.push_back(holder); }
  CString Finish() { return FormatCore(format_, holders_); }

 private:
  CString format_;
  std::vector<CPFContainer> holders_;
};

namespace format_detail {

inline void AddParts(CFormatPartsBuilder&) {}

template <typename Argument, typename... Rest>
void AddParts(CFormatPartsBuilder& builder, const Argument& argument, const Rest&... rest);

template <typename... Rest>
void AddPieceThenParts(CFormatPartsBuilder& builder, const char* piece, const Rest&... rest) {
  builder.AddPiece(piece);
  AddParts(builder, rest...);
}

template <typename Argument, typename... Rest>
void AddParts(CFormatPartsBuilder& builder, const Argument& argument, const Rest&... rest) {
  const CPFContainer holder = argument;
  builder.AddArgument(holder);
  if constexpr (sizeof...(Rest) > 0) AddPieceThenParts(builder, rest...);
}

}  // namespace format_detail

template <typename... Rest>
  requires(sizeof...(Rest) >= 1 && sizeof...(Rest) <= 2 * 20 - 1)
CString FormatParts(const char* piece0, const Rest&... rest) {
  CFormatPartsBuilder builder;
  format_detail::AddPieceThenParts(builder, piece0, rest...);
  return builder.Finish();
}
