#pragma once
// The closing appendix reads the statement templates as CStatementTree: the headings (kind 0 and 1) and the account
// nodes placed under them (kind 2), in the template's order. Sums, lines, blank rows, page breaks and the end row
// carry nothing an appendix reads and are left out.

#include <memory>

#include "closing/forms/tree/closingservices.h"

class CBrRrTreeNodePtrList;

CStatementTree ReadStatementTree(const CBrRrTreeNodePtrList& list);

// The tree of a template list, read again on each call but kept while it reads the same, so that a caller walking
// the answer is not cut short by a lookup that asks again. When the template changed, the tree handed out before
// stays valid until the template changes once more.
class CStatementTreeCache {
 public:
  // Null when there is no list or it holds no heading.
  const CStatementTree* Get(const CBrRrTreeNodePtrList* list);

 private:
  std::unique_ptr<CStatementTree> current_;
  std::unique_ptr<CStatementTree> previous_;
};
