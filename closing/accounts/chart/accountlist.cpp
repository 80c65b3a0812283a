#include "closing/accounts/chart/accountlist.h"

#include <array>

#include "closing/accounts/chart/mappingxml.h"
#include "platform/xml/xmldocument.h"

namespace {

constexpr const char* kAccountsPath = "/Accounting/Accounts";

// The company forms of the field-code attributes, in company-type order from 1.
constexpr std::array<const char*, 4> kCompanyForms = {"corporation", "foundation", "trading", "private"};

// The field codes a base account carries for each company form.
struct CFormCodes {
  std::array<int32_t, kCompanyForms.size()> code1{};
  std::array<int32_t, kCompanyForms.size()> code2{};
};

void ReadFormCodes(const CXmlNode& node, std::array<int32_t, kCompanyForms.size()>& codes) {
  for (size_t form = 0; form < kCompanyForms.size(); ++form) {
    std::string value;
    if (node.GetAttribute(kCompanyForms[form], value)) codes[form] = ReadLeadingNumber(DecodeNodeText(FromDomText(value)));
  }
}

// Base accounts 7532 and 7572 take the pair "4.3.c/4.5.c" as a corporation's second code, whatever the reply holds.
constexpr int32_t kCorporationPairCode = 76537754;
constexpr int kCorporation = 0;
bool TakesCorporationPairCode(int32_t number) { return number == 7532 || number == 7572; }

// The DOM keeps the line ends between the tags of an element without other children; they are no account.
bool IsLayout(const CXmlNode& node) {
  return node.NodeType() == XmlNodeType::Text && node.Text().find_first_not_of(" \t\r\n") == std::string::npos;
}

// Calls visit for each account node of the document's account list; false when the DOM failed.
template <class Visit>
bool ForEachAccount(const CString& text, Visit visit) {
  const auto document = LoadMappingDocument(text);
  CXmlError error;
  const CXmlNode accounts = document->SelectSingleNode(kAccountsPath, error);
  if (error.code != 0) return false;
  for (CXmlNode account = accounts.FirstChild(); account; account = account.NextSibling()) {
    if (!IsLayout(account)) visit(account);
  }
  return true;
}

template <class Apply>
void ForEachChild(const CXmlNode& account, Apply apply) {
  for (CXmlNode child = account.FirstChild(); child; child = child.NextSibling()) apply(child);
}

CString NodeText(const CXmlNode& node) { return FromDomText(node.Text()); }

// Base accounts and chart templates differ in two rules: in a template "Id" wins over "BaseId", and only base
// accounts take the corporation pair code.
bool ParseAccountRecords(const CString& text, int32_t companyType, CArray<CKopplingsKontoInfo>& table,
                         bool isTemplate) {
  table.RemoveAll();
  return ForEachAccount(text, [&](const CXmlNode& account) {
    int32_t number = 0;
    CString name;
    CFormCodes codes;
    ForEachChild(account, [&](const CXmlNode& child) {
      if (NodeNameIs(child, "BaseId")) {
        if (!isTemplate || number == 0) number = ReadLeadingNumber(NodeText(child));
      } else if (NodeNameIs(child, "Id")) {
        number = ReadLeadingNumber(NodeText(child));
      } else if (NodeNameIs(child, "Name")) {
        name = NodeText(child);
      } else if (NodeNameIs(child, "SRU")) {
        ReadFormCodes(child, codes.code1);
      } else if (NodeNameIs(child, "SRU2")) {
        ReadFormCodes(child, codes.code2);
      }
    });
    if (!isTemplate && TakesCorporationPairCode(number)) codes.code2[kCorporation] = kCorporationPairCode;
    CKopplingsKontoInfo record;
    record.number = number;
    record.name = name;
    if (companyType >= 1 && companyType <= int32_t(kCompanyForms.size())) {
      record.fieldCode1 = codes.code1[size_t(companyType - 1)];
      record.fieldCode2 = codes.code2[size_t(companyType - 1)];
    }
    table.Add(record);
  });
}

}  // namespace

bool ParseBaseAccountList(const CString& text, int32_t companyType, CArray<CKopplingsKontoInfo>& table) {
  return ParseAccountRecords(text, companyType, table, false);
}

bool ParseChartTemplateList(const CString& text, int32_t companyType, CArray<CKopplingsKontoInfo>& table) {
  return ParseAccountRecords(text, companyType, table, true);
}

bool ParseProposalList(const CString& text, CArray<CKoppladeKonto>& table) {
  table.RemoveAll();
  return ForEachAccount(text, [&](const CXmlNode& account) {
    CKoppladeKonto proposal;
    proposal.debitBaseAccount = -1;
    ForEachChild(account, [&](const CXmlNode& child) {
      if (NodeNameIs(child, "Id")) {
        proposal.account = ReadLeadingNumber(NodeText(child));
      } else if (NodeNameIs(child, "BaseId")) {
        proposal.debitBaseAccount = ReadLeadingNumber(NodeText(child));
      } else if (NodeNameIs(child, "BaseIdK")) {
        proposal.creditBaseAccount = ReadLeadingNumber(NodeText(child));
      } else if (NodeNameIs(child, "Name")) {
        proposal.name = NodeText(child);
      }
    });
    table.Add(proposal);
  });
}
