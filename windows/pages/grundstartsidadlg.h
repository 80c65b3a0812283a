#pragma once
// CGrundStartSidaDlg: the start page of the basic-data group (11001): links to the company details, the annual
// report's company data, the chart of accounts and the templates, and the first findings of two parts of the
// closing check, one block for the chart of accounts and one for the templates.

#include <vector>

#include "windows/pages/pageservices.h"
#include "windows/pages/startpage.h"

constexpr UINT IDD_GRUND_START = 280;

class CGrundStartSidaDlg : public CStartPageBase {
  DECLARE_DYNAMIC(CGrundStartSidaDlg)
 public:
  CGrundStartSidaDlg();
  void Refresh() override;

 private:
  void FillBlock(const int (&ids)[3], const std::vector<CStartPageFinding>& findings);
};

// The two lines of a finding block: "reference text" of the first two findings without their tabs, or the
// notice that there are none.
void FindingBlockLines(const std::vector<CStartPageFinding>& findings, CString& first, CString& second);
