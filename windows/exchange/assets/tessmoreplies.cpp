#include "windows/exchange/assets/tessmoreplies.h"

#include <memory>

#include "closing/accounts/chart/mappingxml.h"
#include "framework/values/orgno.h"
#include "platform/base/codepage.h"
#include "platform/xml/xmldocument.h"

namespace {

CXmlNode SelectRoot(const CXmlDocument& document) {
  CXmlError error;
  return document.SelectSingleNode("ROOT", error);
}

// The decoded text of ROOT's child element of that name; empty when there is none.
CString ChildElementText(const CXmlDocument& document, const char* name) {
  CXmlError error;
  const CXmlNode element = document.SelectSingleNode(std::string("ROOT/") + name, error);
  return element ? DecodeNodeText(FromDomText(element.Text())) : CString();
}

CString Attribute(const CXmlNode& node, const char* name) {
  return XmlGetAttributeText(node, Cp1252ToUtf8(name).c_str());
}

}  // namespace

TessmoReplyKind JudgeTessmoReply(const CString& reply) {
  if (reply.Find("<STATUS>OK</STATUS>") >= 0) return TessmoReplyKind::kReady;
  if (reply.Find("<STATUS>FEL</STATUS>") >= 0) return TessmoReplyKind::kFailed;
  return TessmoReplyKind::kPending;
}

TessmoCompanyList ReadTessmoCompanies(const CString& reply, std::vector<CForetagsInfo>& companies) {
  const std::unique_ptr<CXmlDocument> document = LoadMappingDocument(reply);
  const CXmlNode root = SelectRoot(*document);
  if (!root) return TessmoCompanyList::kNoRoot;
  if (ChildElementText(*document, "RETURTYP").CompareNoCase("OK") == 0) return TessmoCompanyList::kRefused;
  for (CXmlNode child = root.FirstChild(); child; child = child.NextSibling())
    if (NodeNameIs(child, "FÖRETAG"))
      companies.push_back(CForetagsInfo{Attribute(child, "ORGNR"), Attribute(child, "NAMN"),
                                        ReadLeadingNumber(Attribute(child, "FÖRETAGSID"))});
  return TessmoCompanyList::kRead;
}

bool ReadTessmoErrorText(const CString& reply, CString& text) {
  text.Empty();
  const std::unique_ptr<CXmlDocument> document = LoadMappingDocument(reply);
  if (!SelectRoot(*document)) return false;
  text = ChildElementText(*document, "FELTEXT");
  return true;
}

bool IsClosingCompany(const CString& ownOrgNo, const CForetagsInfo& company) {
  CPOrgNo own;
  const bool parsed = own.SetText(ownOrgNo, true);
  CPOrgNo theirs;
  theirs.SetText(company.orgNo, true);
  if (parsed && own.IsValid()) return own == theirs;
  return ownOrgNo.CompareNoCase(company.orgNo) == 0;
}
