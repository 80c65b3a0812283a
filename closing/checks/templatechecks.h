#pragma once
// The closing check's routines over the chart of accounts, its mapping to base accounts and the balance-sheet and
// income-statement templates: wrongly mapped and unmapped accounts, accounts placed twice or missing, headings
// with accounts on two levels, malformed account intervals and balance-sheet rows that no main appendix covers.
// Each appends one finding per problem to the list and answers true; none shows anything.

#include <cstdint>
#include <map>
#include <string>

#include "platform/base/cstring.h"

class CBrRrMallNodeInfo;
class CBrRrTreeNodePtrList;
class CCheckList;

bool CheckWronglyMappedAccounts(CCheckList& list);
bool CheckAccountsWithoutBaseAccount(CCheckList& list);
bool CheckAccountsTwiceInTemplates(CCheckList& list, bool balanceSheet, bool incomeStatement);
// The map, from account number text to the first row placing it, is shared between the calls of one check.
using CPlacedAccountRows = std::map<std::string, const CBrRrMallNodeInfo*>;
bool CheckAccountTwiceInTemplate(CCheckList& list, const CBrRrTreeNodePtrList& tree, CPlacedAccountRows& placed);
bool CheckAccountsMissingInTemplate(CCheckList& list);
bool CheckTemplateLevels(CCheckList& list, bool balanceSheet, bool incomeStatement);
bool CheckTemplateRowLevels(bool balanceSheet, const CBrRrMallNodeInfo& heading, const CBrRrTreeNodePtrList& tree,
                            CCheckList& list);
bool CheckTemplateRanges(CCheckList& list, bool balanceSheet, bool incomeStatement);
bool CheckTemplateRowRanges(bool balanceSheet, CCheckList& list);
// Whether a row's account intervals are well formed; when not, message says why (shortMessage: one line).
bool ValidateAccountRangeText(bool shortMessage, const CString& text, CString& message);
// Account and base account lie in the same statement; accounts outside 1000-8999 always do.
bool IsBaseAccountClassConsistent(int32_t account, int32_t baseAccount);
// Looks rows up with the appendix tree's FindMainAppendixForRow.
bool CheckBrRowsWithoutMainAppendix(CCheckList& list);
// The same for the income statement, once the closing's main appendices for its rows have been built.
bool CheckRrRowsWithoutMainAppendix(CCheckList& list);
