#pragma once
// CBokBaseApp: the application base of the closing program. It adds the key filter of the current dialog (F8
// opens the calculator, Ctrl with a paging or editing key sends the dialog its command) and the report and print
// settings of the program's ini file, some of them kept program-wide.

#include "framework/shell/app.h"

// Commands the key filter sends.
constexpr UINT ID_CALCULATOR = 40772;
constexpr UINT ID_RECORD_FIRST = 64129;
constexpr UINT ID_RECORD_PREV = 64130;
constexpr UINT ID_RECORD_NEXT = 64131;
constexpr UINT ID_RECORD_LAST = 64132;
constexpr UINT ID_RECORD_NEW = 64126;
constexpr UINT ID_RECORD_CHANGE = 64127;
constexpr UINT ID_RECORD_DELETE = 64128;

// The print settings kept once for the whole program.
struct CProgramPrintSettings {
  char tableFont[32] = "Arial";
  int bodySize = 10;
  bool bodySizeSet = true;
  RECT margins{43, 40, 20, 12};
  int checkBeforePrint = 1;
  int checkBeforeLockExport = 1;
  int askBeforeStartModify = 1;
  int rtfTable = 1;
};
CProgramPrintSettings& GetProgramPrintSettings();

class CBokBaseApp : public CApp {
  DECLARE_DYNAMIC(CBokBaseApp)
 public:
  CBokBaseApp();
  ~CBokBaseApp() override;

  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override;
  BOOL ProcessMessageFilter(int code, MSG* msg) override;

  // Reads the settings, each out-of-range or unreadable value giving its default.
  virtual void LoadSettings();
  virtual void SaveSettings();
  virtual CString GetDefaultDataFolder() = 0;

  static void SetDefaultMargins();
  // Status-bar pane 2 shows "Version " and the program's file version (cut before its last blank), pane 3 the
  // given status text.
  void SetStatusTexts(const char* closingStatus);

  CString pdfPath;
  CString defaultDataFolder;
  bool hideNavigateBarInReport = true;
  CString zeroBalanceText = "-";
  int appendixOffsetX = 0;
  int appendixOffsetY = 0;
  bool shortIncomeHeading = false;
  // Set once the settings are loaded: the function-divided statement prints its sum rows bold and its unit
  // caption italic.
  bool totalsEmphasis = false;
  bool currentYearDefault = false;

 private:
  // The key as the current dialog's command; 0 for a key the filter leaves alone.
  static UINT DialogCommandOfKey(UINT virtualKey);
};
