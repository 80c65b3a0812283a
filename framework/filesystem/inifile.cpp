/*
 * Reads and writes settings in ini files through the private-profile functions, and reads single
 * values from the registry. The bool functions go through the int ones, and the writes of numbers
 * and flags end in IniWriteString, which checks the arguments for them. CPIniFile holds a file
 * name and a section and passes its calls on to these free functions. Its migrating reads look in
 * its own file first, then in the application's ini file, and move a value found there.
 */
#include "framework/filesystem/inifile.h"

#include <vector>

#include "framework/filesystem/appprofile.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "framework/values/intvalue.h"
#include "framework/filesystem/paths.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"
#include "platform/base/privateprofile.h"

namespace {

bool HasFile(const char* file) { return file && *file; }

// The application's own ini file is kept once read, as the program alone writes it while it runs; other files are
// read as they stand now, as another program may have written them.
bool IsApplicationIni(const char* file) {
  // Callers test HasFile first, so file is not null here. Only the spelling is compared, ignoring
  // case: the same file named by a relative path does not match and is read as any other file. An
  // empty own path matches nothing.
  const CString& own = GetApplicationProfile().iniPath;
  return !own.IsEmpty() && own.CompareNoCase(file) == 0;
}

}  // namespace

CString IniReadString(const char* section, const char* key, const char* defaultText, const char* file) {
  if (!HasFile(file) || !defaultText) return CString();
  // A value that fills the buffer up to its last two characters may have been cut: read again with twice the room.
  std::vector<char> buffer(200);
  DWORD length = 0;
  for (;;) {
    length = IsApplicationIni(file)
                 ? GetKeptProfileStringA(section, key, defaultText, buffer.data(), DWORD(buffer.size()), file)
                 : GetPrivateProfileStringA(section, key, defaultText, buffer.data(), DWORD(buffer.size()), file);
    // A cut value comes back with length size - 1, a cut list of names (null section or key) with
    // size - 2, so both lead to another round. With 200 bytes a length of 197 is accepted, while
    // 198 reads again with 400.
    if (length < buffer.size() - 2) break;
    buffer.resize(buffer.size() * 2);
  }
  return CString(buffer.data(), int(length));
}

int IniReadInt(const char* section, const char* key, int defaultValue, const char* file) {
  if (!HasFile(file)) return 0;
  // Both calls return an unsigned number; the cast gives a negative setting or default its sign
  // back.
  return int(IsApplicationIni(file) ? GetKeptProfileIntA(section, key, defaultValue, file)
                                    : GetPrivateProfileIntA(section, key, defaultValue, file));
}

bool IniReadBool(const char* section, const char* key, bool defaultValue, const char* file) {
  return IniReadInt(section, key, defaultValue ? 1 : 0, file) != 0;
}

bool IniWriteString(const char* section, const char* key, const char* value, const char* file) {
  // A null key or value is an order to delete for the system call, so a null passed by mistake
  // must stop here and not erase the key or the whole section.
  if (!section || !key || !value || !HasFile(file)) return false;
  return WritePrivateProfileStringA(section, key, value, file) != FALSE;
}

bool IniWriteInt(const char* section, const char* key, int value, const char* file) {
  return IniWriteString(section, key, Format("%d", value), file);
}

bool IniWriteBool(const char* section, const char* key, bool value, const char* file) {
  return IniWriteInt(section, key, value ? 1 : 0, file);
}

void IniDeleteKey(const char* section, const char* key, const char* file) {
  // The null value deletes the key. The test of key matters most: with a null key the same call
  // would delete the whole section.
  if (section && key && HasFile(file)) WritePrivateProfileStringA(section, key, nullptr, file);
}

void IniDeleteSection(const char* section, const char* file) {
  if (section && HasFile(file)) WritePrivateProfileStringA(section, nullptr, nullptr, file);
}

void IniFlush(const char* file) {
  // Three nulls with a file name ask the system to write out its cached copy of that file; no
  // setting changes.
  if (HasFile(file)) WritePrivateProfileStringA(nullptr, nullptr, nullptr, file);
}

// Copies share only the names, so each copy flushes the same file again when it ends. A file that
// does not exist is left out.
CPIniFile::~CPIniFile() {
  if (FileExists(file_)) Flush();
}

CString CPIniFile::GetString(const char* key, const char* defaultText) const {
  return IniReadString(section_, key, defaultText, file_);
}
int CPIniFile::GetInt(const char* key, int defaultValue) const { return IniReadInt(section_, key, defaultValue, file_); }
bool CPIniFile::GetBool(const char* key, bool defaultValue) const {
  return IniReadBool(section_, key, defaultValue, file_);
}
bool CPIniFile::WriteString(const char* key, const char* value) { return IniWriteString(section_, key, value, file_); }
bool CPIniFile::WriteInt(const char* key, int value) { return IniWriteInt(section_, key, value, file_); }
bool CPIniFile::WriteBool(const char* key, bool value) { return IniWriteBool(section_, key, value, file_); }
void CPIniFile::DeleteKey(const char* key) { IniDeleteKey(section_, key, file_); }
void CPIniFile::DeleteSection() { IniDeleteSection(section_, file_); }
void CPIniFile::Flush() { IniFlush(file_); }

CString CPIniFile::GetStringMigrated(const char* key, const char* defaultText) {
  // The marker as default tells a missing key from one that is present but empty: an empty value
  // here counts as found and ends the search.
  const CString own = GetString(key, kMigrationMarker);
  if (!StrEqualNoCase(own, kMigrationMarker)) return own;
  const CApplicationProfile& application = GetApplicationProfile();
  const CString old = IniReadString(application.section, key, kMigrationMarker, application.iniPath);
  if (StrEqualNoCase(old, kMigrationMarker)) return defaultText ? defaultText : "";
  WriteString(key, old);
  IniDeleteKey(application.section, key, application.iniPath);
  return old;
}

// The empty default stands for "found nowhere", so that a missing key and a text CInt does not
// accept both end in defaultValue. The text is moved to this file before it is parsed, whether or
// not it is a number.
int CPIniFile::GetIntMigrated(const char* key, int defaultValue) {
  CInt value;
  if (!value.SetText(GetStringMigrated(key, "")) || value.IsNull()) return defaultValue;
  return value;
}

// Stored as a number, as WriteBool writes it: any value other than 0 is true.
bool CPIniFile::GetBoolMigrated(const char* key, bool defaultValue) {
  CInt value;
  if (!value.SetText(GetStringMigrated(key, "")) || value.IsNull()) return defaultValue;
  return value != 0;
}

DWORD ReadRegistryDword(HKEY root, const char* subKey, const char* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != LONG(ERROR_SUCCESS)) return 0;
  DWORD value = 0;
  DWORD type = 0;
  // The size goes in as the room available and limits the read to four bytes; a longer value makes
  // the query fail and gives 0.
  DWORD size = sizeof value;
  const LONG result = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return result == LONG(ERROR_SUCCESS) && type == REG_DWORD ? value : 0;
}

CString ReadRegistryString(HKEY root, const char* subKey, const char* valueName) {
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExA(root, subKey, 0, KEY_READ, &key);
  // Only a refused open gives this text; a query that fails later gives the empty text.
  if (opened == LONG(ERROR_ACCESS_DENIED)) return LoadResString(IDS_ACCESS_DENIED);
  if (opened != LONG(ERROR_SUCCESS)) return CString();
  char buffer[260] = {};
  // The buffer starts as zeros and its last byte is never offered, so the text always ends. A
  // value of more than 259 bytes fails the query and comes back empty.
  DWORD size = sizeof buffer - 1;  // room for a zero when the value carries none
  const LONG result = RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return result == LONG(ERROR_SUCCESS) ? CString(buffer) : CString();
}

void ReadClassesRootValue(const char* subKey, const char* valueSubKey, char* out, int size) {
  if (!out || size <= 0) return;
  out[0] = '\0';
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey, 0, KEY_READ, &key) != LONG(ERROR_SUCCESS)) return;
  HKEY valueKey = nullptr;
  // An empty valueSubKey opens subKey itself a second time, so both handles need their own close.
  if (RegOpenKeyExA(key, valueSubKey, 0, KEY_QUERY_VALUE, &valueKey) == LONG(ERROR_SUCCESS)) {
    DWORD length = DWORD(size - 1);
    if (RegQueryValueExA(valueKey, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(out), &length) ==
        LONG(ERROR_SUCCESS)) {
      // The stored value may lack its closing zero, so one is set behind the bytes read. With size
      // 10 at most 9 bytes are read, and the zero lands at index 9 at the latest.
      out[length < DWORD(size) ? length : DWORD(size - 1)] = '\0';
    } else {
      // A failed query may have left part of a value in out.
      out[0] = '\0';
    }
    RegCloseKey(valueKey);
  }
  RegCloseKey(key);
}
