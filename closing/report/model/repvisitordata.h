#pragma once
// The walks that write a report document through a builder in file order: the company's data file, and a user
// template that carries texts and table layouts but no amounts.

#include "closing/report/model/repbuilder.h"
#include "closing/report/model/repvisitor.h"

class CRepVisitorData : public CRepVisitorBase {
 public:
  // Options: 4 writes note lists as reference texts (a user template), 8 as row ids again (the default).
  static constexpr int kNotesAsText = 4;
  static constexpr int kNotesAsIds = 8;

  CRepVisitorData(CRepAbstractBuilder* builder, int options);

  void VisitCtrl(IReportCtrl* ctrl) override;
  void VisitDoc(CReportDoc& doc) override;
  void VisitRub(CReportRub& rub) override;
  void VisitAlt(CReportAlt& alt) override;
  void VisitTabell(CRepTabell& table) override;
  void VisitText(CRepText& text) override;
  // The text a cell is written with.
  virtual CString ConvertValueText(const CString& text) { return text; }

 private:
  CRepAbstractBuilder* builder_;
  bool notesAsIds_ = true;
};

class CRepVisitorExportDataDoc : public CRepVisitorData {
 public:
  using CRepVisitorData::CRepVisitorData;
  // An amount, or an empty cell, is written empty; a word, a sentence or an expression as it stands.
  CString ConvertValueText(const CString& text) override;
};
