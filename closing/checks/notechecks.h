#pragma once
// The annual report's notes against the statements: whether every note refers to a row the report shows, and
// whether a note's marked totals agree with each row it refers to. Notes refer to rows by row id; the rows of the
// income statement by function have ids of their own, outside the templates.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "closing/report/model/arfieldexpand.h"
#include "closing/report/model/repvisitor.h"
#include "platform/base/cstring.h"

class CBrRrMallNodeInfo;
class CCheckList;
class CKontoBuf;
class CRepNotDef;
class CRepVisitorRubrikFinder;
class CSaldoFromRadID;

// The income statement's kind as two flags: kinds 0 (by kind of cost) and 2 (abbreviated) set the first, kind 1
// (by function) the second, any other kind neither.
void GetIncomeStatementKindFlags(bool& byKindOfCost, bool& byFunction);

// Whether a note's row id names a row of a statement the report shows.
bool IsNoteRefInStatements(uint32_t rowId, const CRepVisitorRubrikFinder& finder);

// Compares each note table's marked this-year and last-year totals with the statement rows the note refers to.
class CRepVisitorCheckNotBrRr : public CRepVisitorAllData {
 public:
  explicit CRepVisitorCheckNotBrRr(CCheckList& findings);
  ~CRepVisitorCheckNotBrRr() override;
  CRepVisitorCheckNotBrRr(const CRepVisitorCheckNotBrRr&) = delete;
  CRepVisitorCheckNotBrRr& operator=(const CRepVisitorCheckNotBrRr&) = delete;

  void VisitRub(CReportRub& rub) override;
  void VisitTabell(CRepTabell& table) override;

  // False, with the difference written out, at the first referred row whose amount differs from the total; both
  // sides are compared without their signs.
  bool CompareNoteWithRows(const CString& refText, const CNum& total, bool thisYear, CString& difference) const;

 private:
  // This year's and last year's amount of a row of the income statement by function, as its print shows them.
  struct FunctionRowTexts {
    CString thisYear;
    CString lastYear;
  };
  void BuildRowMaps();
  bool RowValue(const std::string& id, bool thisYear, CNum& value) const;

  CCheckList& findings_;
  CRepNotDef* currentNote_ = nullptr;
  CString currentNoteTitle_;
  std::map<std::string, const CBrRrMallNodeInfo*> rowMap_;
  std::map<std::string, FunctionRowTexts> functionMap_;
  std::unique_ptr<CKontoBuf> kontoBuf_;
  std::unique_ptr<CSaldoFromRadID> saldo_;
  CRepCalcContext context_;
};

// Finding 4 for every note whose totals differ from a row it refers to.
bool CheckNoteDifferences(CCheckList& list);
// The note differences, then finding 5 for every note that refers to no row the report shows.
bool CheckNotesWithoutReference(CCheckList& list);
// For an electronic K2 filing, finding 48 when the signing document's place, date or audit-report date is empty.
bool CheckSigningFields(CCheckList& list);
