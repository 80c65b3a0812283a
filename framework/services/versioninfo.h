#pragma once
// Version information: string values of a file's version resource (the program's own product name and version),
// and the record of the Windows version with the tests by which callers choose between behaviours of older and
// newer versions.

#include <memory>

#include "platform/base/cstring.h"
#include "platform/base/versionres.h"
#include "platform/base/wintypes.h"

// A string value ("ProductName", "ProductVersion", "FileVersion" ...) of a file's version resource, from the
// first string table that has it: Swedish, then US English, each in Unicode and then Windows-1252. Empty when
// the file has no such value.
CString GetVersionString(const char* file, const char* key);
CString GetOwnVersionString(const char* key);

// The years the maker's rights notice names, in the About box and in the program-information group alike: from the
// program's first year to the year of its build date, which its file version ends with ("2012.1  2012-02-09"); to
// this year when the version holds no date.
struct CRightsYears {
  int first = 0;
  int last = 0;
};
CRightsYears GetOwnRightsYears();

// The version record a library's DllGetVersion fills: its size (20) first.
struct DLLVERSIONINFO {
  DWORD cbSize = 0;
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformID = 0;
};

class CModuleVersion {
 public:
  CModuleVersion() = default;
  virtual ~CModuleVersion() = default;
  CModuleVersion(const CModuleVersion&) = delete;
  CModuleVersion& operator=(const CModuleVersion&) = delete;

  // Loads the version resource of a file (null: the program's own); true when it is a valid resource.
  bool Load(const char* file);
  // A string value in the resource's own translation; empty when nothing is loaded or the value is missing.
  CString GetValue(const char* key) const;
  // The version the library reports through its DllGetVersion; false when it cannot be loaded, has no such entry
  // point or reports a failure.
  static bool QueryDllVersion(const char* library, DLLVERSIONINFO& version);

  const VS_FIXEDFILEINFO& GetFixedInfo() const { return fixed_; }
  WORD GetLanguage() const { return language_; }
  WORD GetCodePage() const { return codePage_; }

 private:
  VS_FIXEDFILEINFO fixed_;
  std::unique_ptr<char[]> data_;
  WORD language_ = 0;
  WORD codePage_ = 0;
};

struct CPWinVersion {
  bool win32s = false;
  bool win95 = false;
  bool win98 = false;
  bool winMe = false;
  bool winNT4OrEarlier = false;
  bool win2000 = false;
  bool winXP = false;
  bool winServer2003 = false;
  bool winVista = false;
  bool winServer2008 = false;
  bool win7 = false;
  bool winServer2008R2 = false;
  bool server = false;
  bool terminalServices = false;
  bool is64Bit = false;
  DWORD major = 0;
  DWORD minor = 0;
  DWORD build = 0;
  char servicePack[128] = {};
  char edition[64] = {};

  void Detect();
  // "Windows XP Professional (Build: 2600, Service Pack 3)", cut to length - 1 characters.
  void GetText(char* out, int length) const;
  bool IsWin2000OrLater() const;
  bool IsXPOrLater() const;

  // The flags and texts of a version record, a processor architecture and GetProductInfo's product type (read
  // for major version 6 only). Detect applies what the system answers; tests apply older systems.
  void ApplyVersion(const OSVERSIONINFOEXA& info, WORD architecture, DWORD productType);
};
