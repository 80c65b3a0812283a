#pragma once
// Version resources and the version of the system. A module's version resource is compiled into the program
// and registered for its module handle; the file functions find it by the module's file name (other files carry
// none on this host). The version data block is our own layout, read only through VerQueryValueA.
//
// The system answers as a current Windows answers a program that declares no newer version: 6.2, build 9200, a
// workstation, with the host's processor architecture.

#include <span>
#include <string>

#include "platform/base/resources.h"
#include "platform/base/wintypes.h"

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;

struct VS_FIXEDFILEINFO {
  DWORD dwSignature = 0;
  DWORD dwStrucVersion = 0;
  DWORD dwFileVersionMS = 0;
  DWORD dwFileVersionLS = 0;
  DWORD dwProductVersionMS = 0;
  DWORD dwProductVersionLS = 0;
  DWORD dwFileFlagsMask = 0;
  DWORD dwFileFlags = 0;
  DWORD dwFileOS = 0;
  DWORD dwFileType = 0;
  DWORD dwFileSubtype = 0;
  DWORD dwFileDateMS = 0;
  DWORD dwFileDateLS = 0;
};

struct VersionString {
  const char* key;
  const char* value;  // Windows-1252
};

// One string table of a version resource, for one language and code page ("041d04b0").
struct VersionStringTable {
  const char* languageCodePage;
  std::span<const VersionString> strings;
};

struct VersionResource {
  VS_FIXEDFILEINFO fixed;
  bool hasTranslation = true;  // whether "\VarFileInfo\Translation" exists
  WORD language = 0;
  WORD codePage = 0;
  std::span<const VersionStringTable> tables;
};

// Gives a module its version resource (a null resource removes it); the texts must be static.
void SetModuleVersionResource(HINSTANCE module, const VersionResource* resource);

// The module's file as a Windows path: the program's own executable, another module in the program's folder
// named after the module with ".dll". 0 when the module is unknown; otherwise as the platform's: the length
// copied, or size (text cut) when it does not fit.
DWORD GetModuleFileNameA(HINSTANCE module, LPSTR buffer, DWORD size);
// Names the file of a module (a loaded library's own file; tests). An empty text returns to the default.
void SetModuleFileNameOverride(HINSTANCE module, const char* windowsPath);

DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle);
BOOL GetFileVersionInfoA(LPCSTR file, DWORD handle, DWORD size, LPVOID data);
// "\" gives the fixed information, "\VarFileInfo\Translation" the language and code page, and
// "\StringFileInfo\<language><code page>\<key>" a zero-terminated text (length with the zero).
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length);

// The system's version.
constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
constexpr BYTE VER_NT_WORKSTATION = 1;
constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
constexpr WORD PROCESSOR_ARCHITECTURE_IA64 = 6;
constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
constexpr DWORD PRODUCT_PROFESSIONAL = 0x30;

struct OSVERSIONINFOEXA {
  DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  char szCSDVersion[128] = {};
  WORD wServicePackMajor = 0;
  WORD wServicePackMinor = 0;
  WORD wSuiteMask = 0;
  BYTE wProductType = 0;
  BYTE wReserved = 0;
};

struct SYSTEM_INFO {
  WORD wProcessorArchitecture = 0;
  DWORD dwNumberOfProcessors = 0;
};

// Fills the record (its size field must be set to the size of the extended record).
BOOL GetVersionExA(OSVERSIONINFOEXA* info);
void GetNativeSystemInfo(SYSTEM_INFO* info);
BOOL GetProductInfo(DWORD major, DWORD minor, DWORD servicePackMajor, DWORD servicePackMinor, DWORD* productType);
// True when the user works over a remote connection (an SSH session on this host).
bool IsRemoteSession();
