#pragma once
// CXMLReader: the fixed-asset register's asset document, loaded from a file or a text through the XML DOM (which
// reads no DTD from outside and no external entity) and walked: the company (FÖRETAG), its fiscal years, their
// assets and tax-depreciation summaries. Element names are compared without regard to case; a step on a missing
// node gives no node and a missing attribute reads as the empty text. Texts come back in Windows-1252.

#include <memory>

#include "framework/values/date.h"
#include "platform/base/cstring.h"
#include "platform/xml/xmlnode.h"

class CXmlDocument;

// The closing's fiscal year and balance date, against which the document is checked and walked.
struct CImportYear {
  CPDate start;
  CPDate end;
  CPDate balanceDate;
};

class CXMLReader {
 public:
  CXMLReader();
  virtual ~CXMLReader();
  CXMLReader(const CXMLReader&) = delete;
  CXMLReader& operator=(const CXMLReader&) = delete;

  // With the flag, Load takes the XML text itself instead of a file path.
  bool sourceIsText = false;
  CImportYear year;

  // False, after the warning "Vid läsing av %s. Felkod %d", when the source cannot be read as XML.
  bool Load(const CString& source);
  // The document's first child node; no node before a load.
  CXmlNode FirstNode() const;

  static CXmlNode FirstChild(const CXmlNode& node);
  // The node itself or the first of its following siblings of that name.
  static CXmlNode FindSibling(const CXmlNode& node, const char* name);
  // The named attribute's value, decoded once more (character references, "&amp;", "&lt;", "&gt;"; control
  // characters but the line feed dropped, a tab a blank).
  static CString GetAttribute(const CXmlNode& node, const char* name);
  // From node on, the first RÄKENSKAPSÅR whose start and end are the closing's fiscal year.
  CXmlNode FindFiscalYear(const CXmlNode& node) const;

  // The register's warning that some assets lack an appendix: shown, and true.
  bool ShowMissingAppendixWarning() const;
  // The first fiscal year must be the closing's and the values computed up to its balance date; a mismatch is
  // shown and gives false.
  bool CheckFiscalYear() const;

  CXmlNode FirstAsset() const;
  CXmlNode NextAsset(const CXmlNode& node) const;
  CXmlNode FirstTaxSummary() const;
  CXmlNode NextTaxSummary(const CXmlNode& node) const;

 private:
  CXmlNode Company() const;
  CXmlNode FirstInFiscalYear(const char* name) const;

  std::unique_ptr<CXmlDocument> document_;
};

// The element names and attribute values of the document in Windows-1252, as the DOM gives them in UTF-8.
CString ReaderText(const std::string& domText);
