#include "framework/files/vendrohost.h"

#include "framework/messages/logsink.h"
#include "platform/base/errors.h"
#include "platform/base/fileapi.h"
#include "platform/base/hook.h"
#include "platform/base/registry.h"

namespace {

constexpr int kRegistryBufferSize = 260;

CVendroSystemHost defaultHost;
using CurrentHost = CHook<CVendroHost*, struct CurrentHostTag>;

}  // namespace

void CVendroSystemHost::ShowWarningBox(const CString& text, const CString&) { WriteLogSink(text); }

int CVendroSystemHost::AskQuestionBox(const CString& text, const CString&, int, int escapeValue) {
  WriteLogSink(text);
  return escapeValue;
}

bool CVendroSystemHost::FileExists(const CString& path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString CVendroSystemHost::QueryAppPathsValue(const char* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kVendroAppPathsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return CString();
  }
  char buffer[kRegistryBufferSize] = {};
  DWORD size = sizeof buffer - 1;  // room for a terminator the stored value may lack
  DWORD type = REG_NONE;
  const LONG result = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ) return CString();
  return CString(buffer);
}

CVendroHost& GetVendroHost() { return CurrentHost::Get() ? *CurrentHost::Get() : defaultHost; }

CVendroHost* SetVendroHost(CVendroHost* host) { return CurrentHost::Set(host); }
