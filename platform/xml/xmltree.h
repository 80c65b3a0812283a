#pragma once
// The parsed tree behind a document and its nodes. Private to the DOM's own files: it brings in the parser. A tree
// exists only where the parser's library was loaded.

#include "platform/xml/xmllibrary.h"
#include "platform/xml/xmlnode.h"

struct XmlTree {
  explicit XmlTree(xmlDocPtr parsed) : doc(parsed) {}
  ~XmlTree() { XmlLibrary()->freeDoc(doc); }
  XmlTree(const XmlTree&) = delete;
  XmlTree& operator=(const XmlTree&) = delete;

  xmlDocPtr doc;
};

inline xmlNodePtr ToXmlNode(XmlNodeHandle* handle) { return reinterpret_cast<xmlNodePtr>(handle); }
inline XmlNodeHandle* ToHandle(xmlNodePtr node) { return reinterpret_cast<XmlNodeHandle*>(node); }
