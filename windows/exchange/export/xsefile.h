#pragma once
// CXseFile: a transfer file of the ".xse" line format that the tax-return, group-accounts and audit programs read.
// Every line is a record "#LABEL field ..." in the ANSI code page, unconverted, ending in CR LF; a field holding a
// blank, a tab or a double quote is quoted, with a backslash before each quote inside; an empty field is nothing
// after its blank. Sections are "#SEKTION kind ..." up to "#SLUT SEKTION"; "#SLUT" alone ends the file.
//
// The text is built in memory and written in one piece by Save, through a temporary file put in the target's
// place, so that a failure never leaves half a transfer file for the other program to take for a whole one.

#include <initializer_list>

#include "platform/base/cstring.h"

class CPDate;

class CXseFile {
 public:
  // The label is written as given (it may hold a blank and a digit, "BRFIL 1"); a null field is left out.
  void WriteRecord(const char* label, std::initializer_list<const char*> fields = {});
  // The same after that many blanks, as the audit file indents its page records.
  void WriteIndentedRecord(int blanks, const char* label, std::initializer_list<const char*> fields = {});
  void WriteEmptyLine();
  // "#SEKTION kind fields...", "#SLUT SEKTION" and the final "#SLUT".
  void OpenSection(const char* kind, std::initializer_list<const char*> fields = {});
  void CloseSection();
  void WriteEnd();

  const CString& GetText() const { return text_; }
  // Writes the text to the path; false when it could not be written, and then the path is as it was before.
  bool Save(const CString& path) const;

 private:
  CString text_;
};

// A field as the line format writes it: quoted when it holds a blank, a tab or a quote (or begins with a brace,
// which a reader would take for a group), nothing at all when empty.
CString XseField(const char* text);
// Dates as YYYYMMDD; empty for a date without a value.
CString XseDateText(const CPDate& date);

// The transfer files' type words and texts.
inline constexpr char kXseTypeFerdal[] = "FJM2SKT";
inline constexpr char kXseTextFerdal[] = "Överföring från Zelko Fjolmar till Zelko Ferdal";
inline constexpr char kXseTypeLunvik[] = "FMJ2KON";
inline constexpr char kXseTextLunvik[] = "Överföring från Zelko Fjolmar till Zelko Lunvik";
inline constexpr char kXseTypeKortemo[] = "FMJ2REV";
inline constexpr char kXseTextKortemo[] = "Överföring från Zelko Fjolmar till Zelko Kortemo";

// The first records of every transfer file, of the open closing and the current company: program, format, the
// day and signature, the type word and text, customer number, organisation number, company name, the two fiscal
// years, the tax year with its reporting law when the closing has one, and an empty line. Answers true.
bool WriteXseHeader(CXseFile& file, const char* typeWord, const char* text);
