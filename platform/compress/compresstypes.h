#pragma once
// What implode and explode share with their callers: result codes, literal modes and the two callbacks through
// which data streams in and out, so that no file is ever held in memory as a whole.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// The results, numbered as the archive engine expects them; every value but Ok fails the file.
enum class CompressResult : int32_t {
  Ok = 0,
  BadDictionarySize = 1,  // implode: not 1024, 2048 or 4096; explode: the stream's header names another size
  BadLiteralMode = 2,     // implode: neither binary nor ASCII; explode: the stream's header names another mode
  BadData = 3,            // explode: the stream is damaged or ends before its end mark
  Aborted = 4,            // a callback broke off: the writer refused data, or the reader gave more than asked
};

// How literal bytes are written: as plain 8-bit values, or with a fixed code that favours ASCII text.
enum class LiteralMode : uint8_t { Binary = 0, Ascii = 1 };

// Fills the front of the buffer and answers how many bytes it gave; 0 means the input is at its end.
using CompressReader = std::function<uint32_t(std::span<char> buffer)>;

// Takes the next bytes of output; false breaks the operation off (CompressResult::Aborted).
using CompressWriter = std::function<bool(std::span<const char> data)>;

// A reader over bytes held in memory, giving at most `step` bytes a call. The bytes must outlive the reader.
CompressReader ReaderOf(std::string_view input, size_t step = SIZE_MAX);

// A writer that appends to a string and refuses what would take it beyond `limit` bytes.
CompressWriter WriterTo(std::string& output, size_t limit = SIZE_MAX);

// The memory implode or explode works in (State is the one or the other's own). A caller allocates it once and
// hands it to every call, as the archive engine does for all files of one archive.
template <class State>
class CompressWorkArea {
 public:
  CompressWorkArea();
  ~CompressWorkArea();
  CompressWorkArea(CompressWorkArea&&) noexcept;
  CompressWorkArea& operator=(CompressWorkArea&&) noexcept;

  State& GetState() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

// Instantiated only where State is complete (see the extern declarations beside implode and explode).
template <class State>
CompressWorkArea<State>::CompressWorkArea() : state_(std::make_unique<State>()) {}
template <class State>
CompressWorkArea<State>::~CompressWorkArea() = default;
template <class State>
CompressWorkArea<State>::CompressWorkArea(CompressWorkArea&&) noexcept = default;
template <class State>
CompressWorkArea<State>& CompressWorkArea<State>::operator=(CompressWorkArea&&) noexcept = default;
