#pragma once
// The note numbering of the working document: every note heading, in report order and depth first, gets the next
// number from 1, whatever alternative is chosen; and the notes that refer to a statement row, for the statements'
// prints. Only a note whose number changes is marked modified, so that numbering before a print leaves an unchanged
// report unchanged.

#include <cstdint>
#include <vector>

#include "closing/report/model/repvisitor.h"

class CRepNotMan : public CRepVisitorBase {
 public:
  void SetDoc(CReportDoc* document) { doc = document; }
  void Renumber();
  // The numbers of the notes that refer to the row, in numbering order; replaced by the next call.
  const std::vector<uint32_t>& GetNoteNumbers(int rowId);
  int GetNoteCount() const { return int(notes.size()); }

  void VisitDoc(CReportDoc& document) override;
  void VisitRub(CReportRub& rub) override;

  std::vector<CReportRub*> notes;
  std::vector<uint32_t> numbers;
  CReportDoc* doc = nullptr;
  int nextNo = 0;
};
