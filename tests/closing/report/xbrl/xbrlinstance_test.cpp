// The three instance documents of a small closing against golden files, byte for byte: with and without a
// previous year, with the multi-year overview's periods, in thousands, the audit report and the participants. Each
// is read back by libxml2: well-formed, every context and unit a fact names declared, every entity the company's
// number. Then the refusals: checks, closing-check findings, bad overview periods, missing audit report or persons,
// and a file that cannot be written.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "closing/report/model/replangdb.h"
#include "closing/report/xbrl/xbrlinstance.h"
#include "closing/report/xbrl/xbrltaxyears.h"
#include "framework/values/xmlwriter.h"
#include "testpaths.h"
#include "tests/closing/report/xbrl/xbrlreportfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/scratchtree.h"

namespace {

const char* const kInstanceOrgNumber = "556036-0793";
const char* const kInstanceFindings =
    "Det finns varningar och/eller fel i Fjolmarskontrollen. Om dessa inte åtgärdas finns det risk att filen inte kan "
    "inlämnas till Bolagsverkets tjänst elektronisk inlämning.\n\nVill du ändå fortsätta med exporten?";

// What a receiver checks of an instance: the problems found, empty when there are none.
std::string InstanceProblems(const std::string& text) {
  xmlDocPtr doc = xmlReadMemory(text.data(), int(text.size()), "instance.xbrl", nullptr, XML_PARSE_NONET);
  if (!doc) return "not well-formed";
  std::set<std::string> contexts, units;
  std::string problems;
  std::vector<std::pair<std::string, std::string>> references;
  auto attribute = [](xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string out = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return out;
  };
  std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr node) {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      const std::string name = reinterpret_cast<const char*>(node->name);
      if (name == "context") contexts.insert(attribute(node, "id"));
      if (name == "unit") units.insert(attribute(node, "id"));
      if (name == "identifier") {
        xmlChar* content = xmlNodeGetContent(node);
        if (std::string(reinterpret_cast<const char*>(content)) != kInstanceOrgNumber) problems += "identifier ";
        xmlFree(content);
      }
      const std::string context = attribute(node, "contextRef");
      const std::string unit = attribute(node, "unitRef");
      if (!context.empty()) references.push_back({"context", context});
      if (!unit.empty()) references.push_back({"unit", unit});
      walk(node->children);
    }
  };
  walk(xmlDocGetRootElement(doc));
  xmlFreeDoc(doc);
  for (const auto& [kind, id] : references)
    if ((kind == "context" ? contexts : units).count(id) == 0) problems += kind + " " + id + " undeclared ";
  return problems;
}

std::string InstanceGolden(const std::string& name) {
  std::ifstream file(std::string(FJOLMAR_TEST_DATA) + "/reportxbrl/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class XbrlInstanceTest : public XbrlReportTest {
 protected:
  void SetUp() override {
    XbrlReportTest::SetUp();
    CStyrelseKontaktArray& board = start.live.board;
    AddXbrlContact(board, "Anna", "Åberg", kBoardRoleChairman, {kRoleReviewsAndSigns}, "640823-3234",
                   "anna@akero.se");
    AddXbrlContact(board, "Olle", "Ek", kBoardRoleMember, {kRoleFilingCoordinator}, "811218-9876", "olle@akero.se");
    AddXbrlContact(board, "Nils", "Berg", kBoardRoleAuthorisedAuditor, {kRoleSigningAuditor}, "460713-7454", "");
    BuildReport(false);
  }
  // A report of an ordinary table, a text, the board's signatures and the audit report; with overview the
  // multi-year overview names three years.
  void BuildReport(bool overview) {
    bench.doc = std::make_unique<CReportDoc>("Rapport");
    if (overview) {
      CReportRub& rub = AddXbrlHeading(Doc(), "S4003");
      auto table = MakeXbrlTable({{kRepKindText, ""}, {kRepKindBelopp, "Aktuellt"}, {kRepKindBelopp, "Föregående"},
                                  {kRepKindBelopp, "FFöregående"}},
                                 {{"Nettoomsattning", "", {"Nettoomsättning", "1000", "900", "800"}}});
      table->kols[1]->heading = "2012";
      table->kols[2]->heading = "2011";
      table->kols[3]->heading = "2010-01-01 -\r\n2010-12-31";
      AddXbrlTable(rub, std::move(table));
    }
    CReportRub& balance = AddXbrlHeading(Doc(), "E1");
    AddXbrlTable(balance, MakeXbrlTable({{kRepKindText, ""}, {kRepKindBelopp, "Aktuellt"}, {kRepKindBelopp, "Föregående"}},
                                        {{"KassaBank", "I", {"Kassa och bank", "1234", "1000"}},
                                         {"AktieKapital", "IO", {"Ingående", "50", "50"}}}));
    AddXbrlText(balance, "AllmanInformation", "Verksamheten bedrivs i Åkerö – sedan 1990 & framåt.");
    AddXbrlTable(AddXbrlHeading(Doc(), "s4308"),
                 MakeXbrlTable({{kRepKindText, ""}, {kRepKindText, ""}}, {{"", "", {"UnderskriftOrt", "Visby"}}}));
    AddXbrlText(AddXbrlHeading(Doc(), "S4300"), "UttalandeRevisionsberattelse", "Vi tillstyrker.");
  }
  std::string Build(bool (*build)(CPXMLWriter&)) {
    CPXMLWriter writer;
    EXPECT_TRUE(build(writer));
    return writer.str();
  }
};

TEST_F(XbrlInstanceTest, TheDocumentsAsTheGoldenFiles) {
  struct Case {
    const char* file;
    bool previousYear;
    bool overview;
    bool thousands;
    bool (*build)(CPXMLWriter&);
  } cases[] = {
      {"annual_previous.xbrl", true, false, false, BuildAnnualReportXbrl},
      {"annual_single.xbrl", false, false, false, BuildAnnualReportXbrl},
      {"annual_overview.xbrl", true, true, false, BuildAnnualReportXbrl},
      {"annual_kkr.xbrl", true, false, true, BuildAnnualReportXbrl},
      {"audit.xbrl", true, false, false, BuildAuditReportXbrl},
      {"participants.xbrl", true, false, false, BuildParticipantXbrl},
  };
  for (const Case& c : cases) {
    SetYears(c.previousYear);
    closing.amountUnit = c.thousands ? kAmountUnitThousands : kAmountUnitKronor;
    BuildReport(c.overview);
    const std::string text = Build(c.build);
    if (std::getenv("FJOLMAR_WRITE_XBRL_GOLDEN")) {
      std::ofstream(std::string(FJOLMAR_TEST_DATA) + "/reportxbrl/" + c.file, std::ios::binary) << text;
      continue;
    }
    EXPECT_EQ(text, InstanceGolden(c.file)) << c.file;
    EXPECT_EQ(InstanceProblems(text), "") << c.file;
  }
}

TEST_F(XbrlInstanceTest, ContextsFollowThePreviousYearAndTheOverview) {
  // Without a previous year the overview's older columns get no contexts, and their facts none either.
  SetYears(false);
  BuildReport(true);
  const std::string single = Build(BuildAnnualReportXbrl);
  for (const char* id : {"RES-1", "RES-2", "UB-1", "UB-2"})
    EXPECT_EQ(single.find(std::string("id='") + id + "'"), std::string::npos) << id;
  EXPECT_EQ(InstanceProblems(single), "");
  SetYears(true);
  const std::string three = Build(BuildAnnualReportXbrl);
  for (const char* id : {"RES0", "RES-1", "RES-2", "UB0", "UB-1", "UB-2"})
    EXPECT_NE(three.find(std::string("id='") + id + "'"), std::string::npos) << id;
  for (const char* id : {"RES-3", "RES-4", "UB-3", "UB-4"})
    EXPECT_EQ(three.find(std::string("id='") + id + "'"), std::string::npos) << id;
  EXPECT_EQ(InstanceProblems(three), "");
}

TEST_F(XbrlInstanceTest, TheMultiYearOverviewsHeadings) {
  CRepVisitorXBRLGetTaxYears years;
  EXPECT_FALSE(years.IsStartNull(0));
  EXPECT_FALSE(years.IsStartNull(1));
  EXPECT_TRUE(years.IsStartNull(2));
  years.ParseYears("2012\t2011-01-01 - 2011-12-31\t#\xC5r2\t1979\t\t2005\t");
  const CPDate none;
  EXPECT_EQ(years.GetStartDate(0, none), CPDate(2012, 1, 1));
  EXPECT_EQ(years.GetEndDate(0, none), CPDate(2012, 12, 31));
  EXPECT_EQ(years.GetStartDate(1, none), CPDate(2011, 1, 1));
  EXPECT_EQ(years.GetEndDate(1, none), CPDate(2011, 12, 31));
  EXPECT_FALSE(years.IsStartNull(2)) << "a placeholder is a year without dates";
  EXPECT_EQ(years.GetStartDate(2, CPDate(2000, 1, 1)), CPDate(2000, 1, 1));
  EXPECT_FALSE(years.IsStartNull(3));
  EXPECT_TRUE(years.IsStartNull(4)) << "an empty heading is no year; the sixth column is not read";
  EXPECT_EQ(years.badYearsText, "1979");
}

TEST_F(XbrlInstanceTest, RefusalsAndTheirMessages) {
  CScratchTree tree;
  CBoxScript boxes;
  CXbrlExportServices services;
  int opened = 0;
  bool refuseAlternatives = true;
  services.checkAlternatives = [&](bool, bool& found) {
    found = false;
    return !refuseAlternatives;
  };
  services.countCheckFindings = [](int& errors, int& warnings) {
    errors = 1;
    warnings = 0;
  };
  services.openClosingCheck = [&] { ++opened; };
  const CXbrlExportServices previous = SetXbrlExportServices(services);
  CPXMLWriter writer;
  EXPECT_FALSE(BuildAnnualReportXbrl(writer)) << "the alternatives' check refuses";
  refuseAlternatives = false;
  boxes.Answer(3);
  EXPECT_FALSE(BuildAnnualReportXbrl(writer)) << "findings, and the user goes to them";
  EXPECT_EQ(opened, 1);
  boxes.Answer(2);
  EXPECT_FALSE(BuildAnnualReportXbrl(writer)) << "findings, and the user cancels";
  boxes.Answer(1);
  boxes.Answer(1);
  CReportRub& overview = AddXbrlHeading(Doc(), "S4003");
  auto table = MakeXbrlTable({{kRepKindText, ""}, {kRepKindBelopp, "Aktuellt"}}, {{"Nettoomsattning", "", {"N", "1"}}});
  table->kols[1]->heading = "Året";
  AddXbrlTable(overview, std::move(table));
  EXPECT_FALSE(BuildAnnualReportXbrl(writer)) << "an overview column without a period";
  EXPECT_TRUE(writer.IsEmpty());
  boxes.Answer(1);
  EXPECT_FALSE(BuildAuditReportXbrl(writer)) << "no audit report";
  start.live.board.RemoveAt(1);
  boxes.Answer(1);
  EXPECT_FALSE(WriteParticipantXbrl("C:\\p.xbrl")) << "no coordinator";
  SetXbrlExportServices(previous);
  boxes.Answer(1);
  EXPECT_FALSE(WriteAuditReportXbrl("Q:\\saknas\\mapp\\Revisionsber\xE4ttelse.xbrl")) << "a file that cannot be made";
  AddXbrlHeading(Doc(), "S4300");
  EXPECT_TRUE(WriteAuditReportXbrl("C:\\a.xbrl"));
  std::ifstream written(tree.Host("a.xbrl"), std::ios::binary);
  std::stringstream bytes;
  bytes << written.rdbuf();
  EXPECT_EQ(bytes.str().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><xbrli:xbrl ", 0), 0u);
  EXPECT_EQ(InstanceProblems(bytes.str()), "");
  const std::vector<std::string> expected = {
      kInstanceFindings,
      kInstanceFindings,
      kInstanceFindings,
      "En eller flera av kolumnerna i flerårsöversikten har felaktigt period (Året)",
      "Det finns ingen Revisionsberättelse skapad i årsredovisningen. Denna måste vara skapad innan export till "
      "Bolagsverket kan genomföras.",
      "Samordnare av elektronisk inlämning saknas i styrelsekontakter.",
      "Kan ej skapa 'Q:\\saknas\\mapp\\Revisionsberättelse.xbrl'.",
  };
  EXPECT_EQ(boxes.Asked(), expected);
  EXPECT_FALSE(boxes.AnswersLeft());
}

}  // namespace
