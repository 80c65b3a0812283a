#pragma once
// The links of the main appendices to statement rows, mended when a new closing takes other statement templates
// (on its change to electronic filing or to K2). Rows the new templates lack are let go; when the old templates
// stood at their standard row keys, whose meaning the new ones do not keep, every main appendix is linked anew to
// the first free row of its own title.

#include <cstdint>
#include <vector>

#include "platform/base/cstring.h"

class CBrRrTreeNodePtrList;

struct CRowLinkRepair {
  std::vector<int32_t> keysWithAmounts;  // appendix rows of the old templates with an amount this or last year
  bool byTitle = false;                  // the old templates stood at their standard row keys
};

// Looks at the templates about to be replaced (either may be null).
CRowLinkRepair PrepareRowCleanUp(const CBrRrTreeNodePtrList* balanceSheet,
                                 const CBrRrTreeNodePtrList* incomeStatement);

// Mends the main appendices of the appendix tree against the new templates; nothing changes unless both are
// given. Answers the titles of the appendices
// that lost a row while linked to a row with amounts (only when not linking by title).
std::vector<CString> CleanUpRowLinks(const CRowLinkRepair& repair, const CBrRrTreeNodePtrList* balanceSheet,
                                     const CBrRrTreeNodePtrList* incomeStatement);
