#pragma once
// The account trace window's list of the blocks that show an account: one line per block, "number", a separator,
// the block's title and, when the block has one, its status text. A line names its block by form type and unique
// id, never by pointer, so that a line whose block is deleted while the list is shown finds nothing.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/cstring.h"

class CBlkCollection;
class CKontoToUpdate;

struct CDependentBlockLine {
  CString text;
  int32_t formType = 0;
  int32_t formUid = 0;
};

// Whether a text is narrower than a width in dialog units; the list measures with its window's font.
using DependentBlockNarrower = std::function<bool(const CString& text, int dialogUnits)>;

// The lines of the blocks whose account links name the account, in link order, each block once. With check a
// closing appendix that has no row of the account and a block without an appendix number are left out.
std::vector<CDependentBlockLine> CollectDependentBlockLines(const CKontoToUpdate& links, const CBlkCollection* blocks,
                                                            int32_t account, bool check,
                                                            const DependentBlockNarrower& narrower);

// A line's key as the list keeps it ("1:17"), and the block it names; false for a text that names none.
CString DependentBlockKey(const CDependentBlockLine& line);
bool ParseDependentBlockKey(const CString& key, int32_t& formType, int32_t& formUid);
