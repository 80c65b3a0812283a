#pragma once
// The closing check of the income statement divided by function: the costs booked by nature on the personnel and
// depreciation accounts must all be distributed over its rows, when the annual report shows that statement.

class CCheckList;

// Error 33 when something is left to distribute this year or last year; false when nothing is (or the report has
// no such statement), else true.
bool CheckRrFunkRemaining(CCheckList& list);
// The closing's annual report holds the income statement divided by function, by its own title or as the plain
// income statement of a closing of that kind.
bool HasFunctionDividedIncomeStatement();
