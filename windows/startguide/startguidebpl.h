#pragma once
// CStartGuideBPL: the base-chart pages of the start guide: page 123 asks which base chart a chart typed by hand
// follows (and whether accounts are proposed), page 124 which one an imported chart follows when its accounts do
// not tell.

#include "windows/startguide/guidepage.h"

inline constexpr int IDC_BPL_BAS95 = 2605;
inline constexpr int IDC_BPL_BAS2012 = 2053;
inline constexpr int IDC_BPL_NE = 2054;
inline constexpr int IDC_BPL_PROPOSE = 8130;

class CStartGuideBPL : public CStartGuidePage {
  DECLARE_DYNAMIC(CStartGuideBPL)
 public:
  CStartGuideBPL(UINT pageId, CWnd* parent);

  BOOL OnInitDialog() override;
  void CloseOK() override;

  // The chart type the radio names: 2605 BAS95/96 = 1, 2053 = 2, 2054 = 3; and the radio of a chart type.
  static int ChartTypeOfRadio(int radio);
  static int RadioOfChartType(int chartType);

  int choice = IDC_BPL_BAS2012;
  bool propose = true;
  // Page 123 offers proposals only for a closing not based on a previous one.
  bool basedOnPrevious = false;

 protected:
  void KeepValues() override;

  DECLARE_MESSAGE_MAP()
};
