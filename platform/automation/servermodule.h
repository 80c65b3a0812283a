#pragma once
// The server side of an in-process server library: its module (which counts what keeps it loaded and remembers
// the library's own module state), the class factory of its creatable classes and the standard entry points
// built on them.

#include <atomic>
#include <span>

#include "platform/automation/unknown.h"
#include "platform/base/cstring.h"

struct AFX_MODULE_STATE;

// One static object per server library. Constructed while the library loads, it takes the state that is current
// then, the library's own (see LoadLibraryA), so the library's entry points can make it current again.
class CServerModule {
 public:
  CServerModule();
  CServerModule(const CServerModule&) = delete;
  CServerModule& operator=(const CServerModule&) = delete;

  // Live objects, class factories and LockServer calls each hold one lock.
  void Lock() { ++locks_; }
  void Unlock() { --locks_; }
  LONG GetLockCount() const { return locks_; }
  // What the library's DllCanUnloadNow answers: S_OK when nothing holds it, else S_FALSE.
  HRESULT CanUnloadNow() const { return locks_ == 0 ? S_OK : S_FALSE; }

  AFX_MODULE_STATE* GetModuleState() const { return moduleState_; }
  // The library's file as a Windows path, as its registration writes it.
  CString GetModuleFileName() const;

 private:
  std::atomic<LONG> locks_{0};
  AFX_MODULE_STATE* moduleState_;
};

// The four entry points every server library exports, each in the library's own module state.
extern "C" {
HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object);
HRESULT DllCanUnloadNow();
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
}

// A class the library's factories create: a new object with one reference, or null when out of memory.
struct CreatableClass {
  CLSID clsid;
  IUnknown* (*create)(CServerModule& module);
};

// The body of DllGetClassObject: a class factory for the class, asked for by interface; CLASS_E_CLASSNOTAVAILABLE
// for a class the library does not have. Aggregation is not offered (CLASS_E_NOAGGREGATION).
HRESULT ServerGetClassObject(std::span<const CreatableClass> classes, CServerModule& module, REFCLSID clsid,
                             REFIID iid, void** object);
