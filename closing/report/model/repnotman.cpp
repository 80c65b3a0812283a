/*
 * Numbers the note headings and finds those that refer to a row. Renumber must run before a
 * lookup, and again once headings are added or removed, because notes holds plain pointers to
 * them.
 */
#include "closing/report/model/repnotman.h"

#include "closing/report/model/reportdoc.h"

void CRepNotMan::Renumber() {
  notes.clear();
  if (doc) VisitDoc(*doc);
}

const std::vector<uint32_t>& CRepNotMan::GetNoteNumbers(int rowId) {
  numbers.clear();
  for (CReportRub* note : notes)
    if (note->GetNotDef().RefersTo(rowId)) numbers.push_back(uint32_t(note->noteNo));
  return numbers;
}

void CRepNotMan::VisitDoc(CReportDoc& document) {
  nextNo = 1;
  CRepRubIter iter;
  for (document.InitRubIter(iter); iter.IsValid(); iter.Next()) VisitRub(*iter.Current());
}

// A heading is numbered before those under it: note 1 with two notes inside makes them 2 and 3.
void CRepNotMan::VisitRub(CReportRub& rub) {
  if (rub.isNote) {
    notes.push_back(&rub);
    if (rub.noteNo != nextNo) {
      rub.noteNo = nextNo;
      rub.SetModified();
    }
    ++nextNo;
  }
  CRepRubIter iter;
  for (rub.InitRubIter(iter); iter.IsValid(); iter.Next()) VisitRub(*iter.Current());
}
