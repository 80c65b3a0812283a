#pragma once
// CStartGuideKnapp: the button pages of the start guide: page 126 lets the user look over the imported chart of
// accounts, page 127 the mapping table, each in its dialog behind the page's one button. Page 127 opens the
// mapping dialog by itself while an account with a balance has no base account.

#include "windows/accounts/mappingtable/mappingcompany.h"
#include "windows/startguide/guidepage.h"

inline constexpr int IDC_KNAPP_LIST = 2659;

class CStartGuideKnapp : public CStartGuidePage {
  DECLARE_DYNAMIC(CStartGuideKnapp)
 public:
  CStartGuideKnapp(UINT pageId, CWnd* parent);

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnListButton();

  // Page 127: whether an account stays without mapping, and the company the mapping dialog works for.
  bool accountsWithoutMapping = false;
  CMappingCompany company;

  DECLARE_MESSAGE_MAP()
};
