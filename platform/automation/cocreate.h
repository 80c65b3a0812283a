#pragma once
// Creating objects of registered classes. A class is served in-process by the library its "InprocServer32" key
// names: the library is loaded at the first creation, asked for a class factory through its DllGetClassObject
// export, and unloaded by CoFreeUnusedLibraries once its DllCanUnloadNow says nothing holds it any more.

#include "platform/automation/unknown.h"

using CLSCTX = DWORD;
constexpr CLSCTX CLSCTX_INPROC_SERVER = 0x1;
constexpr CLSCTX CLSCTX_LOCAL_SERVER = 0x4;
constexpr CLSCTX CLSCTX_ALL = 0x17;
constexpr CLSCTX CLSCTX_SERVER = 0x15;

// The class factory of a class, asked for by interface. REGDB_E_CLASSNOTREG when the class has no in-process
// server registered, the failure of the library's load (a missing or unloadable file) or CO_E_ERRORINDLL when it
// lacks the entry point; otherwise what the library answers.
HRESULT CoGetClassObject(REFCLSID clsid, CLSCTX context, void* reserved, REFIID iid, void** object);
// A new object of the class, asked for by interface (outer: the aggregating object, or null). A class that no
// library of this process serves is asked of the program that offers it when the context allows
// CLSCTX_LOCAL_SERVER (localserver.h).
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, CLSCTX context, REFIID iid, void** object);
// Serves a class from an object of this process instead of its registered library: the class factory (held
// until revoked) answers every later creation of clsid. cookie receives the key for CoRevokeClassObject.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, CLSCTX context, DWORD flags, DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);
// Unloads every server library whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// Runs a server library's DllRegisterServer, or DllUnregisterServer, as the installer does: loads the library,
// calls the entry point and unloads it again. The failure of the load, CO_E_ERRORINDLL without the entry point,
// or what the entry point answers.
HRESULT RegisterServerLibrary(const char* path);
HRESULT UnregisterServerLibrary(const char* path);
