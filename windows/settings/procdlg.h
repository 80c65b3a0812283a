#pragma once
// CProcDlg: the rate table "Procentsatser/belopp". The user reads and edits the rates of the forms in a grid, one
// row a rate and one column a year with the newest first, and OK saves them back to the rate file; the update
// button replaces the file with the maker's current one. The dialog works on a copy of the rate table of its own
// and saves its results itself.

#include "closing/forms/kit/constanthandler.h"
#include "framework/gridwindows/pgrid.h"
#include "windows/dialogs/fjolmarbasedialog.h"
#include "windows/settings/procgriddata.h"

inline constexpr UINT IDD_PROCENT = 185;
inline constexpr int IDC_PROCENT_GRID = 1164;
inline constexpr int IDC_PROCENT_UPDATE = 8003;
inline constexpr int IDC_PROCENT_OK = 1000;
inline constexpr int IDC_PROCENT_HELP = 57670;

// The main window's download of the maker's current rate file; the main window installs it. Without one an
// update fails.
class CRatesDownload {
 public:
  virtual ~CRatesDownload() = default;
  // True when the file was downloaded and replaced.
  virtual bool DownloadRates() = 0;
};
// Installs the download (not owned; null removes it) and answers the previous one.
CRatesDownload* SetRatesDownload(CRatesDownload* download);

class CProcDlg : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CProcDlg)
 public:
  // Reads the rate file into the dialog's own table.
  CProcDlg();
  ~CProcDlg() override;

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }
  void OnSize(UINT type, int cx, int cy) override;

  CProcGridData& GetRateData() { return rateData; }
  CPGrid& GetRateGrid() { return rateGrid; }

 private:
  // Writes the rows to the rate file; false after "Kan inte spara".
  bool SaveRateFile();
  void OnUpdateFromInternet();
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }

  CPGrid rateGrid;
  CProcGridData rateData;
  CConstantHandler rates;
  bool layoutDone = false;

  DECLARE_MESSAGE_MAP()
};

// The settings' command "&Procentsatser ...": the rate table, modally.
void ShowRateTableDialog(CWnd* parent);
