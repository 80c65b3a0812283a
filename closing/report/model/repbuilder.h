#pragma once
// The one interface between the report language's grammar and its two uses: the parser calls one operation per
// construct in file order, and an implementation decides what the construct becomes: CReportBuilder builds the
// document model, CReportSaver writes the calls out as text. Values not given in a file are -1 (numbers and yes/no)
// or 0 (flags) or empty (texts).

#include <cstdint>

#include "closing/report/model/reporttable.h"

// The kinds of file, named by their string ids: a template, or a company's data (also a user template).
enum : int { kRepTemplateFile = 63038, kRepDataFile = 63039 };

struct CRepHeadingValues : CRepTextFormat, CRepHeadingMarks {
  CString caption;
  CString title;  // a line break held as backslash-n
  CString noteList;
  CString defaultText;
  int hasDefault = 0;
  int status = -1;
  CString k2Name;
  CString k2Title;
};

struct CRepAltValues {
  CString caption;
  int starred = 0;
  CString defaultText;
  int hasDefault = 0;
  int inactive = 0;
  uint8_t xbrlAlt = 0;
  int versionAlt = -1;
  uint8_t xbrlNoExport = 0;
  uint8_t k2Alt = 0;
  uint8_t k2NoDefault = 0;
  uint8_t k2Only = 0;
};

class CRepAbstractBuilder {
 public:
  virtual ~CRepAbstractBuilder() = default;
  virtual void BeginDocument(const CString& fileName) = 0;
  virtual void SetFormatVersion(const CString& version) = 0;
  virtual void SetFileKind(int kind, const CString& customerNo, const CString& closingName) = 0;
  virtual void SetK2Report() = 0;
  virtual void SetFooter(const CString& text) = 0;
  virtual void SetPageHeader(const CString& text) = 0;
  virtual void SetContentsHeadings(const CString& left, const CString& right) = 0;
  virtual void AddHeading(const CRepHeadingValues& heading) = 0;
  virtual void AddAlternative(const CRepAltValues& alt) = 0;
  virtual void SetHelpText(const CString& text) = 0;
  virtual void AddBodyText(const CRepTextValues& text) = 0;
  virtual void AddTable(int lines, const CString& tuple, const CString& period) = 0;
  virtual void AddColumn(const CRepColumnValues& column) = 0;
  virtual void AddRow(const CRepRowValues& row) = 0;
  virtual void AddCell(const CRepCellValues& cell) = 0;
  virtual void AddField(const CString& key, const CString& value) = 0;
};
