#pragma once
// Settings in ini files: the private-profile functions wrapped so that a missing file name never reaches the
// system and texts of any length are read, CPIniFile binding one file and section, and the registry readers.

#include "platform/base/cstring.h"
#include "platform/base/registry.h"
#include "platform/base/wintypes.h"

// The value, or the default when the key is missing; the empty text when file is null or empty or the default is
// null.
CString IniReadString(const char* section, const char* key, const char* defaultText, const char* file);
int IniReadInt(const char* section, const char* key, int defaultValue, const char* file);  // 0 without a file
bool IniReadBool(const char* section, const char* key, bool defaultValue, const char* file);
// True only when the write succeeded; false without writing when an argument is null or file is empty.
bool IniWriteString(const char* section, const char* key, const char* value, const char* file);
bool IniWriteInt(const char* section, const char* key, int value, const char* file);
bool IniWriteBool(const char* section, const char* key, bool value, const char* file);
void IniDeleteKey(const char* section, const char* key, const char* file);
void IniDeleteSection(const char* section, const char* file);
void IniFlush(const char* file);

// The default of a read that must tell a missing key from every real value.
inline constexpr char kMigrationMarker[] = "\x01";

class CPIniFile {
 public:
  CPIniFile() = default;
  CPIniFile(const char* file, const char* section) : file_(file), section_(section) {}
  virtual ~CPIniFile();
  CPIniFile(const CPIniFile&) = default;
  CPIniFile& operator=(const CPIniFile&) = default;

  void SetFileName(const char* file) { file_ = file; }
  void SetSection(const char* section) { section_ = section; }

  CString GetString(const char* key, const char* defaultText) const;
  int GetInt(const char* key, int defaultValue) const;
  bool GetBool(const char* key, bool defaultValue) const;
  bool WriteString(const char* key, const char* value);
  bool WriteInt(const char* key, int value);
  bool WriteBool(const char* key, bool value);
  void DeleteKey(const char* key);
  void DeleteSection();
  void Flush();

  // The key from this file; when missing here, from the application's own ini file and section, after which it
  // is moved here (written here, deleted there).
  CString GetStringMigrated(const char* key, const char* defaultText);
  int GetIntMigrated(const char* key, int defaultValue);
  bool GetBoolMigrated(const char* key, bool defaultValue);

 private:
  CString file_;
  CString section_;
};

// A REG_DWORD value; 0 when the key or value is missing or has another type.
DWORD ReadRegistryDword(HKEY root, const char* subKey, const char* valueName);
// A value read into 260 bytes; empty when it cannot be read, "Åtkomst nekad" when the key refuses access.
CString ReadRegistryString(HKEY root, const char* subKey, const char* valueName);
// The default value of valueSubKey below subKey of HKEY_CLASSES_ROOT (an empty valueSubKey: subKey's own) into
// out, at most size bytes; out stays empty when the key or value is missing.
void ReadClassesRootValue(const char* subKey, const char* valueSubKey, char* out, int size);
