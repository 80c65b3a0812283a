#pragma once
// The statements' facts in the annual report's XBRL instance: one element for this year and one for last year of
// every statement row that names its element, in the contexts and unit the instance writer has defined ("RES0",
// "RES-1", "UB0", "UB-1", "valuta").

#include "platform/base/cstring.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;
class CPXMLWriter;

// The abbreviated income statement's merged line as its settings give it: the base-account ranges of its rows,
// its element name and whether it is a credit row.
struct CAbbreviatedFactLine {
  CString intervals;
  CString element;
  bool credit = false;
};

// Under K2 filed electronically the year's result is written even when it is zero.
bool IsYearResultFactRow(const CBrRrMallNodeInfo& row);
// The rows' facts in order up to the end row; negateCredit and negateDebit change the sign of credit rows and of
// the others. With a merged line the rows of its group give its two facts once instead of their own.
void WriteStatementTreeFacts(CPXMLWriter* writer, const CBrRrTreeNodePtrList* tree, bool negateCredit,
                             bool negateDebit, const CAbbreviatedFactLine* merged = nullptr);
// The open closing's balance sheet as it stands, then its income statement with the sign of the rows that are not
// credit rows changed; nothing of an income statement by function, which has no template rows. The merged line is
// used when the income statement is abbreviated.
void WriteStatementFacts(CPXMLWriter* writer, const CAbbreviatedFactLine& merged = {});
