#include "framework/files/xmlreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/messages/logsink.h"
#include "platform/base/drives.h"
#include "platform/xml/xmldocument.h"
#include "tests/support/scriptedfileservices.h"
#include "testpaths.h"

namespace {

const CString kData = HostPathToWindows(FJOLMAR_TEST_DATA "/xml/") + "\\";

using Texts = std::vector<CString>;

class XmlReaderTest : public testing::Test {
 protected:
  // Warnings shown and log lines written since the last call.
  Texts Warnings() {
    Texts shown(services_.warnings.begin(), services_.warnings.end());
    services_.warnings.clear();
    return shown;
  }
  Texts LogLines() {
    Texts lines = log_.Lines();
    log_.Clear();
    return lines;
  }
  bool Silent() { return Warnings().empty() && LogLines().empty(); }

  CScriptedFileServices services_;
  CLogSinkCapture log_;
};

TEST_F(XmlReaderTest, FindsDefaultNamespaceNodesThroughTheDnsPrefix) {
  CPXMLReader reader(true, false, true);
  ASSERT_TRUE(reader.LoadFile(kData + "defaultns.xml"));
  EXPECT_TRUE(reader.SelectNode("dns:a/dns:b"));
  EXPECT_EQ(reader.GetNodeName(), "b");
  EXPECT_EQ(reader.GetNodeText(), "1");
  EXPECT_FALSE(reader.SelectNode("a/b"));
  EXPECT_EQ(reader.GetNodeText(), "");  // no match clears the current node
  EXPECT_EQ(reader.GetNodeName(), "");
  EXPECT_TRUE(Silent());
}

TEST_F(XmlReaderTest, RefusesAnExternalEntitySilently) {
  CPXMLReader reader;
  EXPECT_FALSE(reader.LoadFile(kData + "external-entity.xml"));
  EXPECT_FALSE(reader.SelectNode("/a"));
  EXPECT_FALSE(reader.LoadFile(kData + "missing.xml"));
  EXPECT_TRUE(Silent());  // the caller reports a file that does not load
}

TEST_F(XmlReaderTest, BuildsNamespaceDeclarations) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"<a xmlns=\"urn:x\" xmlns:xsi=\"urn:i\"/>", "xmlns:dns=\"urn:x\" xmlns:xsi=\"urn:i\""},
      {"<a xmlns:xsi=\"urn:i\" XMLNS=\"urn:x\"/>", "xmlns:xsi=\"urn:i\" xmlns:dns=\"urn:x\""},
      {"<a><b xmlns:p=\"u1\"/><c xmlns:p=\"u2\"/></a>", "xmlns:p=\"u1\" xmlns:p=\"u2\""},
      {"<a/>", ""},
      {"<a>ends with xmlns and one \" quote</a>", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CPXMLReader::BuildNamespaces(c.text, '"'), c.expected) << c.text;
}

TEST_F(XmlReaderTest, LoadsATextWithNilMarkersAsEmptyElements) {
  CPXMLReader reader;
  ASSERT_TRUE(reader.Load("<r><v xsi:nil=\"true\"/><w xsi:nil=\"true\" /><x a=\"1\" xsi:nil=\"true\" b=\"2\"/></r>"));
  ASSERT_TRUE(reader.SelectNode("/r/v"));
  EXPECT_EQ(reader.GetNodeText(), "");
  EXPECT_EQ(reader.GetAttribute("xsi:nil"), "");
  EXPECT_TRUE(reader.SelectNode("/r/w"));
  ASSERT_TRUE(reader.SelectNode("/r/x"));
  EXPECT_EQ(reader.GetAttribute("b"), "2");
  // A text that mentions the word near its end with no quote after it still loads.
  EXPECT_TRUE(reader.Load("<r>xmlns</r>"));
  EXPECT_TRUE(reader.SelectNode("r"));
  EXPECT_TRUE(Silent());
}

TEST_F(XmlReaderTest, HandsTextsBackInTheSystemCodePageAndWalksPastComments) {
  CPXMLReader reader;
  ASSERT_TRUE(reader.LoadFile(kData + "actions.xml"));
  ASSERT_TRUE(reader.SelectNode("Åtgärder/Generella"));
  EXPECT_EQ(reader.GetNodeName(), "Generella");
  CXmlNode item = reader.FirstChild();
  EXPECT_EQ(reader.GetNodeName(), "#comment");
  EXPECT_EQ(CPXMLReader::NextSiblingNoComment(item).NodeName(), "Nr");
  EXPECT_EQ(reader.GetNodeName(), "#comment");  // the comment-skipping forms leave the current node
  item = reader.NextSibling(item);
  EXPECT_EQ(reader.GetNodeName(), "Nr");
  EXPECT_EQ(reader.GetNodeText(), "1");
  const CXmlNode last = CPXMLReader::NextSiblingNoComment(item);
  EXPECT_EQ(last.NodeName(), "Kontroll");
  EXPECT_TRUE(reader.NextSibling(last).IsNull());
  EXPECT_EQ(reader.GetNodeName(), "Nr");  // no sibling leaves the current node
  EXPECT_TRUE(CPXMLReader::FirstChildNoComment(CXmlNode()).IsNull());
  ASSERT_TRUE(reader.SelectNode("/Åtgärder/Generella/Kontroll"));
  EXPECT_EQ(reader.GetNodeText(), "Kassa & bank");
  EXPECT_EQ(reader.GetAttribute("typ"), "så");
}

TEST_F(XmlReaderTest, RepairsUtf8ReadAsSeparateCharacters) {
  CPXMLReader reader;
  // The element holds the two characters that the UTF-8 bytes of "å" are in the system's code page.
  ASSERT_TRUE(reader.Load("<r>K\xC3\xA5ssa</r>"));
  ASSERT_TRUE(reader.SelectNode("r"));
  EXPECT_EQ(reader.GetNodeText(false), "K\xC3\xA5ssa");
  EXPECT_EQ(reader.GetNodeText(true), "Kåssa");
}

TEST_F(XmlReaderTest, LoadsAnAutomationString) {
  CPXMLReader reader;
  ASSERT_TRUE(reader.LoadBSTR(u"<r xmlns=\"urn:x\"><n>\u00e5r</n></r>", "xmlns:x=\"urn:x\""));
  EXPECT_TRUE(reader.SelectNode("x:r/x:n"));
  EXPECT_EQ(reader.GetNodeText(), "år");
  EXPECT_FALSE(reader.LoadBSTR(u"<r><n></r>"));
  EXPECT_FALSE(reader.LoadBSTR(u"<r/>", "bad"));
  EXPECT_EQ(Warnings(), Texts{"SelectionNamespaces property value is invalid."});
  EXPECT_EQ(LogLines(), Texts{"CPXMLReader::LoadBSTR, exception: SelectionNamespaces property value is invalid."});
}

TEST_F(XmlReaderTest, ReportsABadExpressionAndKeepsTheCurrentNode) {
  CPXMLReader reader;
  ASSERT_TRUE(reader.Load("<r><n>7</n></r>"));
  ASSERT_TRUE(reader.SelectNode("r/n"));
  EXPECT_TRUE(reader.SelectNode("r/n["));
  EXPECT_EQ(reader.GetNodeText(), "7");
  EXPECT_EQ(Warnings().size(), 1u);
  EXPECT_TRUE(LogLines().empty());  // shown, not logged
}

TEST_F(XmlReaderTest, ReportsAFailedInitialisationOnEveryLoad) {
  CPXMLReader reader(true, false, false);  // the DOM offers XPath only
  EXPECT_FALSE(reader.LoadFile(kData + "defaultns.xml"));
  const Texts warnings = Warnings();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[1], "Det gick inte att initiera XML-parsern.");
  const Texts lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "CPXMLReader::Init, OLE exception (80004001): " + warnings[0]);
  EXPECT_EQ(lines[1], "CPXMLReader::LoadFile: Det gick inte att initiera XML-parsern.");
  EXPECT_FALSE(reader.Load("<r/>"));
  EXPECT_EQ(Warnings().size(), 2u);
  EXPECT_EQ(LogLines().size(), 2u);
  EXPECT_FALSE(reader.SelectNode("r"));
  EXPECT_EQ(reader.GetNodeText(), "");
}

TEST_F(XmlReaderTest, ErrorTextIsBoundedAndHasAFallback) {
  EXPECT_EQ(CPXMLReader::ErrorText(nullptr), "Det gick inte att hämta något felmeddelande från XML-parsern.");
  const CXmlError longError{1, std::string(300, 'x')};
  EXPECT_EQ(CPXMLReader::ErrorText(&longError).GetLength(), 199);
}

}  // namespace
