#pragma once
// The App Paths entries of the registry through which the program finds the desktop accounting program, written
// and removed by the tests that install the program on their scratch drive.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/registry.h"

inline constexpr char kAppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// A value of the program's App Paths key, the key made when missing.
inline void SetAppPath(const char* program, const char* name, const char* text) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (std::string(kAppPaths) + program).c_str(), 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            LONG(ERROR_SUCCESS));
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(std::strlen(text) + 1));
  RegCloseKey(key);
}

// The desktop program's two keys removed.
inline void RemoveVendraAppPaths() {
  for (const char* program : {"zelkovnd.exe", "KaxoVnd.exe"})
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kAppPaths) + program).c_str());
}
