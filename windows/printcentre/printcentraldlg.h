#pragma once
// CPrintCentralDlg: the print centre ("Utskriftscentral"). A check list of the ten print lists, one settings page
// per list shown beside it, the page range and copies, the closing check's state, print lists saved and loaded,
// and the outputs printer, preview, PDF file and e-mail; it stays open until "Avbryt". The pages (CPrintTab) bind
// their controls to the settings record of their list.

#include <memory>
#include <vector>

#include "framework/controls/pedit.h"
#include "framework/controls/pradio.h"
#include "framework/shell/basedialog.h"
#include "windows/printcentre/printcentralrun.h"

class CFrameCommandTable;
class CMDIFrameWnd;
class CPrintCentralDlg;
class CPrintCentralSettings;
class CPrintListRecord;

// The main window's commands: the print centre, the print centre chosen by the active page (Ctrl+P), and the
// printer set-up ("Arkiv", "Skrivarinställningar...").
inline constexpr unsigned kCmdPrintCentre = 33056;
inline constexpr unsigned kCmdPrintCentreForPage = 33141;
inline constexpr unsigned kCmdPrintSetup = 57606;

inline constexpr UINT IDD_PRINT_CENTRAL = 195;
inline constexpr int IDC_PC_PARTS = 9714;
inline constexpr int IDC_PC_SAVE_LIST = 2738;
inline constexpr int IDC_PC_LOAD_LIST = 8111;
inline constexpr int IDC_PC_LIST_NAME = 8113;
inline constexpr int IDC_PC_CHECK_STATE = 2887;
inline constexpr int IDC_PC_SHOW_CHECK = 2740;
inline constexpr int IDC_PC_RUN_CHECK = 2888;
inline constexpr int IDC_PC_PAGE_AREA = 1935;
inline constexpr int IDC_PC_SETTINGS_GROUP = 2874;
inline constexpr int IDC_PC_PRINTER_NAME = 2873;
inline constexpr int IDC_PC_PRINTER_SETUP = 2871;
// The current printer's adjustment ("Justering av utskrift").
inline constexpr int IDC_PC_PRINT_ADJUST = 9724;
inline constexpr int IDC_PC_PRINT = 1000;
inline constexpr int IDC_PC_PREVIEW = 9840;
inline constexpr int IDC_PC_PDF = 9602;
inline constexpr int IDC_PC_MAIL = 1634;
inline constexpr int IDC_PC_ALL_PAGES = 9581;
inline constexpr int IDC_PC_PAGES = 9582;
inline constexpr int IDC_PC_FROM = 7003;
inline constexpr int IDC_PC_TO = 7004;
inline constexpr int IDC_PC_COPIES = 8011;

// One settings page of a print list.
class CPrintTab : public CBaseDialog {
 public:
  CPrintTab(UINT templateId, CPrintCentralDlg& central, CPrintListRecord& record, const char* caption);

  const char* GetCaption() const { return caption_; }
  bool IsChosen() const;
  void SetChosen(bool chosen);
  // Enables or disables every control of the page; enabling applies the page's rules once.
  void EnablePage(bool enable);
  // The page's rules, then the central's output buttons while its list is chosen.
  void Refresh();
  CPrintListRecord& GetRecord() { return record_; }

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  // Escape in the page is the print centre's: it closes the centre as its "Avbryt" does.
  void OnCancel() override;

 protected:
  // Binds the page's controls to its record.
  virtual void Bind() {}
  // Keeps dependent controls enabled, shown or set by the values; the id of the control just changed, or -1.
  virtual void ApplyRules(int /*changedId*/) {}
  CPrintCentralDlg& central_;

 private:
  CPrintListRecord& record_;
  const char* caption_;
  bool enabling_ = false;
};

class CPrintCentralDlg : public CBaseDialog {
 public:
  CPrintCentralDlg(CPrintCentralSettings& settings, CWnd* parent = nullptr);
  ~CPrintCentralDlg() override;

  CPrintCentralSettings& GetSettings() { return settings_; }
  int GetCurrentItem() const { return currentItem_; }
  CPrintTab* GetTab(int index) { return tabs_.at(size_t(index)).get(); }
  int GetTabCount() const { return int(tabs_.size()); }
  // Where the outputs go; the printer, the modal preview and the PDF file dialog unless a test gives another.
  void SetOutput(IPrintCentralOutput* output) { output_ = output; }

  void FillPartList();
  void ShowCurrentPage();
  void UpdateOutputButtons();
  void OnCommitted();
  void RunOutput(int output);
  void OnSavePrintList();
  void OnLoadPrintList();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlSpin(WPARAM wParam, LPARAM lParam) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowPartItem(int index);
  void TogglePart(int index);
  void SelectRangeRadio();
  // The folder of print lists; empty when none may be used.
  CString PrintListFolder(bool saving);

  CPrintCentralSettings& settings_;
  std::vector<std::unique_ptr<CPrintTab>> tabs_;
  int currentItem_ = -1;
  int shownPage_ = -1;
  CPRadio range_;
  CPEdit from_, to_, copies_;
  IPrintCentralOutput defaultOutput_;
  IPrintCentralOutput* output_ = &defaultOutput_;
};

// Opens the print centre over the program-wide settings, reset and prepared for the open closing; with
// preselection the main window's active page chooses lists. Nothing without a loaded closing.
void ShowPrintCentral(CMDIFrameWnd* mainWindow, bool preselect);
// Registers the two commands with the main window's command table: the menu's print centre needs a loaded
// closing and no print preview active; Ctrl+P's is always offered.
void RegisterPrintCentreCommands(CFrameCommandTable& table);
// What ShowPrintCentral does before the dialog runs, for the settings given.
void PreparePrintCentral(CPrintCentralSettings& settings, CMDIFrameWnd* mainWindow, bool preselect);
