#include "windows/exchange/automation/automationrequest.h"

#include "closing/accounts/chart/mappingxml.h"
#include "framework/services/versioninfo.h"
#include "platform/xml/xmldocument.h"

CAutomationRequest ReadAutomationRequest(const CString& xml) {
  CAutomationRequest request;
  const std::unique_ptr<CXmlDocument> document = LoadMappingDocument(xml);
  CXmlError error;
  const CXmlNode info = document->SelectSingleNode("KAXOFjolmarCOM/Info", error);
  if (!info) return request;
  request.found = true;
  request.path = XmlGetAttributeText(info, "Path");
  request.orgNr = XmlGetAttributeText(info, "OrgNr");
  request.kundNr = XmlGetAttributeText(info, "KundNr");
  request.rakenskapsAr = XmlGetAttributeText(info, "RakenskapsAr");
  request.exportKind = XmlGetAttributeText(info, "Export");
  request.companyType = XmlGetAttributeText(info, "CompanyType");
  return request;
}

void WriteReplyHeader(CPXMLWriter& reply) {
  reply = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";
  reply.Append("<KAXOFjolmarCOM Program=\"Zelko Fjolmar\"");
  reply.WriteAttribute("Version", GetOwnVersionString("FileVersion"));
  reply.Append(">");
}

namespace {

void CloseReply(CPXMLWriter& reply) { reply.Append("></Info></KAXOFjolmarCOM>"); }

}  // namespace

void WriteReplyInfo(CPXMLWriter& reply, const char* status, const char* errorText) {
  reply.Append("<Info");
  reply.WriteAttribute("Status", status);
  reply.WriteAttribute("ErrorText", errorText);
  CloseReply(reply);
}

void WriteReplyExportInfo(CPXMLWriter& reply, const char* path, const char* status, const char* errorText) {
  reply.Append("<Info");
  reply.WriteAttribute("Path", path);
  reply.WriteAttribute("Status", status);
  reply.WriteAttribute("ErrorText", errorText);
  CloseReply(reply);
}
