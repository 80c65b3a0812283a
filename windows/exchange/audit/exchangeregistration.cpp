// The data-exchange component's registration, as the installer makes it: the library registers itself.

#include "framework/filesystem/paths.h"
#include "platform/automation/cocreate.h"
#include "platform/base/resources.h"
#include "platform/base/versionres.h"
#include "windows/exchange/audit/closingexchange.h"

CString GetClosingExchangeLibraryPath() {
  char program[1024] = {};
  GetModuleFileNameA(GetProgramModule(), program, sizeof program);
  return GetFolderOfPath(program) + kClosingExchangeLibraryName;
}

HRESULT RegisterClosingExchange(const CString& libraryPath) { return RegisterServerLibrary(libraryPath); }

HRESULT UnregisterClosingExchange(const CString& libraryPath) { return UnregisterServerLibrary(libraryPath); }
