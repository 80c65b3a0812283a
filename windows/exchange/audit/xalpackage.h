#pragma once
// The audit package made by the data-exchange component: what it is given of the open closing and the start
// (standalone, or started by the bureau product's client handler), and the one call that has it pack the audit
// material in the export folder.

#include "platform/base/cstring.h"
#include "windows/exchange/audit/closingexchange.h"

// The component's arguments. silent: the program runs for automation, and the package goes to callerPath.
CAuditPackage MakeAuditPackage(bool silent, const CString& callerPath);
// The name the component gives the package: the customer number it was given, "_1.KTR".
CString AuditPackageFileName(const CAuditPackage& package);

// Creates the component, gives it the program's name and the audit material, and releases it. True with path set
// to the folder the component wrote the package to (and, unless silent, remembered as the last disk folder); false
// when the component is missing, fails or was cancelled, after its reason was shown when it gave one. The
// package's file name in that folder goes to packageName when given.
bool CreateXalExchangeObject(CString& path, CString* packageName = nullptr);
