#pragma once
// CSieFile: reads and writes files of keyword lines "#LABEL field field ..." — SIE files, whose text is in the OEM
// code page and is converted to and from the system's ANSI text, and the program's own files of the same form,
// which are opened raw and read and written without conversion.
//
// A reader opens the file, takes lines with ReadLine until it answers false, looks each line's label up with
// GetLabelIndex and takes the fields it needs with GetField. A writer opens the file and writes one WriteRecord
// per line.

#include <memory>
#include <string>
#include <vector>

#include "framework/files/sieline.h"
#include "framework/values/date.h"
#include "framework/values/intvalue.h"
#include "framework/values/num.h"
#include "platform/base/cfile.h"
#include "platform/base/cstring.h"

// The head of an SIE file: its company, its fiscal years and what kind of SIE file it is.
struct SieFileInfo {
  CString OrgNo;
  CString CompanyName;
  CPDate YearStart;
  CPDate YearEnd;
  CPDate PrevYearStart;
  CPDate PrevYearEnd;
  CPDate CoverageDate;
  CString PeriodText;  // "20230101-20231231"; a coverage date replaces the end
  CPDate GenerationDate;
  int32_t SieType = 1;
};

// How an amount field reads: as written; rounded to two decimals from more (the reader lists it); missing (no such
// field, an invalid amount); or damaged (not an SIE amount, such as "1,234.50" or "1 234": an invalid amount).
enum class SieAmountStatus { exact, rounded, missing, damaged };

// A line of a keyword-line file with its fields split once, for a reader that takes several fields of every line.
class CSieRecord {
 public:
  CSieRecord() = default;
  // The fields point into the line read.
  CSieRecord(const CSieRecord&) = delete;
  CSieRecord& operator=(const CSieRecord&) = delete;

  CString Line() const { return CString(fields_.Line()); }
  // The split fields, for a reader that works on them directly; valid until the file is read on or closed.
  const CSieFields& Fields() const { return fields_; }
  int GetLabelIndex(const CString& keywords) const { return fields_.LabelIndex(keywords.view()); }
  // The same with the list split once, for a reading loop.
  int GetLabelIndex(const CSieKeywords& keywords) const { return fields_.LabelIndex(keywords); }
  // As CSieFile's calls of the same names on the line.
  CString GetField(int n) const { return CString(fields_.Field(n)); }
  CString GetFieldText(int n) const { return CString(fields_.FieldText(n)); }
  CLong GetFieldLong(int n) const;
  SieAmountStatus ReadFieldNum2(int n, CNum2& amount) const;

 private:
  friend class CSieFile;
  // A line that is not read where it stands in the file's read buffer.
  std::string line_;
  CSieFields fields_;
};

class CSieFile {
 public:
  explicit CSieFile(bool raw = false) : raw_(raw) {}
  ~CSieFile();
  CSieFile(const CSieFile&) = delete;
  CSieFile& operator=(const CSieFile&) = delete;

  // Open an existing file for reading, or create or empty one for writing. Either fails while another open of
  // the same file lasts, and no other open succeeds while this one lasts.
  bool OpenRead(const CString& path);
  // OpenRead for a reader of the head alone: the text's encoding is told from the file's first block, so that
  // nothing beyond the head need be read.
  bool OpenHead(const CString& path);
  bool OpenWrite(const CString& path);
  // The opens that follow take only a regular file of its own name, never one through a link: for the files of
  // the data folder.
  void TakeOwnNameOnly() { ownNameOnly_ = true; }
  // False when the file could not be closed properly.
  bool CloseFile();
  bool IsOpen() const { return open_; }

  // The next line that is not empty or blank, its blanks normalised and its text converted; false at the end. A
  // read error reaches the caller as CFileException. A file that is not raw is read as UTF-8 when its bytes are
  // UTF-8 text with characters beyond ASCII, as ANSI when its letters are Latin-1 ones, and in the OEM code page
  // otherwise.
  bool ReadLine(CString& line);
  // ReadLine with the line's fields split.
  bool ReadRecord(CSieRecord& record);
  // The file's line that ReadLine or ReadRecord gave last, counted from 1 with the empty lines they pass over.
  int LineNumber() const { return splitter_ ? splitter_->LineNumber() : 0; }
  // Reading ended at a line longer than any record line (CSieLineSplitter::kLongestLine bytes): no file of this
  // form, but a dump or a file without line ends. LineNumber names the line.
  bool LineTooLong() const { return splitter_ && splitter_->LineTooLong(); }
  // The line read last was the file's last and had no line end: the file may have been cut in the middle of it.
  bool EndedInsideLine() const { return splitter_ && splitter_->EndedInsideLine(); }
  // The message for a file refused for a line too long, naming the file and the line.
  CString LineTooLongText(const CString& path) const;

  // One record line: "#" and the label, then each given field after a blank, quoted where needed. An absent
  // (null) field leaves no trace; an empty one is written as "" and keeps its place. False when the line could not
  // be written.
  bool WriteRecord(const char* label, const char* field1 = nullptr, const char* field2 = nullptr,
                   const char* field3 = nullptr, const char* field4 = nullptr, const char* field5 = nullptr,
                   const char* field6 = nullptr, const char* field7 = nullptr);
  // A line of nothing but CR LF, as template texts put between rows.
  bool WriteEmptyLine();
  // Blanks that indent the next record, as an index of nested records shows its levels.
  bool WriteBlanks(int count);

  // The n-th field of a line (0: the label with its "#"); a quoted field without its quotes, a group (an object
  // list) without its braces, empty when there is none or the group holds only blanks.
  static CString GetField(const CString& line, int n);
  // The text that WriteRecord was given for the field: as GetField, with the backslash escapes resolved.
  static CString GetFieldText(const CString& line, int n);
  // The position of the line's label in a tab-separated list of upper-case keywords without "#"; -2 for a "{"
  // line, -3 for a "}" line, -1 otherwise.
  static int GetLabelIndex(const CString& line, const CString& keywords);
  // The field's leading whole number (0 when it has no digits); invalid for an empty field.
  static CLong GetFieldLong(const CString& line, int n);
  // The field as an amount with "." as decimal character; invalid for an empty field and for one that is not an
  // SIE amount. ReadFieldNum2 also tells how the field read.
  static CNum2 GetFieldNum2(const CString& line, int n);
  static SieAmountStatus ReadFieldNum2(const CString& line, int n, CNum2& amount);

  // Amounts in these files: "." as decimal character, no grouping, trailing decimal zeros left out (1234.50 is
  // written 1234.5, 1000.00 as 1000). NormalizeSieAmount rewrites an amount typed in the program's own format.
  static CString SieAmountText(const CNum& amount);
  static CString NormalizeSieAmount(const CString& text);
  // Dates in these files: YYYYMMDD; empty for a date that is not valid. NormalizeSieDate rewrites a date typed in
  // any form the program accepts.
  static CString SieDateText(const CPDate& date);
  static CString NormalizeSieDate(const CString& text);

  static CString SplitField(const CString& line, int n, char separator);
  static std::vector<char> MarkQuotedChars(const CString& line);
  static void NormalizeBlanks(CString& line);
  static CString QuoteField(const CString& text);
  static void AppendField(CString& record, const char* text);

  // True when some line of the file has the label (given in upper case, without "#").
  static bool SieFileHasLabel(const CString& path, const CString& label);
  // Reads the head of an SIE file, up to its first account or opening balance. A file that cannot be opened is
  // reported to the user ("Kan ej läsa ...") and gives false with the record cleared.
  static bool ReadSieFileInfo(const CString& path, SieFileInfo& info);
  // Whether the record ends an SIE file's head: it begins the body (its accounts, objects, balances or vouchers),
  // or it is no record at all, which no head holds (a file of other text, or binary data, has no head to read on).
  static bool EndsSieHead(const CSieRecord& record);

 private:
  bool Open(const CString& path, bool headOnly);

  bool raw_;
  bool ownNameOnly_ = false;
  SieTextEncoding encoding_ = SieTextEncoding::oem;
  bool open_ = false;
  CFile file_;
  std::unique_ptr<CSieLineSplitter> splitter_;
  std::string lineBuffer_;  // the line being read, its storage kept from line to line
};
