#pragma once
// The syntax of keyword-line files (SIE files and the program's own files of the same form): lines "#LABEL field
// field ...", fields separated by blanks, double quotes around a field that holds a blank, a tab or a quote, a
// backslash escaping the next character (a backslash that is escaped itself escapes nothing), and groups "{...}"
// that count as one field. Everything here works on bytes; which code page they are in is the caller's business.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/files/sielinemasks.h"

// One mark per character: 1 inside double quotes (both quotes included), 0 outside. An empty line has no marks.
std::vector<char> SieMarkQuotedChars(std::string_view line);

// Removes trailing blanks, tabs, CR, LF, vertical tabs and form feeds.
void SieTrimTrailingSpace(std::string& line);

// Tabs outside quotes become blanks, a run of blanks outside quotes becomes one, leading and trailing white space
// goes.
void SieNormalizeBlanks(std::string& line);

// The n-th field (0 is the label with its '#'); a group without its braces; empty when there is no such field or
// a group is not closed.
std::string SieSplitField(std::string_view line, int n, char separator);

// A tab-separated keyword list split once, for a reader that looks every line's label up in the same list.
class CSieKeywords {
 public:
  explicit CSieKeywords(std::string_view keywords);
  // The 0-based position of an upper-case label in the list, as SieGetLabelIndex finds it; -1 when it is not there.
  int Find(std::string_view label) const;
  // Whether every keyword is printable ASCII without a quote: then no label with a quote or a letter beyond ASCII
  // is one of them, whichever way it is read.
  bool Plain() const { return plain_; }
  // The same as Find for a label of one to eight bytes packed into a word, its first byte lowest and the rest zero.
  // Inline, as every line's label is looked up.
  int FindPacked(uint64_t word, size_t length) const {
    if (!packable_) return FindUnpacked(word, length);
    for (size_t slot = Slot(word);; slot = (slot + 1) % kSlots) {
      const Packed& entry = packed_[slot];
      if (entry.word == word && entry.length == length) return entry.index;
      if (entry.length == 0) return -1;
    }
  }

 private:
  // The keywords of one to eight bytes in an open-addressed table of their packed words, each at the slot its word
  // hashes to or the first free one after it; an entry of length 0 is free.
  struct Packed {
    uint64_t word = 0;
    uint32_t length = 0;
    int32_t index = -1;
  };
  static constexpr size_t kSlots = 256;
  static size_t Slot(uint64_t word) { return size_t((word * 0x9E3779B97F4A7C15u) >> 56); }
  int FindUnpacked(uint64_t word, size_t length) const;
  // The keywords a label of that first letter and length may be, one bit each; lists of more than 64 keywords
  // are looked through whole.
  static size_t Bucket(char first, size_t length) {
    return (static_cast<unsigned char>(first) * 7u + length) % kBuckets;
  }
  static constexpr size_t kBuckets = 64;

  std::string text_;
  std::vector<std::string> keywords_;
  uint64_t candidates_[kBuckets] = {};
  // Lists of up to 64 keywords, far fewer than the slots.
  bool packable_ = false;
  bool plain_ = true;
  std::vector<Packed> packed_;
};

class CSieLineSplitter;

// The fields of one line, split in one walk, so that a reader who takes several fields of a line does not walk it
// again for each. The line is not copied: it must outlive the fields taken from it.
class CSieFields {
 public:
  CSieFields() = default;
  explicit CSieFields(std::string_view line, char separator = ' ') { Split(line, separator); }
  // Not copied: the spans of a copy would still point into the storage of the fields it was copied from.
  CSieFields(const CSieFields&) = delete;
  CSieFields& operator=(const CSieFields&) = delete;

  // Splits another line, reusing the storage.
  void Split(std::string_view line, char separator = ' ');
  // Splits no further than the first count fields: enough for the one-field calls.
  void SplitUpTo(std::string_view line, char separator, size_t count);
  // Normalises the blanks of a line without trailing white space (as SieReadRecordLine has it) as SieNormalizeBlanks
  // does and splits it at them, in one walk.
  void SplitInOneWalk(std::string& line);
  // The splitter's next line that is not blank, normalised and split where it stands in the splitter's buffer
  // (its bytes are changed), when its mask walk reaches the line's end, as nearly all lines do; the blank lines
  // before it are passed. text and taken give the normalised line and where its bytes
  // beyond ASCII lie. False when the next line is another (with nothing passed but blank lines), for
  // SieReadRecordLine's general way. Inline, as every line of an import passes here.
  inline bool TakeMaskedLine(CSieLineSplitter& splitter, char*& text, const SieMaskedLine*& taken);
  // The same for a line handed out in place, without its line end and trailing white space.
  bool SplitMaskedLine(char* text, size_t size, SieMaskedLine& split);

  // The line the fields stand in.
  std::string_view Line() const { return line_; }
  int Count() const { return int(count_); }
  // As SieSplitField: the field as it stands, a group without its braces. Inline, as a reader asks for several
  // fields of every line.
  std::string_view Raw(int n) const {
    const Span* span = At(n);
    return span ? line_.substr(span->start, span->length) : std::string_view();
  }
  // As SieGetField: a quoted field without its quotes, a group of nothing but blanks empty.
  std::string_view Field(int n) const {
    const Span* span = At(n);
    if (!span) return {};
    const char* const text = line_.data() + span->start;
    const size_t length = span->length;
    if (span->group) {
      const std::string_view field(text, length);
      return field.find_first_not_of(' ') == std::string_view::npos ? std::string_view() : field;
    }
    if (length == 0 || text[0] != '"') return {text, length};
    // Quoted: without its quotes, a lone quote empty; a quote that is not closed stays.
    const bool closed = length >= 2 && text[length - 1] == '"';
    return {text + (closed ? 1 : 0), length == 1 ? 0 : length - (closed ? 2 : 0)};
  }
  // As SieGetFieldText: a quoted field with its escapes resolved.
  std::string FieldText(int n) const;
  // As SieGetLabelIndex.
  int LabelIndex(std::string_view keywords) const;
  int LabelIndex(const CSieKeywords& keywords) const;

 private:
  int LabelIndexOtherwise(const CSieKeywords& keywords) const;
  using Span = SieFieldSpan;
  // A negative field number counts as the label.
  const Span* At(int n) const {
    const size_t index = size_t(n < 0 ? 0 : n);
    return index < count_ ? &lineSpans_[index] : nullptr;
  }
  size_t SplitInto(std::string_view line, char separator, size_t count);
  // More room for spans: the storage doubles, from a few fields up.
  void GrowSpans();
  static constexpr size_t kFirstSpans = 16;
  // The line's label without "#", upper-cased into buffer, looked up by find; -1, -2, -3 as SieGetLabelIndex.
  template <class Find>
  int FindLabel(Find find) const;

  std::string_view line_;
  std::vector<Span> spans_;  // the storage for a line's spans, kept for the next
  const Span* lineSpans_ = nullptr;  // this line's count_ spans: in spans_, or where the splitter keeps them
  size_t count_ = 0;
};

// How an amount field reads: as written; with decimals beyond the second, rounded half away from zero; damaged
// (anything but an optional minus, digits and a "." with decimals, such as a comma or a blank); or too large (more
// than twelve whole digits once rounded, which no amount of the program holds as text).
enum class SieAmountParse { exact, rounded, damaged, tooLarge };

// An amount as these files write it: "." as decimal character, no grouping. hundredths receives the amount in
// hundredths when it is neither damaged nor too large.
SieAmountParse SieParseAmount(std::string_view text, int64_t& hundredths);

// As SieSplitField with the blank, with the enclosing double quotes of a quoted field removed; a group (an object
// list) keeps the quotes of its items, and a group of nothing but blanks is empty. Backslash escapes stay in the
// text.
std::string SieGetField(std::string_view line, int n);

// The text that SieQuoteField wrote: as SieGetField, with the escapes of a quoted field resolved ("\\\\" is a
// backslash, "\\\"" a quote).
std::string SieGetFieldText(std::string_view line, int n);

// The 0-based position of the line's label in a tab-separated list of upper-case keywords; -2 for a "{" line, -3
// for a "}" line, -1 for anything else.
int SieGetLabelIndex(std::string_view line, std::string_view keywords);

// A field as it is written: in double quotes when it holds a blank, a tab or a quote, or begins with a brace; inside
// them a backslash before each quote and before a backslash that stands before a quote, a backslash or the closing
// quote. An empty field is written as two double quotes, so that it keeps its place when the line is read.
// SieGetFieldText reads the text back.
std::string SieQuoteField(std::string_view text);

// Splits bytes into lines as a file read in text mode gives them: a line ends at LF, a CR before the LF is dropped
// and a byte 0x1A ends the data. Data whose lines end in CR alone (as old Macintosh programs write them) holds no LF
// for kCrOnlyLookAhead bytes past its first CR: its every CR then ends a line.
class CSieLineSplitter {
 public:
  // Fills the buffer; answers the number of bytes read, 0 at the end and -1 when reading failed.
  using Source = std::function<std::ptrdiff_t(char* buffer, std::size_t count)>;
  // Bytes that may be read (not written) past the end of a line handed out in place, so that a reader can look at
  // a line's bytes a block at a time without minding where it ends.
  static constexpr std::size_t kReadAhead = 160;
  // The longest line held, in bytes without its line end: far beyond any record line, and a bound on what a file
  // without line ends (a dump under the wrong name) can make the splitter hold.
  static constexpr std::size_t kLongestLine = std::size_t(1) << 20;
  // How far past the first CR the data must hold no LF for its lines to end in CR alone: far beyond any record
  // line, so that a stray CR inside a line of LF-ended data splits nothing.
  static constexpr std::size_t kCrOnlyLookAhead = 4096;

  explicit CSieLineSplitter(Source source) : source_(std::move(source)) {}

  // The next line without its line end; false when the data ended before any byte of a line, at a line too long,
  // or when reading failed.
  bool NextLine(std::string& line);
  // The same line where it stands in the splitter's buffer, valid until the next call; the caller may change its
  // bytes. kReadAhead bytes from its start may be read whatever its size.
  bool NextLineInPlace(char*& text, std::size_t& size);
  // The next line that is not blank as the processor's mask walk takes it, normalised where it stands, with its fields (valid
  // until the next call); false, with nothing passed but blank lines, when the walk does not take the next line.
  // The walk takes many lines a call: the lines it took ahead are handed out first, also by NextLineInPlace, which
  // hands such a line out as the walk left it.
  // Inline, as every line of an import passes here.
  bool NextTaken(char*& text, const SieMaskedLine*& line, const SieFieldSpan*& spans) {
    if (aheadNext_ == aheadCount_ || ahead_[aheadNext_].kind != SieMaskedLine::line)
      return NextTakenOtherwise(text, line, spans);
    const SieMaskedLine& next = ahead_[aheadNext_++];
    text = buffer_.data() + begin_;
    PassLine(next.passed);
    line = &next;
    spans = aheadSpans_.data() + next.firstSpan;
    return true;
  }
  bool Failed() const { return failed_; }
  // A line longer than kLongestLine ended the data; LineNumber names it.
  bool LineTooLong() const { return tooLong_; }
  // The line handed out last ended with the data, without a line end: the data may have been cut in that line. A
  // byte 0x1A ends text data as a line end does.
  bool EndedInsideLine() const { return endedInsideLine_; }
  // The place in the data of the line NextLine gave last, counted from 1; 0 before the first.
  int LineNumber() const { return lineNumber_; }

 private:
  // Moves the unread bytes to the buffer's front, growing it for a line longer than it, and reads behind them.
  bool Refill();
  std::size_t Capacity() const { return buffer_.size() - kReadAhead; }
  // Decides, over unread bytes without an LF, that the lines end in CR alone, and makes every CR among them an LF;
  // false while that cannot yet be told, and for data with no CR at all.
  bool TakeCrOnlyLineEnds();
  void CrToLf(std::size_t from);
  void RefuseLongLine();

  // NextTaken past blank lines, and with a walk when the lines taken ahead are handed out.
  bool NextTakenOtherwise(char*& text, const SieMaskedLine*& line, const SieFieldSpan*& spans);
  // Passes the line that begins the unread bytes, count bytes with its LF.
  void PassLine(std::size_t count) {
    begin_ += count;
    ++lineNumber_;
  }

  Source source_;
  std::vector<char> buffer_ = std::vector<char>((std::size_t(1) << 16) + kReadAhead);
  // The lines the mask walk took ahead, from the unread bytes on, and the next of them to hand out.
  static constexpr std::size_t kLinesAhead = 64;
  std::vector<SieMaskedLine> ahead_;
  std::vector<SieFieldSpan> aheadSpans_;
  std::size_t aheadCount_ = 0;
  std::size_t aheadNext_ = 0;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool endMarked_ = false;  // the data ended at a byte 0x1A
  enum class LineEnds : uint8_t { undecided, lf, crOnly };
  LineEnds lineEnds_ = LineEnds::undecided;
  bool failed_ = false;
  bool tooLong_ = false;
  bool endedInsideLine_ = false;
  int lineNumber_ = 0;
};

bool CSieFields::TakeMaskedLine(CSieLineSplitter& splitter, char*& text, const SieMaskedLine*& taken) {
  const SieFieldSpan* spans = nullptr;
  if (!splitter.NextTaken(text, taken, spans)) return false;
  line_ = std::string_view(text, taken->size);
  lineSpans_ = spans;
  count_ = taken->fields;
  return true;
}

// How the text of a keyword-line file is stored: as the program's own ANSI text (raw), in the OEM code page (437,
// as SIE prescribes), or in UTF-8 (as several programs write SIE files, whatever their #FORMAT says).
enum class SieTextEncoding { raw, oem, utf8 };

// Tells UTF-8 text from other bytes, fed block by block: UTF-8 when every sequence was valid UTF-8 and at least one
// took more than one byte. Code page 437 text with Swedish letters is never valid UTF-8.
class CSieUtf8Detector {
 public:
  void Feed(const char* bytes, std::size_t count);
  bool IsUtf8() const { return valid_ && multiByte_ && pending_ == 0; }
  // Whether more bytes can still change the answer.
  bool Decided() const { return !valid_; }

 private:
  int pending_ = 0;         // continuation bytes still due
  unsigned char low_ = 0;   // the range of the next continuation byte
  unsigned char high_ = 0;
  bool valid_ = true;
  bool multiByte_ = false;
};

// The next line of a keyword-line file that is not empty or blank, with its trailing white space removed, its
// blanks normalised and its text converted to ANSI from the file's encoding (characters that ANSI lacks become
// '?'); false at the end of the data.
bool SieReadRecordLine(CSieLineSplitter& splitter, SieTextEncoding encoding, std::string& line);
// The same with the line's fields split at its blanks, the line read being fields.Line(): most lines are split where
// they stand in the splitter's buffer, valid until its next read; storage holds the others. A line as files write
// it is walked once for its blanks, its quotes, its conversion and its fields together.
bool SieReadRecordLine(CSieLineSplitter& splitter, SieTextEncoding encoding, std::string& storage, CSieFields& fields);
