#pragma once
// The base of every automation object and its class factory. Objects count their references: AddRef for every
// pointer handed out, Release when done with it; the object goes with its last reference.

#include "platform/automation/guid.h"
#include "platform/automation/hresult.h"

class IUnknown {
 public:
  // Answers the object's interface of the identifier (with a reference added), or E_NOINTERFACE and null.
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;  // objects go through Release, never delete
};

class IClassFactory : public IUnknown {
 public:
  // A new object of the factory's class asked for by interface; outer, when given, aggregates it.
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  // Keeps the server loaded while locked (counted).
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};
