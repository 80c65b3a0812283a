#include "framework/files/xmlreader.h"

#include "framework/filesystem/fileservices.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "framework/messages/logsink.h"
#include "framework/text/textres.h"
#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/xml/xmldocument.h"

#include <cstring>

namespace {

constexpr int kMaxErrorTextLength = 199;

bool StartsWithNoCase(const CString& text, const char* prefix) {
  return text.Left(int(strlen(prefix))).CompareNoCase(prefix) == 0;
}

// Texts between the system and the DOM: the system's code page outside, UTF-8 inside.
std::string ToDom(const CString& text) { return Cp1252ToUtf8(text.view()); }
CString FromDom(const std::string& text) { return CString(Utf8ToCp1252(text)); }

// An element written as empty with a nil marker loads as a plain empty element.
void RemoveNilMarkers(CString& text) {
  text.Replace("xsi:nil=\"true\"/>", " />");
  text.Replace("xsi:nil=\"true\" />", " />");
  text.Replace(" xsi:nil=\"true\" ", " ");
}

CString FrameworkText(UINT id) {
  RegisterFrameworkStrings();
  return LoadResString(id);
}

}  // namespace

CPXMLReader::CPXMLReader(bool validateOnParse, bool async, bool xpath)
    : validateOnParse_(validateOnParse), async_(async), xpath_(xpath) {}

CPXMLReader::~CPXMLReader() = default;

void CPXMLReader::ReportError(const char* operation, const CXmlError& error) const {
  const CString text = ErrorText(&error);
  ShowFileWarningText(text);
  WriteLogSink(Format("CPXMLReader::%s, OLE exception (%x): %s", operation, int(error.code), text));
}

bool CPXMLReader::Init() {
  auto document = std::make_unique<CXmlDocument>();
  document->SetValidateOnParse(validateOnParse_);
  document->SetAsync(async_);
  CXmlError error;
  if (!document->SetProperty("SelectionLanguage", xpath_ ? "XPath" : "XSLPattern", error)) {
    ReportError("Init", error);
    return false;
  }
  document_ = std::move(document);
  initialised_ = true;
  return initialised_;
}

bool CPXMLReader::EnsureInitialised(const char* operation) {
  if (initialised_ || Init()) return true;
  const CString text = FrameworkText(IDS_XML_CANNOT_INITIALISE);
  ShowFileWarningText(text);
  WriteLogSink(Format("CPXMLReader::%s: %s", operation, text));
  return false;
}

bool CPXMLReader::SetNamespaces(const CString& namespaces, CXmlError& error) {
  if (namespaces.IsEmpty()) return true;
  CString apostrophed = namespaces;
  apostrophed.Replace('"', '\'');
  return document_->SetProperty("SelectionNamespaces", ToDom(apostrophed), error);
}

bool CPXMLReader::LoadFile(const CString& path) {
  if (!EnsureInitialised("LoadFile")) return false;
  std::string hostPath;
  const bool loaded = WindowsPathToHost(path, hostPath) == ERROR_SUCCESS && document_->Load(hostPath);
  CXmlError error;
  if (!SetNamespaces(BuildNamespaces(FromDom(document_->Xml()), '"'), error)) ReportError("LoadFile", error);
  return loaded;
}

bool CPXMLReader::Load(CString text, const CString& namespaces) {
  if (!EnsureInitialised("Load")) return false;
  RemoveNilMarkers(text);
  const CString declared = namespaces.IsEmpty() ? BuildNamespaces(text, '"') : namespaces;
  CXmlError error;
  if (!SetNamespaces(declared, error)) {
    ReportError("Load", error);
    return false;
  }
  return document_->LoadXml(ToDom(text));
}

bool CPXMLReader::LoadBSTR(std::u16string_view text, const CString& namespaces) {
  if (!EnsureInitialised("LoadBSTR")) return false;
  CXmlError error;
  if (!SetNamespaces(namespaces, error)) {
    ShowFileWarningText(ErrorText(&error));
    WriteLogSink(Format("CPXMLReader::LoadBSTR, exception: %s", ErrorText(&error)));
    return false;
  }
  return document_->LoadXml(Utf16ToUtf8(text));
}

bool CPXMLReader::SelectNode(const CString& xpath) {
  if (!initialised_) return false;
  CXmlError error;
  CXmlNode node = document_->SelectSingleNode(ToDom(xpath), error);
  if (error.code != 0) {
    ShowFileWarningText(ErrorText(&error));
    return !currentNode_.IsNull();
  }
  currentNode_ = node;
  return !currentNode_.IsNull();
}

CString CPXMLReader::GetNodeText(bool repair) const {
  if (!initialised_ || currentNode_.IsNull()) return CString();
  CString text = FromDom(currentNode_.Text());
  // Mends a text whose UTF-8 byte sequences were taken as separate characters.
  if (repair) text = CString(Utf8ToCp1252(text.view()));
  return text;
}

CString CPXMLReader::GetNodeName() const {
  if (!initialised_ || currentNode_.IsNull()) return CString();
  return FromDom(currentNode_.NodeName());
}

CString CPXMLReader::GetAttribute(const CString& name) const {
  if (!initialised_ || currentNode_.IsNull()) return CString();
  std::string value;
  currentNode_.GetAttribute(ToDom(name), value);
  return FromDom(value);
}

CXmlNode CPXMLReader::FirstChild() {
  CXmlNode child = currentNode_.FirstChild();
  if (child) currentNode_ = child;
  return child;
}

CXmlNode CPXMLReader::NextSibling(const CXmlNode& node) {
  CXmlNode next = node.NextSibling();
  if (next) currentNode_ = next;
  return next;
}

CXmlNode CPXMLReader::FirstChildNoComment(const CXmlNode& node) {
  CXmlNode child = node.FirstChild();
  while (child && child.NodeType() == XmlNodeType::Comment) child = child.NextSibling();
  return child;
}

CXmlNode CPXMLReader::NextSiblingNoComment(const CXmlNode& node) {
  CXmlNode next = node.NextSibling();
  while (next && next.NodeType() == XmlNodeType::Comment) next = next.NextSibling();
  return next;
}

CString CPXMLReader::BuildNamespaces(const CString& text, char quote) {
  CString upper = text;
  upper.MakeUpper();
  CString result;
  for (int found = upper.Find("XMLNS"); found >= 0;) {
    const int firstQuote = text.Find(quote, found);
    const int secondQuote = firstQuote < 0 ? -1 : text.Find(quote, firstQuote + 1);
    if (secondQuote < 0) break;
    CString declaration = text.Mid(found, secondQuote - found + 1);
    // The default namespace gets a prefix of its own, for XPath has no default namespace.
    if (StartsWithNoCase(declaration, "xmlns=")) declaration = "xmlns:dns=" + declaration.Mid(6);
    if (!result.IsEmpty()) result += ' ';
    result += declaration;
    found = upper.Find("XMLNS", secondQuote + 1);
  }
  return result;
}

CString CPXMLReader::ErrorText(const CXmlError* error) {
  if (!error) return FrameworkText(IDS_XML_NO_ERROR_TEXT);
  return FromDom(error->message).Left(kMaxErrorTextLength);
}
