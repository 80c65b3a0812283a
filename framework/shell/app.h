#pragma once
// CApp: the shell's application class. It reads and writes the window and colour settings of the program's ini
// file, places the main window at start, sends help requests to the help file (the same request twice in quick
// succession once), finds an earlier start of the program through the single-instance channel and hands it the
// command line, keeps the program-wide fonts and closes an open drop-down popup when the focus leaves it.

#include <memory>

#include "framework/controls/appsupport.h"
#include "framework/controls/papp.h"
#include "framework/shell/startplacement.h"

class CFrameWnd;
class CInstanceChannel;

// Private window messages of the shell.
constexpr UINT PWM_ACTIVATE_INSTANCE = 2353;  // bring the running start to the front
// Help commands of WinHelp.
constexpr UINT HELP_CONTEXT = 1;
constexpr UINT HELP_CONTENTS = 3;
constexpr UINT HELP_HELPONHELP = 4;
constexpr UINT HELP_CONTEXTPOPUP = 8;
constexpr UINT HELP_PARTIALKEY = 261;
// Commands the application answers.
constexpr UINT ID_HELP_SEARCH = 40774;
constexpr UINT ID_HELP_FINDER = 57666;
constexpr UINT ID_HELP_USING = 57668;
constexpr UINT ID_CONTEXT_HELP = 57669;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_DEFAULT_HELP = 57671;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT IDS_INFO_FILE_NAME = 1604;
constexpr UINT IDS_NAVIGATE_BAR_WARNING_1 = 1601;
constexpr UINT IDS_NAVIGATE_BAR_WARNING_2 = 1602;
constexpr UINT IDS_NAVIGATE_BAR_WARNING_ANSWERS = 1603;
constexpr int kColorIdDefault = 1004;

class CApp : public CPApp, public CAppSupport {
  DECLARE_DYNAMIC(CApp)
 public:
  CApp();
  ~CApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void WinHelp(uintptr_t data, UINT command) override;
  bool IsSilentMode() override { return silentMode == 1; }

  virtual BOOL IsClosingLoaded() { return FALSE; }
  virtual BOOL IsStartupDone() { return initialised; }
  virtual void SetSilentMode(int flag) { silentMode = flag; }
  virtual CString GetInfoFileName();
  virtual int MapViewColorId(int viewFlag, int colorKind);
  virtual void ApplyColors();
  virtual int GetInstanceNameId() { return -1; }
  virtual CFrameWnd* CreateMainFrame() = 0;
  virtual CString GetHelpFilePath(UINT command);
  virtual bool GetSpecialHelpPath(uintptr_t contextId, CString& topicPath);
  virtual void GetHelpFile();
  virtual void OnBeforeContextMenu() {}

  // "" without an instance name, else "_" and the name's string.
  CString GetInstanceClassName();
  // A later start hands its command line to the running one; true when that start took it (the caller stops).
  bool ActivateRunningInstance(const char* commandLine);
  // The running start listens for later ones; each hands its command line, which OnHandedCommandLine gets after
  // the main window was told to come to the front (PWM_ACTIVATE_INSTANCE).
  bool ListenForLaterStarts();
  void PollLaterStarts();
  virtual void OnHandedCommandLine(const CString& commandLine);
  // The channel lives in this folder instead of the user's runtime folder (tests).
  void SetInstanceChannelFolder(const char* folder) { channelFolder = folder; }

  bool ShouldShowNavigateBar();
  COLORREF AdjustGray(COLORREF color);
  COLORREF GetProfileColor(const char* section, const char* key, COLORREF defaultColor);
  void WriteProfileColor(const char* section, const char* key, COLORREF color);

  // Places the main window after "StartLastPos" and shows it (silent: 0 by 0 at the screen's far corner).
  void PlaceMainWindow();

  int toolbarVisible = 1;
  int statusBarVisible = 1;
  int restoreLastPosition = 0;
  int startMaximized = 0;
  int reservedFlag = 1;
  int toolbarToolTips = 0;
  int colorUsage = 0;
  int colorScheme = -1;
  HFONT lightFont = nullptr;
  HFONT smallFont = nullptr;
  int recentFileCount = 4;
  int silentMode = 0;
  BOOL initialised = FALSE;
  // How many help requests reached the help file (the viewer is the platform's).
  int helpShownCount = 0;
  CString lastHelpPath;

 protected:
  // Shows the help file at the command's place; the base counts and remembers it, and says that there is no help.
  virtual void ShowHelp(const CString& path, UINT command, uintptr_t data);
  DECLARE_MESSAGE_MAP()

 private:
  void OnHelpSearch();
  void OnHelpContents();
  void OnHelpUsing();
  void OnContextHelp();
  void OnHelp();
  void OnUpdateHelp(CCmdUI* ui);
  void ReadStartSettings();
  void CreateFonts();
  void ShowBars();
  void DeleteLeftoverUpdateFiles();

  DWORD lastHelpTime = 0;
  bool helpRequested = false;
  CString channelFolder;
  std::unique_ptr<CInstanceChannel> channel;
  UINT_PTR channelTimer = 0;
};

// The application object when it is a CApp, else null.
CApp* GetShellApp();
