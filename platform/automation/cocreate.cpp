#include "platform/automation/cocreate.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/automation/localserver.h"
#include "platform/automation/registration.h"
#include "platform/base/dynlib.h"
#include "platform/base/registry.h"

namespace {

constexpr DWORD kErrorModNotFound = 126;

using GetClassObjectEntry = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadNowEntry = HRESULT (*)();
using RegistrationEntry = HRESULT (*)();

struct ServerLibrary {
  GetClassObjectEntry getClassObject = nullptr;
  CanUnloadNowEntry canUnloadNow = nullptr;
};

// Class factories this process registered, by cookie.
struct RegisteredFactory {
  CLSID clsid;
  IUnknown* factory = nullptr;
};
struct FactoryTable {
  std::mutex lock;
  std::map<DWORD, RegisteredFactory> factories;
  DWORD nextCookie = 1;
};

FactoryTable& Factories() {
  static FactoryTable table;
  return table;
}

// The registered factory of the class asked for by interface; false when the process registered none.
bool FindRegisteredFactory(REFCLSID clsid, REFIID iid, void** object, HRESULT& result) {
  auto& table = Factories();
  std::lock_guard guard(table.lock);
  for (const auto& [cookie, entry] : table.factories) {
    if (entry.clsid != clsid) continue;
    result = entry.factory->QueryInterface(iid, object);
    return true;
  }
  return false;
}

// Each server library loaded once, with one load held until it is unloaded.
struct ServerTable {
  std::recursive_mutex lock;
  std::map<HMODULE, ServerLibrary> libraries;
};

ServerTable& Servers() {
  static ServerTable table;
  return table;
}

template <class Entry>
Entry FindEntry(HMODULE module, const char* name) {
  return reinterpret_cast<Entry>(GetProcAddress(module, name));
}

HRESULT LoadServer(const std::string& path, ServerLibrary& server) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module) return HRESULT_FROM_WIN32(kErrorModNotFound);
  auto& table = Servers();
  if (const auto loaded = table.libraries.find(module); loaded != table.libraries.end()) {
    FreeLibrary(module);  // the table's load stands for this one
    server = loaded->second;
    return S_OK;
  }
  server.getClassObject = FindEntry<GetClassObjectEntry>(module, "DllGetClassObject");
  server.canUnloadNow = FindEntry<CanUnloadNowEntry>(module, "DllCanUnloadNow");
  if (!server.getClassObject) {
    FreeLibrary(module);
    return CO_E_ERRORINDLL;
  }
  table.libraries[module] = server;
  return S_OK;
}

HRESULT CallRegistrationEntry(const char* path, const char* entryName) {
  HMODULE module = path ? LoadLibraryA(path) : nullptr;
  if (!module) return HRESULT_FROM_WIN32(kErrorModNotFound);
  const auto entry = FindEntry<RegistrationEntry>(module, entryName);
  const HRESULT result = entry ? entry() : CO_E_ERRORINDLL;
  FreeLibrary(module);
  return result;
}

}  // namespace

HRESULT CoGetClassObject(REFCLSID clsid, CLSCTX context, void* /*reserved*/, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  if (HRESULT registered = S_OK; FindRegisteredFactory(clsid, iid, object, registered)) return registered;
  const std::string path = ClassServerValue(clsid, "InprocServer32");
  if (path.empty()) return REGDB_E_CLASSNOTREG;
  std::lock_guard guard(Servers().lock);
  ServerLibrary server;
  const HRESULT loaded = LoadServer(path, server);
  if (FAILED(loaded)) return loaded;
  return server.getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, CLSCTX context, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  IClassFactory* factory = nullptr;
  const HRESULT found =
      CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  // A class served by no library of this process may be offered by a program of its own.
  if (found == REGDB_E_CLASSNOTREG && (context & CLSCTX_LOCAL_SERVER) && !outer)
    return CreateLocalServerObject(clsid, iid, object);
  if (FAILED(found)) return found;
  const HRESULT created = factory->CreateInstance(outer, iid, object);
  factory->Release();
  return created;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, CLSCTX /*context*/, DWORD /*flags*/, DWORD* cookie) {
  if (!factory || !cookie) return E_POINTER;
  auto& table = Factories();
  std::lock_guard guard(table.lock);
  factory->AddRef();
  *cookie = table.nextCookie++;
  table.factories[*cookie] = {clsid, factory};
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  IUnknown* factory = nullptr;
  {
    auto& table = Factories();
    std::lock_guard guard(table.lock);
    const auto found = table.factories.find(cookie);
    if (found == table.factories.end()) return E_INVALIDARG;
    factory = found->second.factory;
    table.factories.erase(found);
  }
  factory->Release();
  return S_OK;
}

void CoFreeUnusedLibraries() {
  auto& table = Servers();
  std::lock_guard guard(table.lock);
  for (auto it = table.libraries.begin(); it != table.libraries.end();) {
    const ServerLibrary& server = it->second;
    if (server.canUnloadNow && server.canUnloadNow() == S_OK) {
      FreeLibrary(it->first);
      it = table.libraries.erase(it);
    } else {
      ++it;
    }
  }
}

HRESULT RegisterServerLibrary(const char* path) { return CallRegistrationEntry(path, "DllRegisterServer"); }

HRESULT UnregisterServerLibrary(const char* path) { return CallRegistrationEntry(path, "DllUnregisterServer"); }
