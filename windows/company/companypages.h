#pragma once
// The company pages of the basic-data view: "Grunduppgifter" (11002) and "Grunduppgifter årsredovisning" (11003).

#include <memory>

class CBaseDialog2;

inline constexpr int kPageCompanyDetails = 11002;
inline constexpr int kPageCompanyReportData = 11003;

// The page of a company page id; null for any other id.
std::unique_ptr<CBaseDialog2> MakeCompanyPage(int pageId);
// Puts the company pages before the page maker installed until now (other pages stay with it).
void InstallCompanyPages();
