#pragma once
// A node of a loaded XML document. A node keeps its document alive, as the DOM's node references do, so a node
// stays readable after its document object has loaded something else. Texts are UTF-8.

#include <memory>
#include <string>
#include <string_view>

struct XmlNodeHandle;  // the parser's node, never touched outside the DOM's own files
struct XmlTree;

// Node types as the DOM numbers them.
enum class XmlNodeType : int {
  None = 0,
  Element = 1,
  Attribute = 2,
  Text = 3,
  CData = 4,
  EntityReference = 5,
  ProcessingInstruction = 7,
  Comment = 8,
  Document = 9,
  DocumentType = 10,
};

class CXmlNode {
 public:
  CXmlNode() = default;
  CXmlNode(std::shared_ptr<const XmlTree> tree, XmlNodeHandle* handle);

  bool IsNull() const { return handle_ == nullptr; }
  explicit operator bool() const { return handle_ != nullptr; }

  XmlNodeType NodeType() const;
  // The qualified name of an element or attribute ("prefix:local"), "#text", "#comment", "#cdata-section",
  // "#document" for the others; empty for no node.
  std::string NodeName() const;
  // The text of the node and all its descendants, in document order.
  std::string Text() const;
  // The value of the attribute with that qualified name; false when the node has none.
  bool GetAttribute(std::string_view name, std::string& value) const;

  CXmlNode FirstChild() const;
  CXmlNode NextSibling() const;

  friend bool operator==(const CXmlNode& a, const CXmlNode& b) { return a.handle_ == b.handle_; }

 private:
  std::shared_ptr<const XmlTree> tree_;
  XmlNodeHandle* handle_ = nullptr;
};
