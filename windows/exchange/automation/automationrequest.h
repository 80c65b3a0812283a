#pragma once
// The documents of the automation object: the request read through the XML DOM (which loads no DTD or external
// entity; a request that does not parse is a bad one) and the reply written as one line.

#include "framework/values/xmlwriter.h"
#include "platform/base/cstring.h"

// The attributes of the request's element "KAXOFjolmarCOM/Info", each decoded once more as the program decodes
// node texts; a missing attribute reads as empty. found is false when the request has no such element (or does
// not parse).
struct CAutomationRequest {
  bool found = false;
  CString path, orgNr, kundNr, rakenskapsAr, exportKind, companyType;
};
CAutomationRequest ReadAutomationRequest(const CString& xml);

inline constexpr char kStatusOk[] = "OK";
inline constexpr char kStatusError[] = "FEL";
inline constexpr char kStatusWarning[] = "VARNING";
inline constexpr char kBadRequest[] = "Felaktiga inparametrar.";
inline constexpr char kLockRefused[] = "Zelko Fjolmar kan bara anropas av ett program i taget.";

// The reply's declaration and the opening of its root with the program's name and file version.
void WriteReplyHeader(CPXMLWriter& reply);
// "<Info" with the attributes, ">", "</Info>" and the end of the root. A path is written only for an export.
void WriteReplyInfo(CPXMLWriter& reply, const char* status, const char* errorText);
void WriteReplyExportInfo(CPXMLWriter& reply, const char* path, const char* status, const char* errorText);
