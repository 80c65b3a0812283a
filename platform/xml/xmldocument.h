#pragma once
// An XML document in the DOM: loaded from a file or a text, queried with XPath 1.0. The parser never goes to the
// network, never reads an external entity or an external DTD, and refuses a document that declares an external
// entity. Texts going in and coming out are UTF-8.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/xmlnode.h"

// An error of the DOM: a status code in the platform's form and the DOM's own message.
struct CXmlError {
  int32_t code = 0;
  std::string message;
};

// Status codes of the DOM's errors.
constexpr int32_t kXmlErrorInvalidArgument = int32_t(0x80070057);
constexpr int32_t kXmlErrorNotImplemented = int32_t(0x80004001);
constexpr int32_t kXmlErrorXPath = int32_t(0xC00CE001);

class CXmlDocument {
 public:
  CXmlDocument();
  ~CXmlDocument();
  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;

  // With validation on, a document that carries its own DTD must be valid against it to load.
  void SetValidateOnParse(bool validate) { validateOnParse_ = validate; }
  bool GetValidateOnParse() const { return validateOnParse_; }
  // Loading is always complete when the call returns; the flag is kept for callers that set it.
  void SetAsync(bool async) { async_ = async; }
  bool GetAsync() const { return async_; }

  // "SelectionLanguage" ("XPath"; "XSLPattern" is not offered) and "SelectionNamespaces" (declarations
  // xmlns:prefix='uri' separated by white space). Anything else is refused with an error.
  bool SetProperty(std::string_view name, std::string_view value, CXmlError& error);

  // Replaces the contents with the document of a host file or of a text. False, with the contents emptied and
  // the reason in ParseError, when the file cannot be read or the document is not well-formed. A text is taken as
  // UTF-8 whatever its declaration says.
  bool Load(const std::string& hostPath);
  bool LoadXml(std::string_view text);
  const CXmlError& ParseError() const { return parseError_; }

  // The document serialised as text; empty when nothing is loaded.
  std::string Xml() const;
  CXmlNode DocumentElement() const;
  // The document's first child node: its element, or a comment, processing instruction or document type that
  // stands before it; no node when nothing is loaded.
  CXmlNode FirstChild() const;

  // The first node in document order that the expression selects from the document; no node when it selects
  // nothing. An expression that does not compile or does not give nodes is an error.
  CXmlNode SelectSingleNode(std::string_view expression, CXmlError& error) const;

 private:
  bool Parse(std::string_view bytes, bool textInput);
  bool RefuseDocument(const char* reason);

  bool validateOnParse_ = true;
  bool async_ = true;
  std::shared_ptr<XmlTree> tree_;
  struct Namespaces;
  std::unique_ptr<Namespaces> namespaces_;
  CXmlError parseError_;
};
