#pragma once
// CPXMLReader: loads an XML document into the DOM and reads single nodes picked by XPath, or walks from a node
// to its children and siblings. Texts come back in the system's 8-bit code page. Every DOM error is caught here
// and reported as a warning (loading also writes a debug-log line); none leaves the reader.

#include <memory>
#include <string_view>

#include "platform/base/cstring.h"
#include "platform/xml/xmlnode.h"

class CXmlDocument;
struct CXmlError;

class CPXMLReader {
 public:
  CPXMLReader(bool validateOnParse = true, bool async = false, bool xpath = true);
  ~CPXMLReader();
  CPXMLReader(const CPXMLReader&) = delete;
  CPXMLReader& operator=(const CPXMLReader&) = delete;

  // Creates and configures the DOM document; the load operations call it when needed.
  bool Init();

  bool LoadFile(const CString& path);
  // An empty namespaces text is built from the document itself.
  bool Load(CString text, const CString& namespaces = CString());
  // An automation string (UTF-16); the text is taken as it is and namespaces are used only when given.
  bool LoadBSTR(std::u16string_view text, const CString& namespaces = CString());

  bool SelectNode(const CString& xpath);
  CString GetNodeText(bool repair = false) const;
  CString GetNodeName() const;
  CString GetAttribute(const CString& name) const;

  CXmlNode FirstChild();
  CXmlNode NextSibling(const CXmlNode& node);
  static CXmlNode FirstChildNoComment(const CXmlNode& node);
  static CXmlNode NextSiblingNoComment(const CXmlNode& node);

  // The selection-namespaces text for a document: its namespace declarations, the default one bound to the
  // prefix "dns", separated by single blanks.
  static CString BuildNamespaces(const CString& text, char quote);
  // The error's own message, at most 199 characters; a fixed text when there is no error.
  static CString ErrorText(const CXmlError* error);

 private:
  bool EnsureInitialised(const char* operation);
  bool SetNamespaces(const CString& namespaces, CXmlError& error);
  void ReportError(const char* operation, const CXmlError& error) const;

  bool initialised_ = false;
  bool validateOnParse_;
  bool async_;
  bool xpath_;
  std::unique_ptr<CXmlDocument> document_;
  CXmlNode currentNode_;
};
