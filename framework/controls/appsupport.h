#pragma once
// CAppSupport: what the framework needs to know of the application without knowing its class: its folders, the
// name and place of its profile file, its title, whether it runs without a user interface and where its settings
// live. The application object carries it; everything else reaches it through GetAppSupport.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

struct HINSTANCE__;

class CAppSupport {
 public:
  // Stores the object as the program-wide application-support object.
  CAppSupport();
  virtual ~CAppSupport();
  CAppSupport(const CAppSupport&) = delete;
  CAppSupport& operator=(const CAppSupport&) = delete;

  // Reads the screen, the program's folder and file, places and migrates the profile file, takes the title and
  // tells a registration run from the application's command line.
  virtual void Init();
  // Called after an old profile file was copied into the data folder.
  virtual void OnProfileCopied();
  // True when the program runs without a user interface; the progress dialog then shows nothing.
  virtual bool IsSilentMode();
  // The shared folder's "CommonData" subfolder in folder form, created when missing.
  virtual CString GetCommonDataFolder();
  virtual CString GetDataFolder();  // the user's data folder of the program
  virtual CString GetWindowsIniFolder();
  virtual CString GetDefaultFolder();  // start folder of folder pickers
  virtual UINT GetProfileNameId() = 0;
  virtual UINT GetProductNameId() = 0;
  virtual UINT GetAppTitleId() = 0;
  virtual CString GetSharedFolder();  // the folder shared by all users
  // The application's name with every '/' replaced by '_'.
  virtual CString GetProfileSection();

  // The application's profile: the file named by the profile path.
  virtual int GetSettingInt(const char* section, const char* entry, int defaultValue);
  virtual void WriteSettingInt(const char* section, const char* entry, int value);
  virtual CString GetSettingString(const char* section, const char* entry, const char* defaultText);
  virtual bool WriteSettingString(const char* section, const char* entry, const char* value);
  virtual int GetUserSettingInt(const char* section, const char* entry, int defaultValue);
  virtual void WriteUserSettingInt(const char* section, const char* entry, int value);
  virtual CString GetUserSettingString(const char* section, const char* entry, const char* defaultText);
  virtual bool WriteUserSettingString(const char* section, const char* entry, const char* value);

  virtual const UINT* GetIdTable();  // null: none
  virtual int GetExtraResourceId();  // -1: none
  virtual void GetLayoutResource(int& first, int& second);
  virtual bool ShowsLoginOption();
  virtual bool GetLoginCheckDefault();
  virtual bool HasStartPageCheck();
  virtual bool RunStartPageCheck(CString& first, CString& second);

  const CString& GetProgramFolder() const { return programFolder_; }
  const CString& GetProgramFileName() const { return programFileName_; }
  const CString& GetTitle() const { return title_; }
  const CString& GetProfilePath() const { return profilePath_; }
  bool IsRegistrationRun() const { return registrationRun_; }

  // An extra resource library the application loaded; freed with this object.
  void SetResourceLibrary(HINSTANCE__* library);
  HINSTANCE__* GetResourceLibrary() const { return resourceLibrary_; }

  // Texts the application layer keeps here: the folder of the program's data files (shown by the system
  // information dialog) and one more.
  CString dataFilesFolder;
  CString extraText;
  bool flag = false;

  // "/RegServer", "/Register", "-RegServer" or "-Register", blanks around it allowed, in any case.
  static bool IsRegistrationCommandLine(const char* commandLine);
  // Copies the profile file of an older version from the Windows folder into the data folder the first time;
  // true when a copy was made. The old file has the new one's name with oldExtension (".ini" in the program,
  // ".old" in the data-exchange component) as its last four characters.
  static bool MigrateProfileFile(const CString& dataFolder, const CString& windowsFolder, const CString& fileName,
                                 const char* oldExtension = ".ini");
  // The extension under which Init looks for the old profile.
  void SetOldProfileExtension(const char* extension) { oldProfileExtension_ = extension; }

 protected:
  // Reads the screen's dots per inch and the display font's height for the dialogs' scaling (Init calls it). A
  // component inside another program's process sets fixed metrics of its own instead.
  virtual void ReadScreenMetrics();
  static void SetDisplayFontHeight(int height);

 private:
  void ReadProgramPath();
  void PlaceProfile();

  HINSTANCE__* resourceLibrary_ = nullptr;
  CString programFolder_;
  CString programFileName_;
  CString title_;
  CString profilePath_;
  bool registrationRun_ = false;
  CString oldProfileExtension_ = ".ini";
};

// The program-wide application-support object, or null before the application object exists.
CAppSupport* GetAppSupport();

// The display font's height as Init read it (0 until then). The screen's dots per inch go to SetScreenDpi.
int GetDisplayFontHeight();

// The application's wait-cursor count when the application object is a CPApp; otherwise 0 and nothing.
int GetWaitCursorCount();
void ClearWaitCursorCount();
void SetWaitCursorCount(int count);
