#pragma once
// CStartGuide2: the chart-source page of the start guide: the chart and balances from an SIE file, from the
// company's accounting program, or typed in by hand.

#include "windows/startguide/guidepage.h"

class CStartGuide2 : public CStartGuidePage {
  DECLARE_DYNAMIC(CStartGuide2)
 public:
  explicit CStartGuide2(CWnd* parent);

  BOOL OnInitDialog() override;
  void CloseOK() override;

  // 2608 SIE file, 2609 accounting program, 2611 manual entry.
  int choice = IDC_GUIDE_FROM_SIE;

 protected:
  void KeepValues() override;

  DECLARE_MESSAGE_MAP()
};
