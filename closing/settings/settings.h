#pragma once
// The program's settings in its private ini file (section "KAXO Fjolmar") and the user's registry, and the
// folders derived from them and from the start parameters: the data folder of closings, the mapping-table folder,
// the folder of the percentage-rate file. Settings of the user alone (recent closings, signature, mapping-table
// folder, the information service's values) belong to standalone starts; a client-handler start neither reads nor
// writes them.

#include "platform/base/cstring.h"

inline constexpr char kProgramSection[] = "KAXO Fjolmar";

// A text of the private ini file (empty when missing); writing null removes the key.
CString GetProgramSetting(const char* key);
void WriteProgramSetting(const char* key, const char* value);

void GetRecentClosing(CString& company, CString& closing);
void SetRecentClosing(const char* company, const char* closing);
void WriteLastDiskPath(const char* folder);
CString GetSignature();
void SetSignature(const char* text);

// "DataFiler" in folder form; when empty the default closing folder.
CString GetDataFolderSetting();
void SetDataFolderSetting(const char* folder);
// The common application-data folder + "KAXOData\Fjolmar\", else the fixed "C:\KAXOData\Fjolmar\"; created.
// Empty, after a warning, when the fixed folder cannot be made.
CString GetDefaultClosingFolder();
CString GetMappingTableFolder();
// The live data folder's parent, in folder form.
CString GetDataParentFolder();

// Where the percentage-rate file is kept. With test the folder is proven writable first; a folder that is not is
// reported and the user may pick another. Empty when the user gives up.
CString GetProcentSatsPath(const char* fileName, bool test);

// The questions GetProcentSatsPath asks; the dialog toolkit's message box and folder picker unless replaced.
class CFolderPrompts {
 public:
  virtual ~CFolderPrompts() = default;
  // "Kan ej skriva '%s'." with "&Ange ny sökväg;Avbryt": true to choose a new folder.
  virtual bool AskForAnotherFolder(const CString& path);
  // The folder picker started in folder; empty when cancelled.
  virtual CString ChooseFolder(const CString& folder);
};
// Installs prompts (not owned; null restores the toolkit's) and answers the previous ones.
CFolderPrompts* SetFolderPrompts(CFolderPrompts* prompts);

// The information service's per-user values in the registry (standalone starts only; texts of at most 250
// characters), and the ini key under which the information page keeps its date.
CString GetTidvyEmail();
void SetTidvyEmail(const char* text);
CString GetTidvyCompanyGuid();
void SetTidvyCompanyGuid(const char* text);
const char* GetLastTidvyDateKey();

// The comment that marks the old copy of the ini file which only versions of 2006 and earlier read. On systems
// before Vista the Windows folder's copy gets it in front (MarkOldWindowsIni, start-up's last step); the program's
// own copy loses it (RemoveOldIniComment at the end of the support object's set-up).
inline constexpr char kOldIniComment[] = ";Denna ini-fil används enbart av KAXO Fjolmar 2006 och tidigare.\r\n\r\n";
void MarkOldWindowsIni();
bool AddOldIniComment(const char* iniPath);
bool RemoveOldIniComment(const char* iniPath);
