#pragma once
// The done marks of the closing check: a warning the user has looked at and marked done keeps its mark from one
// run of the check to the next and in the closing file, as the finding's id and reference text with who marked it
// and when. Marks are rebuilt from a run's findings, never edited one by one. The closing file keeps them as its
// last block, from file version 84 on.

#include <cstdint>
#include <vector>

#include "framework/values/date.h"
#include "platform/base/cstring.h"

class CCheckList;
class CPCacheFile;

struct CKlarCheckDekl {
  int32_t id = -1;
  CPDate date;
  CString signature;
  CString reference;
};

// The marks of the open closing.
const std::vector<CKlarCheckDekl>& GetCheckDoneMarks();
void ClearCheckDoneMarks();
// The block: the count, then each mark's id, signature, date ("2012-12-31") and reference. Writing answers true.
// Reading answers false for a damaged block: a negative count, one above 100000 or above what the bytes left can
// hold adds no mark; marks cut off by the end keep those before them.
bool WriteCheckDoneMarks(CPCacheFile& file);
bool ReadCheckDoneMarks(CPCacheFile& file);

// Sets done, date and signature of the findings that carry a mark: in each chain the first finding with the mark's
// id and reference (letter case aside) that is no error. Findings without a chain key never take a mark.
void ApplyCheckDoneMarks(CCheckList& list);
// The marks become the done findings of the list (errors never). A run of the whole check replaces every mark; a
// run of some groups only replaces the marks its findings answer for, so that the other groups keep theirs. A list
// of nothing but headings leaves no mark at all after a whole run.
void StoreCheckDoneMarks(const CCheckList& list, bool wholeCheck);

// The list filter of the check the closing remembers while it is open: 0 all, 1 only active, 2 only done.
int GetCheckListFilter();
void SetCheckListFilter(int filter);

// Registers the done marks as the closing file's last section; called once at start-up.
void RegisterCheckDoneMarksSection();
