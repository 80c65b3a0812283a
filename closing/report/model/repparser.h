#pragma once
// The reader of the annual report's template and data language: recursive descent over the lexer's tokens,
// reporting every construct to a builder in file order. It fills in default names, rewrites note references,
// applies the K2 reading rules of the closing's regime and decides where the input may end. The input always ends
// with CRepEndOfToken: code 3 where a construct may end there, 0 elsewhere; a grammar error is CRepParseError. Both
// stay inside Parse, which shows the message and answers whether the whole file was read.

#include <string>

#include "closing/report/model/repbuilder.h"
#include "closing/report/model/replex.h"
#include "closing/report/model/reportregime.h"

struct CRepEndOfToken {
  int code = 0;
};

struct CRepParseError {
  CString message;
};

struct CRepHeadingRead;

class CRepParser : public CRepLex {
 public:
  // The builder is not owned; messages go to the sink, the K2 rules follow the regime.
  CRepParser(CRepAbstractBuilder& builder, const CReportRegime& regime, CRepMessageSink sink);

  // True when the whole content was read without a lexical or grammar error and ended where a file may end.
  bool Parse(std::string content, const CString& fileName);
  static int ParseYesNo(const CString& text);
  static CString ConvertNoteReferences(const CString& list);

 private:
  CRepToken& NextToken(bool endAllowed);
  bool Take(int kind);
  bool TakeValue(CString& value);
  CString RequireString(const char* message);
  void StringAttr(int kind, CString& value);
  void NumberAttr(int kind, int& value);
  void YesNoAttr(int kind, int& value);
  void FlagAttr(int kind, uint8_t& value);
  void FlagAttr(int kind, int& value);
  int PeekKind();
  void ReportParseError(const CString& message);
  // Reads the optional rest of a construct, then reports the construct: also when the input may end inside it.
  template <class Read, class Report>
  void ReadThenReport(Read read, Report report) {
    try {
      read();
    } catch (const CRepEndOfToken& end) {
      if (end.code == 3) report();
      throw;
    }
    report();
  }

  void ParseFormatVersion();
  void ParseFileKind();
  void ParseHeader();
  void ParseCoverPage();
  void ParseCoverEntry(bool& seen, const char* repeated, const char* missing);
  bool ParseHeading();
  void ReadHeadingAttributes(CRepHeadingRead& read);
  void ReportHeading(CRepHeadingRead& read);
  void ParseHeadingContents();
  bool ParseAlternative();
  void ReadAltAttributes(CRepAltValues& alt);
  bool ParseHelpText();
  bool ParseBodyText();
  bool ParseTable();
  bool ParseColumn();
  bool ParseRow(int columns);
  void ReadRowAttributes(CRepRowValues& row);
  bool ParseCell(int& missing);
  bool ParseField();

  CRepAbstractBuilder* builder_;
  CReportRegime regime_;
  CRepMessageSink messages_;
  int altCount_ = 0;
  int headingCount_ = 0;
};
