#pragma once
// Rewrites of an existing annual report: the ids of the standard documents for headings of an older report, from
// a conversion table that pairs heading names with ids ("ARKONVID.MAL", keyword lines "#ID id "" name"); own ids
// for notes that have none; and the roll forward into the next fiscal year, in which every year column moves one
// year back, placeholders that moved become the values they had in the earlier closing, and what no longer holds
// is emptied.

#include <map>
#include <memory>
#include <string>

#include "closing/report/data/saldofromradid.h"
#include "closing/report/model/arfieldexpand.h"
#include "closing/report/model/repvisitor.h"
#include "closing/statements/kontobuf.h"
#include "platform/base/cstring.h"

class CArFieldMan;

class CRepVisitorConvertDocId : public CRepVisitorAllData {
 public:
  // Reads the table; one that cannot be read is said in a box, and the walk then changes nothing.
  explicit CRepVisitorConvertDocId(const CString& path);
  void VisitRub(CReportRub& rub) override;

  std::map<std::string, CString> docIdTable;
  CString tablePath;

 private:
  void LoadTable();
};

class CRepVisitorConvertDocId2 : public CRepVisitorAllData {
 public:
  void VisitCtrl(IReportCtrl* ctrl) override;
  void VisitRub(CReportRub& rub) override;

  IReportCtrl* controller = nullptr;
};

// Made while the earlier closing is open: its balances are the ones the moved placeholders take. The named fields
// are the closing report's unless given.
class CRepVisitorConvertYear2 : public CRepVisitorAllData {
 public:
  explicit CRepVisitorConvertYear2(CArFieldMan* fields = nullptr);
  ~CRepVisitorConvertYear2() override;
  void VisitRub(CReportRub& rub) override;
  void VisitTabell(CRepTabell& table) override;

  // The year type's column from start on, by offset 0 (this year) to -4; -1 when none.
  static int FindYearColumn(const CRepTabell& table, int start, int offset);

 private:
  void KeepTextAfterSlashes(CRepTabell& table) const;
  void ShiftYearColumns(CRepTabell& table) const;
  void MoveYearColumn(CRepTabell& table, int from, int to) const;
  void ClearPlainCurrentYear(CRepTabell& table) const;

  std::unique_ptr<CKontoBuf> kontoBuf_;
  std::unique_ptr<CSaldoFromRadID> saldo_;
  CRepCalcContext context_;
};

// Rolls the open closing's report one fiscal year forward; with the client handler's start its field table then
// takes the company data. False without a report.
bool RollClosingReportForward(bool clientHandlerStart);
