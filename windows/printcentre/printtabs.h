#pragma once
// The print centre's ten settings pages, in list order, and the dialog that picks single appendices.

#include <memory>
#include <vector>

#include "windows/printcentre/printcentraldlg.h"

class CBilagePrintInfoData;
struct CBlkSelEntry;

std::vector<std::unique_ptr<CPrintTab>> MakePrintTabs(CPrintCentralDlg& central, CPrintCentralSettings& settings);

inline constexpr UINT IDD_PRINT_SELECTED_APPENDICES = 131;

// "Skriv ut utvalda bilagor": the appendix list with the choice of each entry; OK stores the choice.
class CPrDeklSel : public CBaseDialog {
 public:
  CPrDeklSel(std::vector<CBlkSelEntry>& entries, CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Which entries a button selects, given the selection now and the current item (-1 none).
  static std::vector<bool> Select(const std::vector<CBlkSelEntry>& entries, int buttonId,
                                  const std::vector<bool>& selected, int current);

 private:
  void ShowCounts();
  std::vector<bool> ReadSelection();

  std::vector<CBlkSelEntry>& entries_;
};

inline constexpr int IDC_SEL_LIST = 9525;
inline constexpr int IDC_SEL_COUNT = 9526;
inline constexpr int IDC_SEL_SELECTED = 9527;
inline constexpr int IDC_SEL_EVERY = 9528;
inline constexpr int IDC_SEL_USED = 7986;
inline constexpr int IDC_SEL_MAIN = 1845;
inline constexpr int IDC_SEL_BR = 2847;
inline constexpr int IDC_SEL_RR = 2848;
inline constexpr int IDC_SEL_BRANCH = 2666;
inline constexpr int IDC_SEL_NONE = 9529;
