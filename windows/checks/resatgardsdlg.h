#pragma once
// CResAtgardsDlg: the page of a standard action list, the general list on the closing view's page 12004 and the
// annual-report list on the annual-report view's page 13003: the list's rows in a grid ending with an empty row for
// a new action, "&Skapa..." (Ctrl+N) to copy standard actions in through CResStandardAtgardsDlg, "&Ta bort"
// (Ctrl+R) to remove the current row (the print centre prints the list), and below the grid the list's note, which
// the closing keeps. A change asks the closing's edit permission first.

#include "framework/gridwindows/pgrid.h"
#include "framework/shell/basedialog2.h"
#include "windows/checks/atgardsgriddata.h"
#include "windows/dialogs/fjolmarbasedialog.h"

class CStandardAtgardHanterare;

inline constexpr UINT IDD_RESATGARDER = 174, IDD_RESSTANDARDATGARDER = 173;
enum ResAtgardsControl : int {
  IDC_RA_GRID = 1164,
  IDC_RA_CAPTION = 1411,
  IDC_RA_TEXT = 8131,
  IDC_RA_NOTE_LABEL = 1815,
  IDC_RA_NOTE = 1665,
};
// The page's commands.
inline constexpr UINT ID_RA_CREATE = 40800, ID_RA_DELETE = 40803;
inline constexpr char kAskRemoveAction[] = "Ska kontrollen tas bort?";

class CResAtgardsDlg : public CBaseDialog2 {
  DECLARE_DYNAMIC(CResAtgardsDlg)
 public:
  // general: the general list (page 12004), else the annual-report list (page 13003). The handler outlives the page.
  CResAtgardsDlg(CStandardAtgardHanterare& handler, bool general, CWnd* parent = nullptr);
  ~CResAtgardsDlg() override;

  BOOL OnInitDialog() override;
  void OnCreate();
  void OnDelete();
  LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  CResAtgardsGridData& GetGridData() { return data_; }
  CPGrid& GetGrid() { return grid_; }

 private:
  bool MayChange();
  void Redraw();

  CStandardAtgardHanterare& handler_;
  bool general_;
  CResAtgardsGridData data_;
  CPGrid grid_;

  DECLARE_MESSAGE_MAP()
};

// The chooser of standard actions for a list; its templates are marked as in the list or not when it is made.
class CResStandardAtgardsDlg : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CResStandardAtgardsDlg)
 public:
  CResStandardAtgardsDlg(CStandardAtgardHanterare& handler, bool general, CWnd* parent = nullptr);
  ~CResStandardAtgardsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  CResStandardAtgardsGridData& GetGridData() { return data_; }

 private:
  CStandardAtgardHanterare& handler_;
  bool general_;
  CResStandardAtgardsGridData data_;
  CPGrid grid_;
};

// The page dialogs of pages 12004 and 13003 for the page views; called once at start-up.
void InstallActionPages();
