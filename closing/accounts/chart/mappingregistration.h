#pragma once
// The program's own offline mapping service: a library next to the program, registered under the class the
// client creates, with the shared folder of mapping tables as a value of its class key, since the service stores
// and loads mapping-table files there and nowhere else. The application registers it at start-up; the folder
// follows the program's setting each time.

#include "platform/automation/hresult.h"
#include "platform/base/cstring.h"

// The library's file name, and the value of the class key that names the shared folder.
inline constexpr const char* kMappingServiceLibraryName = "FjolmarMapping.so";
inline constexpr const char* kMappingFolderValueName = "KopplingsTabellFiler";

// The library in the program's own folder.
CString GetMappingServiceLibraryPath();

// Registers the library (its own registration entry) and records the folder; the failure of either.
HRESULT RegisterMappingService(const CString& libraryPath, const CString& mappingFolder);

// The folder recorded for the service's class; empty when none is.
CString GetRegisteredMappingFolder();
