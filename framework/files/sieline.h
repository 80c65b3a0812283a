#pragma once
// The syntax of keyword-line files (SIE files and the program's own files of the same form): lines "#LABEL field
// field ...", fields separated by blanks, double quotes around a field that holds a blank, a tab or a quote, a
// backslash escaping the next character, and groups "{...}" that count as one field. Everything here works on
// bytes; which code page they are in is the caller's business.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// As SieSplitField with the blank, with the enclosing double quotes of a quoted field removed. Backslash escapes
// stay in the text.
std::string SieGetField(std::string_view line, int n);

// The 0-based position of the line's label in a tab-separated list of upper-case keywords; -2 for a "{" line, -3
// for a "}" line, -1 for anything else.
int SieGetLabelIndex(std::string_view line, std::string_view keywords);

// A field as it is written: in double quotes, with a backslash before each quote, when it holds a blank, a tab or
// a quote. An empty field is written as two double quotes, so that it keeps its place when the line is read.
std::string SieQuoteField(std::string_view text);

// Splits bytes into lines as a file read in text mode gives them: a line ends at LF, a CR before the LF is dropped
// and a byte 0x1A ends the data.
class CSieLineSplitter {
 public:
  // Fills the buffer; answers the number of bytes read, 0 at the end and -1 when reading failed.
  using Source = std::function<std::ptrdiff_t(char* buffer, std::size_t count)>;

  explicit CSieLineSplitter(Source source) : source_(std::move(source)) {}

  // The next line without its line end; false when the data ended before any byte of a line, or reading failed.
  bool NextLine(std::string& line);
  bool Failed() const { return failed_; }

 private:
  bool Refill();

  Source source_;
  std::vector<char> buffer_ = std::vector<char>(size_t(1) << 16);
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

// The next line of a keyword-line file that is not empty or blank, with its trailing white space removed, its
// blanks normalised and, unless raw, its text converted from the OEM code page; false at the end of the data.
bool SieReadRecordLine(CSieLineSplitter& splitter, bool raw, std::string& line);
