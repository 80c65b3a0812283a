#pragma once
// The chart of accounts meeting the mapping service: the rows of the mapping-table grid built from the chart, the
// base chart a new closing's accounts follow, and base accounts proposed for unmapped accounts. The chart type and
// the mapping client are those of the open closing (mappingclosing.h).

#include <vector>

#include "closing/accounts/chart/kopplingsrecords.h"
#include "platform/base/cstring.h"

class CKontoHanterare;
class CKopplingsTabell;

// Empties rows and fills them from the chart: a debit row per account, followed by its credit row when it has a
// credit base account. located receives the position of the account's (debit) row, -1 when it is not there.
void FillMappingRows(const CKontoHanterare& chart, std::vector<CKontoplanKontoInfo>& rows, int32_t account,
                     int& located);
void FillMappingRowsAll(const CKontoHanterare& chart, std::vector<CKontoplanKontoInfo>& rows);
// One line "%d %s" per base account of the table's base chart, in its order; none for a null table.
std::vector<CString> GetBaseAccountLines(const CKopplingsTabell* table);

// Settles the open closing's chart type from its accounts: a cash or bank account among 1000-1099 means the old
// chart. True when a type 1, 2 or 3 is settled.
bool DetectChartMode(const CKontoHanterare& chart);
// In a closing of a known chart type: an account without base account whose booked or previous year's balance
// is not 0.
bool HasUnmappedAccountsWithBalance(const CKontoHanterare& chart);
// Asks the service for base accounts of all unmapped accounts and takes them; true when every account that needs
// a mapping got one. False outside a known chart type.
bool ProposeMissingMappings(CKontoHanterare& chart);
