/*
 * Keeps one registry key handle and passes it to the registry's read and write calls. OpenOrCreate
 * replaces the handle and Close gives it back; the reading and writing methods refuse to work
 * while it is null. QueryValue works on a temporary copy and repairs missing terminators, while
 * QueryValueEx lets the registry fill the caller's buffer directly.
 */
#include "framework/services/registrykey.h"

#include <cstring>
#include <vector>

namespace {

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}  // namespace

CRegistryKey::CRegistryKey(bool forQuery, HKEY rootKey, const char* subKeyPath) {
  OpenOrCreate(forQuery, rootKey, subKeyPath);
}

LONG CRegistryKey::OpenOrCreate(bool forQuery, HKEY rootKey, const char* subKeyPath) {
  Close();
  HKEY opened = nullptr;
  const LONG result =
      forQuery ? RegOpenKeyExA(rootKey, subKeyPath, 0, KEY_QUERY_VALUE, &opened)
               : RegCreateKeyExA(rootKey, subKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &opened, nullptr);
  // Close has already run, so after a failure the object holds no key rather than the earlier one.
  if (result == ERROR_SUCCESS) key_ = opened;
  return result;
}

void CRegistryKey::Close() {
  if (!key_) return;
  RegCloseKey(key_);
  key_ = nullptr;
}

LONG CRegistryKey::QueryValue(const char* name, void* buffer, DWORD bufferSize) const {
  if (!key_) return LONG(ERROR_INVALID_HANDLE);
  // Read into a copy first, so that a failed read leaves the caller's buffer as it was.
  std::vector<BYTE> data(bufferSize);
  DWORD size = bufferSize;
  DWORD type = REG_NONE;
  LONG result = RegQueryValueExA(key_, name, nullptr, &type, data.data(), &size);
  if (result != ERROR_SUCCESS) return result;
  // With a buffer of 4, a stored "abc" without its zero has size 3 and becomes 4 bytes. A stored
  // "abcd" has no room left: it becomes "abc" with ERROR_MORE_DATA, and is still copied out.
  if (IsStringType(type) && bufferSize > 0 && (size == 0 || data[size - 1] != 0)) {
    // A text stored without its zero byte would run on past its end in the caller's hands.
    if (size < bufferSize) {
      data[size++] = 0;
    } else {
      data[bufferSize - 1] = 0;
      result = LONG(ERROR_MORE_DATA);
    }
  }
  if (size > 0) std::memcpy(buffer, data.data(), size);
  return result;
}

LONG CRegistryKey::QueryValueEx(const char* name, void* buffer, DWORD& size) const {
  if (!key_) return LONG(ERROR_INVALID_HANDLE);
  return RegQueryValueExA(key_, name, nullptr, nullptr, static_cast<BYTE*>(buffer), &size);
}

LONG CRegistryKey::SetStringValue(const char* name, const char* text) const {
  // A null text is stored as an empty one, a single zero byte.
  const char* value = text ? text : "";
  return SetValueEx(name, REG_SZ, value, DWORD(std::strlen(value) + 1));
}

LONG CRegistryKey::SetValueEx(const char* name, DWORD type, const void* data, DWORD byteCount) const {
  if (!key_) return LONG(ERROR_INVALID_HANDLE);
  return RegSetValueExA(key_, name, 0, type, static_cast<const BYTE*>(data), byteCount);
}
