#include "platform/automation/registration.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/typedescription.h"
#include "platform/base/registry.h"

namespace {

std::string GuidText(REFGUID guid) {
  char text[39];
  GuidToText(guid, text);
  return text;
}

// Creates the key (and those above it) and sets one string value of it ("" is the default value).
LONG SetClassesValue(const std::string& path, const char* name, const char* value) {
  HKEY key = nullptr;
  LONG result = RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return result;
  const std::string text = value ? value : "";
  result = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
  RegCloseKey(key);
  return result;
}

// A string value of a key of the classes root, or empty when there is none.
std::string ReadClassesValue(const std::string& path, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
  DWORD type = 0;
  DWORD size = 0;
  std::string value;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ && size > 0) {
    value.resize(size);
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
      value.clear();
    value.resize(value.empty() ? 0 : size - 1);
  }
  RegCloseKey(key);
  return value;
}

LONG DeleteKeyTree(HKEY parent, const char* path) {
  HKEY key = nullptr;
  LONG result = RegOpenKeyExA(parent, path, 0, KEY_READ | KEY_WRITE, &key);
  if (result == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (result != ERROR_SUCCESS) return result;
  char name[256];
  for (;;) {
    DWORD size = sizeof name;
    if (RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    result = DeleteKeyTree(key, name);
    if (result != ERROR_SUCCESS) break;
  }
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? RegDeleteKeyA(parent, path) : result;
}

HRESULT ToHresult(LONG error) { return HRESULT_FROM_WIN32(DWORD(error)); }

// The ProgID key names a class: its description and its "CLSID".
LONG RegisterProgId(const char* progId, const ServerClassRegistration& server, const std::string& clsid) {
  if (!progId || !*progId) return ERROR_SUCCESS;
  const LONG result = SetClassesValue(progId, "", server.description);
  return result != ERROR_SUCCESS ? result : SetClassesValue(std::string(progId) + "\\CLSID", "", clsid.c_str());
}

LONG UnregisterProgId(const char* progId, const std::string& clsid) {
  if (!progId || !*progId) return ERROR_SUCCESS;
  if (ReadClassesValue(std::string(progId) + "\\CLSID", "") != clsid) return ERROR_SUCCESS;  // another class's now
  return DeleteKeyTree(HKEY_CLASSES_ROOT, progId);
}

std::string VersionText(const TypeLibraryRegistration& library) {
  char text[16];
  std::snprintf(text, sizeof text, "%hu.%hu", library.majorVersion, library.minorVersion);
  return text;
}

}  // namespace

LONG DeleteClassesKeyTree(const char* path) { return DeleteKeyTree(HKEY_CLASSES_ROOT, path); }

namespace {

using ClassValue = std::pair<std::string, std::pair<const char*, const char*>>;  // key path, value name and text

// The values of a server class's own key and its subkeys, as its registration writes them.
std::vector<ClassValue> ServerClassValues(const ServerClassRegistration& server, const char* modulePath,
                                          const std::string& classKey) {
  return {
      {classKey, {"", server.description}},
      {classKey + "\\ProgID", {"", server.progId}},
      {classKey + "\\VersionIndependentProgID", {"", server.versionIndependentProgId}},
      {classKey + "\\InprocServer32", {"", modulePath}},
      {classKey + "\\InprocServer32", {"ThreadingModel", server.threadingModel}},
  };
}

// The names of a key's subkeys, upper-cased; nothing when the key is missing.
std::vector<std::string> SubkeyNames(const std::string& path) {
  std::vector<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  char name[256];
  for (DWORD index = 0;; ++index) {
    DWORD size = sizeof name;
    if (RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    std::string upper(name, size);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    names.push_back(upper);
  }
  RegCloseKey(key);
  std::sort(names.begin(), names.end());
  return names;
}

bool ProgIdStands(const char* progId, const ServerClassRegistration& server, const std::string& clsid) {
  if (!progId || !*progId) return true;
  return ReadClassesValue(progId, "") == (server.description ? server.description : "") &&
         ReadClassesValue(std::string(progId) + "\\CLSID", "") == clsid;
}

// Whether the class is registered as its registration would write it: every value, the class key's three subkeys
// and no other, and its ProgIDs naming it.
bool ServerClassStands(const ServerClassRegistration& server, const char* modulePath, const std::string& clsid) {
  const std::string classKey = "CLSID\\" + clsid;
  if (SubkeyNames(classKey) != std::vector<std::string>{"INPROCSERVER32", "PROGID", "VERSIONINDEPENDENTPROGID"})
    return false;
  for (const char* subkey : {"\\InprocServer32", "\\ProgID", "\\VersionIndependentProgID"})
    if (!SubkeyNames(classKey + subkey).empty()) return false;
  for (const auto& [path, value] : ServerClassValues(server, modulePath, classKey))
    if (ReadClassesValue(path, value.first) != (value.second ? value.second : "")) return false;
  return ProgIdStands(server.progId, server, clsid) && ProgIdStands(server.versionIndependentProgId, server, clsid);
}

}  // namespace

// A class registered as it would be again is left as it stands: the program registers its in-process server at
// every start, and rewriting the registry costs that start its file writes.
HRESULT RegisterServerClass(const ServerClassRegistration& server, const char* modulePath) {
  const std::string clsid = GuidText(server.clsid);
  const std::string classKey = "CLSID\\" + clsid;
  if (ServerClassStands(server, modulePath, clsid)) return S_OK;
  LONG result = DeleteKeyTree(HKEY_CLASSES_ROOT, classKey.c_str());
  for (const auto& [path, value] : ServerClassValues(server, modulePath, classKey)) {
    if (result == ERROR_SUCCESS) result = SetClassesValue(path, value.first, value.second);
  }
  if (result == ERROR_SUCCESS) result = RegisterProgId(server.progId, server, clsid);
  if (result == ERROR_SUCCESS) result = RegisterProgId(server.versionIndependentProgId, server, clsid);
  return result == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

HRESULT UnregisterServerClass(const ServerClassRegistration& server) {
  const std::string clsid = GuidText(server.clsid);
  LONG result = UnregisterProgId(server.progId, clsid);
  if (result == ERROR_SUCCESS) result = UnregisterProgId(server.versionIndependentProgId, clsid);
  if (result == ERROR_SUCCESS) result = DeleteKeyTree(HKEY_CLASSES_ROOT, ("CLSID\\" + clsid).c_str());
  return result == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

HRESULT RegisterTypeLibrary(const TypeLibraryRegistration& library, const char* path) {
  const std::string libid = GuidText(library.libid);
  const std::string version = VersionText(library);
  const std::string versionKey = "TypeLib\\" + libid + "\\" + version;
  char locale[16];
  std::snprintf(locale, sizeof locale, "%x", unsigned(library.locale));
  LONG result = SetClassesValue(versionKey, "", library.helpString);
  if (result == ERROR_SUCCESS) result = SetClassesValue(versionKey + "\\" + locale + "\\win32", "", path);
  if (result == ERROR_SUCCESS) result = SetClassesValue(versionKey + "\\FLAGS", "", "0");
  if (result == ERROR_SUCCESS) result = SetClassesValue(versionKey + "\\HELPDIR", "", "");
  for (const InterfaceDescription* described : library.interfaces) {
    const std::string interfaceKey = "Interface\\" + GuidText(described->iid);
    if (result == ERROR_SUCCESS) result = SetClassesValue(interfaceKey, "", described->name);
    if (result == ERROR_SUCCESS) result = SetClassesValue(interfaceKey + "\\TypeLib", "", libid.c_str());
    if (result == ERROR_SUCCESS) result = SetClassesValue(interfaceKey + "\\TypeLib", "Version", version.c_str());
  }
  return result == ERROR_SUCCESS ? S_OK : SELFREG_E_TYPELIB;
}

HRESULT UnregisterTypeLibrary(const TypeLibraryRegistration& library) {
  const std::string libid = GuidText(library.libid);
  const std::string libraryKey = "TypeLib\\" + libid;
  LONG result = DeleteKeyTree(HKEY_CLASSES_ROOT, (libraryKey + "\\" + VersionText(library)).c_str());
  // The library's key goes with its last version.
  char other[64];
  DWORD size = sizeof other;
  HKEY key = nullptr;
  if (result == ERROR_SUCCESS &&
      RegOpenKeyExA(HKEY_CLASSES_ROOT, libraryKey.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    const bool empty = RegEnumKeyExA(key, 0, other, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS;
    RegCloseKey(key);
    if (empty) result = RegDeleteKeyA(HKEY_CLASSES_ROOT, libraryKey.c_str());
  }
  for (const InterfaceDescription* described : library.interfaces) {
    const std::string interfaceKey = "Interface\\" + GuidText(described->iid);
    if (result == ERROR_SUCCESS && ReadClassesValue(interfaceKey + "\\TypeLib", "") == libid)
      result = DeleteKeyTree(HKEY_CLASSES_ROOT, interfaceKey.c_str());
  }
  return result == ERROR_SUCCESS ? S_OK : ToHresult(result);
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
  if (!progId || !clsid) return E_INVALIDARG;
  const CString name = AnsiFromUtf16(progId);
  if (name.IsEmpty()) return CO_E_CLASSSTRING;
  const std::string text = ReadClassesValue(std::string(name.c_str()) + "\\CLSID", "");
  return text.empty() ? CO_E_CLASSSTRING : GuidFromText(text.c_str(), clsid);
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (!text || !clsid) return E_INVALIDARG;
  if (text[0] == u'{') return GuidFromText(AnsiFromUtf16(text).c_str(), clsid);
  return CLSIDFromProgID(text, clsid);
}

std::string ClassServerValue(REFCLSID clsid, const char* subKey) {
  char guid[39];
  GuidToText(clsid, guid);
  const std::string path = std::string("CLSID\\") + guid + "\\" + subKey;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
  char value[1024] = {};
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  const LONG read = RegQueryValueExA(key, "", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}
