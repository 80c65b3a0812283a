// The appendices' own XML for the audit program, walked over the closing's appendix tree: every node made for a
// form whose block is there writes the block's element, in tree order; a root, a node of another origin and an
// appendix without action rows write nothing.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/closing/document/file/closingbench.h"
#include "windows/exchange/audit/auditxml.h"

namespace {

using AppendixXmlDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The "Kontroll" texts of each "Bilaga" element, in document order.
std::vector<std::string> AppendixChecks(xmlNode* root) {
  std::vector<std::string> checks;
  for (xmlNode* appendix = root ? root->children : nullptr; appendix; appendix = appendix->next) {
    if (appendix->type != XML_ELEMENT_NODE) continue;
    std::string texts;
    for (xmlNode* child = appendix->children; child; child = child->next) {
      if (child->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(child->name)) != "Atgard")
        continue;
      xmlChar* content = xmlNodeGetContent(xmlFirstElementChild(child));
      texts += (texts.empty() ? "" : ",") + std::string(reinterpret_cast<const char*>(content));
      xmlFree(content);
    }
    checks.push_back(texts);
  }
  return checks;
}

class AuditAppendixXmlTest : public ClosingBench {
 protected:
  static CAppendixAction Action(const char* check) {
    CAppendixAction action;
    action.check = check;
    return action;
  }
};

TEST_F(AuditAppendixXmlTest, FormAppendicesWriteTheirElementsInTreeOrder) {
  Root(kBrRootText);
  CBilageNodeInfo& receivables = Node(kMainAppendixType, 1, "Fordringar", {kReceivables});
  CBilageNodeInfo& paper = Node(kMainAppendixType, 1, "Papper", {kBank});
  CBilageNodeInfo& quiet = Node(kMainAppendixType, 1, "Utan", {kSuppliers});
  Root(kRrRootText);
  CBilageNodeInfo& sales = Node(kMainAppendixType, 1, "Försäljning", {kSales});
  paper.origin = kOriginPaper;
  RelinkBilagor(false);
  closingServices.actions[Appendix(receivables).GetFormUid()] = {Action("Kund"), Action("Reskontra")};
  closingServices.actions[Appendix(paper).GetFormUid()] = {Action("Papper")};
  closingServices.actions[Appendix(sales).GetFormUid()] = {Action("Intakt")};
  (void)quiet;

  const CString text = BuildAppendixActionsXml();
  const AppendixXmlDoc parsed(xmlReadMemory(text.c_str(), text.GetLength(), "atg.xml", nullptr, XML_PARSE_NONET),
                              &xmlFreeDoc);
  ASSERT_TRUE(parsed) << text.str();
  xmlNode* root = xmlDocGetRootElement(parsed.get());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(root->name)), "Bilagor");
  EXPECT_EQ(AppendixChecks(root), (std::vector<std::string>{"Kund,Reskontra", "Intakt"}));
}

}  // namespace
