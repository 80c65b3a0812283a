#pragma once
// The parsed tree behind a document and its nodes. Private to the DOM's own files: it brings in the parser.

#include <libxml/tree.h>

#include "platform/xml/xmlnode.h"

struct XmlTree {
  explicit XmlTree(xmlDocPtr parsed) : doc(parsed) {}
  ~XmlTree() { xmlFreeDoc(doc); }
  XmlTree(const XmlTree&) = delete;
  XmlTree& operator=(const XmlTree&) = delete;

  xmlDocPtr doc;
};

inline xmlNodePtr ToXmlNode(XmlNodeHandle* handle) { return reinterpret_cast<xmlNodePtr>(handle); }
inline XmlNodeHandle* ToHandle(xmlNodePtr node) { return reinterpret_cast<XmlNodeHandle*>(node); }
