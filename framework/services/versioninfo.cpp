/*
 * Reads version resources and works out which Windows version is running. The free functions try a
 * fixed list of string tables, whereas CModuleVersion keeps the loaded data and asks for the
 * translation the resource itself names. For the system, Detect gathers the raw answers,
 * ApplyVersion turns them into flags and texts, and Detect then adds what needs further registry
 * or session queries. ApplyVersion starts from an empty record, so those additions must come after
 * it. GetText and the two tests read the finished record.
 */
#include "framework/services/versioninfo.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/values/date.h"
#include "framework/values/format.h"
#include "framework/text/strutil.h"
#include "platform/base/dynlib.h"
#include "platform/base/fileapi.h"
#include "platform/base/registry.h"

namespace {

// Each entry is the language and then the code page, four hexadecimal digits apiece: 04e4 is 1252.
// The order is the order of preference, as GetVersionString stops at the first table that has the
// value.
constexpr const char* kLanguageCodePages[] = {"041d04b0", "041d04e4", "040904b0", "040904e4"};
constexpr WORD kSuiteEnterprise = 0x0002;
constexpr WORD kSuiteDatacenter = 0x0080;
constexpr WORD kSuitePersonal = 0x0200;
constexpr WORD kSuiteBlade = 0x0400;
constexpr BYTE kProductServer = 3;
constexpr BYTE kProductDomainController = 2;
constexpr DWORD kProductUnlicensed = 0xABCDABCD;

// The version data of a file, or null when it has none.
std::unique_ptr<char[]> ReadVersionData(const char* file) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(file, &handle);
  if (size == 0) return nullptr;
  auto data = std::make_unique<char[]>(size);
  if (!GetFileVersionInfoA(file, handle, size, data.get())) return nullptr;
  return data;
}

// The pointer received leads into data, which must therefore stay alive during the call. When the
// value is missing, the caller's text is left as it was.
bool QueryString(const char* data, const CString& subBlock, CString& value) {
  LPVOID buffer = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data, subBlock, &buffer, &length) || !buffer) return false;
  value = static_cast<const char*>(buffer);
  return true;
}

// One row per product type: the number GetProductInfo gives, the text for edition and the server
// flag. A type without a row sets none of them.
struct ProductEdition {
  DWORD type;
  const char* edition;
  bool server;
};
constexpr ProductEdition kProductEditions[] = {
    {1, "Ultimate Edition", false},
    {2, "Home Basic Edition", false},
    {3, "Home Premium Edition", false},
    {4, "Enterprise Edition", false},
    {5, "Home Basic Edition", false},
    {6, "Business Edition", false},
    {7, "Standard Edition", true},
    {8, "Datacenter Edition", true},
    {9, "Small Business Server", true},
    {10, "Enterprise Edition", true},
    {11, "Starter Edition", false},
    {12, "Datacenter Edition (core installation)", true},
    {13, "Standard Edition (core installation)", true},
    {14, "Enterprise Edition (core installation)", true},
    {15, "Enterprise Edition for Itanium-based Systems", true},
    {16, "Business Edition", false},
    {17, "Web Server Edition", true},
    {18, "Cluster Server Edition", true},
    {19, "Home Server", true},
    {25, "Small Business Server Premium Edition", true},
    {26, "Home Premium Edition", false},
    {27, "Enterprise Edition", false},
    {28, "Ultimate Edition", false},
    {29, "Web Server Edition (core installation)", true},
    {kProductUnlicensed, "Unlicensed", false},
};

// Cuts the text to size - 1 characters and always terminates it. size must be at least 1, since
// size - 1 would wrap round at 0.
void SetText(char* target, size_t size, const char* text) {
  const size_t count = std::min(std::strlen(text), size - 1);
  std::memcpy(target, text, count);
  target[count] = '\0';
}

// Continues at the terminator with the room that is left: "Ultimate Edition" (16) and ", 64-bit "
// (9) give 25 of the 63 characters edition can hold. A full target is left unchanged.
void AppendText(char* target, size_t size, const char* text) {
  const size_t used = std::strlen(target);
  if (used + 1 < size) SetText(target + used, size - used, text);
}

// The server and workstation editions of versions before 6 (the extended version record's suite and type).
const char* ClassicEdition(const OSVERSIONINFOEXA& info, WORD architecture, bool& server, bool& is64Bit) {
  // The two flags are only ever turned on here, so the caller must pass them in with their present
  // values. An empty answer means that no edition is known.
  const WORD suite = info.wSuiteMask;
  if (info.wProductType == VER_NT_WORKSTATION) {
    if (architecture == PROCESSOR_ARCHITECTURE_AMD64) return "";
    if (info.dwMajorVersion == 4) return "Workstation 4.0 ";
    return (suite & kSuitePersonal) ? "Home Edition " : "Professional ";
  }
  if (info.wProductType != kProductServer && info.wProductType != kProductDomainController) return "";
  server = true;
  const bool v52 = info.dwMajorVersion == 5 && info.dwMinorVersion == 2;
  if (v52 && architecture == PROCESSOR_ARCHITECTURE_IA64) {
    // The comma operator sets the flag first and then yields the text as the return value.
    if (suite & kSuiteDatacenter) return is64Bit = true, "Datacenter Edition for Itanium-based Systems";
    if (suite & kSuiteEnterprise) return is64Bit = true, "Enterprise Edition for Itanium-based Systems";
    return "";
  }
  if (v52 && architecture == PROCESSOR_ARCHITECTURE_AMD64) {
    is64Bit = true;
    // When both suite bits are set Datacenter wins, because it is asked first; the branches below
    // keep the same order.
    if (suite & kSuiteDatacenter) return "Datacenter x64 Edition ";
    if (suite & kSuiteEnterprise) return "Enterprise x64 Edition ";
    return "Standard x64 Edition ";
  }
  if (v52) {
    if (suite & kSuiteDatacenter) return "Datacenter Edition ";
    if (suite & kSuiteEnterprise) return "Enterprise Edition ";
    // This compares the whole mask, unlike the bit tests above: a further suite bit makes it the
    // Standard Edition.
    if (suite == kSuiteBlade) return "Web Edition ";
    return "Standard Edition ";
  }
  if (info.dwMajorVersion == 5 && info.dwMinorVersion == 0) {
    if (suite & kSuiteDatacenter) return "Datacenter Server ";
    if (suite & kSuiteEnterprise) return "Advanced Server ";
    return "Server ";
  }
  return (suite & kSuiteEnterprise) ? "Server 4.0, Enterprise Edition " : "Server 4.0 ";
}

// Whether a registry value of zero-terminated texts holds a text, without case.
bool MultiTextHolds(const char* path, const char* valueName, const char* text) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &key) != LONG(ERROR_SUCCESS)) return false;
  char buffer[1024] = {};
  // Two bytes of the zeroed buffer are withheld, so the list ends in an empty text even when it
  // was stored without one, and the loop below stops there. A value longer than 1022 bytes fails
  // to read and counts as not holding the text.
  DWORD size = sizeof buffer - 2;
  const bool read = RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) ==
                    LONG(ERROR_SUCCESS);
  RegCloseKey(key);
  if (!read) return false;
  for (const char* entry = buffer; *entry; entry += std::strlen(entry) + 1) {
    if (StrEqualNoCase(entry, text)) return true;
  }
  return false;
}

bool KeyExists(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &key) != LONG(ERROR_SUCCESS)) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

CString GetVersionString(const char* file, const char* key) {
  // The data is held until the loop is done, as each query looks into it.
  const std::unique_ptr<char[]> data = ReadVersionData(file);
  if (!data) return CString();
  CString value;
  for (const char* languageCodePage : kLanguageCodePages) {
    if (QueryString(data.get(), ::Format("\\StringFileInfo\\%s\\%s", languageCodePage, key), value)) return value;
  }
  return CString();
}

CString GetOwnVersionString(const char* key) {
  char path[MAX_PATH] = {};
  if (GetModuleFileNameA(GetProgramModule(), path, sizeof path) == 0) return CString();
  return GetVersionString(path, key);
}

CRightsYears GetOwnRightsYears() {
  constexpr int kFirstRightsYear = 1996;
  constexpr int kDateLength = 10;  // "YYYY-MM-DD" ends the file version
  const std::string version = GetOwnVersionString("FileVersion").str();
  // This year is the preset answer, which stands unless a build date is found below.
  CRightsYears years{kFirstRightsYear, CPDate::Today().GetYear()};
  if (version.size() < size_t(kDateLength)) return years;
  // "2012.1  2012-02-09" leaves "2012-02-09": four digits, then '-' at 4 and 7, so last becomes
  // 2012. The month and day are not checked.
  const std::string date = version.substr(version.size() - kDateLength);
  const bool dated = std::all_of(date.begin(), date.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }) &&
                     date[4] == '-' && date[7] == '-';
  // The four characters are known to be digits, so stoi cannot throw.
  if (dated) years.last = std::stoi(date.substr(0, 4));
  return years;
}

bool CModuleVersion::Load(const char* file) {
  codePage_ = 1252;
  fixed_ = VS_FIXEDFILEINFO();
  // Declared outside the branch because file may point into it until the data has been read.
  char own[MAX_PATH] = {};
  if (!file) {
    if (GetModuleFileNameA(GetProgramModule(), own, sizeof own) == 0) return false;
    file = own;
  }
  data_.reset();
  data_ = ReadVersionData(file);
  if (!data_) return false;
  LPVOID buffer = nullptr;
  UINT length = 0;
  // The block "\\" is the fixed part of the resource. Its length is checked first so that the copy
  // does not read past it.
  if (!VerQueryValueA(data_.get(), "\\", &buffer, &length) || length < sizeof fixed_) return false;
  std::memcpy(&fixed_, buffer, sizeof fixed_);
  // The block is a list of pairs, two bytes of language and two of code page, and the first pair
  // is taken. The bytes 1D 04 B0 04 give 0x041d and 0x04b0, so GetValue asks for table 041d04b0.
  // Without the block the code page stays 1252.
  if (VerQueryValueA(data_.get(), "\\VarFileInfo\\Translation", &buffer, &length) && length >= 4) {
    std::memcpy(&language_, buffer, 2);
    std::memcpy(&codePage_, static_cast<const char*>(buffer) + 2, 2);
  }
  return fixed_.dwSignature == VS_FFI_SIGNATURE;
}

bool CModuleVersion::QueryDllVersion(const char* library, DLLVERSIONINFO& version) {
  using GetVersion = int32_t (*)(DLLVERSIONINFO*);
  const HMODULE module = LoadLibraryA(library);
  if (!module) return false;
  const auto entry = reinterpret_cast<GetVersion>(GetProcAddress(module, "DllGetVersion"));
  bool reported = false;
  if (entry) {
    // The record is emptied and its size entered before the call, because the library reads cbSize
    // to learn which record it was given. A library that fails to load leaves the caller's record
    // untouched.
    version = DLLVERSIONINFO{};
    version.cbSize = sizeof(DLLVERSIONINFO);
    reported = entry(&version) >= 0;  // a success code
  }
  FreeLibrary(module);
  return reported;
}

CString CModuleVersion::GetValue(const char* key) const {
  if (!data_) return CString();
  char subBlock[300];
  // The numbers are padded to four digits, as table names require: 1252 becomes 04e4. A key too
  // long for the buffer is cut.
  std::snprintf(subBlock, sizeof subBlock, "\\StringFileInfo\\%04x%04x\\%s", unsigned(language_), unsigned(codePage_),
                key ? key : "");
  CString value;
  return QueryString(data_.get(), subBlock, value) ? value : CString();
}

// Fills the record from its arguments alone, with no system calls, so the same input gives the
// same result on any machine. Everything set earlier is cleared first, terminalServices included.
void CPWinVersion::ApplyVersion(const OSVERSIONINFOEXA& info, WORD architecture, DWORD productType) {
  *this = CPWinVersion();
  const DWORD majorVersion = info.dwMajorVersion;
  const DWORD minorVersion = info.dwMinorVersion;
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
      win32s = true;
      break;
    case VER_PLATFORM_WIN32_WINDOWS:
      // The three tests divide all version numbers without overlap: 4.0 is win95, 4.10 is win98
      // and 4.90 is winMe.
      win95 = majorVersion < 4 || (majorVersion == 4 && minorVersion == 0);
      win98 = majorVersion == 4 && minorVersion > 0 && minorVersion < 90;
      winMe = majorVersion > 4 || (majorVersion == 4 && minorVersion >= 90);
      // The letter is looked for in the second character of the text, so " B" gives OSR2.
      if (win95 && (info.szCSDVersion[1] == 'B')) SetText(edition, sizeof edition, "OSR2 ");
      if (win95 && (info.szCSDVersion[1] == 'C')) SetText(edition, sizeof edition, "OSR2.5 ");
      if (win98 && info.szCSDVersion[1] == 'A') SetText(edition, sizeof edition, "SE ");
      break;
    case VER_PLATFORM_WIN32_NT: {
      const bool workstation = info.wProductType == VER_NT_WORKSTATION;
      if (majorVersion == 6) {
        winVista = minorVersion == 0 && workstation;
        winServer2008 = minorVersion == 0 && !workstation;
        win7 = minorVersion == 1 && workstation;
        winServer2008R2 = minorVersion == 1 && !workstation;
        for (const ProductEdition& product : kProductEditions) {
          if (product.type != productType) continue;
          SetText(edition, sizeof edition, product.edition);
          server = product.server;
          is64Bit = product.type == 15;
        }
        if (architecture == PROCESSOR_ARCHITECTURE_AMD64) {
          AppendText(edition, sizeof edition, ", 64-bit ");
          is64Bit = true;
        } else if (architecture == PROCESSOR_ARCHITECTURE_INTEL) {
          AppendText(edition, sizeof edition, ", 32-bit ");
        }
      } else if (majorVersion == 5) {
        win2000 = minorVersion == 0;
        // Version 5.2 is shared: a workstation on AMD64 counts as XP, and the rest as Server 2003.
        // winXP must therefore be set before the next two lines read it.
        winXP = minorVersion == 1 ||
                (minorVersion == 2 && workstation && architecture == PROCESSOR_ARCHITECTURE_AMD64);  // no Server R2
        winServer2003 = minorVersion == 2 && !winXP;
        is64Bit = minorVersion == 2 && winXP;
      } else if (majorVersion <= 4) {
        winNT4OrEarlier = true;
      }
      // For versions before 6 the edition is still empty here. For version 6 it is so only when
      // neither the product type nor the architecture gave a text.
      if (edition[0] == '\0') {
        bool serverFlag = server;
        bool wide = is64Bit;
        SetText(edition, sizeof edition, ClassicEdition(info, architecture, serverFlag, wide));
        server = serverFlag;
        is64Bit = wide;
      }
      break;
    }
    default:
      break;
  }
  major = majorVersion;
  minor = minorVersion;
  // Windows 95 and 98 repeat the version in the upper half of the number: 0x040A08AE leaves
  // 0x08AE, which is 2222.
  build = info.dwBuildNumber & 0xFFFF;
  SetText(servicePack, sizeof servicePack, info.szCSDVersion);
}

void CPWinVersion::Detect() {
  OSVERSIONINFOEXA info;
  if (!GetVersionExA(&info)) {
    *this = CPWinVersion();
    return;
  }
  SYSTEM_INFO system;
  GetNativeSystemInfo(&system);
  DWORD productType = 0;
  // Other versions keep product type 0, which has no row in kProductEditions.
  if (info.dwMajorVersion == 6) GetProductInfo(6, 0, 0, 0, &productType);
  ApplyVersion(info, system.wProcessorArchitecture, productType);
  if (info.dwPlatformId != VER_PLATFORM_WIN32_NT) return;
  // On NT 4 and earlier the flag tells of the installed product suite; from Windows 2000 on it
  // tells of the present session.
  if (!IsWin2000OrLater()) {
    terminalServices = MultiTextHolds("SYSTEM\\CurrentControlSet\\Control\\ProductOptions", "ProductSuite",
                                      "Terminal Server");
  } else {
    terminalServices = IsRemoteSession();
  }
  // Service Pack 6a reports itself as 6, and the key of this hotfix tells them apart.
  if (major == 4 && StrEqualNoCase(servicePack, "Service Pack 6") &&
      KeyExists("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009")) {
    SetText(servicePack, sizeof servicePack, "Service Pack 6a ");
  }
}

void CPWinVersion::GetText(char* out, int length) const {
  if (!out || length <= 0) return;
  const struct {
    bool set;
    const char* name;
  } names[] = {{win95, "Windows 95 "},         {win98, "Windows 98 "},
               {winMe, "Windows ME "},         {winNT4OrEarlier, "Windows NT "},
               {win2000, "Windows 2000 "},     {winXP, "Windows XP "},
               {winServer2003, "Windows Server 2003 "}, {winVista, "Windows Vista "},
               {winServer2008, "Windows Server 2008 "}, {win7, "Windows 7 "}};
  std::string text;
  // The first flag set gives the name, and the search ends there.
  for (const auto& name : names) {
    if (!name.set) continue;
    text = name.name;
    break;
  }
  // The edition texts bring their own closing blank where one is wanted: "Windows Vista " and
  // "Ultimate Edition, 64-bit " run straight on into "(Build: 6000)".
  text += edition;
  text += "(Build: " + std::to_string(build);
  if (servicePack[0] != '\0') text += std::string(", ") + servicePack;
  text += ")";
  // The cut leaves room for the zero byte copied along below: a length of 8 gives "Windows".
  if (int(text.size()) > length - 1) text.resize(size_t(length - 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
}

// Decided by exclusion, so a version without a flag of its own, such as 6.2, counts as later. So
// does an empty record, which Detect leaves when the system gives no version.
bool CPWinVersion::IsWin2000OrLater() const { return !(win32s || win95 || win98 || winMe || winNT4OrEarlier); }

bool CPWinVersion::IsXPOrLater() const { return IsWin2000OrLater() && !win2000; }
