#include "platform/base/registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/base/hostfile.h"

namespace {

constexpr const char* kStoreHeader = "FJOLMAR REGISTRY 1";

struct RegValue {
  std::string name;
  DWORD type = REG_NONE;
  std::string data;
};

struct RegKey {
  std::string name;
  std::map<std::string, std::unique_ptr<RegKey>> children;  // by the name in upper case: enumeration order
  std::vector<RegValue> values;                             // in the order first set
};

struct Hive {
  explicit Hive(const char* name) : fileName(name) {}
  const char* fileName;
  RegKey root;
  bool loaded = false;
  HostFileStamp stamp;
  // While a batch runs: the store's lock, taken at the hive's first change, and whether a change waits to be saved.
  std::unique_ptr<CHostStoreLock> batchLock;
  bool dirty = false;
};

struct OpenKey {
  size_t hive;
  std::vector<std::string> path;
  REGSAM access;
};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = ToUpperAnsi(c);
  return upper;
}

bool RegistryEqualNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && Upper(a) == Upper(b); }

std::vector<std::string> SplitKeyPath(const char* subKey) {
  std::vector<std::string> parts;
  std::string_view rest = subKey ? subKey : "";
  while (!rest.empty()) {
    const size_t slash = rest.find('\\');
    const std::string_view part = rest.substr(0, slash);
    if (!part.empty()) parts.emplace_back(part);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return parts;
}

// --- The store file: a header line, then "K path" for every key and "V type :name hexdata" for its values. Names
// escape blanks, controls, '%' and '\\' as %XX so that every line splits on blanks.

std::string EscapeName(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    if (c <= ' ' || c == '%' || c == '\\' || c == 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes "%XX" escapes (percentEscapes) or a text made only of hex pairs; false for a malformed text.
bool DecodeHexPairs(std::string_view text, std::string& out, bool percentEscapes) {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    if (percentEscapes && text[i] != '%') {
      out += text[i++];
      continue;
    }
    const size_t at = percentEscapes ? i + 1 : i;
    if (at + 2 > text.size()) return false;
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) return false;
    out += char(high * 16 + low);
    i = at + 2;
  }
  return true;
}

std::string EncodeHex(std::string_view data) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : data) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

void WriteKey(const RegKey& key, const std::string& path, std::string& out) {
  if (!path.empty()) out += "K " + path + "\n";
  for (const RegValue& value : key.values) {
    out += "V " + std::to_string(value.type) + " :" + EscapeName(value.name) + " " + EncodeHex(value.data) + "\n";
  }
  for (const auto& [upper, child] : key.children) {
    WriteKey(*child, path.empty() ? EscapeName(child->name) : path + "\\" + EscapeName(child->name), out);
  }
}

RegKey* FindChild(RegKey& key, std::string_view name) {
  const auto found = key.children.find(Upper(name));
  return found == key.children.end() ? nullptr : found->second.get();
}

RegKey& ChildFor(RegKey& key, const std::string& name) {
  std::unique_ptr<RegKey>& slot = key.children[Upper(name)];
  if (!slot) {
    slot = std::make_unique<RegKey>();
    slot->name = name;
  }
  return *slot;
}

RegValue* FindValue(RegKey& key, std::string_view name) {
  for (RegValue& value : key.values) {
    if (RegistryEqualNoCase(value.name, name)) return &value;
  }
  return nullptr;
}

// Reads one line of the store into the tree; lines that do not parse are passed over.
void ParseStoreLine(std::string_view line, RegKey& root, RegKey*& current) {
  if (line.size() > 2 && line.substr(0, 2) == "K ") {
    current = &root;
    for (const std::string& escaped : SplitKeyPath(std::string(line.substr(2)).c_str())) {
      std::string name;
      if (!DecodeHexPairs(escaped, name, true) || name.empty()) {
        current = nullptr;
        return;
      }
      current = &ChildFor(*current, name);
    }
    return;
  }
  if (line.size() < 2 || line.substr(0, 2) != "V " || !current) return;
  const size_t nameStart = line.find(" :", 2);
  if (nameStart == std::string_view::npos) return;
  const size_t dataStart = line.find(' ', nameStart + 2);
  RegValue value;
  value.type = DWORD(std::strtoul(std::string(line.substr(2, nameStart - 2)).c_str(), nullptr, 10));
  const std::string_view name = line.substr(nameStart + 2, dataStart == std::string_view::npos ? std::string_view::npos
                                                                                             : dataStart - nameStart - 2);
  const std::string_view data = dataStart == std::string_view::npos ? std::string_view() : line.substr(dataStart + 1);
  if (!DecodeHexPairs(name, value.name, true) || !DecodeHexPairs(data, value.data, false)) return;
  if (RegValue* existing = FindValue(*current, value.name)) {
    *existing = std::move(value);
  } else {
    current->values.push_back(std::move(value));
  }
}

class CRegistryStore {
 public:
  std::mutex mutex;

  std::string Folder() const {
    if (!folderOverride_.empty()) return folderOverride_;
    return GetDataRoot() + "/Registry";
  }

  void SetFolder(const std::string& folder) {
    folderOverride_ = folder;
    for (Hive& hive : hives_) {
      hive.root = RegKey();
      hive.loaded = false;
    }
  }

  // The hive and key path a handle names; false for an unknown handle.
  bool Resolve(HKEY key, size_t& hive, std::vector<std::string>& path, REGSAM& access) const {
    const auto value = reinterpret_cast<uintptr_t>(key);
    if (value >= 0x80000000u && value < 0x80000000u + std::size(hives_)) {
      hive = value - 0x80000000u;
      path.clear();
      access = KEY_ALL_ACCESS;
      return true;
    }
    const auto found = handles_.find(value);
    if (found == handles_.end()) return false;
    hive = found->second.hive;
    path = found->second.path;
    access = found->second.access;
    return true;
  }

  RegKey& Root(size_t hive) {
    Refresh(hives_[hive]);
    return hives_[hive].root;
  }

  RegKey* Find(size_t hive, const std::vector<std::string>& path) {
    RegKey* key = &Root(hive);
    for (const std::string& name : path) {
      key = FindChild(*key, name);
      if (!key) return nullptr;
    }
    return key;
  }

  HKEY AddHandle(size_t hive, std::vector<std::string> path, REGSAM access) {
    const uintptr_t value = nextHandle_++;
    handles_[value] = OpenKey{hive, std::move(path), access};
    return reinterpret_cast<HKEY>(value);
  }

  bool CloseHandle(HKEY key) { return handles_.erase(reinterpret_cast<uintptr_t>(key)) > 0; }

  // Takes the lock of the store's folder across processes and reads the hive again under it, so that the change
  // that follows keeps what another process wrote meanwhile. Held until the change is saved.
  std::unique_ptr<CHostStoreLock> LockForChange(size_t hive) {
    // Inside a batch the lock is taken and the hive read again once, at its first change, and held to the end.
    if (batchDepth_ > 0 && hives_[hive].batchLock) return nullptr;
    ::mkdir(Folder().c_str(), 0700);
    const std::string path = FilePath(hives_[hive]);
    auto lock = std::make_unique<CHostStoreLock>(path);
    if (lock->Held()) RemoveStaleReplacements(path);
    hives_[hive].loaded = false;
    if (batchDepth_ == 0) return lock;
    hives_[hive].batchLock = std::move(lock);
    return nullptr;
  }

  void BeginBatch() { ++batchDepth_; }

  // The last batch ends: each changed hive is written once and its lock let go.
  void EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    for (size_t hive = 0; hive < std::size(hives_); ++hive) {
      if (hives_[hive].dirty) {
        hives_[hive].dirty = false;
        Save(hive);
      }
      hives_[hive].batchLock.reset();
    }
  }

  // Writes the hive's file; on failure the tree is read again from the file, so memory never holds what the
  // disk does not.
  LONG Save(size_t hive) {
    Hive& target = hives_[hive];
    if (batchDepth_ > 0) {
      target.dirty = true;
      return ERROR_SUCCESS;
    }
    std::string bytes = std::string(kStoreHeader) + "\n";
    WriteKey(target.root, "", bytes);
    const std::string folder = Folder();
    ::mkdir(folder.c_str(), 0700);
    const std::string path = FilePath(target);
    if (!ReplaceHostFile(path, bytes)) {
      const DWORD error = ErrorFromErrno(errno);
      target.loaded = false;
      return LONG(error);
    }
    target.stamp = GetHostFileStamp(path);
    return ERROR_SUCCESS;
  }

 private:
  std::string FilePath(const Hive& hive) const { return Folder() + "/" + hive.fileName; }

  void Refresh(Hive& hive) {
    const std::string path = FilePath(hive);
    const HostFileStamp stamp = GetHostFileStamp(path);
    if (hive.loaded && stamp == hive.stamp) return;
    hive.root = RegKey();
    hive.loaded = true;
    hive.stamp = stamp;
    std::string bytes;
    if (!ReadHostFile(path, bytes)) return;
    RegKey* current = &hive.root;  // values before the first key line belong to the root
    size_t start = 0;
    bool first = true;
    while (start < bytes.size()) {
      size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      const std::string_view line(bytes.data() + start, end - start);
      if (first && line != kStoreHeader) return;  // not a store of ours: read as empty
      if (!first) ParseStoreLine(line, hive.root, current);
      first = false;
      start = end + 1;
    }
  }

  Hive hives_[4] = {Hive("HKEY_CLASSES_ROOT.reg"), Hive("HKEY_CURRENT_USER.reg"), Hive("HKEY_LOCAL_MACHINE.reg"),
                    Hive("HKEY_USERS.reg")};
  std::map<uintptr_t, OpenKey> handles_;
  uintptr_t nextHandle_ = 0x1000;
  int batchDepth_ = 0;
  std::string folderOverride_;
};

CRegistryStore& Store() {
  static CRegistryStore store;
  return store;
}

// The key a handle and a subkey name, with the handle's hive and the full path.
struct Target {
  size_t hive = 0;
  std::vector<std::string> path;
  REGSAM access = 0;
};

bool ResolveTarget(HKEY key, const char* subKey, Target& target) {
  if (!Store().Resolve(key, target.hive, target.path, target.access)) return false;
  for (std::string& part : SplitKeyPath(subKey)) target.path.push_back(std::move(part));
  return true;
}

// The key of a handle itself; ERROR_KEY_DELETED when it was removed since the handle was opened.
LONG FindHandleKey(HKEY key, RegKey*& found, Target& target) {
  if (!ResolveTarget(key, nullptr, target)) return LONG(ERROR_INVALID_HANDLE);
  found = Store().Find(target.hive, target.path);
  return found ? LONG(ERROR_SUCCESS) : LONG(ERROR_KEY_DELETED);
}

LONG RegistryCopyOut(const std::string& text, LPSTR name, DWORD* nameSize) {
  if (!name || !nameSize) return LONG(ERROR_INVALID_PARAMETER);
  if (*nameSize <= text.size()) {
    *nameSize = DWORD(text.size()) + 1;
    return LONG(ERROR_MORE_DATA);
  }
  std::memcpy(name, text.c_str(), text.size() + 1);
  *nameSize = DWORD(text.size());
  return LONG(ERROR_SUCCESS);
}

LONG CopyData(const RegValue& value, DWORD* type, BYTE* data, DWORD* size) {
  if (type) *type = value.type;
  if (!size) return data ? LONG(ERROR_INVALID_PARAMETER) : LONG(ERROR_SUCCESS);
  const DWORD needed = DWORD(value.data.size());
  if (data && *size < needed) {
    *size = needed;
    return LONG(ERROR_MORE_DATA);
  }
  if (data && needed > 0) std::memcpy(data, value.data.data(), needed);
  *size = needed;
  return LONG(ERROR_SUCCESS);
}

}  // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, HKEY* result) {
  if (!result) return LONG(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  std::lock_guard lock(Store().mutex);
  Target target;
  if (!ResolveTarget(key, subKey, target)) return LONG(ERROR_INVALID_HANDLE);
  if (!Store().Find(target.hive, target.path)) return LONG(ERROR_FILE_NOT_FOUND);
  *result = Store().AddHandle(target.hive, std::move(target.path), access);
  return LONG(ERROR_SUCCESS);
}

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, void*, HKEY* result,
                     DWORD* disposition) {
  if (!result) return LONG(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  std::lock_guard lock(Store().mutex);
  Target target;
  if (!ResolveTarget(key, subKey, target)) return LONG(ERROR_INVALID_HANDLE);
  const auto change = Store().LockForChange(target.hive);
  if (!Store().Find(target.hive, target.path)) {
    RegKey* parent = &Store().Root(target.hive);
    for (const std::string& name : target.path) parent = &ChildFor(*parent, name);
    if (const LONG saved = Store().Save(target.hive); saved != LONG(ERROR_SUCCESS)) return saved;
    if (disposition) *disposition = REG_CREATED_NEW_KEY;
  } else if (disposition) {
    *disposition = REG_OPENED_EXISTING_KEY;
  }
  *result = Store().AddHandle(target.hive, std::move(target.path), access);
  return LONG(ERROR_SUCCESS);
}

LONG RegCloseKey(HKEY key) {
  const auto value = reinterpret_cast<uintptr_t>(key);
  if (value >= 0x80000000u && value <= 0x80000003u) return LONG(ERROR_SUCCESS);
  std::lock_guard lock(Store().mutex);
  return Store().CloseHandle(key) ? LONG(ERROR_SUCCESS) : LONG(ERROR_INVALID_HANDLE);
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  std::lock_guard lock(Store().mutex);
  RegKey* found = nullptr;
  Target target;
  if (const LONG error = FindHandleKey(key, found, target); error != LONG(ERROR_SUCCESS)) return error;
  const RegValue* value = FindValue(*found, valueName ? valueName : "");
  if (!value) return LONG(ERROR_FILE_NOT_FOUND);
  return CopyData(*value, type, data, size);
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size > 0) return LONG(ERROR_INVALID_PARAMETER);
  std::lock_guard lock(Store().mutex);
  RegKey* found = nullptr;
  Target target;
  if (!ResolveTarget(key, nullptr, target)) return LONG(ERROR_INVALID_HANDLE);
  const auto change = Store().LockForChange(target.hive);
  if (const LONG error = FindHandleKey(key, found, target); error != LONG(ERROR_SUCCESS)) return error;
  if (!(target.access & KEY_SET_VALUE)) return LONG(ERROR_ACCESS_DENIED);
  const std::string name = valueName ? valueName : "";
  RegValue* value = FindValue(*found, name);
  // A value set again as it stands leaves the hive's file alone: the program registers its classes at every start.
  if (value && value->type == type && value->data == std::string_view(reinterpret_cast<const char*>(data), data ? size : 0))
    return LONG(ERROR_SUCCESS);
  if (!value) value = &found->values.emplace_back(RegValue{name, REG_NONE, {}});
  value->type = type;
  value->data.clear();
  if (data) value->data.assign(reinterpret_cast<const char*>(data), size);
  return Store().Save(target.hive);
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName) {
  std::lock_guard lock(Store().mutex);
  RegKey* found = nullptr;
  Target target;
  if (!ResolveTarget(key, nullptr, target)) return LONG(ERROR_INVALID_HANDLE);
  const auto change = Store().LockForChange(target.hive);
  if (const LONG error = FindHandleKey(key, found, target); error != LONG(ERROR_SUCCESS)) return error;
  if (!(target.access & KEY_SET_VALUE)) return LONG(ERROR_ACCESS_DENIED);
  const RegValue* value = FindValue(*found, valueName ? valueName : "");
  if (!value) return LONG(ERROR_FILE_NOT_FOUND);
  found->values.erase(found->values.begin() + (value - found->values.data()));
  return Store().Save(target.hive);
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  std::lock_guard lock(Store().mutex);
  Target target;
  if (!ResolveTarget(key, subKey, target)) return LONG(ERROR_INVALID_HANDLE);
  if (target.path.empty()) return LONG(ERROR_ACCESS_DENIED);  // a root key stays
  const auto change = Store().LockForChange(target.hive);
  RegKey* doomed = Store().Find(target.hive, target.path);
  if (!doomed) return LONG(ERROR_FILE_NOT_FOUND);
  if (!doomed->children.empty()) return LONG(ERROR_ACCESS_DENIED);
  const std::string name = target.path.back();
  target.path.pop_back();
  Store().Find(target.hive, target.path)->children.erase(Upper(name));
  return Store().Save(target.hive);
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD*, LPSTR keyClass, DWORD* classSize,
                   void*) {
  std::lock_guard lock(Store().mutex);
  RegKey* found = nullptr;
  Target target;
  if (const LONG error = FindHandleKey(key, found, target); error != LONG(ERROR_SUCCESS)) return error;
  if (index >= found->children.size()) return LONG(ERROR_NO_MORE_ITEMS);
  auto child = found->children.begin();
  std::advance(child, index);
  if (keyClass && classSize && *classSize > 0) keyClass[0] = '\0';
  if (classSize) *classSize = 0;
  return RegistryCopyOut(child->second->name, name, nameSize);
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD*, DWORD* type, BYTE* data,
                   DWORD* dataSize) {
  std::lock_guard lock(Store().mutex);
  RegKey* found = nullptr;
  Target target;
  if (const LONG error = FindHandleKey(key, found, target); error != LONG(ERROR_SUCCESS)) return error;
  if (index >= found->values.size()) return LONG(ERROR_NO_MORE_ITEMS);
  const RegValue& value = found->values[index];
  if (const LONG error = RegistryCopyOut(value.name, name, nameSize); error != LONG(ERROR_SUCCESS)) return error;
  return CopyData(value, type, data, dataSize);
}

void SetRegistryFolder(const std::string& hostFolder) {
  std::lock_guard lock(Store().mutex);
  Store().SetFolder(hostFolder);
}

std::string GetRegistryFolder() {
  std::lock_guard lock(Store().mutex);
  return Store().Folder();
}

CRegistryBatch::CRegistryBatch() {
  std::lock_guard lock(Store().mutex);
  Store().BeginBatch();
}

CRegistryBatch::~CRegistryBatch() {
  std::lock_guard lock(Store().mutex);
  Store().EndBatch();
}
