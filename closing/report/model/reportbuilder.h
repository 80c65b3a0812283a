#pragma once
// Builds a report document from the parser's constructs. Headings nest by their levels through a stack of six
// places; what a heading, alternative or part is reported under follows the file kind (template or company data)
// and the closing's regime. A construct with no element to go under is dropped, never attached to a missing one.

#include <memory>

#include "closing/report/model/repbuilder.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reportregime.h"

class CReportBuilder : public CRepAbstractBuilder {
 public:
  // Option for Reset: note lists of data files are kept as reference texts (an import of a user template).
  static constexpr int kNoteListsAsText = 2;

  explicit CReportBuilder(const CReportRegime& regime) : regime_(regime) {}

  void Reset(int options = 0);
  std::unique_ptr<CReportDoc> DetachDocument();
  int GetK2Mark() const { return k2Mark_; }

  void BeginDocument(const CString& fileName) override;
  void SetFormatVersion(const CString& version) override;
  void SetFileKind(int kind, const CString& customerNo, const CString& closingName) override;
  void SetK2Report() override { k2Mark_ = 1; }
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
  bool IsData() const { return fileKind_ == kRepDataFile; }
  bool AltGetsDefault(const CRepAltValues& alt) const;
  bool AltIsChosen(const CRepAltValues& alt) const;
  void PlaceHeading(std::unique_ptr<CReportRub> rub);
  // Once after the load of an older closing: the caption of an income-statement heading sets the closing's form
  // and becomes the one caption of today.
  void ConvertIncomeStatementHeading(CString& caption);

  CReportRegime regime_;
  std::unique_ptr<CReportDoc> doc_;
  CReportRub* stack_[6] = {};
  int depth_ = 0;
  int previousLevel_ = 0;
  CReportRub* rub_ = nullptr;
  CReportAlt* alt_ = nullptr;
  CRepTabell* table_ = nullptr;
  CRepTabellRad* row_ = nullptr;
  // An alternative the rules keep out of the document holds its parts until the next one, then goes.
  std::unique_ptr<CReportAlt> unattached_;
  int fileKind_ = 0;
  int k2Mark_ = 0;
  bool noteListsAsIds_ = true;
};
