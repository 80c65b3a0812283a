#pragma once
// The closing check's ten groups in their fixed order. Each group appends its heading, then the findings of its
// routines in their order; every group can also run alone, and the statement group for one statement only.

#include <vector>

class CCheckList;

enum CheckGroup : int {
  kGroupAccounts = 1,            // "Kontoplan"
  kGroupAppendices = 2,          // "Fjolmarsbilagor"
  kGroupStatements = 3,          // "Balans- och resultaträkningen"
  kGroupUncheckedAppendices = 4, // "Bilagor som inte kontrolleras"
  kGroupReportBasics = 5,        // "Grunduppgifter årsredovisning"
  kGroupAnnualReport = 6,        // "Årsredovisningen"
  kGroupTransactions = 7,        // "Fjolmarstransaktion"
  kGroupGeneralReko = 8,         // "Generella åtgärder, Reko"
  kGroupReportReko = 9,          // "Åtgärder årsredovisning, Reko"
  kGroupAppendixReko = 10,       // "Åtgärder fjolmarsbilagor"
};
inline constexpr int kCheckGroupCount = 10;

// The heading text of a group; empty outside 1 to 10.
const char* CheckGroupHeading(int group);
// One group; the statement group checks both statements. A group outside 1 to 10 adds nothing.
void RunCheckGroup(CCheckList& list, int group);
// The statement group for the statements asked for (the template editor checks the one it edits).
void CheckBrRrGroup(CCheckList& list, bool balanceSheet, bool incomeStatement);
// All ten in order.
void RunAllCheckGroups(CCheckList& list);
// The groups the main window's own run of the check takes: neither the report's basic data nor the action lists.
const std::vector<int>& MainWindowCheckGroups();
