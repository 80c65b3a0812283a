#pragma once
// Writes the builder operations as text of the report language: the other half of the parser, so that a visitor
// that walks a document and calls the builder writes it as a file. The text is Windows-1252 with CR LF; a row and
// its cells share one line. Whatever the values hold, the text reads back to the same constructs: backslashes
// before a quote or at a string's end are doubled, an end marker inside a text is escaped, line breaks of titles,
// column headings and cells take their markers, and a help text goes where the reader takes it.

#include <string>

#include "closing/report/model/repbuilder.h"
#include "closing/report/model/replangdb.h"

class CReportSaver : public CRepAbstractBuilder {
 public:
  // The text goes to the end of out, which the caller writes to its file.
  explicit CReportSaver(std::string& out) : out_(out) {}

  void BeginDocument(const CString&) override {}
  void SetFormatVersion(const CString& version) override;
  void SetFileKind(int kind, const CString& customerNo, const CString& closingName) override;
  void SetK2Report() override;
  void SetFooter(const CString& text) override;
  void SetPageHeader(const CString& text) override;
  void SetContentsHeadings(const CString& left, const CString& right) override;
  void AddHeading(const CRepHeadingValues& heading) override;
  void AddAlternative(const CRepAltValues& alt) override;
  void SetHelpText(const CString& text) override;
  void AddBodyText(const CRepTextValues& text) override;
  void AddTable(int lines, const CString& tuple, const CString& period) override;
  void AddColumn(const CRepColumnValues& column) override;
  void AddRow(const CRepRowValues& row) override;
  void AddCell(const CRepCellValues& cell) override;
  void AddField(const CString& key, const CString& value) override;

 private:
  void WriteKeyword(int id, bool endOfLine);
  void WriteString(const CString& value, bool endOfLine);
  void WriteText(int id, const CString& text);
  void WriteNumberAttr(int id, int n);
  void WriteFlagAttr(int id, int v);
  void WriteYesNoAttr(int id, int v);
  void WriteStringAttr(int id, const CString& s);
  void WriteFormat(const CRepTextFormat& format, bool underline);
  void NewLines(int n);

  std::string& out_;
  CRepLangDb words_;
  bool lineBreakPending_ = false;
  bool insideCell_ = false;
  // The reader takes a help text right after a heading's or an alternative's line, or at the end of a body text;
  // anywhere else it is held for the next body text.
  bool helpTextNow_ = false;
  CString heldHelpText_;
};
