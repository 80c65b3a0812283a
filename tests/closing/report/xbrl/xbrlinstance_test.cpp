// The three instance documents of a small closing against golden files, byte for byte: with and without a
// previous year, with the multi-year overview's periods, in thousands, the audit report and the participants. Each
// is read back by libxml2: well-formed, every context and unit a fact names declared, every entity the company's
// number. Then the refusals: checks, closing-check findings, bad overview periods, missing audit report or persons,
// and a file that cannot be written. Last, the instance read as a receiver reads it, namespaces resolved: one prefix
// a fact, each fact once, none from the sample statements a template keeps under its statement headings. Every
// element name the program can write is one of the taxonomy's (its names and period types are kept in
// tests/data/xbrlnames), each fact in a context of its element's period type; an older report's names are written
// under the taxonomy's spelling.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportbuilder.h"
#include "closing/report/model/repparser.h"
#include "closing/report/model/signingvisitors.h"
#include "closing/report/model/xbrlnames.h"
#include "closing/report/xbrl/xbrlinstance.h"
#include "closing/report/xbrl/xbrltaxyears.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementtemplates.h"
#include "framework/values/xmlwriter.h"
#include "testpaths.h"
#include "tests/closing/report/xbrl/xbrlreportfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/reporttexts.h"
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

// One fact as a namespace-aware reader sees it: its namespace and local name, its context, and the tuple instance
// it stands in (0 at the top).
struct ReadFact {
  std::string ns;
  std::string name;
  std::string context;
  int tuple = 0;
};

// The instance read with namespaces resolved; problems names every error of the XML or of its namespaces, and a
// fact that a receiver cannot place (no namespace, a name holding a colon).
struct ReadInstance {
  std::string problems;
  std::vector<ReadFact> facts;
};

ReadInstance ReadNamespaced(const std::string& text) {
  ReadInstance read;
  xmlParserCtxtPtr parser = xmlNewParserCtxt();
  xmlDocPtr doc = xmlCtxtReadMemory(parser, text.data(), int(text.size()), "instance.xbrl", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc || !parser->wellFormed) read.problems += "not well-formed ";
  if (!parser->nsWellFormed) read.problems += "not namespace-well-formed ";
  std::map<xmlNodePtr, int> tuples;
  std::function<void(xmlNodePtr, int)> walk = [&](xmlNodePtr node, int tuple) {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      const std::string name = reinterpret_cast<const char*>(node->name);
      const std::string ns = node->ns ? reinterpret_cast<const char*>(node->ns->href) : "";
      if (ns.empty() || name.find(':') != std::string::npos) read.problems += "unplaced " + name + " ";
      xmlChar* context = xmlGetProp(node, reinterpret_cast<const xmlChar*>("contextRef"));
      if (context) read.facts.push_back({ns, name, reinterpret_cast<const char*>(context), tuple});
      xmlFree(context);
      const bool isTuple = !context && node->children && name != "context" && name != "unit" && name != "entity" &&
                           name != "period" && name != "xbrl";
      const int inner = isTuple ? int(tuples.emplace(node, int(tuples.size()) + 1).first->second) : tuple;
      walk(node->children, inner);
    }
  };
  if (doc) walk(xmlDocGetRootElement(doc), 0);
  xmlFreeDoc(doc);
  xmlFreeParserCtxt(parser);
  return read;
}

// The facts written more than once: the same element in the same context in the same place.
std::string RepeatedFacts(const std::vector<ReadFact>& facts) {
  std::set<std::tuple<std::string, std::string, std::string, int>> seen;
  std::string repeated;
  for (const ReadFact& fact : facts)
    if (!seen.insert({fact.ns, fact.name, fact.context, fact.tuple}).second)
      repeated += fact.name + "@" + fact.context + " ";
  return repeated;
}

std::string ShippedReportTemplate() {
  std::ifstream file(FJOLMAR_TEST_DATA "/../../closing/report/model/data/ArDok.mal", std::ios::binary);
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
  // The report as the shipped template makes it.
  bool UseShippedTemplate() {
    bench.SetRegime(true, true);
    CReportBuilder builder(bench.regime);
    builder.Reset();
    CRepParser parser(builder, bench.regime, [](const CString& message) { ADD_FAILURE() << message.str(); });
    if (!parser.Parse(ShippedReportTemplate(), "ArDok.mal")) return false;
    bench.doc = builder.DetachDocument();
    return true;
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

TEST_F(XbrlInstanceTest, ATemplatesOwnPrefixIsNotDoubledAndItsSampleStatementsGiveNoFacts) {
  // A text whose element names its prefix, as a template may write it; a balance sheet heading whose sample table
  // names the prefix too and holds figures of its own. The closing's statements print in its place, so its table
  // gives nothing: here there are no statements, and no balance-sheet fact at all.
  AddXbrlText(AddXbrlHeading(Doc(), "S2010"), "se-gen-base:VasentligaHandelserRakenskapsaret", "Inga.");
  auto balance = MakeBenchRub("Balansräkning", 1, "S0740");
  balance->AddAlt(std::make_unique<CReportAlt>("Standard"));
  balance->GetAlt(0)->xbrlAlt = 1;
  CReportRub& sample = *balance;
  Doc().AddRub(std::move(balance));
  AddXbrlTable(sample, MakeXbrlTable({{kRepKindText, ""}, {kRepKindBelopp, "Aktuellt"}},
                                     {{"se-gen-base:Tillgangar", "", {"Summa tillgångar", "1650936"}}}));
  // A prefix the document does not declare gives no fact rather than a name no reader can place.
  AddXbrlText(AddXbrlHeading(Doc(), "E9"), "se-okand:Text", "Ingen plats.");
  const std::string text = Build(BuildAnnualReportXbrl);
  const ReadInstance read = ReadNamespaced(text);
  EXPECT_EQ(read.problems, "");
  EXPECT_EQ(RepeatedFacts(read.facts), "");
  EXPECT_EQ(text.find("se-gen-base:se-gen-base:"), std::string::npos);
  EXPECT_NE(text.find("<se-gen-base:VasentligaHandelserRakenskapsaret contextRef='RES0'>Inga.<"), std::string::npos);
  EXPECT_EQ(text.find("Tillgangar"), std::string::npos) << "a fact of the template's sample statement";
  EXPECT_EQ(text.find("se-okand"), std::string::npos);
}

TEST_F(XbrlInstanceTest, TheShippedTemplatesInstanceReadsWithItsNamespaces) {
  ASSERT_TRUE(UseShippedTemplate());
  const std::string text = Build(BuildAnnualReportXbrl);
  const ReadInstance read = ReadNamespaced(text);
  EXPECT_EQ(read.problems, "");
  EXPECT_EQ(RepeatedFacts(read.facts), "");
  EXPECT_GT(read.facts.size(), 10u) << text;
  // The second reading: Python's own XML reader, namespaces resolved, where the machine has it.
  if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0) return;
  CScratchTree tree;
  const std::string file = tree.Host("instance.xbrl");
  std::ofstream(file, std::ios::binary) << text;
  const std::string script = std::string(FJOLMAR_TEST_DATA) + "/reportxbrl/readinstance.py";
  EXPECT_EQ(std::system(("python3 '" + script + "' '" + file + "'").c_str()), 0);
}

}  // namespace

namespace {

std::string SourceFile(const std::string& path) {
  std::ifstream file(std::string(FJOLMAR_TEST_DATA) + "/../../" + path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The names of a list and their period types: a name and its period type a line; "#" starts a comment.
std::map<std::string, std::string> NameList(const char* file) {
  std::map<std::string, std::string> names;
  std::istringstream lines(SourceFile(std::string("tests/data/xbrlnames/") + file));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string name, type;
    if (words >> name >> type) names[name] = type;
  }
  return names;
}

// The taxonomy's names, and the participants' document's, which could not be checked against its schemas.
const std::map<std::string, std::string>& KnownNames() {
  static const std::map<std::string, std::string> known = [] {
    std::map<std::string, std::string> names = NameList("taxonomy.txt");
    names.merge(NameList("participants.txt"));
    return names;
  }();
  return known;
}

// The name that starts at from: letters, '-' and ':'.
std::string NameAt(const std::string& text, size_t from) {
  size_t end = from;
  while (end < text.size() && (std::isalpha(static_cast<unsigned char>(text[end])) || text[end] == '-' ||
                               text[end] == ':'))
    ++end;
  return text.substr(from, end - from);
}

// Every whole name that follows lead, skip characters of the lead before it; without a prefix a name is the
// annual report's, unless only prefixed names count.
void AddNamesAfter(const std::string& text, const std::string& lead, size_t skip, std::set<std::string>& names,
                   bool prefixedOnly = false) {
  for (size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
    const std::string name = NameAt(text, at + skip);
    if (name.empty() || name.back() == ':' || (prefixedOnly && name.find(':') == std::string::npos)) continue;
    names.insert(name.find(':') == std::string::npos ? "se-gen-base:" + name : name);
  }
}

// The names the shipped templates give: the statement rows' elements, and the report's texts, rows, tuples and
// columns.
std::set<std::string> ShippedTemplateNames() {
  std::set<std::string> names;
  for (const char* file : {"Brxbrl.Mal", "Rrxbrl.Mal"})
    AddNamesAfter(SourceFile(std::string("closing/statements/data/") + file), "#IDXBRL ", 8, names);
  const std::string report = SourceFile("closing/report/model/data/ArDok.mal");
  for (const std::string lead : {"\\XBRLTAX \"", "\\XBRLTUPLE \"", "\\XBRLKOLUMNELEMENTNAME \""})
    AddNamesAfter(report, lead, lead.size(), names);
  return names;
}

// The names the program's code writes under a prefix of its own.
std::set<std::string> CodeNames() {
  std::set<std::string> names;
  for (const char* file : {"closing/report/xbrl/xbrlinstance.cpp", "closing/report/xbrl/xbrltablefacts.cpp",
                           "closing/report/xbrl/xbrlfacts.cpp", "closing/report/data/statementfacts.cpp"})
    AddNamesAfter(SourceFile(file), "\"se-", 1, names, true);
  return names;
}

std::set<std::string> WrittenElements(const std::string& instance) {
  std::set<std::string> names;
  AddNamesAfter(instance, "<se-", 1, names, true);
  return names;
}

// The names of those given that the taxonomy lacks.
std::string Unlisted(const std::set<std::string>& names) {
  std::string unlisted;
  for (const std::string& name : names)
    if (!KnownNames().count(name)) unlisted += name + " ";
  return unlisted;
}

}  // namespace

TEST(XbrlNames, EveryNameTheTemplatesAndTheCodeGiveIsTheTaxonomys) {
  const std::map<std::string, std::string> taxonomy = NameList("taxonomy.txt");
  ASSERT_GT(taxonomy.size(), 900u);
  EXPECT_EQ(taxonomy.at("se-gen-base:AretsResultatEgetKapital"), "instant");
  EXPECT_EQ(taxonomy.at("se-gen-base:MedelantaletAnstallda"), "duration");
  const std::set<std::string> templates = ShippedTemplateNames();
  const std::set<std::string> code = CodeNames();
  EXPECT_GT(templates.size(), 100u);
  EXPECT_TRUE(code.count("se-cd-base:ForetagetsNamn"));
  EXPECT_EQ(Unlisted(templates), "");
  EXPECT_EQ(Unlisted(code), "");
  // Every name has its period type.
  for (const auto& [name, type] : KnownNames())
    EXPECT_TRUE(type == "instant" || type == "duration" || type == "tuple") << name << " " << type;
}

TEST(XbrlNames, AnOlderTemplatesNameBecomesTheTaxonomys) {
  const struct {
    const char* name;
    const char* current;
  } cases[] = {
      {"Eventualforpliktelser", "EventualForpliktelser"},
      {"se-gen-base:Eventualforpliktelser", "se-gen-base:EventualForpliktelser"},
      {"ResultatrakningAbstract", "ResultatrakningKostnadsslagsindeladAbstract"},
      {"RorelseintakterLagerforandringarMmAbstract", "RorelsensIntakterLagerforandringarMmAbstract"},
      {"se-gen-base:VasentligaHandelserEfterRakenskapsaretsSlut", "se-gen-base:NotVasentligaHandelserRakenskapsaretsSlut"},
      {"UpplysningModerforetag", "NotUpplysningModerforetag"},
      {"Skatter", ""},
      {"se-gen-base:Skatter", ""},
      {"SkatterAbstract", "SkatterAbstract"},
      {"OvrigaSkatter", "OvrigaSkatter"},
      {"EventualForpliktelser", "EventualForpliktelser"},
      {"se-ar-base:Skatterna", "se-ar-base:Skatterna"},
      {"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning",
       "RevisorspateckningRevisionsberattelseEnligtStandardutformning"},
      {"UndertecknandeAvArsredovisningOrt", "UndertecknandeArsredovisningOrt"},
      {"se-gen-base:UndertecknandeAvArsredovisningDatum", "se-gen-base:UndertecknandeArsredovisningDatum"},
      {"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning",
       "RevisorspateckningRevisionsberattelseAvvikerStandardutformning"},
      {"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrentXbrlName(c.name), c.current) << c.name;
}

TEST_F(XbrlInstanceTest, EveryElementTheShippedTemplateWritesIsListed) {
  ASSERT_TRUE(UseShippedTemplate());
  std::set<std::string> written;
  for (auto build : {BuildAnnualReportXbrl, BuildAuditReportXbrl, BuildParticipantXbrl})
    for (const std::string& name : WrittenElements(Build(build))) written.insert(name);
  EXPECT_TRUE(written.count("se-cd-base:ForetagetsNamn"));
  EXPECT_TRUE(written.count("se-proc-base:SamordnareFornamn"));
  EXPECT_EQ(Unlisted(written), "");
}

TEST_F(XbrlInstanceTest, AnOlderReportsNamesAreWrittenUnderTheTaxonomys) {
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  CReportRub& notes = AddXbrlHeading(Doc(), "E1");
  AddXbrlTable(notes, MakeXbrlTable({{kRepKindText, ""}, {kRepKindBelopp, "Aktuellt"}},
                                    {{"Skatter", "", {"Summa skatter", "40"}}, {"OvrigaSkatter", "", {"Övriga", "40"}}}));
  AddXbrlText(notes, "Eventualforpliktelser", "Inga.");
  AddXbrlText(notes, "se-gen-base:VasentligaHandelserEfterRakenskapsaretsSlut", "Inga efter året.");
  AddXbrlText(notes, "UpplysningModerforetag", "Moder AB");
  AddXbrlTable(AddXbrlHeading(Doc(), "s4308"),
               MakeXbrlTable({{kRepKindText, ""}, {kRepKindText, ""}},
                             {{"", "", {"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning",
                                        "2013-03-01"}},
                              {"", "", {"UndertecknandeAvArsredovisningOrt", "Visby"}}}));
  const std::string text = Build(BuildAnnualReportXbrl);
  EXPECT_NE(text.find("<se-gen-base:EventualForpliktelser contextRef='RES0'>Inga.<"), std::string::npos) << text;
  EXPECT_NE(text.find("<se-gen-base:NotVasentligaHandelserRakenskapsaretsSlut contextRef='RES0'>Inga efter"),
            std::string::npos);
  EXPECT_NE(text.find("<se-gen-base:NotUpplysningModerforetag contextRef='RES0'>Moder AB<"), std::string::npos);
  EXPECT_NE(text.find("<se-gen-base:OvrigaSkatter decimals='INF' contextRef='RES0'"), std::string::npos);
  EXPECT_EQ(text.find("<se-gen-base:Skatter "), std::string::npos) << "the taxes' total has no element";
  EXPECT_EQ(text.find("Eventualforpliktelser"), std::string::npos);
  EXPECT_NE(text.find("<se-gen-base:RevisorspateckningRevisionsberattelseEnligtStandardutformning "
                      "contextRef='RES0'>2013-03-01<"),
            std::string::npos)
      << "a signing table's key in its old spelling";
  EXPECT_NE(text.find("<se-gen-base:UndertecknandeArsredovisningOrt contextRef='RES0'>Visby<"), std::string::npos);
  EXPECT_EQ(text.find("Lamnats"), std::string::npos);
  EXPECT_EQ(text.find("UndertecknandeAv"), std::string::npos);
  EXPECT_EQ(text.find("se-cd-base:Firma"), std::string::npos);
  EXPECT_EQ(InstanceProblems(text), "");
}

namespace {

// The period type of every element the program can write, as the taxonomy gives it.
std::map<std::string, std::string> ElementPeriodTypes() { return KnownNames(); }

// Each fact of an instance whose context is not of its element's period type, or whose element has none: "name@context
// (wanted)" a fact.
std::string FactsOutOfPeriod(const std::string& text, const std::map<std::string, std::string>& types) {
  xmlDocPtr doc = xmlReadMemory(text.data(), int(text.size()), "instance.xbrl", nullptr, XML_PARSE_NONET);
  if (!doc) return "not well-formed";
  std::map<std::string, std::string> contexts;
  std::vector<std::pair<std::string, std::string>> facts;
  std::function<void(xmlNodePtr, std::string)> walk = [&](xmlNodePtr node, std::string context) {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      const std::string name = reinterpret_cast<const char*>(node->name);
      xmlChar* id = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name == "context" ? "id" : "contextRef"));
      const std::string value = id ? reinterpret_cast<const char*>(id) : "";
      xmlFree(id);
      if (name == "context") context = value;
      if (name == "instant") contexts[context] = "instant";
      if (name == "startDate") contexts[context] = "duration";
      if (name != "context" && !value.empty() && node->ns)
        facts.push_back({std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":" + name, value});
      walk(node->children, context);
    }
  };
  walk(xmlDocGetRootElement(doc), "");
  xmlFreeDoc(doc);
  std::string wrong;
  for (const auto& [element, context] : facts) {
    const auto type = types.find(element);
    if (type == types.end()) wrong += element + "@" + context + " (no period type) ";
    else if (contexts[context] != type->second) wrong += element + "@" + context + " (" + type->second + ") ";
  }
  return wrong;
}

}  // namespace

// The instances of the shipped statement templates and report template on a closing with balances in both years:
// the annual report's, the audit report's and the participants'.
class XbrlShippedInstanceTest : public XbrlInstanceTest {
 protected:
  // Undisposed: last year's result, 30 000, still stands on 2099 (its opening balance), not moved to 2091.
  // Fill runs on the report as the shipped template makes it, before the documents are built.
  // More accounts, with their balances this year and last, stand beside the closing's own or take their place;
  // exact ones, their balances written with öre, after them.
  std::vector<std::string> BuildWithBalances(bool undisposed = false, const std::function<void()>& fill = {},
                                             const std::vector<std::tuple<int, int, int>>& more = {},
                                             const std::vector<std::tuple<int, const char*, const char*>>& exact = {}) {
    CScratchTree tree;
    CBrRrTreeNodePtrList balance, income;
    for (const auto& [file, list, sheet] :
         {std::tuple{"Brxbrl.Mal", &balance, true}, {"Rrxbrl.Mal", &income, false}}) {
      tree.Write(file, SourceFile(std::string("closing/statements/data/") + file));
      CString error;
      EXPECT_TRUE(list->LoadTemplate(CString("C:\\") + file, sheet, false, &error)) << error.c_str();
    }
    SetClosingStatementLists(&balance, &income);
    start.live.customerType = 1;  // a limited company: the year's result belongs to 2099
    CKontoHanterare& chart = GetKontoHanterare();
    // Bank, receivables, share capital, retained earnings, suppliers, sales, goods, staff, interest; both years
    // balance, last year with its result of 35 000.
    for (const auto& [number, booked, previous] :
         {std::tuple{1930, 180000, 120000}, {1510, 40000, 30000}, {2081, -50000, -50000}, {2091, -60000, -40000},
          {2440, -20000, -25000}, {3010, -400000, -300000}, {4010, 200000, 150000}, {7010, 110000, 110000},
          {8410, 0, 5000}}) {
      CKonto* account = chart.FindOrAddAccount(number);
      account->baseAccount = number;
      account->bookedBalance = CNum2(CNum(booked));
      account->previousYearBalance = CNum2(CNum(previous));
    }
    for (const auto& [number, booked, previous] : more) {
      CKonto* account = chart.FindOrAddAccount(number);
      account->baseAccount = number;
      account->bookedBalance = CNum2(CNum(booked));
      account->previousYearBalance = CNum2(CNum(previous));
    }
    for (const auto& [number, booked, previous] : exact) {
      CKonto* account = chart.FindOrAddAccount(number);
      account->baseAccount = number;
      EXPECT_TRUE(account->bookedBalance.SetText(booked, '.', 0)) << booked;
      EXPECT_TRUE(account->previousYearBalance.SetText(previous, '.', 0)) << previous;
    }
    if (undisposed) {
      CKonto* result = chart.FindOrAddAccount(2099);
      result->baseAccount = 2099;
      result->bookedBalance = CNum2(CNum(-30000));
      chart.FindAccount(2091)->bookedBalance = CNum2(CNum(-30000));
    }
    chart.SortAccounts();
    PlaceAccountsInTemplate(balance, true);
    PlaceAccountsInTemplate(income, false);
    std::vector<std::string> texts;
    if (UseShippedTemplate() && fill) fill();
    if (bench.doc)
      for (auto build : {BuildAnnualReportXbrl, BuildAuditReportXbrl, BuildParticipantXbrl})
        texts.push_back(Build(build));
    SetClosingStatementLists(nullptr, nullptr);
    chart.DeleteAllAccounts();
    return texts;
  }
};

// The shipped statement templates and report template on a closing with balances in both years: every fact stands
// in a context of its element's period type, and every element the lists name has one.
// The amount cells of the report's tagged rows that the template leaves for the user (empty, or "Inga"), filled in
// as a user fills them; how many.
class CUserAmounts : public CRepVisitorAllData {
 public:
  void VisitTabell(CRepTabell& table) override {
    for (int r = 0; r < table.GetRadCount(); ++r) {
      CRepTabellRad* row = table.GetRad(r);
      if (row->xbrlTax.IsEmpty() || row->xbrlText) continue;
      for (int c = 1; c < table.GetKolCount(); ++c) {
        const CString text = table.GetCellText(c, r);
        if (table.GetKol(c)->kind != kRepKindBelopp || !(text.IsEmpty() || text == "Inga")) continue;
        row->SetCellText(c, "1000");
        ++filled;
      }
    }
    CRepVisitorAllData::VisitTabell(table);
  }
  int filled = 0;
};

// Also where the user types the amounts the template leaves blank (the notes' pledged assets among them).
TEST_F(XbrlShippedInstanceTest, EveryFactStandsInAContextOfItsElementsPeriodType) {
  const std::map<std::string, std::string> types = ElementPeriodTypes();
  for (const auto& [name, type] : types)
    EXPECT_TRUE(type == "instant" || type == "duration" || type == "tuple") << name << " " << type;
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "the blank amounts typed" : "as the template leaves them");
    const std::vector<std::string> texts = BuildWithBalances(false, [&] {
      if (!typed) return;
      CUserAmounts amounts;
      amounts.VisitCtrl(&bench);
      EXPECT_GT(amounts.filled, 0);
    });
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("se-gen-base:KassaBank"), std::string::npos) << "no balance-sheet fact: " << texts[0];
    EXPECT_NE(texts[0].find("se-gen-base:Nettoomsattning"), std::string::npos) << "no income-statement fact";
    EXPECT_EQ(texts[0].find("se-gen-base:StalldaSakerheterForetagsinteckningar ") != std::string::npos, typed);
    for (const std::string& text : texts) EXPECT_EQ(FactsOutOfPeriod(text, types), "");
  }
}

namespace {

// The elements that are amounts, from the program's own element table: every element a statement template's rows
// give is an amount of money.
std::set<std::string> MonetaryElements() {
  std::set<std::string> names;
  for (const char* file : {"Brxbrl.Mal", "Rrxbrl.Mal"})
    AddNamesAfter(SourceFile(std::string("closing/statements/data/") + file), "#IDXBRL ", 8, names);
  return names;
}

bool IsDecimalNumber(const std::string& text) {
  static const std::regex kNumber("-?[0-9]+(\\.[0-9]+)?");
  return std::regex_match(text, kNumber);
}

bool IsCalendarDate(const std::string& text) {
  static const std::regex kDate("([0-9]{4})-([0-9]{2})-([0-9]{2})");
  std::smatch parts;
  if (!std::regex_match(text, parts, kDate)) return false;
  const int year = std::stoi(parts[1]), month = std::stoi(parts[2]), day = std::stoi(parts[3]);
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month >= 1 && month <= 12 && day >= 1 && day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

// What can be checked of the facts' values without the taxonomy's schema files: a number (a fact with a unit)
// carries decimals, holds a number and names a unit of its kind (an amount a currency, a ratio "pure", a count
// "shares"); an amount element always stands with a currency; a fact without a unit has no decimals and is no
// amount element; an element is a number everywhere or nowhere; a date ("...Datum") is a calendar date. The faults
// found, "element@context: fault" each.
std::string FactsOfWrongValueType(const std::string& text, const std::set<std::string>& monetary) {
  xmlDocPtr doc = xmlReadMemory(text.data(), int(text.size()), "instance.xbrl", nullptr, XML_PARSE_NONET);
  if (!doc) return "not well-formed";
  const auto attribute = [](xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string out = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return out;
  };
  const auto content = [](xmlNodePtr node) {
    xmlChar* value = xmlNodeGetContent(node);
    std::string out = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return out;
  };
  struct Fact {
    std::string element, context, unit, decimals, value;
  };
  std::map<std::string, std::string> measures;
  std::vector<Fact> facts;
  std::function<void(xmlNodePtr, std::string)> walk = [&](xmlNodePtr node, std::string unit) {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      const std::string name = reinterpret_cast<const char*>(node->name);
      if (name == "unit") unit = attribute(node, "id");
      if (name == "measure") measures[unit] += content(node);
      const std::string context = attribute(node, "contextRef");
      if (!context.empty() && node->ns && node->ns->prefix)
        facts.push_back({std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":" + name, context,
                         attribute(node, "unitRef"), attribute(node, "decimals"), content(node)});
      walk(node->children, unit);
    }
  };
  walk(xmlDocGetRootElement(doc), "");
  xmlFreeDoc(doc);
  std::set<std::string> numbers, others;
  for (const Fact& fact : facts) (fact.unit.empty() ? others : numbers).insert(fact.element);
  std::string faults;
  const auto fault = [&](const Fact& fact, const std::string& what) {
    faults += fact.element + "@" + fact.context + ": " + what + "; ";
  };
  static const std::regex kDecimals("INF|-?[0-9]+");
  for (const Fact& fact : facts) {
    if (numbers.count(fact.element) && others.count(fact.element)) fault(fact, "a number here, a text elsewhere");
    if (fact.unit.empty()) {
      if (!fact.decimals.empty()) fault(fact, "decimals without a unit");
      if (monetary.count(fact.element)) fault(fact, "an amount element without a currency");
      if (fact.element.ends_with("Datum") && !IsCalendarDate(fact.value)) fault(fact, "no date: " + fact.value);
      continue;
    }
    const std::string measure = measures.count(fact.unit) ? measures[fact.unit] : "";
    if (!std::regex_match(fact.decimals, kDecimals)) fault(fact, "decimals '" + fact.decimals + "'");
    if (!IsDecimalNumber(fact.value)) fault(fact, "no number: '" + fact.value + "'");
    const bool currency = measure.starts_with("iso4217:");
    if (monetary.count(fact.element) && !currency) fault(fact, "an amount in " + measure);
    if (fact.unit == "valuta" && !currency) fault(fact, "the currency unit measures " + measure);
    if (fact.unit == "procent" && measure != "xbrli:pure") fault(fact, "a ratio in " + measure);
    if (fact.unit == "andelar" && measure != "xbrli:shares") fault(fact, "a count of shares in " + measure);
  }
  return faults;
}

}  // namespace

// The value of every fact the shipped templates write is of its element's type, as far as it can be known here.
TEST_F(XbrlShippedInstanceTest, EveryFactHoldsAValueOfItsElementsType) {
  const std::set<std::string> monetary = MonetaryElements();
  ASSERT_TRUE(monetary.count("se-gen-base:KassaBank"));
  ASSERT_TRUE(monetary.count("se-gen-base:Nettoomsattning"));
  const std::vector<std::string> texts = BuildWithBalances();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NE(texts[0].find("unitRef='valuta'"), std::string::npos) << texts[0];
  for (const std::string& text : texts) EXPECT_EQ(FactsOfWrongValueType(text, monetary), "");
  // The rules catch what they are for.
  const std::string kHead =
      "<xbrli:xbrl xmlns:xbrli='http://www.xbrl.org/2003/instance' xmlns:iso4217='http://www.xbrl.org/2003/iso4217' "
      "xmlns:se-gen-base='http://www.taxonomier.se/se/fr/gen-base/2021-10-31'>"
      "<xbrli:unit id='valuta'><xbrli:measure>iso4217:SEK</xbrli:measure></xbrli:unit>"
      "<xbrli:unit id='procent'><xbrli:measure>xbrli:pure</xbrli:measure></xbrli:unit>";
  const struct {
    const char* facts;
    const char* fault;
  } cases[] = {
      {"<se-gen-base:KassaBank contextRef='UB0'>1234</se-gen-base:KassaBank>", "without a currency"},
      {"<se-gen-base:KassaBank contextRef='UB0' unitRef='valuta'>1234</se-gen-base:KassaBank>", "decimals ''"},
      {"<se-gen-base:KassaBank contextRef='UB0' unitRef='valuta' decimals='INF'>1 234</se-gen-base:KassaBank>",
       "no number"},
      {"<se-gen-base:KassaBank contextRef='UB0' unitRef='procent' decimals='INF'>0.5</se-gen-base:KassaBank>",
       "an amount in xbrli:pure"},
      {"<se-gen-base:AllmanInformation contextRef='RES0' decimals='0'>Text</se-gen-base:AllmanInformation>",
       "decimals without a unit"},
      {"<se-gen-base:UndertecknandeArsredovisningDatum contextRef='RES0'>2013-02-30"
       "</se-gen-base:UndertecknandeArsredovisningDatum>",
       "no date"},
      {"<se-gen-base:Soliditet contextRef='UB0' unitRef='procent' decimals='INF'>0.5</se-gen-base:Soliditet>"
       "<se-gen-base:Soliditet contextRef='UB-1'>halva</se-gen-base:Soliditet>",
       "a text elsewhere"},
  };
  for (const auto& c : cases)
    EXPECT_NE(FactsOfWrongValueType(kHead + std::string(c.facts) + "</xbrli:xbrl>", monetary).find(c.fault),
              std::string::npos)
        << c.facts;
}

namespace {

// The value of the fact of an element in a context, empty when there is none.
std::string FactValue(const std::string& text, const std::string& element, const std::string& context) {
  const std::string start = "<" + element + " ";
  for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
    const size_t end = text.find('>', at);
    if (text.substr(at, end - at).find("contextRef='" + context + "'") == std::string::npos) continue;
    return text.substr(end + 1, text.find('<', end) - end - 1);
  }
  return "";
}

std::string FactTag(const std::string& text, const std::string& element, const std::string& context) {
  const std::string start = "<" + element + " ";
  for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
    const std::string tag = text.substr(at, text.find('>', at) - at);
    if (tag.find("contextRef='" + context + "'") != std::string::npos) return tag;
  }
  return "";
}

}  // namespace

// The annual report's instance names the taxonomy whose elements it uses, the 2017-09-30 one, in its namespaces
// and its schema references, as the taxonomy publishes its files (the K2 entry point of the income statement's kind;
// the audit report's entry point and the company facts' base schema); the audit report's too. The participants'
// document keeps its own.
TEST_F(XbrlShippedInstanceTest, TheInstancesNameTheTaxonomyOfTheirElements) {
  const std::vector<std::string> texts = BuildWithBalances();
  ASSERT_EQ(texts.size(), 3u);
  for (const std::string& text : {texts[0], texts[1]}) {
    EXPECT_NE(text.find("xmlns:se-cd-base='http://www.taxonomier.se/se/fr/cd-base/2017-09-30'"), std::string::npos);
    EXPECT_EQ(text.find("2007-05-25"), std::string::npos);
    EXPECT_EQ(text.find("2008-09-30"), std::string::npos);
    EXPECT_EQ(text.find("2009-09-01"), std::string::npos);
    EXPECT_EQ(text.find("2006-05-25"), std::string::npos) << "no measure of an older registry schema";
  }
  EXPECT_NE(texts[0].find("xmlns:se-gen-base='http://www.taxonomier.se/se/fr/gen-base/2017-09-30'"),
            std::string::npos);
  EXPECT_NE(texts[0].find("<link:schemaRef xlink:type='simple' "
                          "xlink:href='http://xbrl.taxonomier.se/se/fr/gaap/k2/risbs/2017-09-30/"
                          "se-k2-risbs-2017-09-30.xsd'/>"),
            std::string::npos);
  // The certificate of adoption's elements come with its own entry point, named second, as the taxonomy's example
  // of an adopted annual report names it.
  const size_t second = texts[0].find("<link:schemaRef", texts[0].find("<link:schemaRef") + 1);
  EXPECT_EQ(texts[0].find("<link:schemaRef xlink:type='simple' "
                          "xlink:href='http://xbrl.taxonomier.se/se/fr/gaap/k2/rcoa/2017-09-30/"
                          "se-k2-rcoa-2017-09-30.xsd'/>"),
            second)
      << texts[0];
  EXPECT_EQ(texts[0].find("<link:schemaRef", second + 1), std::string::npos) << "two entry points";
  EXPECT_EQ(texts[0].find("<xbrli:unit id='antal'>"), std::string::npos) << "no count filed, no count unit";
  EXPECT_NE(texts[1].find("xlink:href='http://xbrl.taxonomier.se/se/fr/ar/rar/2017-09-30/se-ar-rar-2017-09-30.xsd'"),
            std::string::npos);
  EXPECT_NE(texts[1].find("xlink:href='http://xbrl.taxonomier.se/se/common/base/se-cd-base/2017-09-30/"
                          "se-cd-base-2017-09-30.xsd'"),
            std::string::npos);
  EXPECT_NE(texts[1].find("xmlns:se-ar-base='http://www.far.se/se/fr/ar/base/2017-09-30'"), std::string::npos);
  EXPECT_EQ(Unlisted(WrittenElements(texts[0])), "");
  // An abbreviated income statement, from the gross profit, names the entry point of that kind.
  closing.incomeStatementKind = 2;
  const std::string abbreviated = BuildWithBalances()[0];
  EXPECT_NE(abbreviated.find("xlink:href='http://xbrl.taxonomier.se/se/fr/gaap/k2/raibs/2017-09-30/"
                             "se-k2-raibs-2017-09-30.xsd'"),
            std::string::npos);
  EXPECT_EQ(abbreviated.find("risbs"), std::string::npos);
  // Readers of their own read the instances: the XML parser of libxml2's command-line tool, and a script against
  // the names lists: namespaces, names, periods, units and schema references.
  const bool xmllint = std::system("xmllint --version >/dev/null 2>&1") == 0;
  if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0) return;
  const std::string script = std::string(FJOLMAR_TEST_DATA) + "/reportxbrl/checktaxonomy.py";
  for (const std::string& text : {texts[0], texts[1], texts[2], abbreviated}) {
    CScratchTree tree;
    const std::string file = tree.Host("instance.xbrl");
    std::ofstream(file, std::ios::binary) << text;
    if (xmllint) {
      EXPECT_EQ(std::system(("xmllint --noout --nonet '" + file + "'").c_str()), 0) << text;
    }
    EXPECT_EQ(std::system(("python3 '" + script + "' '" + file + "'").c_str()), 0) << text;
  }
}

// A closing whose 2099 still holds last year's result: the balance sheet's year result is the income statement's,
// the earlier result is retained earnings, and the filing says so too; the overview's amounts and the proposed
// disposition are facts in their units and periods.
TEST_F(XbrlShippedInstanceTest, TheYearsResultIsTheIncomeStatementsAndTheTablesGiveTheirAmounts) {
  for (const bool undisposed : {false, true}) {
    SCOPED_TRACE(undisposed ? "2099 holds last year's result" : "last year's result disposed");
    const std::vector<std::string> texts = BuildWithBalances(undisposed);
    ASSERT_EQ(texts.size(), 3u);
    const std::string& text = texts[0];
    // Sales 400 000 less goods 200 000 and staff 110 000.
    EXPECT_EQ(FactValue(text, "se-gen-base:AretsResultat", "RES0"), "90000") << text;
    EXPECT_EQ(FactValue(text, "se-gen-base:AretsResultatEgetKapital", "UB0"), "90000");
    EXPECT_EQ(FactValue(text, "se-gen-base:BalanseratResultat", "UB0"), "60000");
    EXPECT_EQ(FactValue(text, "se-gen-base:EgetKapital", "UB0"), "200000");
    // The multi-year overview: this year's and last year's amounts, the ratio at the balance dates.
    EXPECT_EQ(FactValue(text, "se-gen-base:Nettoomsattning", "RES0"), "400000");
    EXPECT_EQ(FactValue(text, "se-gen-base:Nettoomsattning", "RES-1"), "300000");
    EXPECT_NE(FactTag(text, "se-gen-base:Soliditet", "UB0").find("unitRef='procent'"), std::string::npos);
    EXPECT_EQ(text.find("FlerarsoversiktNyckeltal"), std::string::npos);
    EXPECT_EQ(text.find("PERIOD0"), std::string::npos) << "no context the instance does not declare";
    // The board's proposal: the whole 150 000 carried forward, at the balance date, in the currency.
    const std::string carried = FactTag(text, "se-gen-base:ForslagDispositionBalanserasINyRakning", "UB0");
    EXPECT_NE(carried.find("unitRef='valuta'"), std::string::npos) << text;
    EXPECT_EQ(FactValue(text, "se-gen-base:ForslagDispositionBalanserasINyRakning", "UB0"), "150000");
    // What stands at the meeting's disposal as the table prints its sum, and the proposal's total of its parts.
    EXPECT_EQ(FactValue(text, "se-gen-base:MedelDisponera", "UB0"), "150000");
    EXPECT_EQ(FactValue(text, "se-gen-base:ForslagDisposition", "UB0"), "150000");
    EXPECT_EQ(text.find("UppgifterAntalAktierUppdelatPaAktieslag"), std::string::npos);
    // The changes in equity: the total at the start and at the end, and the year's result. Last year's equity
    // is the balance sheet's: 50 000 + 40 000 and last year's result 35 000 (300 000 - 150 000 - 110 000 -
    // 5 000), which the export leaves unbooked.
    EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalTotalt", "UB-1"), "125000");
    EXPECT_EQ(FactValue(text, "se-gen-base:EgetKapital", "UB-1"), "125000");
    EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalTotalt", "UB0"), "200000");
    EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalAretsResultatAretsResultat", "RES0"), "90000");
    // Bound equity is the share capital 50 000 in both years; free equity 40 000 + 35 000 at the start, and
    // 60 000 retained plus the year's 90 000 at the end: each balance once, the table's and the balance sheet's.
    const struct {
      const char* element;
      const char* context;
      const char* value;
    } balances[] = {{"BundetEgetKapital", "UB-1", "50000"}, {"BundetEgetKapital", "UB0", "50000"},
                    {"FrittEgetKapital", "UB-1", "75000"}, {"FrittEgetKapital", "UB0", "150000"}};
    for (const auto& b : balances) {
      const std::string element = std::string("se-gen-base:") + b.element;
      EXPECT_EQ(FactValue(text, element, b.context), b.value) << b.element << " " << b.context;
      const std::string tag = FactTag(text, element, b.context);
      EXPECT_EQ(text.find(tag, text.find(tag) + 1), std::string::npos) << b.element << " " << b.context << " twice";
    }
    // Solidity at both balance dates: 200 000 of 220 000 is 90,9 %, 125 000 of 150 000 is 83,3 %.
    EXPECT_EQ(FactValue(text, "se-gen-base:Soliditet", "UB0"), "0.909");
    EXPECT_EQ(FactValue(text, "se-gen-base:Soliditet", "UB-1"), "0.833");
    EXPECT_NE(FactTag(text, "se-gen-base:Soliditet", "UB-1").find("unitRef='procent'"), std::string::npos);
    EXPECT_NE(FactTag(text, "se-gen-base:ForandringEgetKapitalTotaltAretsResultat", "RES0").find("unitRef='valuta'"),
              std::string::npos);
  }
}

// The average number of employees is a count, filed in the count unit, a plain number (the taxonomy declares no
// measure of its own); an amount beside it in the currency.
TEST_F(XbrlInstanceTest, TheEmployeesAreCountedNotPaid) {
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  CReportRub& notes = AddXbrlHeading(Doc(), "E1");
  AddXbrlTable(notes, MakeXbrlTable({{kRepKindText, ""}, {kRepKindBelopp, "Aktuellt"}},
                                    {{"MedelantaletAnstallda", "", {"Medelantalet anställda", "3"}},
                                     {"OvrigaSkatter", "", {"Övriga", "40"}}}));
  const std::string text = Build(BuildAnnualReportXbrl);
  EXPECT_NE(text.find("<se-gen-base:MedelantaletAnstallda decimals='INF' contextRef='RES0' unitRef='antal'>3<"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<se-gen-base:OvrigaSkatter decimals='INF' contextRef='RES0' unitRef='valuta'>40<"),
            std::string::npos);
  EXPECT_NE(text.find("<xbrli:unit id='antal'>\r\n<xbrli:measure>xbrli:pure</xbrli:measure>"), std::string::npos);
  EXPECT_EQ(InstanceProblems(text), "");
}

namespace {

CNum6 ReadNumber(const std::string& text) {
  CNum6 number;
  EXPECT_TRUE(number.SetText(text.c_str(), '.', 0)) << text;
  return number;
}

// The facts of an element in a context, summed as the taxonomy reads the changes in equity: a dividend, a repaid
// contribution and own shares bought are the positive amounts that lower equity; with count the number of facts.
CNum6 SumOfFacts(const std::string& text, const std::regex& element, const std::string& context, int& count) {
  static const std::regex kReduction("se-gen-base:ForandringEgetKapital[A-Za-z]*(Utdelning|AterbetalningAktieagartillskott|EgnaAktier)");
  CNum6 sum = CNum6(CNum(0));
  count = 0;
  const std::regex fact("<(se-gen-base:[A-Za-z]+) [^>]*contextRef='" + context + "'[^>]*>(-?[0-9.]+)<");
  for (std::sregex_iterator it(text.begin(), text.end(), fact), end; it != end; ++it) {
    if (!std::regex_match((*it)[1].str(), element)) continue;
    const CNum6 value = ReadNumber((*it)[2].str());
    sum += std::regex_match((*it)[1].str(), kReduction) ? CNum6(-value) : value;
    ++count;
  }
  return sum;
}

// What the independent readers say of an instance, the reader of its own and the one against the names lists: ""
// when it holds.
std::string ReaderFaults(const std::string& text) {
  if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0) return "";
  CScratchTree tree;
  const std::string file = tree.Host("instance.xbrl");
  const std::string faults = tree.Host("faults.txt");
  std::ofstream(file, std::ios::binary) << text;
  std::string said;
  for (const char* reader : {"readinstance.py", "checktaxonomy.py"}) {
    const std::string script = std::string(FJOLMAR_TEST_DATA) + "/reportxbrl/" + reader;
    if (std::system(("python3 '" + script + "' '" + file + "' 2>'" + faults + "'").c_str()) == 0) continue;
    std::ifstream read(faults);
    std::stringstream out;
    out << read.rdbuf();
    said += std::string(reader) + ": " + (out.str().empty() ? "failed" : out.str());
  }
  return said;
}

// The table's columns, each opened and closed by its balance and changed by the taxonomy's columns it holds.
void ExpectTheColumnsAddUp(const std::string& text, int totalChanges) {
  const struct {
    const char* balance;
    const char* changes;
    int changeCount;
  } columns[] = {
      {"se-gen-base:ForandringEgetKapitalTotalt", "se-gen-base:ForandringEgetKapitalTotalt[A-Za-z]+", totalChanges},
      {"se-gen-base:BundetEgetKapital",
       "se-gen-base:ForandringEgetKapital?(Aktiekapital|Reservfond|Uppskrivningsfond)[A-Za-z]+", -1},
      {"se-gen-base:FrittEgetKapital",
       "se-gen-base:ForandringEgetKapital(AretsResultat|BalanseratResultat|Overkursfond)[A-Za-z]+", -1},
  };
  for (const auto& column : columns) {
    const CNum6 opening = ReadNumber(FactValue(text, column.balance, "UB-1"));
    const CNum6 closing = ReadNumber(FactValue(text, column.balance, "UB0"));
    int count = 0;
    const CNum6 changes = SumOfFacts(text, std::regex(column.changes), "RES0", count);
    if (column.changeCount >= 0) {
      EXPECT_EQ(count, column.changeCount) << column.balance << "\n" << text;
    }
    EXPECT_EQ(CNum6(opening + changes).GetText(kStyleTrimmed, '.', 0), closing.GetText(kStyleTrimmed, '.', 0))
        << column.balance;
  }
  EXPECT_EQ(ReaderFaults(text), "");
}

}  // namespace

// The filed changes in equity add up as the taxonomy reads them, as the printed table does: the opening balance
// and every change of the year give the closing balance, in each column, with last year's result disposed and
// not. The dividend is filed as the positive amount paid out, as the taxonomy's example instances file theirs.
TEST_F(XbrlShippedInstanceTest, TheFiledChangesInEquityAddUp) {
  for (const bool undisposed : {false, true}) {
    SCOPED_TRACE(undisposed ? "2099 holds last year's result" : "last year's result disposed");
    const std::vector<std::string> texts = BuildWithBalances(undisposed);
    ASSERT_EQ(texts.size(), 3u);
    const std::string& text = texts[0];
    ExpectTheColumnsAddUp(text, 2);
    // Free equity besides the year's result: 20 000 more retained, less last year's 35 000 result: 15 000 paid out.
    EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalAretsResultatUtdelning", "RES0"), "15000");
    EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalTotaltUtdelning", "RES0"), "15000");
  }
}

// A rise in equity other than the result is filed under the element of its kind, told by its accounts: a
// shareholder's contribution (2093), a new issue of shares (2081) at a premium (2097). The 15 000 paid out of free
// equity stays the dividend, and every column adds up.
TEST_F(XbrlShippedInstanceTest, AContributionAndANewIssueAreFiledUnderTheirOwnElements) {
  const struct {
    const char* kind;
    std::vector<std::tuple<int, int, int>> booked;  // accounts and their balances this year and last
    std::vector<std::pair<const char*, const char*>> filed;
  } cases[] = {
      {"a shareholder's contribution",
       {{2093, -40000, 0}, {1930, 220000, 120000}},
       {{"ForandringEgetKapitalBalanseratResultatErhalletAktieagartillskott", "40000"},
        {"ForandringEgetKapitalTotaltErhalletAktieagartillskott", "40000"}}},
      {"a new issue at a premium",
       {{2081, -100000, -50000}, {2097, -20000, 0}, {1930, 250000, 120000}},
       {{"ForandringEgetKapitalAktiekapitalNyemission", "50000"},
        {"ForandringEgetKapitalOverkursfondNyemission", "20000"},
        {"ForandringEgetKapitalTotaltNyemission", "70000"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::vector<std::string> texts = BuildWithBalances(false, {}, c.booked);
    ASSERT_EQ(texts.size(), 3u);
    const std::string& text = texts[0];
    for (const auto& [element, value] : c.filed)
      EXPECT_EQ(FactValue(text, std::string("se-gen-base:") + element, "RES0"), value) << element << "\n" << text;
    EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalTotaltUtdelning", "RES0"), "15000");
    ExpectTheColumnsAddUp(text, 3);
  }
}

// A fund's change moves between the fund and free equity, and free equity files it on the fund's row under the
// element of retained earnings: a revaluation fund dissolved into free equity (in a closing with a contribution, a
// new issue and öre on the equity accounts), a reserve fund released. A revaluation of a building raises the fund
// and leaves free equity as it was. The 15 000 paid out stays the dividend; every column adds up exactly, its
// balances the balance sheet's as it prints them (each of its rows rounded, where the table's formulas would round
// a column's öre once).
TEST_F(XbrlShippedInstanceTest, AFundsChangeIsFiledInBothColumnsAndTheTableKeepsTheBalanceSheetsRounding) {
  const struct {
    const char* kind;
    std::vector<std::tuple<int, int, int>> booked;               // accounts and their balances this year and last
    std::vector<std::tuple<int, const char*, const char*>> ore;  // the same, with öre
    int totalChanges;
    std::vector<std::pair<const char*, const char*>> filed;  // "" for no fact
  } cases[] = {
      {"a revaluation fund dissolved, a contribution, a new issue, öre",
       {},
       {{2081, "-100000.00", "-50000.00"},
        {2085, "-10000.50", "-30000.50"},
        {2086, "-10000.40", "-10000.50"},
        {2091, "-80000.70", "-40000.70"},
        {2093, "-40000.00", "0.00"},
        {2097, "-20000.00", "0.00"},
        {1930, "330001.60", "160001.70"}},
       -1,
       {{"ForandringEgetKapitalBalanseratResultatForandringUppskrivningsfond", "20000"},
        {"ForandringEgetKapitalBalanseratResultatErhalletAktieagartillskott", "40000"},
        {"ForandringEgetKapitalOverkursfondNyemission", "20000"}}},
      {"a reserve fund released",
       {{2086, 0, -25000}, {2091, -85000, -40000}, {1930, 205000, 145000}},
       {},
       2,
       {{"ForandringEgetKapitalReservfondForandringReservfond", "-25000"},
        {"ForandringEgetKapitalBalanseratResultatForandringReservfond", "25000"},
        {"ForandringEgetKapitalTotaltForandringReservfond", ""}}},
      {"a building revalued",
       {{1110, 50000, 0}, {2085, -50000, 0}},
       {},
       3,
       {{"ForandringEgetKapitaUppskrivningsfondForandringUppskrivningsfond", "50000"},
        {"ForandringEgetKapitalBalanseratResultatForandringUppskrivningsfond", ""},
        {"ForandringEgetKapitalTotaltForandringUppskrivningsfond", "50000"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::vector<std::string> texts = BuildWithBalances(false, {}, c.booked, c.ore);
    ASSERT_EQ(texts.size(), 3u);
    const std::string& text = texts[0];
    for (const auto& [element, value] : c.filed)
      EXPECT_EQ(FactValue(text, std::string("se-gen-base:") + element, "RES0"), value) << element << "\n" << text;
    EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalTotaltUtdelning", "RES0"), "15000");
    for (const char* day : {"UB-1", "UB0"})
      EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalTotalt", day),
                FactValue(text, "se-gen-base:EgetKapital", day))
          << day;
    ExpectTheColumnsAddUp(text, c.totalChanges);
  }
}

// A report kept from before free equity showed the funds' changes: its fund rows hold bound equity's cell alone, and
// its dividend row takes free equity's change beside the year's result and the kinds of its own rows.
class CFundRowsOfBoundEquityOnly : public CRepVisitorAllData {
 public:
  void VisitTabell(CRepTabell& table) override {
    if (table.xbrlTuple.Find("ForandringEgetKapital") < 0 || table.GetKolCount() < 3) return;
    for (int r = 0; r < table.GetRadCount(); ++r) {
      CRepTabellRad* row = table.GetRad(r);
      if (row->xbrlTax.Find("Utdelning") >= 0)
        row->SetCellText(2, "#=-B2090..2092-B2094..2096-B2098..2099-B8990..8999+BF2090..2092+BF2094..2096+BF2098..2099+"
                            "BF3000..8999#");
      if (row->xbrlTax.Find("BalanseratResultatForandring") < 0) continue;
      row->SetCellText(2, "");
      ++cleared;
    }
  }
  int cleared = 0;
};

// In such a report a building revalued leaves free equity as it was: its dividend and its year's result stay as the
// accounts give them, and the table adds up.
TEST_F(XbrlShippedInstanceTest, AnOlderTablesFundRowsKeepFreeEquitysChangesAsTheAccountsGiveThem) {
  int cleared = 0;
  const std::vector<std::string> texts = BuildWithBalances(
      false,
      [&] {
        CFundRowsOfBoundEquityOnly older;
        older.VisitCtrl(&bench);
        cleared = older.cleared;
      },
      {{1110, 50000, 0}, {2085, -50000, 0}});
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(cleared, 2);
  const std::string& text = texts[0];
  EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalTotaltUtdelning", "RES0"), "15000");
  EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalAretsResultatAretsResultat", "RES0"), "90000");
  EXPECT_EQ(FactValue(text, "se-gen-base:ForandringEgetKapitalTotaltForandringUppskrivningsfond", "RES0"), "50000");
  ExpectTheColumnsAddUp(text, 3);
}

// A board of three and its signing auditor: the annual report files each member's signature, the auditor's
// endorsement and the place and date of signing; the audit report the auditor's signature with its place and date.
// Fields not yet filled in give no fact, the signatures all the same.
TEST_F(XbrlShippedInstanceTest, TheSignaturesOfABoardOfThreeAndItsAuditorAreFiled) {
  AddXbrlContact(start.live.board, "Karin", "Lund", kBoardRoleMember);
  const struct {
    const char* element;
    const char* value;
  } fields[] = {{"UndertecknandeAvArsredovisningOrt", "Visby"},
                {"UndertecknandeAvArsredovisningDatum", "2013-03-15"},
                {"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning", "2013-03-20"},
                {"ValtRevisionsbolagsnamn", "Revisorerna AB"},
                {"RevisionensAvslutandeOrt", "Slite"},
                {"RevisionensAvslutandeDatum", "2013-03-20"}};
  for (const bool filled : {true, false}) {
    SCOPED_TRACE(filled ? "filled in" : "nothing filled in");
    const std::vector<std::string> texts = BuildWithBalances(false, [&] {
      if (!filled) return;
      for (const auto& field : fields) {
        CRepVisitorChangeValueForElementName change(field.element, field.value);
        change.VisitCtrl(&bench);
        EXPECT_GE(change.changed, 1) << field.element << ": the template's signature tables hold the field";
      }
    });
    ASSERT_EQ(texts.size(), 3u);
    const std::string& annual = texts[0];
    const std::string& audit = texts[1];
    const std::vector<std::string> board = TupleInstances(annual, "se-gen-base:UnderskriftArsredovisningForetradareTuple");
    ASSERT_EQ(board.size(), 3u) << annual;
    const char* const names[][2] = {{"Anna", "&#197;berg"}, {"Olle", "Ek"}, {"Karin", "Lund"}};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(FactValue(board[i], "se-gen-base:UnderskriftArsredovisningForetradareTilltalsnamn", "RES0"),
                names[i][0]);
      EXPECT_EQ(FactValue(board[i], "se-gen-base:UnderskriftArsredovisningForetradareEfternamn", "RES0"),
                names[i][1]);
    }
    const std::vector<std::string> endorsement = TupleInstances(annual, "se-gen-base:UnderskriftRevisorspateckningTuple");
    ASSERT_EQ(endorsement.size(), 1u);
    EXPECT_EQ(FactValue(endorsement[0], "se-gen-base:UnderskriftRevisorspateckningRevisorEfternamn", "RES0"), "Berg");
    EXPECT_EQ(FactValue(endorsement[0], "se-gen-base:UnderskriftRevisorspateckningRevisorTitel", "RES0"),
              GetBoardRoleText(kBoardRoleAuthorisedAuditor).str());
    EXPECT_EQ(endorsement[0].find("Huvudansvarig"), std::string::npos) << "one auditor is no principal among several";
    const std::vector<std::string> auditor = TupleInstances(audit, "se-ar-base:UnderskriftRevisionsberattelseTuple");
    ASSERT_EQ(auditor.size(), 1u) << audit;
    EXPECT_EQ(FactValue(auditor[0], "se-ar-base:UnderskriftRevisionsberattelseRevisorTilltalsnamn", "RES0"), "Nils");
    const struct {
      const std::string* text;
      const char* element;
      const char* value;
    } facts[] = {
        {&annual, "se-gen-base:UndertecknandeArsredovisningOrt", "Visby"},
        {&annual, "se-gen-base:UndertecknandeArsredovisningDatum", "2013-03-15"},
        {&annual, "se-gen-base:RevisorspateckningRevisionsberattelseEnligtStandardutformning", "2013-03-20"},
        {&annual, "se-cd-base:ValtRevisionsbolagsnamn", "Revisorerna AB"},
        {&audit, "se-ar-base:RevisionAvslutandeEtableringsort", "Slite"},
        {&audit, "se-ar-base:RevisionAvslutandeDatum", "2013-03-20"},
    };
    for (const auto& fact : facts) {
      EXPECT_EQ(FactValue(*fact.text, fact.element, "RES0"), filled ? fact.value : "") << fact.element;
      EXPECT_EQ(fact.text->find(std::string("<") + fact.element + " ") != std::string::npos, filled) << fact.element;
    }
    for (const std::string& text : texts) {
      EXPECT_EQ(InstanceProblems(text), "");
      EXPECT_EQ(Unlisted(WrittenElements(text)), "");
    }
  }
}

// Contexts and units are declared only where a fact names them: the shipped overview's older years and the shares
// unit are not, when nothing is filed in them.
TEST_F(XbrlShippedInstanceTest, OnlyContextsAndUnitsAFactNamesAreDeclared) {
  const std::vector<std::string> texts = BuildWithBalances();
  ASSERT_EQ(texts.size(), 3u);
  const std::string& text = texts[0];
  const std::regex declaration("<xbrli:(context|unit) id='([^']+)'>");
  std::set<std::string> declared;
  for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
    const std::string kind = (*it)[1].str() == "context" ? "contextRef" : "unitRef";
    const std::string id = (*it)[2].str();
    declared.insert(id);
    EXPECT_NE(text.find(" " + kind + "='" + id + "'"), std::string::npos) << id << " declared with no fact";
  }
  for (const char* id : {"RES0", "RES-1", "UB0", "UB-1", "valuta", "procent"}) EXPECT_TRUE(declared.count(id)) << id;
  for (const char* id : {"RES-2", "RES-3", "UB-2", "UB-3", "andelar"}) EXPECT_FALSE(declared.count(id)) << id;
  EXPECT_EQ(InstanceProblems(text), "");
}

// A balance sheet whose sides differ is not filed, whatever the closing check's findings are answered.
TEST_F(XbrlShippedInstanceTest, ABalanceSheetThatDoesNotBalanceIsNotFiled) {
  CBoxScript boxes;
  BuildWithBalances(false, [&] {
    CKontoHanterare& chart = GetKontoHanterare();
    chart.FindAccount(1930)->bookedBalance = CNum2(CNum(181000));
    chart.InvalidateTotals();
    CPXMLWriter writer;
    boxes.Answer(1);
    EXPECT_FALSE(BuildAnnualReportXbrl(writer));
    EXPECT_TRUE(writer.IsEmpty());
    chart.FindAccount(1930)->bookedBalance = CNum2(CNum(180000));
    chart.InvalidateTotals();
  });
  EXPECT_EQ(boxes.Asked(),
            std::vector<std::string>{"Balansräkningen innevarande år balanserar inte: tillgångar 221 000,00 kr, eget "
                                     "kapital och skulder 220 000,00 kr. Årsredovisningen kan inte exporteras förrän "
                                     "den balanserar."});
  EXPECT_FALSE(boxes.AnswersLeft());
}
