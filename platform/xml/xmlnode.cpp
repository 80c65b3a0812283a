#include "platform/xml/xmlnode.h"

#include "platform/xml/xmltree.h"

namespace {

const char* XmlnodeAsText(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

std::string QualifiedName(const xmlChar* name, const xmlNs* ns) {
  std::string result;
  if (ns && ns->prefix) {
    result = XmlnodeAsText(ns->prefix);
    result += ':';
  }
  if (name) result += XmlnodeAsText(name);
  return result;
}

// The DOM's names of the nodes that have none of their own.
const char* FixedNodeName(xmlElementType type) {
  switch (type) {
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
      return "#document";
    case XML_DOCUMENT_FRAG_NODE:
      return "#document-fragment";
    default:
      return nullptr;
  }
}

}  // namespace

CXmlNode::CXmlNode(std::shared_ptr<const XmlTree> tree, XmlNodeHandle* handle)
    : tree_(handle ? std::move(tree) : nullptr), handle_(handle) {}

XmlNodeType CXmlNode::NodeType() const {
  if (!handle_) return XmlNodeType::None;
  const xmlElementType type = ToXmlNode(handle_)->type;
  if (type == XML_HTML_DOCUMENT_NODE) return XmlNodeType::Document;
  if (type == XML_DTD_NODE) return XmlNodeType::DocumentType;
  return static_cast<XmlNodeType>(type);
}

std::string CXmlNode::NodeName() const {
  if (!handle_) return {};
  const xmlNode* node = ToXmlNode(handle_);
  if (const char* fixed = FixedNodeName(node->type)) return fixed;
  if (node->type == XML_ATTRIBUTE_NODE) {
    const auto* attr = reinterpret_cast<const xmlAttr*>(node);
    return QualifiedName(attr->name, attr->ns);
  }
  if (node->type == XML_ELEMENT_NODE) return QualifiedName(node->name, node->ns);
  return node->name ? XmlnodeAsText(node->name) : std::string();
}

std::string CXmlNode::Text() const {
  if (!handle_) return {};
  const XmlFunctions& xml = *XmlLibrary();  // a node exists only in a parsed tree
  xmlChar* content = xml.nodeGetContent(ToXmlNode(handle_));
  std::string text = content ? XmlnodeAsText(content) : "";
  (*xml.free)(content);
  return text;
}

bool CXmlNode::GetAttribute(std::string_view name, std::string& value) const {
  value.clear();
  if (!handle_) return false;
  const xmlNode* node = ToXmlNode(handle_);
  if (node->type != XML_ELEMENT_NODE) return false;
  for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
    if (QualifiedName(attr->name, attr->ns) != name) continue;
    const XmlFunctions& xml = *XmlLibrary();
    xmlChar* content = xml.nodeListGetString(node->doc, attr->children, 1);
    value = content ? XmlnodeAsText(content) : "";
    (*xml.free)(content);
    return true;
  }
  return false;
}

CXmlNode CXmlNode::FirstChild() const {
  if (!handle_) return {};
  const xmlNode* node = ToXmlNode(handle_);
  // Attributes and entity references keep their values as children; the DOM shows neither as child nodes here.
  if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_ENTITY_REF_NODE) return {};
  return CXmlNode(tree_, ToHandle(node->children));
}

CXmlNode CXmlNode::NextSibling() const {
  if (!handle_) return {};
  const xmlNode* node = ToXmlNode(handle_);
  if (node->type == XML_ATTRIBUTE_NODE) return {};
  return CXmlNode(tree_, ToHandle(node->next));
}
