#pragma once
// Registration of automation classes and type libraries in the registry's classes root, and the look-up of a
// class by its ProgID. A class's key is replaced as a whole when it is registered, so nothing of an older
// registration stays behind.

#include <span>
#include <string>

#include "platform/automation/guid.h"
#include "platform/automation/bstr.h"

struct InterfaceDescription;

// An in-process server class: "<ProgID>" and "<version-independent ProgID>" with the description and "CLSID", and
// "CLSID\{clsid}" with the description, "ProgID", "VersionIndependentProgID" and "InprocServer32" (the library's
// path, with the named value "ThreadingModel").
struct ServerClassRegistration {
  CLSID clsid;
  const char* description = "";
  const char* progId = "";
  const char* versionIndependentProgId = "";
  const char* threadingModel = "Both";
};

HRESULT RegisterServerClass(const ServerClassRegistration& server, const char* modulePath);
// Removes the ProgID keys (when they still name this class) and the class key. S_OK when nothing was registered.
HRESULT UnregisterServerClass(const ServerClassRegistration& server);

// A type library: "TypeLib\{libid}\<major>.<minor>" with the help string, the file under "<lcid>\win32", "FLAGS"
// and "HELPDIR"; each interface under "Interface\{iid}" with its name and its "TypeLib" and "Version".
struct TypeLibraryRegistration {
  GUID libid;
  WORD majorVersion = 1;
  WORD minorVersion = 0;
  LCID locale = 0;
  const char* helpString = "";
  std::span<const InterfaceDescription* const> interfaces;
};

HRESULT RegisterTypeLibrary(const TypeLibraryRegistration& library, const char* path);
HRESULT UnregisterTypeLibrary(const TypeLibraryRegistration& library);

// The class registered under the ProgID ("CLSID" below the ProgID's key); CO_E_CLASSSTRING when there is none.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// A class from its "{...}" text or, failing that, its ProgID.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);

// The default value of "CLSID\{clsid}\<subKey>" (the class's server: "InprocServer32", "LocalServer32"); empty
// when there is none or it is no string.
std::string ClassServerValue(REFCLSID clsid, const char* subKey);

// Removes a key of the classes root with everything below it; ERROR_SUCCESS also when it does not exist.
LONG DeleteClassesKeyTree(const char* path);
