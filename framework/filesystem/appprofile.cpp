#include "framework/filesystem/appprofile.h"

#include "platform/base/privateprofile.h"
#include "platform/base/registry.h"

namespace {

CApplicationProfile& Profile() {
  static CApplicationProfile profile;
  return profile;
}

}  // namespace

void SetApplicationProfile(const CApplicationProfile& profile) { Profile() = profile; }

const CApplicationProfile& GetApplicationProfile() { return Profile(); }

int GetAppProfileInt(const char* section, const char* key, int defaultValue) {
  const CApplicationProfile& profile = Profile();
  if (profile.registryKey.IsEmpty()) {
    if (profile.iniPath.IsEmpty()) return defaultValue;
    return int(GetKeptProfileIntA(section, key, defaultValue, profile.iniPath));
  }
  const CString path = "Software\\" + profile.registryKey + "\\" + profile.profileName + "\\" + section;
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &handle) != LONG(ERROR_SUCCESS)) return defaultValue;
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  const LONG result = RegQueryValueExA(handle, key, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(handle);
  return result == LONG(ERROR_SUCCESS) && type == REG_DWORD ? int(value) : defaultValue;
}
