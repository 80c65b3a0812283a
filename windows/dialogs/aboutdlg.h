#pragma once
// CAboutDlg: the program's About box. The caption names the program, a logo strip runs along the top and a small
// one along the bottom, the version line shows the program's file version with its build date, the rights notice
// and the programming credit are links to their web addresses, and a button opens the system information.

#include "framework/controls/hyperlink.h"
#include "framework/shell/basedialog.h"

inline constexpr UINT IDD_ABOUT = 100;
inline constexpr int IDC_ABOUT_CLOSE = 1;
inline constexpr int IDC_ABOUT_VERSION = 2590;
inline constexpr int IDC_ABOUT_MAKER_LINK = 8122;
inline constexpr int IDC_ABOUT_NOTICE = 1908;
inline constexpr int IDC_ABOUT_CREDIT_LINK = 8124;
inline constexpr int IDC_ABOUT_TOP_LOGO = 1902;
inline constexpr int IDC_ABOUT_SYSTEM_INFO = 8126;
inline constexpr int IDC_ABOUT_BOTTOM_LOGO = 1910;
inline constexpr UINT IDB_ABOUT_TOP_LOGO = 55;
inline constexpr UINT IDB_ABOUT_BOTTOM_LOGO = 62;
inline constexpr UINT IDS_MAKER_WEB_ADDRESS = 1635;

class CAboutDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CAboutDlg)
 public:
  // The bottom logo's background colour, drawn transparent.
  static constexpr COLORREF kLogoBackground = RGB(255, 0, 255);

  CAboutDlg();
  ~CAboutDlg() override;

  BOOL OnInitDialog() override;
  virtual void OnDrawItem(int id, DRAWITEMSTRUCT* item);

  // The size of a bitmap of the program's resources at (0, 0); empty when it cannot be loaded.
  static CRect GetBitmapResourceSize(UINT bitmapId);

 private:
  void FitTopLogo();
  void SetVersionLine();
  void SetRightsNotice();
  void OnSystemInfo();

  CStaticLink makerLink;
  CStaticLink creditLink;

  DECLARE_MESSAGE_MAP()
};

// The version line's markup of a version text "2012.1  2012-02-09": the version bold, the last ten characters
// (the build date) in parentheses; a shorter text goes whole into the parentheses.
CString AboutVersionMarkup(const CString& versionText);
// The main window's "About" command.
void ShowAboutDialog(CWnd* parent);
