#pragma once
// CReportSetup: "Rapportinställningar", the report font of the printed lists: one face name (the table font) and
// one body size in points, with a sample of the chosen font. The caller puts the current font and size into the
// controls before the dialog is shown and reads them back after OK; the settings themselves belong to the
// application, whose values the two accessors give the printing code.

#include "framework/controls/pcombo.h"
#include "framework/controls/pedit.h"
#include "framework/shell/basedialog.h"

inline constexpr UINT IDD_REPORTSETUP = 163;
inline constexpr int IDC_REPORTSETUP_FONT = 2833;
inline constexpr int IDC_REPORTSETUP_SIZE = 2834;
inline constexpr int IDC_REPORTSETUP_SAMPLE = 2835;
inline constexpr int IDC_REPORTSETUP_BOLDITALIC = 2705;
inline constexpr int IDC_REPORTSETUP_OK = 1000;
inline constexpr int IDC_REPORTSETUP_HELP = 57670;

class CReportSetup : public CBaseDialog {
  DECLARE_DYNAMIC(CReportSetup)
 public:
  // The sample is never shown smaller than this many points.
  static constexpr int kLeastSampleSize = 4;

  CReportSetup();
  ~CReportSetup() override;

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override { EndDialog(IDOK); }
  void OnOK() override { CloseOK(); }

  // The face name ("&Teckensnitt:") and the size in points ("&Storlek:").
  CPCombo fontCombo;
  CPEdit sizeEdit;

 private:
  static int AddFamily(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType, LPARAM lParam);
  void FillFontCombo();
  // Sets a font of the chosen face and size on the sample text.
  void RefreshSample();
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }

  HFONT sampleFont = nullptr;
  CPCombo* fillTarget = nullptr;

  DECLARE_MESSAGE_MAP()
};

// The report table font's face name.
CString GetTableFontName();
// The body size scaled by a percentage, rounded to the nearest point.
int ScaleBodySize(int percent);
// The program settings' command "&Rapportinställningar ...": shows the dialog with the table font and the body
// size and, after OK, stores the chosen face (at most 31 characters) and the entered size. True after OK.
bool ShowReportSetupDialog(CWnd* parent);
// The table font (cut to its 31 characters) and the body size the printing code uses from now on.
void StoreReportFont(const CString& faceName, int bodySize);
