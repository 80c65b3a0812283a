// Checking a reply document of the mapping service, with a debug-log line for every step.

#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingxml.h"
#include "closing/accounts/chart/waitcursor.h"
#include "framework/services/debuglog.h"
#include "platform/xml/xmldocument.h"

namespace {

constexpr const char* kNamePath = "/document/field/parameter[@name = 'Namn']";
constexpr const char* kStatusPath = "/document/field/parameter[@name = 'Status']";
constexpr const char* kDataPath = "/document/field[@type = 'Data']";
constexpr const char* kErrorNumberPath = "/document/field/parameter[@name = 'Felnr']";
constexpr const char* kErrorTextPath = "/document/field/parameter[@name = 'Feltext']";
constexpr const char* kErrorDetailsPath = "/document/field/parameter[@name = 'Feldetaljer']";

// "-1", a tab and the text: a reply the client cannot read.
constexpr const char* kBadReply = "-1\tFelaktigt svar från KAXOBokf";

// The reply's DOM; an error of the DOM ends the check.
class CReplyDocument {
 public:
  explicit CReplyDocument(const CString& reply) : document_(LoadMappingDocument(reply)) {}

  bool Select(const char* path, CXmlNode& node) {
    CXmlError error;
    node = document_->SelectSingleNode(path, error);
    failed_ = failed_ || error.code != 0;
    return !failed_;
  }
  // The text of the node the path selects, or fallback when it selects none.
  bool SelectText(const char* path, const char* fallback, CString& text) {
    CXmlNode node;
    if (!Select(path, node)) return false;
    text = node ? FromDomText(node.Text()) : CString(fallback);
    return true;
  }

 private:
  std::unique_ptr<CXmlDocument> document_;
  bool failed_ = false;
};

bool ComponentFailed() {
  WriteDebugLog("CheckIKTStatus COleException");
  return false;
}

bool Refuse(const char* logLine, CString& result) {
  WriteDebugLog(logLine);
  result = kBadReply;
  return false;
}

// The data field's first child's first child: the carried document; result stays when there is none.
bool TakeData(CReplyDocument& reply, CString& result) {
  CXmlNode field;
  if (!reply.Select(kDataPath, field)) return ComponentFailed();
  const CXmlNode parameter = field.FirstChild();
  const CXmlNode content = parameter.FirstChild();
  if (content) result = FromDomText(content.Text());
  return true;
}

bool TakeError(CReplyDocument& reply, CString& result) {
  CString number;
  CString text;
  CString details;
  if (!reply.SelectText(kErrorNumberPath, "-1", number) || !reply.SelectText(kErrorTextPath, "", text) ||
      !reply.SelectText(kErrorDetailsPath, "", details)) {
    return ComponentFailed();
  }
  result = number + "\t" + text + "\t" + details;
  return false;
}

}  // namespace

bool CKopplingsTabell::CheckIKTStatus(const CString& command, const CString& reply, CString& result) {
  CMappingWaitCursor wait;
  CReplyDocument document(reply);
  WriteDebugLog("CheckIKTStatus DOM skapad ok");

  CXmlNode name;
  if (!document.Select(kNamePath, name)) return ComponentFailed();
  if (!name) return Refuse("CheckIKTStatus Node != NULL", result);
  if (FromDomText(name.Text()).CompareNoCase(command) != 0) {
    return Refuse("CheckIKTStatus StrEq(Node.GetText(), Command)", result);
  }
  WriteDebugLog(CString("CheckIKTStatus ") + kNamePath + " ok");

  CXmlNode status;
  if (!document.Select(kStatusPath, status)) return ComponentFailed();
  if (!status) {
    return Refuse(CString("CheckIKTStatus Dom.selectSingleNode(_T(\"") + kStatusPath + "\")", result);
  }
  WriteDebugLog(CString("CheckIKTStatus ") + kStatusPath + " ok");

  if (FromDomText(status.Text()).CompareNoCase("OK") == 0) {
    WriteDebugLog("CheckIKTStatus StrEq(Node.GetText(), _T(\"OK\")) ok");
    return TakeData(document, result);
  }
  WriteDebugLog("CheckIKTStatus StrEq(Node.GetText(), _T(\"OK\"))");
  return TakeError(document, result);
}
