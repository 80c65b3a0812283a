#pragma once
// CStartGuide0: the source page of the start guide, shown when the company already has a closing: a new closing
// from nothing, or one based on a closing of the company chosen from its list.

#include "windows/startguide/guidepage.h"

inline constexpr int IDC_GUIDE0_NEW = 2710;
inline constexpr int IDC_GUIDE0_BASED = 2711;
inline constexpr int IDC_GUIDE0_LIST = 1965;

class CStartGuide0 : public CStartGuidePage {
  DECLARE_DYNAMIC(CStartGuide0)
 public:
  explicit CStartGuide0(CWnd* parent);

  BOOL OnInitDialog() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;

  bool IsBasedOnPrevious() const { return choice == IDC_GUIDE0_BASED; }

  int choice = IDC_GUIDE0_NEW;
  // In: the company folder with a trailing backslash; out after IDOK with 2711: the chosen closing's folder.
  CString folderText;

 protected:
  void KeepValues() override;

 private:
  CString companyFolder_;
  CString chosen_;

  DECLARE_MESSAGE_MAP()
};
