#pragma once
// The statement templates as the closing appendix reads them, straight from the template lists: the headings
// (kinds 0 and 1) and the account rows placed under them (kind 2), in the template's order up to its end row. Sums,
// lines, blank rows and page breaks carry nothing an appendix reads and are passed over.

#include <cstdint>
#include <vector>

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;

// The rows an appendix reads, in order; none without a list.
std::vector<const CBrRrMallNodeInfo*> StatementRows(const CBrRrTreeNodePtrList* list);
// The open closing's balance-sheet (true) or income-statement template; null when the closing has none or its list
// holds no row an appendix reads.
const CBrRrTreeNodePtrList* ClosingStatement(bool balanceSheet);
// The first heading with the key; null when none.
const CBrRrMallNodeInfo* FindStatementHeading(const CBrRrTreeNodePtrList* list, int32_t key);
// The account rows under the heading: of the rows read after it, those one level deeper, up to the first row
// at another level.
std::vector<const CBrRrMallNodeInfo*> AccountRowsOf(const CBrRrTreeNodePtrList& list,
                                                    const CBrRrMallNodeInfo& heading);
// A heading whose intervals begin with a number other than 0: it has a main appendix of its own.
bool IsAppendixHeading(const CBrRrMallNodeInfo& row);
