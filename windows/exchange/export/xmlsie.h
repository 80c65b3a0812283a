#pragma once
// The XML export file's section of accounts and balances in the XML form of SIE (schema "XMLSIE_09.xsd"),
// converted from an SIE file of balances that the SIE export has just written, each account with its base-chart
// accounts from the chart of accounts.

#include "platform/base/cstring.h"

// The fragment "<SIE ...>...</SIE>"; a file that cannot be read is reported ("Kan inte läsa '%s'.", also when
// silent) and gives the root element with an empty "<FinancialYears>".
CString WriteXmlSieFromSie(const CString& sieFilePath);
