// Feeds arbitrary bytes to the automation object as the request of its company list and of its export: the
// request is read through the DOM as both methods read it, and the values it gave are written back as the reply's
// attributes, which must read back unchanged from a reply of one line. The first byte chooses whether the bytes go
// whole or inside a request element.
//
// The target is built from these rooms alone: the program's version is a fixed text here.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "closing/accounts/chart/mappingxml.h"
#include "platform/xml/xmldocument.h"
#include "windows/exchange/automation/automationrequest.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

// The reply's Info element read back: each attribute as the DOM gives it.
CString ReadBack(const CString& reply, const char* name) {
  const std::unique_ptr<CXmlDocument> document = LoadMappingDocument(reply);
  CXmlError error;
  const CXmlNode info = document->SelectSingleNode("KAXOFjolmarCOM/Info", error);
  Check(bool(info));
  std::string value;
  Check(info.GetAttribute(name, value));
  return FromDomText(value);
}

// What the writer keeps of a text: it drops the control characters it has no reference for.
CString Kept(const CString& text) {
  CString kept;
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') kept += text[i];
  }
  return kept;
}

void CheckRoundTrip(const CString& path, const CString& text) {
  CPXMLWriter reply;
  WriteReplyHeader(reply);
  WriteReplyExportInfo(reply, path, "FEL", text);
  Check(reply.Find('\n') < 0 && reply.Find('\r') < 0);
  Check(ReadBack(reply, "Path") == Kept(path));
  Check(ReadBack(reply, "ErrorText") == Kept(text));
}

}  // namespace

CString GetOwnVersionString(const char*) { return "2012.1"; }
void WriteLogSink(const char*) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const CString xml(data[0] % 2 ? bytes : "<KAXOFjolmarCOM><Info " + bytes + "/></KAXOFjolmarCOM>");
  const CAutomationRequest request = ReadAutomationRequest(xml);
  if (!request.found) {
    Check(request.path.IsEmpty() && request.kundNr.IsEmpty() && request.exportKind.IsEmpty());
    return 0;
  }
  // The values come decoded: no control character but the line feed, no tab.
  for (const CString* value : {&request.path, &request.orgNr, &request.kundNr, &request.rakenskapsAr,
                               &request.exportKind, &request.companyType})
    for (int i = 0; i < value->GetLength(); ++i) {
      const auto c = static_cast<unsigned char>((*value)[i]);
      Check(c >= 0x20 || c == '\n');
    }
  CheckRoundTrip(request.path, request.kundNr + request.orgNr + request.exportKind);
  return 0;
}
