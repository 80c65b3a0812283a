#include "platform/xml/xmldocument.h"
#include "testpaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Select(CXmlDocument& doc, const char* xpath) {
  CXmlError error;
  CXmlNode node = doc.SelectSingleNode(xpath, error);
  EXPECT_EQ(error.code, 0) << error.message;
  return node ? node.Text() : "<none>";
}

TEST(XmlDocument, SelectsNamespacedNodesThroughBoundPrefixes) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<a xmlns=\"urn:x\" xmlns:q=\"urn:q\"><b>1</b><q:c>2</q:c></a>"));
  CXmlError error;
  ASSERT_TRUE(doc.SetProperty("SelectionNamespaces", "xmlns:dns='urn:x' xmlns:q=\"urn:q\"", error));
  EXPECT_EQ(Select(doc, "dns:a/dns:b"), "1");
  EXPECT_EQ(Select(doc, "/dns:a/q:c"), "2");
  EXPECT_EQ(Select(doc, "a/b"), "<none>");  // the default namespace needs its prefix
  EXPECT_EQ(doc.SelectSingleNode("dns:a/q:c", error).NodeName(), "q:c");
}

TEST(XmlDocument, RefusesExternalEntitiesAndReadsNoFile) {
  const char* documents[] = {
      "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><a>&x;</a>",
      "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><a>no reference</a>",
      "<!DOCTYPE a [<!ENTITY % p SYSTEM \"http://example.invalid/p.dtd\"> %p;]><a/>",
      "<!DOCTYPE a SYSTEM \"file:///etc/hostname\"><a>&undeclared;</a>",
  };
  for (const char* text : documents) {
    CXmlDocument doc;
    EXPECT_FALSE(doc.LoadXml(text)) << text;
    EXPECT_TRUE(doc.DocumentElement().IsNull());
    EXPECT_FALSE(doc.ParseError().message.empty());
  }
}

TEST(XmlDocument, ExpandsInternalEntitiesButStopsExponentialOnes) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<!DOCTYPE a [<!ENTITY n \"Kalle\">]><a>&n; &amp; &#229;</a>"));
  EXPECT_EQ(doc.DocumentElement().Text(), std::string("Kalle & ") + reinterpret_cast<const char*>(u8"\u00e5"));

  std::string laughs = "<!DOCTYPE a [<!ENTITY l0 \"lollollollollollollollollollol\">";
  for (int i = 1; i < 10; ++i) {
    laughs += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&l" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><a>&l9;</a>";
  EXPECT_FALSE(doc.LoadXml(laughs));
}

TEST(XmlDocument, WalksChildrenAndReadsNamesAndAttributes) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<Lista>\n  <!-- x -->\n  <Konto nr=\"1910\" xml:lang=\"sv\">Kassa</Konto>\n"
                          "  <Vald>1</Vald>\n</Lista>"));
  CXmlNode child = doc.DocumentElement().FirstChild();
  EXPECT_EQ(child.NodeType(), XmlNodeType::Comment);
  EXPECT_EQ(child.NodeName(), "#comment");
  child = child.NextSibling();
  EXPECT_EQ(child.NodeName(), "Konto");
  std::string value;
  EXPECT_TRUE(child.GetAttribute("nr", value));
  EXPECT_EQ(value, "1910");
  EXPECT_TRUE(child.GetAttribute("xml:lang", value));
  EXPECT_EQ(value, "sv");
  EXPECT_FALSE(child.GetAttribute("saknas", value));
  EXPECT_EQ(child.FirstChild().NodeName(), "#text");
  child = child.NextSibling();
  EXPECT_EQ(child.NodeName(), "Vald");
  EXPECT_EQ(child.Text(), "1");
  EXPECT_TRUE(child.NextSibling().IsNull());
}

TEST(XmlDocument, RefusesBadPropertiesAndExpressions) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<a/>"));
  CXmlError error;
  EXPECT_TRUE(doc.SetProperty("SelectionLanguage", "XPath", error));
  EXPECT_FALSE(doc.SetProperty("SelectionLanguage", "XSLPattern", error));
  EXPECT_NE(error.code, 0);
  const char* badNamespaces[] = {"dns='urn:x'", "xmlns:dns='urn:x", "xmlns:dns=urn", "xmlns:='u'", "xmlns:a='u'x"};
  for (const char* text : badNamespaces) {
    EXPECT_FALSE(doc.SetProperty("SelectionNamespaces", text, error)) << text;
    EXPECT_EQ(error.code, kXmlErrorInvalidArgument);
  }
  EXPECT_FALSE(doc.SetProperty("NoSuchProperty", "1", error));
  const char* badExpressions[] = {"a[", "count(a)", "undeclared:a", "///"};
  for (const char* xpath : badExpressions) {
    EXPECT_TRUE(doc.SelectSingleNode(xpath, error).IsNull()) << xpath;
    EXPECT_EQ(error.code, kXmlErrorXPath) << xpath;
  }
}

TEST(XmlDocument, ValidatesAgainstItsOwnDtdOnlyWhenAsked) {
  const char* invalid = "<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b (#PCDATA)>]><a><c/></a>";
  CXmlDocument doc;
  EXPECT_FALSE(doc.LoadXml(invalid));
  doc.SetValidateOnParse(false);
  EXPECT_TRUE(doc.LoadXml(invalid));
  doc.SetValidateOnParse(true);
  EXPECT_TRUE(doc.LoadXml("<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b (#PCDATA)>]><a><b>x</b></a>"));
}

TEST(XmlDocument, LoadsFilesInTheirDeclaredEncodingAndKeepsOldNodesAlive) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.Load(FJOLMAR_TEST_DATA "/xml/latin1.xml"));
  CXmlError error;
  CXmlNode name = doc.SelectSingleNode("/Utskriftslista/Namn", error);
  ASSERT_FALSE(name.IsNull());
  ASSERT_TRUE(doc.LoadXml("<other/>"));
  EXPECT_EQ(name.Text(), reinterpret_cast<const char*>(u8"\u00c5rs\u00f6versikt"));
  EXPECT_NE(doc.Xml().find("<other/>"), std::string::npos);

  EXPECT_FALSE(doc.Load(FJOLMAR_TEST_DATA "/xml/missing.xml"));
  EXPECT_FALSE(doc.LoadXml("<a><b></a>"));
  EXPECT_TRUE(doc.Xml().empty());
}

}  // namespace
