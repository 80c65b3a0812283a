#include "closing/accounts/chart/mappingdocuments.h"

#include "framework/values/xmlwriter.h"

namespace {

constexpr const char* kDeclaration = "?xml version=\"1.0\" encoding=\"iso-8859-1\"?";

void WriteIntChild(CPXMLWriter& writer, const char* name, int32_t value) { writer.WriteIntElement(name, value); }

}  // namespace

CString BuildMappingCommand(const char* commandName, std::span<const CMappingParameter> parameters,
                            const char* dataName, const CString& data) {
  CPXMLWriter writer(kDeclaration);
  writer.StartElement("document");
  writer.WriteIntAttribute("version", 1);
  writer.EndStartTag();
  writer.StartElement("field");
  writer.WriteAttribute("type", "Kommando");
  writer.EndStartTag();
  writer.WriteElementWithAttribute("parameter", "name", "Namn", commandName);
  for (const CMappingParameter& parameter : parameters) {
    writer.WriteElementWithAttribute("parameter", "name", parameter.name, parameter.value);
  }
  writer.EndChildren();
  writer.EndElement("field");
  if (dataName) {
    writer.StartElement("field");
    writer.WriteAttribute("type", "Data");
    writer.EndStartTag();
    writer.WriteCDataElement("parameter", "name", dataName, data);
    writer.EndChildren();
    writer.EndElement("field");
  }
  writer.EndChildren();
  writer.EndElement("document");
  return writer;
}

CString BuildMappingRequest(const CString& chartType, std::span<const int32_t> accounts) {
  CPXMLWriter writer(kDeclaration);
  writer.StartElement("Accounting");
  writer.EndStartTag();
  writer.StartElement("Accounts");
  writer.WriteAttribute("chartOfAccountsType", chartType);
  writer.EndStartTag();
  for (const int32_t account : accounts) {
    writer.StartElement("Account");
    writer.EndStartTag();
    WriteIntChild(writer, "Id", account);
    writer.EndChildren();
    writer.EndElement("Account");
  }
  writer.EndChildren();
  writer.EndElement("Accounts");
  writer.EndChildren();
  writer.EndElement("Accounting");
  return writer;
}

CString BuildMappingTableDocument(const CMappingTableHeader& header, std::span<const CKontoplanKontoInfo> rows) {
  CPDate savedOn = header.savedOn;
  if (!savedOn.HasValue()) savedOn.SetToday();
  CPXMLWriter writer(kDeclaration);
  writer.StartElement("Accounting");
  writer.EndStartTag();
  writer.StartElement("Accounts");
  writer.WriteAttribute("chartOfAccountsType", header.chartType);
  writer.WriteAttribute("savedBy", kMappingSavedByProgram);
  writer.WriteAttribute("savedOn", savedOn.GetTextFullYear('-'));
  writer.WriteAttribute("companyName", header.companyName);
  writer.WriteAttribute("organizationalNumber", header.orgNo);
  writer.EndStartTag();
  for (size_t index = 0; index < rows.size(); ++index) {
    const CKontoplanKontoInfo& row = rows[index];
    writer.StartElement("Account");
    writer.EndStartTag();
    WriteIntChild(writer, "Id", row.account);
    writer.WriteElement("Name", row.name);
    if (row.baseAccount > 0) {
      WriteIntChild(writer, "BaseId", row.baseAccount);
      if (row.split) WriteIntChild(writer, "BaseIdK", row.creditBaseAccount);
    }
    writer.EndChildren();
    writer.EndElement("Account");
    if (row.split) ++index;  // its credit row travels inside this "Account"
  }
  writer.EndChildren();
  writer.EndElement("Accounts");
  writer.EndChildren();
  writer.EndElement("Accounting");
  return writer;
}
