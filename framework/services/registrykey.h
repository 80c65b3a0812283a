#pragma once
// CRegistryKey: one open registry key, owned, and closed when the object goes. Every operation answers the
// registry's error code (ERROR_SUCCESS for success) and throws nothing; on an object without a key it answers
// ERROR_INVALID_HANDLE. A value name that is empty addresses the key's default value.

#include "platform/base/registry.h"

class CRegistryKey {
 public:
  // Opens the key as OpenOrCreate does; a key that fails to open leaves the object without one.
  CRegistryKey(bool forQuery, HKEY rootKey, const char* subKeyPath);
  ~CRegistryKey() { Close(); }
  CRegistryKey(const CRegistryKey&) = delete;
  CRegistryKey& operator=(const CRegistryKey&) = delete;

  // Closes the key held first. forQuery: opens an existing key to read values; otherwise creates the key with
  // every missing key of the path, or opens it, to read and set values.
  LONG OpenOrCreate(bool forQuery, HKEY rootKey, const char* subKeyPath);
  // Closes the key when there is one; harmless without one.
  void Close();
  bool IsOpen() const { return key_ != nullptr; }

  // Reads the value into the buffer of bufferSize bytes; the buffer is left as it was on failure. A string value
  // always leaves a terminated text within the buffer, also when it was stored without its zero byte (a value
  // that then fills the whole buffer answers ERROR_MORE_DATA, cut to bufferSize - 1 characters).
  LONG QueryValue(const char* name, void* buffer, DWORD bufferSize) const;
  // The same with the size passed in (the buffer's) and out (the data's), as the registry answers it.
  LONG QueryValueEx(const char* name, void* buffer, DWORD& size) const;
  // The text as REG_SZ: its length plus the terminating zero byte.
  LONG SetStringValue(const char* name, const char* text) const;
  LONG SetValueEx(const char* name, DWORD type, const void* data, DWORD byteCount) const;

 private:
  HKEY key_ = nullptr;
};
