#pragma once
// CRepVisitorXMLKopplingRef: the annual report's notes as mapping-reference rows. Every heading opens and closes a
// note; every table is computed and handed over row by row (the row's own reference, with the amounts of the
// current and previous year's columns) or, at cell level, once per cell that carries a reference. A table can be
// exported in place of another, as the reference-mapping dialog does with the copy it edits. The amounts are the
// ones the print shows: a note's rows read the accounts and the statement rows they explain.

#include <memory>
#include <optional>

#include "closing/report/model/repvisitor.h"

class CArFieldMan;
class CKontoBuf;
class CReportRub;
class CSaldoFromRadID;
class NoteXmlWriter;

class CRepVisitorXMLKopplingRef : public CRepVisitorAllData {
 public:
  CRepVisitorXMLKopplingRef(NoteXmlWriter& writer, const CRepTabell* replacedTable = nullptr,
                            CRepTabell* replacementTable = nullptr, int replacementRowLevel = 1);
  ~CRepVisitorXMLKopplingRef() override;

  void VisitRub(CReportRub& rub) override;
  void VisitTabell(CRepTabell& table) override;

  // A computed cell value as whole kronor, rounded; empty for a cell without an amount.
  static std::optional<int64_t> ParseAmount(const CString& value);

 private:
  void WriteRowLevel(const CRepTabell& table, int current, int previous);
  void WriteCellLevel(const CRepTabell& table, int current, int currentCount, int previous, int previousCount);

  NoteXmlWriter& writer_;
  std::unique_ptr<CSaldoFromRadID> saldo_;
  std::unique_ptr<CKontoBuf> kontoBuf_;
  // The heading whose alternative is visited, for the note whose table shows its statement rows' amounts.
  CReportRub* visitedRub_ = nullptr;
  CArFieldMan* fieldMan_ = nullptr;
  bool rowLevel_ = true;
  const CRepTabell* replacedTable_ = nullptr;
  CRepTabell* replacementTable_ = nullptr;
  int replacementRowLevel_ = 1;
};
