#pragma once
// Account-list documents into tables of records: the base accounts, a chart template and proposals. Each parser
// empties its table first and appends one record per account of "/Accounting/Accounts", in order; a text without
// accounts, or no XML at all, leaves the table empty and answers true. Field codes are those of the company form
// of companyType (1 "corporation", 2 "foundation", 3 "trading", 4 "private"; any other type gives none).

#include <cstdint>

#include "closing/accounts/chart/kopplingsrecords.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"

bool ParseBaseAccountList(const CString& text, int32_t companyType, CArray<CKopplingsKontoInfo>& table);
bool ParseChartTemplateList(const CString& text, int32_t companyType, CArray<CKopplingsKontoInfo>& table);
bool ParseProposalList(const CString& text, CArray<CKoppladeKonto>& table);
