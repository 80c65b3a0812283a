#pragma once
// The application's own settings as the application-support object holds them and registers them at start-up:
// its ini file and profile section, and where the class library's profile lives (the registry key, else the ini
// file). Until something is registered every field is empty: reads give their defaults.

#include "platform/base/cstring.h"

struct CApplicationProfile {
  CString iniPath;            // the application's own ini file
  CString section;            // its profile section, which also names the debug log
  CString registryKey;        // when set, the profile is HKEY_CURRENT_USER\Software\<registryKey>\<profileName>
  CString profileName;        // the application's name under the registry key
  CString oldProductSection;  // the section of older settings such as "SafeShellExecute"
};

void SetApplicationProfile(const CApplicationProfile& profile);
const CApplicationProfile& GetApplicationProfile();

// The class library's profile reading: the registry when a key is set, else the application's ini file.
int GetAppProfileInt(const char* section, const char* key, int defaultValue);
