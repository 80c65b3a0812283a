// The action lists for the audit program read back by libxml2, as the audit program reads them: the rows of the
// general and annual-report lists in order with their comments, a row not done, an empty list, the program's
// letters in the declared encoding; and a folder that cannot be written to keeps no file, whole or half.

#include "windows/exchange/audit/auditxml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/transactions/atgardhanterare.h"
#include "framework/values/date.h"
#include "platform/base/codepage.h"
#include "tests/support/closingfixture.h"
#include "tests/support/fulldisk.h"

namespace {

using XmlDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// An element's children as "name=text" (text in Windows-1252, as the program wrote it).
std::vector<std::string> ChildTexts(xmlNode* element) {
  std::vector<std::string> texts;
  for (xmlNode* child = element ? element->children : nullptr; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    xmlChar* content = xmlNodeGetContent(child);
    texts.push_back(std::string(reinterpret_cast<const char*>(child->name)) + "=" +
                    Utf8ToCp1252(reinterpret_cast<const char*>(content)));
    xmlFree(content);
  }
  return texts;
}

std::vector<xmlNode*> Elements(xmlNode* parent) {
  std::vector<xmlNode*> elements;
  for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) elements.push_back(child);
  return elements;
}

class AuditXmlTest : public ClosingTest {
 protected:
  void TearDown() override {
    GetStandardAtgardHanterare0().Clear();
    GetStandardAtgardHanterare().Clear();
    ClosingTest::TearDown();
  }
  static void AddRow(CStandardAtgardHanterare& list, const CAtgardPost& row) {
    list.Add(std::make_unique<CAtgardPost>(row));
  }
  static XmlDoc Parse(const CString& text) {
    return XmlDoc(xmlReadMemory(text.c_str(), text.GetLength(), "audit.xml", nullptr, XML_PARSE_NONET),
                  &xmlFreeDoc);
  }

  CBokfData doc;
};

TEST_F(AuditXmlTest, BothListsReadBackInOrderWithTheirRowsAndComments) {
  CAtgardPost done;
  done.Kontroll = "Avstämning av skattekonto";
  done.Klar = 1;
  done.Datum = CPDate(2013, 2, 14);
  done.Signatur = "EVA";
  done.Hanvisning = "B12";
  done.Kommentar = "Stämmer <helt> & hållet";
  done.HanvisningFgAr = "B11";
  done.KommentarFgAr = "I fjol";
  CAtgardPost open;
  open.Kontroll = "Inventering";
  open.Datum = CPDate(2013, 1, 2);  // left from an earlier mark: a row not done has no date
  AddRow(GetStandardAtgardHanterare0(), done);
  AddRow(GetStandardAtgardHanterare0(), open);
  doc.actionCommentText = "Allmänt";
  doc.actionCommentText2 = "Årsredovisningen \x01granskad";

  const CString text = BuildActionsXml();
  EXPECT_EQ(text.Find("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\r\n<Atgarder>"), 0);
  const XmlDoc parsed = Parse(text);
  ASSERT_TRUE(parsed) << text.str();
  xmlNode* root = xmlDocGetRootElement(parsed.get());
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(root->name)), "Atgarder");
  const std::vector<xmlNode*> lists = Elements(root);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lists[0]->name)), "GenerellaAtgarder");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lists[1]->name)), "AtgarderArsredovisning");
  const std::vector<xmlNode*> general = Elements(lists[0]);
  ASSERT_EQ(general.size(), 3u);
  EXPECT_EQ(ChildTexts(general[0]),
            (std::vector<std::string>{"Kontroll=Avstämning av skattekonto", "Klar=Ja", "Datum=2013-02-14", "Sign=EVA",
                                      "Hanvisning=B12", "Anmarkning=Stämmer <helt> & hållet", "HanvisningFgAr=B11",
                                      "AnmarkningFgAr=I fjol"}));
  EXPECT_EQ(ChildTexts(general[1]),
            (std::vector<std::string>{"Kontroll=Inventering", "Klar=Nej", "Datum=", "Sign=", "Hanvisning=",
                                      "Anmarkning=", "HanvisningFgAr=", "AnmarkningFgAr="}));
  EXPECT_EQ(ChildTexts(lists[0]).back(), "Kommentar=Allmänt");
  // An empty list holds its comment alone; a control character, which XML cannot hold, is
  // gone.
  EXPECT_EQ(ChildTexts(lists[1]), std::vector<std::string>{"Kommentar=Årsredovisningen granskad"});
}

TEST_F(AuditXmlTest, BothFilesAreWrittenWholeOrNotAtAll) {
  AddRow(GetStandardAtgardHanterare(), CAtgardPost{});
  tree.MakeFolder("Ut");
  ASSERT_TRUE(ExportActionsXml("C:\\Ut\\", nullptr));
  ASSERT_TRUE(ExportAppendixActionsXml("C:\\Ut\\", nullptr));
  EXPECT_EQ(ReadHost("Ut/FJM_Atgarder.xml"), std::string(BuildActionsXml()));
  EXPECT_EQ(ReadHost("Ut/FJM_ATG.xml"),
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<Bilagor>\r\n</Bilagor>\r\n");

  // A disk that fills up on the way keeps what the folder held, and no half file.
  CAtgardPost many;
  many.Kontroll = "Kontroll av något";
  for (int i = 0; i < 200; ++i) AddRow(GetStandardAtgardHanterare0(), many);
  tree.Write("Ut/FJM_Atgarder.xml", "förra");
  {
    CFullDisk full(2048);
    EXPECT_FALSE(ExportActionsXml("C:\\Ut\\", nullptr));
  }
  EXPECT_EQ(ReadHost("Ut/FJM_Atgarder.xml"), "förra");
  EXPECT_EQ(ReadHost("Ut/FJM_Atgarder.xml.tmp~"), "");
  // A folder that is no folder, or none at all, is not written to.
  tree.Write("Fil", "x");
  EXPECT_FALSE(ExportActionsXml("C:\\Fil\\", nullptr));
  EXPECT_FALSE(ExportAppendixActionsXml("C:\\Saknas\\", nullptr));
  EXPECT_EQ(ReadHost("Fil"), "x");
}

}  // namespace
