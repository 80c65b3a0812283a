#include "closing/assetimport/xmlreader.h"

#include "closing/accounts/chart/mappingxml.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/xml/xmldocument.h"

namespace {

// Load's codes: the text or file could not be parsed; the DOM failed otherwise.
constexpr int kLoadNotParsed = -4;
constexpr int kLoadOtherFailure = -6;

bool NameIs(const CXmlNode& node, const char* name) { return ReaderText(node.NodeName()).CompareNoCase(name) == 0; }

CPDate ReadDate(const CXmlNode& node, const char* attribute) {
  CPDate date;
  date.Parse(CXMLReader::GetAttribute(node, attribute));
  return date;
}

bool SameDay(const CPDate& a, const CPDate& b) { return a.IsValid() && b.IsValid() && a == b; }

bool IsClosingYear(const CXmlNode& element, const CImportYear& year) {
  return SameDay(ReadDate(element, "ÅRETSSTART"), year.start) && SameDay(ReadDate(element, "ÅRETSSLUT"), year.end);
}

bool LoadDocument(CXmlDocument& document, const CString& source, bool sourceIsText) {
  document.SetAsync(false);
  if (sourceIsText) return document.LoadXml(Cp1252ToUtf8(source.view()));
  std::string hostPath;
  if (WindowsPathToHost(GetFullWindowsPath(source), hostPath) != 0) return false;
  // A file keeps its own encoding declaration.
  return document.Load(hostPath);
}

}  // namespace

CString ReaderText(const std::string& domText) { return CString(Utf8ToCp1252(domText)); }

CXMLReader::CXMLReader() = default;
CXMLReader::~CXMLReader() = default;

bool CXMLReader::Load(const CString& source) {
  document_.reset();
  int code = 0;
  try {
    auto document = std::make_unique<CXmlDocument>();
    if (LoadDocument(*document, source, sourceIsText)) document_ = std::move(document);
    else code = kLoadNotParsed;
  } catch (...) {
    code = kLoadOtherFailure;
  }
  if (code == 0) return true;
  PMessageBoxWarning(Format("Vid läsing av %s. Felkod %d", source, code), "OK");
  return false;
}

CXmlNode CXMLReader::FirstNode() const { return document_ ? document_->FirstChild() : CXmlNode(); }

CXmlNode CXMLReader::FirstChild(const CXmlNode& node) { return node.FirstChild(); }

CXmlNode CXMLReader::FindSibling(const CXmlNode& node, const char* name) {
  CXmlNode sibling = node;
  while (sibling && !NameIs(sibling, name)) sibling = sibling.NextSibling();
  return sibling;
}

CString CXMLReader::GetAttribute(const CXmlNode& node, const char* name) {
  return XmlGetAttributeText(node, Cp1252ToUtf8(name).c_str());
}

CXmlNode CXMLReader::FindFiscalYear(const CXmlNode& node) const {
  for (CXmlNode element = FindSibling(node, "RÄKENSKAPSÅR"); element;
       element = FindSibling(element.NextSibling(), "RÄKENSKAPSÅR"))
    if (IsClosingYear(element, year)) return element;
  return {};
}

CXmlNode CXMLReader::Company() const {
  CXmlNode top = FirstNode();
  if (NameIs(top, "ROOT")) top = top.FirstChild();
  return FindSibling(top, "FÖRETAG");
}

bool CXMLReader::ShowMissingAppendixWarning() const {
  if (!FirstNode()) return false;
  const CXmlNode warning = FindSibling(FirstChild(Company()), "VARNINGFJOLMARSBILAGA");
  if (!warning) return false;
  const CString text = GetAttribute(warning, "VARNINGFJOLMARSBILAGA");
  PMessageBoxWarning(text.IsEmpty() ? CString("Fel i importen. Det finns tillgångar i Zelko Tessmo som saknar "
                                              "fjolmarsbilaga.")
                                    : text,
                     "OK");
  return true;
}

bool CXMLReader::CheckFiscalYear() const {
  if (!FirstNode()) return true;
  // Only the first fiscal year counts: a matching one further on is not looked for.
  const CXmlNode first = FindSibling(FirstChild(Company()), "RÄKENSKAPSÅR");
  if (!first) {
    ShowWarning("Inläsning av räkenskapsår från Zelko Tessmo misslyckades. Importen avbryts.");
    return false;
  }
  const CPDate start = ReadDate(first, "ÅRETSSTART");
  const CPDate end = ReadDate(first, "ÅRETSSLUT");
  if (!SameDay(start, year.start) || !SameDay(end, year.end)) {
    ShowWarning(Format("Importen gick inte att genomföra eftersom räkenskapsåren skiljer sig mellan Zelko Tessmo "
                       "(%D - %D) och Zelko Fjolmar (%D - %D).\r\n\r\nSe till så att räkenskapsåren är lika i båda "
                       "programmen och importera sedan på nytt.",
                       start, end, year.start, year.end));
    return false;
  }
  const CPDate computedTo = ReadDate(Company(), "TILLGÅNGSVÄRDETILLOCHMED");
  if (computedTo.IsValid() && !SameDay(computedTo, year.balanceDate)) {
    ShowWarning(Format("Filen innehåller fjolmarsdata som har ett annat slutdatum (%D) än det datum/delårs-datum "
                       "(%D) som är satt i Zelko Fjolmar, och detta kommer att leda till felaktiga värden på "
                       "importerade bilagor.\r\n\r\nDärför måste du exportera en ny fil från Zelko Tessmo, med "
                       "samma slutdatum som Zelko Fjolmars datum/delårs-datum, och sedan importera den. Importen "
                       "avbryts!",
                       computedTo, year.balanceDate));
    return false;
  }
  return true;
}

CXmlNode CXMLReader::FirstInFiscalYear(const char* name) const {
  return FindSibling(FirstChild(FindFiscalYear(FirstChild(Company()))), name);
}

CXmlNode CXMLReader::FirstAsset() const { return FirstInFiscalYear("TILLGÅNG"); }

CXmlNode CXMLReader::NextAsset(const CXmlNode& node) const {
  return node ? FindSibling(node.NextSibling(), "TILLGÅNG") : FirstAsset();
}

CXmlNode CXMLReader::FirstTaxSummary() const { return FirstInFiscalYear("SKATTEMÄSSIGAAVSKRIVNINGAR"); }

CXmlNode CXMLReader::NextTaxSummary(const CXmlNode& node) const {
  return node ? FindSibling(node.NextSibling(), "SKATTEMÄSSIGAAVSKRIVNINGAR") : FirstTaxSummary();
}
