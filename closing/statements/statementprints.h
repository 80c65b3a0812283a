#pragma once
// The statements a print job takes: the closing's balance sheet and income statement, the income statement by
// function and the result analysis, each with its page heading. The print centre and previews add them here.

#include <cstdint>
#include <memory>

class CPrintData;
class CPrintHandler;

enum class StatementPrint { kBalanceSheet, kIncomeStatement, kFunctionDivided, kResultAnalysis };

// Adds the statement and its page hook to the job; flags are the statement print's (2 without account rows, 4
// rounded, 8 abbreviated income statement, 32 abbreviated balance sheet; the income flag is added for the income
// statement) and, for the result analysis, withBudget its budget column. What is built for the job is the job's.
// False, and nothing added, without an open closing or its list.
bool AddStatementToJob(CPrintHandler& job, StatementPrint which, int flags, bool withBudget = false);

// The function-divided income statement (in report signs) or the result analysis (withBudget its budget column) as
// a new document for a job to own; null for the two statement trees, which the closing keeps, and without an open
// closing.
std::unique_ptr<CPrintData> NewStatementPrint(StatementPrint which, bool withBudget = false);
