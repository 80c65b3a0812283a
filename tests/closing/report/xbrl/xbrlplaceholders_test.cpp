// The template's placeholders in the texts the filing gives: which texts count as a bracket placeholder, and the
// shipped report's business description and group details, refused while they hold the template's placeholders or
// an unfilled field, and filed as the user wrote them through their fields; the certificate's meeting day filed as
// the day written. The shipped disposition's dividend, as the user writes it, filed with the board's statement on it
// only where one is proposed. Last, the taxonomy's example company "Exempel 1 AB" closed from its SIE file and filed
// fact by fact as the official example instance files it, its printed pages balanced and holding only filed amounts.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "closing/report/model/arfieldman.h"
#include "closing/report/model/repdiff.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/signingvisitors.h"
#include "platform/gdi/metafile.h"
#include "closing/report/xbrl/xbrlinstance.h"
#include "closing/report/xbrl/xbrlplaceholders.h"
#include "framework/values/xmlwriter.h"
#include "testpaths.h"
#include "tests/closing/report/model/reportfieldsbench.h"
#include "tests/closing/report/print/reportpagefiles.h"
#include "tests/closing/report/xbrl/exampleone.h"
#include "tests/closing/report/xbrl/xbrlreportfixture.h"
#include "tests/support/scratchtree.h"

namespace {

TEST(XbrlPlaceholders, ABracketTextOnOneLineIsAPlaceholder) {
  const struct {
    const char* text;
    bool placeholder;
  } cases[] = {
      {"Bolaget bedriver [beskriv verksamheten] med säte i Visby.", true},
      {"[ort]", true},
      {"Ett ] före [och efter]", true},
      {"Bolaget bedriver byggverksamhet.", false},
      {"Tomma klamrar [] räknas inte", false},
      {"En [öppen klammer utan slut", false},
      {"Klammer [över\r\nrader] räknas inte", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasBracketPlaceholder(c.text), c.placeholder) << c.text;
}

// The shipped template as a company's report owner makes it, in the scratch tree.
class CPlaceholderCtrl : public CReportCtrl {
 public:
  CString GetTemplatePath() const override { return "C:\\mall\\ArDok.mal"; }
  CString GetDataPath() const override { return "C:\\bin\\ArDok.bin"; }
};

std::string PlaceholderShippedTemplate() {
  std::ifstream file(FJOLMAR_TEST_DATA "/../../closing/report/model/data/ArDok.mal", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class XbrlPlaceholdersTest : public XbrlReportTest {
 protected:
  void SetUp() override {
    XbrlReportTest::SetUp();
    fields_.company = {{"Styrelsens säte", "Visby"}, {"Företagsnamn", "Åkerö Bygg AB"}, {"Orgnr", "556036-0793"}};
    fields_.builtIn = {{"Räkår", "2012-01-01 - 2012-12-31"}};
    tree_.Write("mall/ArDok.mal", PlaceholderShippedTemplate());
    tree_.MakeFolder("bin");
    ASSERT_TRUE(ctrl_.Load());
    // The report of every document the template offers, as the report page makes it when each is chosen.
    ctrl_.NewDataDoc();
    CRepDiffDoc& diff = ctrl_.CompareDocs();
    const std::function<void(CRepDiffRub&)> chooseAll = [&](CRepDiffRub& node) {
      node.chosen = 1;
      for (auto& child : node.children) chooseAll(*child);
    };
    for (int i = 0; i < diff.GetNodeCount(); ++i) chooseAll(*diff.GetNode(i));
    diff.Apply();
    ASSERT_NE(ctrl_.GetDoc(), nullptr);
  }
  // The placeholders' headings and texts, one a line.
  std::string Placeholders() {
    std::string lines;
    for (const CXbrlPlaceholderText& found : FindXbrlPlaceholderTexts(&ctrl_))
      lines += std::string(found.heading) + ": " + std::string(found.text) + "\n";
    return lines;
  }
  CFieldBench fields_;
  CScratchTree tree_;
  CPlaceholderCtrl ctrl_;
};

TEST_F(XbrlPlaceholdersTest, TheBusinessDescriptionIsRefusedUntilWrittenAndFiledAsWritten) {
  const std::string group =
      "Koncernuppgifter: Bolaget är dotterföretag till [moderföretag], org.nr [nummer], med säte i [ort].\n";
  EXPECT_EQ(Placeholders(),
            "Allmänt om verksamheten: Bolaget bedriver [beskriv verksamheten] med säte i Visby.\n" + group);

  CArFieldMan& fields = ctrl_.GetFieldMan();
  ASSERT_TRUE(fields.SetDocFieldValueByName("Verksamhet", "bygg- och anläggningsarbeten på Gotland"));
  ctrl_.StoreFieldsInDoc();
  EXPECT_EQ(Placeholders(), group);
  CPXMLWriter writer;
  ASSERT_TRUE(BuildAnnualReportXbrl(writer));
  EXPECT_NE(writer.str().find(">Bolaget bedriver bygg- och anl&#228;ggningsarbeten p&#229; Gotland med s&#228;te i "
                              "Visby.</se-gen-base:AllmantVerksamheten>"),
            std::string::npos)
      << writer.str();

  // A text whose field nothing fills is as much a placeholder as a bracket text.
  ASSERT_TRUE(fields.RemoveFieldByName("Verksamhet"));
  ctrl_.StoreFieldsInDoc();
  EXPECT_EQ(Placeholders(), "Allmänt om verksamheten: Bolaget bedriver #Verksamhet# med säte i Visby.\n" + group);

  // The group's details written, nothing is left.
  ASSERT_TRUE(fields.AddDocField("Verksamhet", "byggverksamhet"));
  for (const auto& [name, value] : {std::pair{"Moderföretag", "Åkerö Holding AB"},
                                    {"Moderföretagets organisationsnummer", "556677-8899"},
                                    {"Moderföretagets säte", "Visby"}})
    ASSERT_TRUE(fields.SetDocFieldValueByName(name, value)) << name;
  ctrl_.StoreFieldsInDoc();
  EXPECT_EQ(Placeholders(), "");
}

// The certificate of adoption files the meeting day written in its field as a date at the year's end, whatever form
// of a day the user wrote; the template's blank line, or a text that is no day, gives no fact.
TEST_F(XbrlPlaceholdersTest, TheCertificatesMeetingDayIsFiledAsTheDayWritten) {
  const struct {
    const char* written;
    const char* filed;
  } cases[] = {
      {"____________", "<none>"}, {"2013-03-15", "2013-03-15"}, {"20130315", "2013-03-15"}, {"i maj", "<none>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    ASSERT_TRUE(ctrl_.GetFieldMan().SetDocFieldValueByName("Stämmodatum", c.written));
    ctrl_.StoreFieldsInDoc();
    CPXMLWriter writer;
    ASSERT_TRUE(BuildAnnualReportXbrl(writer));
    const std::string facts = writer.str();
    const std::string fact = "<se-comp-base:Arsstamma contextRef='UB0'>";
    const size_t at = facts.find(fact);
    EXPECT_EQ(at == std::string::npos ? "<none>" : facts.substr(at + fact.size(), 10), c.filed) << facts;
    EXPECT_NE(facts.find("xmlns:se-comp-base='http://www.bolagsverket.se/se/fr/comp-base/2017-09-30'"),
              std::string::npos);
  }
}

// The value of the first fact of an element (its prefix given), its character references read back; "<none>" for
// no fact.
std::string FirstFactOf(const std::string& facts, const std::string& element, std::string* context = nullptr) {
  const size_t at = facts.find("<" + element + " ");
  if (at == std::string::npos) return "<none>";
  const size_t open = facts.find('>', at) + 1;
  if (context) {
    const size_t ref = facts.find("contextRef='", at) + 12;
    *context = facts.substr(ref, facts.find('\'', ref) - ref);
  }
  std::string value = facts.substr(open, facts.find('<', open) - open);
  static const std::regex kReference("&#([0-9]+);");
  std::string read;
  std::sregex_iterator it(value.begin(), value.end(), kReference), end;
  size_t copied = 0;
  for (; it != end; ++it) {
    read += value.substr(copied, size_t(it->position()) - copied) + char(std::stoi((*it)[1].str()));
    copied = size_t(it->position() + it->length());
  }
  return read + value.substr(copied);
}

// The taxonomy's example company "Exempel 1 AB": a board member marked to review and sign the filing and a managing
// director without a seat. Its certificate of adoption and its signers are filed as the taxonomy's example of its
// adopted annual report files them (faststalld-arsredovisning-exempel-1.xbrl), in the same contexts (its BALANS0
// is this instance's UB0, its PERIOD0 RES0); the whole certificate's text is the report's, its statements in the
// order they print.
TEST_F(XbrlPlaceholdersTest, ExampleOnesCertificateAndSignersAreFiledAsTheTaxonomysExampleFilesThem) {
  fields_.AddContact("Karl", "Karlsson", kBoardRoleMember);
  fields_.board.GetAt(0)->SetRole(kRoleReviewsAndSigns, true);
  fields_.AddContact("Karin", "Olsson", kBoardRoleNone, true);
  // The manager is read from the document afresh each time it is asked for: both days are written into one.
  CArFieldMan& fields = ctrl_.GetFieldMan();
  for (const char* day : {"Stämmodatum", "Intygsdatum"})
    ASSERT_TRUE(fields.SetDocFieldValueByName(day, "2017-03-21")) << day;
  ctrl_.StoreFieldsInDoc();
  CPXMLWriter writer;
  ASSERT_TRUE(BuildAnnualReportXbrl(writer));
  const std::string facts = writer.str();
  const std::string original =
      "Jag intygar att innehållet i dessa elektroniska handlingar överensstämmer med originalen och att originalen "
      "undertecknats av samtliga personer som enligt lag ska underteckna dessa.";
  const struct {
    const char* element;
    std::string value;
    const char* context;
  } expected[] = {
      {"se-comp-base:FaststallelseResultatBalansrakning",
       "Jag intygar att resultaträkningen och balansräkningen har fastställts på årsstämma", "UB0"},
      {"se-comp-base:Arsstamma", "2017-03-21", "UB0"},
      {"se-comp-base:ArsstammaResultatDispositionGodkannaStyrelsensForslag",
       "Årsstämman beslöt att godkänna styrelsens förslag till vinstdisposition.", "UB0"},
      {"se-comp-base:IntygandeOriginalInnehall", original, "UB0"},
      {"se-comp-base:UnderskriftFaststallelseintygElektroniskt", "Elektroniskt underskriven av", "UB0"},
      {"se-comp-base:UnderskriftFaststallelseintygForetradareTilltalsnamn", "Karl", "RES0"},
      {"se-comp-base:UnderskriftFaststallelseintygForetradareEfternamn", "Karlsson", "RES0"},
      {"se-comp-base:UnderskriftFaststallelseintygForetradareForetradarroll", "Styrelseledamot", "RES0"},
      {"se-comp-base:UnderskriftFastallelseintygDatum", "2017-03-21", "UB0"},
      {"se-comp-base:ArsstammaIntygande",
       "Jag intygar att resultaträkningen och balansräkningen har fastställts på årsstämma 2017-03-21. Årsstämman "
       "beslöt att godkänna styrelsens förslag till vinstdisposition. " + original,
       "UB0"},
      {"se-gen-base:LopandeBokforingenAvslutasMening",
       "Styrelsen och verkställande direktören avger följande årsredovisning", "RES0"},
  };
  for (const auto& e : expected) {
    std::string context;
    EXPECT_EQ(FirstFactOf(facts, e.element, &context), e.value) << e.element << "\n" << facts;
    EXPECT_EQ(context, e.context) << e.element;
  }
  // The report's signers: the board member by name, the managing director with the title.
  const size_t karin = facts.find(">Karin</se-gen-base:UnderskriftArsredovisningForetradareTilltalsnamn>");
  ASSERT_NE(karin, std::string::npos) << facts;
  EXPECT_EQ(FirstFactOf(facts.substr(karin), "se-gen-base:UnderskriftArsredovisningForetradareForetradarroll"),
            "Verkställande direktör");
  const size_t karl = facts.find(">Karl</se-gen-base:UnderskriftArsredovisningForetradareTilltalsnamn>");
  ASSERT_NE(karl, std::string::npos);
  EXPECT_EQ(facts.substr(karl, karin - karl).find("Foretradarroll"), std::string::npos) << "a board member's none";
  // The certificate's elements come with the certificate's entry point, named beside the report's.
  EXPECT_NE(facts.find("xlink:href='http://xbrl.taxonomier.se/se/fr/gaap/k2/rcoa/2017-09-30/se-k2-rcoa-2017-09-30.xsd'"),
            std::string::npos);
  // Read clean by the independent reader against the names lists, every enumerated sentence word for word.
  if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0) return;
  const std::string file = tree_.Host("exempel1.xbrl");
  std::ofstream(file, std::ios::binary) << facts;
  EXPECT_EQ(std::system(("python3 '" FJOLMAR_TEST_DATA "/reportxbrl/checktaxonomy.py' '" + file + "'").c_str()), 0);
}

// Without the signing day written, or with a board of none who may sign, the certificate's statements are filed
// and the missing part is not; a meeting that decided on a loss files that decision.
TEST_F(XbrlPlaceholdersTest, ACertificateFilesWhatItPrints) {
  fields_.AddContact("Cia", "Lind", kBoardRoleAuthorisedAuditor);
  CPXMLWriter writer;
  ASSERT_TRUE(BuildAnnualReportXbrl(writer));
  std::string facts = writer.str();
  EXPECT_EQ(FirstFactOf(facts, "se-comp-base:UnderskriftFastallelseintygDatum"), "<none>");
  EXPECT_EQ(FirstFactOf(facts, "se-comp-base:UnderskriftFaststallelseintygForetradareEfternamn"), "<none>");
  EXPECT_EQ(FirstFactOf(facts, "se-comp-base:IntygandeOriginalInnehall").substr(0, 26), "Jag intygar att innehållet");
  EXPECT_EQ(FirstFactOf(facts, "se-gen-base:LopandeBokforingenAvslutasMening"),
            "Styrelsen avger följande årsredovisning");
  // The certificate's alternative for a loss.
  CReportRub* certificate = ctrl_.GetDoc()->FindRub("Fastställelseintyg");
  ASSERT_NE(certificate, nullptr);
  ASSERT_TRUE(certificate->ChooseAltByName("Förlust"));
  CPXMLWriter lossWriter;
  ASSERT_TRUE(BuildAnnualReportXbrl(lossWriter));
  facts = lossWriter.str();
  EXPECT_EQ(FirstFactOf(facts, "se-comp-base:ArsstammaResultatDispositionGodkannaStyrelsensForslag"),
            "Årsstämman beslöt att godkänna styrelsens förslag till behandling av ansamlad förlust.");
}

TEST_F(XbrlPlaceholdersTest, ADividendIsFiledWithTheBoardsStatementOnlyWhenProposed) {
  CRepTabellRad* dividend = ChooseBenchDividendRow(ctrl_);
  ASSERT_NE(dividend, nullptr);
  const struct {
    const char* written;
    const char* filed;    // the dividend's fact, or null for none
    const char* carried;  // what is carried forward: the funds (none here) less the dividend; a zero is not filed
    bool statement;
  } cases[] = {
      {"", nullptr, "<none>", false},
      {"0", "0", "<none>", false},
      {"125000", "125000", "-125000", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("dividend '") + c.written + "'");
    dividend->SetCellText(1, c.written);
    CPXMLWriter writer;
    ASSERT_TRUE(BuildAnnualReportXbrl(writer));
    const std::string facts = writer.str();
    const auto value = [&](const char* element) -> std::string {
      const size_t at = facts.find(std::string("<se-gen-base:") + element + " ");
      if (at == std::string::npos) return "<none>";
      const size_t start = facts.find('>', at) + 1;
      return facts.substr(start, facts.find('<', start) - start);
    };
    EXPECT_EQ(value("ForslagDispositionUtdelning"), c.filed ? c.filed : "<none>");
    EXPECT_EQ(value("ForslagDispositionBalanserasINyRakning"), c.carried);
    // The proposal's total is its parts' sum: the dividend and what is carried forward, all the funds (none here).
    EXPECT_EQ(value("ForslagDisposition"), c.filed ? "0" : "<none>");
    EXPECT_EQ(value("StyrelsensYttrandeVinstutdelning") != "<none>", c.statement);
  }
}

}  // namespace

namespace {

// One fact as a receiver reads it: its element (the company registry's prefix read as one), its period (start..end
// or the instant), its value, its unit (SEK, pure, antal) and decimals.
struct CReadFact {
  std::string element, period, value, unit, decimals;
};

std::string ReadAttribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string out = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return out;
}

std::string ReadContent(xmlNodePtr node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string out = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return out;
}

// The taxonomy of the example is a later one than the program's: the names it gave the report's signers.
std::string TheProgramsName(std::string element) {
  static const std::pair<const char*, const char*> kRenamed[] = {
      {"se-bol-base:", "se-comp-base:"},
      {"UnderskriftHandlingTilltalsnamn", "UnderskriftArsredovisningForetradareTilltalsnamn"},
      {"UnderskriftHandlingEfternamn", "UnderskriftArsredovisningForetradareEfternamn"},
      {"UnderskriftHandlingRoll", "UnderskriftArsredovisningForetradareForetradarroll"},
  };
  for (const auto& [from, to] : kRenamed)
    if (const size_t at = element.find(from); at != std::string::npos) element.replace(at, strlen(from), to);
  return element;
}

std::vector<CReadFact> ReadFacts(const std::string& text) {
  std::vector<CReadFact> facts;
  xmlDocPtr doc = xmlReadMemory(text.data(), int(text.size()), "instance.xbrl", nullptr, XML_PARSE_NONET);
  if (!doc) return facts;
  std::map<std::string, std::string> periods, units;
  const std::function<void(xmlNodePtr)> declared = [&](xmlNodePtr node) {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      const std::string name = reinterpret_cast<const char*>(node->name);
      if (name == "context") {
        std::string start, end, instant;
        const std::function<void(xmlNodePtr)> dates = [&](xmlNodePtr child) {
          for (; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE) continue;
            const std::string tag = reinterpret_cast<const char*>(child->name);
            if (tag == "startDate") start = ReadContent(child);
            if (tag == "endDate") end = ReadContent(child);
            if (tag == "instant") instant = ReadContent(child);
            dates(child->children);
          }
        };
        dates(node->children);
        periods[ReadAttribute(node, "id")] = instant.empty() ? start + ".." + end : instant;
      } else if (name == "unit") {
        const std::string measure = ReadContent(node);
        units[ReadAttribute(node, "id")] = measure.find("SEK") != std::string::npos    ? "SEK"
                                           : measure.find("pure") != std::string::npos ? "pure"
                                                                                       : "antal";
      } else {
        declared(node->children);
      }
    }
  };
  declared(xmlDocGetRootElement(doc));
  const std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr node) {
    for (; node; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      const std::string context = ReadAttribute(node, "contextRef");
      if (!context.empty() && node->ns && node->ns->prefix) {
        const std::string unit = ReadAttribute(node, "unitRef");
        facts.push_back({TheProgramsName(std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":" +
                                         reinterpret_cast<const char*>(node->name)),
                         periods[context], ReadContent(node), unit.empty() ? "" : units[unit],
                         ReadAttribute(node, "decimals")});
      }
      walk(node->children);
    }
  };
  walk(xmlDocGetRootElement(doc));
  xmlFreeDoc(doc);
  return facts;
}

// The official example's facts (tests/data/reportxbrl/exempel1_official.tsv).
std::vector<CReadFact> OfficialFacts() {
  std::vector<CReadFact> facts;
  std::ifstream file(FJOLMAR_TEST_DATA "/reportxbrl/exempel1_official.tsv", std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    fields.resize(5);
    // The program's taxonomy counts the employees in a pure number, the later one in a unit of its own.
    facts.push_back({TheProgramsName(fields[0]), fields[1], fields[2], fields[3] == "antal" ? "pure" : fields[3],
                     fields[4]});
  }
  return facts;
}

bool SameValue(const CReadFact& ours, const CReadFact& official) {
  if (official.unit.empty()) return ours.value == official.value;
  return !ours.value.empty() && std::stod(ours.value) == std::stod(official.value) && ours.unit == official.unit &&
         ours.decimals == official.decimals;
}

// Each official fact against ours: "=" when one of ours holds it whole, else what ours files for its element and
// period ("none" for nothing); the count equal.
int CompareWithTheOfficialFacts(const std::vector<CReadFact>& ours, std::string& differences) {
  int equal = 0;
  for (const CReadFact& official : OfficialFacts()) {
    std::string filed;
    bool found = false;
    for (const CReadFact& fact : ours) {
      if (fact.element != official.element || fact.period != official.period) continue;
      if (SameValue(fact, official)) found = true;
      filed += " " + fact.value + (fact.unit.empty() ? "" : " " + fact.unit + " " + fact.decimals);
    }
    if (found) {
      ++equal;
      continue;
    }
    differences += official.element + " " + official.period + ": " + official.value +
                   (official.unit.empty() ? "" : " " + official.unit + " " + official.decimals) + " ->" +
                   (filed.empty() ? " none" : filed) + "\n";
  }
  return equal;
}

}  // namespace

// The taxonomy's example company "Exempel 1 AB" closed as a user closes it: its ledger in the shipped statement
// templates, the report made of every standard document of the shipped template, its board (Karl Karlsson, who
// reviews and signs, and the managing director Karin Olsson), its employees, meeting day, place and day of signing,
// dividend, pledged assets and older years written.
class ExampleOneTest : public XbrlPlaceholdersTest {
 protected:
  void SetUp() override {
    XbrlPlaceholdersTest::SetUp();
    example_ = std::make_unique<CExampleOneClosing>(closing, start, tree_);
    fields_.company = {{"Styrelsens säte", "Sundsvall"}, {"Företagsnamn", "Exempel 1 AB"}, {"Orgnr", "556999-9999"},
                       {"Antal anst", "2"},           {"Antal anst fg år", "2"}};
    fields_.builtIn = {{"Räkår", "2016-01-01 - 2016-12-31"}, {"FgRäkår", "2015-01-01 - 2015-12-31"},
                       {"FFgRäkår", "2014"},                 {"FFFgRäkår", "2013"},
                       {"AktÅrBR", "2016-12-31"},            {"FgÅrBR", "2015-12-31"},
                       {"EnhetKr", "kr"},                    {"Räkenskapsår", "2016-01-01 - 2016-12-31"}};
    fields_.AddContact("Karl", "Karlsson", kBoardRoleMember);
    fields_.board.GetAt(0)->SetRole(kRoleReviewsAndSigns, true);
    fields_.AddContact("Karin", "Olsson", kBoardRoleNone, true);
    ASSERT_NO_FATAL_FAILURE(WriteExampleOnesReport(ctrl_));
  }
  void TearDown() override {
    example_.reset();
    XbrlPlaceholdersTest::TearDown();
  }
  std::unique_ptr<CExampleOneClosing> example_;
};

// Every fact the official example files from those figures and choices is compared with ours: element, period,
// value and sign, unit and decimals.
TEST_F(ExampleOneTest, ItIsFiledAsTheOfficialExampleFilesIt) {
  CPXMLWriter writer;
  ASSERT_TRUE(BuildAnnualReportXbrl(writer));
  std::string differences;
  const int equal = CompareWithTheOfficialFacts(ReadFacts(writer.str()), differences);
  EXPECT_EQ(equal, 166) << differences << writer.str();
  // What the example files that this report does not, each for its reason.
  static const char* const kLeft[][2] = {
      {"Nettoomsattning", "the example prints its overview in thousands, this report in kronor, filed exact"},
      {"ResultatEfterFinansiellaPoster", "the same"},
      {"ForandringPeriodiseringsfond", "the income statement prints the appropriations as one row"},
      {"ForandringOveravskrivningar", "the same"},
      {"KassaBankExklRedovisningsmedel", "the balance sheet's one row is the act's total, filed as KassaBank"},
      {"Anskaffningsvarden", "the notes on fixed assets print their book values, not their changes"},
      {"Avskrivningar", "the same"},
      {"Inkop", "the same"},
      {"Forsaljningar", "the same"},
      {"LangfristigaSkulderForfallerSenare5Ar", "the note on long-term liabilities prints its book value"},
      {"EventualForpliktelser", "the note on contingent liabilities is a text"},
      {"TillgangarAvsattningarSkulderPerTyp", "the template has no note on items under several headings"},
      {"List ", "the lists of language, country, currency and form are the later taxonomy's"},
  };
  std::istringstream lines(differences);
  for (std::string line; std::getline(lines, line);) {
    const std::string element = line.substr(0, line.find(' ') + 1);
    EXPECT_TRUE(std::any_of(std::begin(kLeft), std::end(kLeft),
                            [&](const auto& left) { return element.find(left[0]) != std::string::npos; }))
        << line;
  }
  // Read clean by the independent readers, its balance sheet balanced and every column of its changes in equity
  // adding up to the krona as the taxonomy reads them.
  if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0) return;
  const std::string file = tree_.Host("exempel1.xbrl");
  std::ofstream(file, std::ios::binary) << writer.str();
  for (const char* script : {"readinstance.py' --balanced", "checktaxonomy.py'"})
    EXPECT_EQ(std::system(("python3 '" FJOLMAR_TEST_DATA "/reportxbrl/" + std::string(script) + " '" + file + "'").c_str()),
              0)
        << script;
}

namespace {

// The report's pages as they print (the metafiles of its page export), read back line by line: each line's
// texts left to right, a tab between them, the lines top to bottom (UTF-16 text kept to its low byte, the
// program's own code page).
std::vector<std::string> PrintedPageLines(IReportCtrl& ctrl, const CScratchTree& tree) {
  std::vector<std::string> lines;
  for (const auto& [document, page] : ExportedReportPages(ctrl, tree)) {
    HENHMETAFILE metafile = SetEnhMetaFileBits(UINT(page.size()), reinterpret_cast<const BYTE*>(page.data()));
    if (!metafile) continue;
    std::map<std::pair<LONG, LONG>, std::string> texts;  // by line and position
    EnumEnhMetaFile(
        nullptr, metafile,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM found) {
          if (record->iType != EMR_EXTTEXTOUTW && record->iType != EMR_EXTTEXTOUTA) return 1;
          EMREXTTEXTOUTW text;
          std::memcpy(static_cast<void*>(&text), record, sizeof(text));
          const auto* at = reinterpret_cast<const uint8_t*>(record) + text.emrtext.offString;
          std::string out;
          for (DWORD i = 0; i < text.emrtext.nChars; ++i)
            out += char(record->iType == EMR_EXTTEXTOUTW ? at[2 * i] : at[i]);
          (*reinterpret_cast<std::map<std::pair<LONG, LONG>, std::string>*>(found))[{
              text.emrtext.ptlReference.y, text.emrtext.ptlReference.x}] += out;
          return 1;
        },
        reinterpret_cast<LPARAM>(&texts), nullptr);
    DeleteEnhMetaFile(metafile);
    LONG y = -1;
    for (const auto& [where, text] : texts) {
      if (where.first != y || lines.empty()) lines.emplace_back();
      else lines.back() += "\t";
      y = where.first;
      lines.back() += text;
    }
  }
  return lines;
}

// The amounts of each printed line that starts with that label, " " between them and " | " between lines.
std::string PrintedAmountsOf(const std::vector<std::string>& lines, const std::string& label) {
  std::string found;
  for (const std::string& line : lines) {
    if (line.rfind(label + "\t", 0) != 0 || line.find_first_of("0123456789", label.size()) == std::string::npos)
      continue;
    std::string amounts = line.substr(label.size() + 1);
    std::replace(amounts.begin(), amounts.end(), '\t', ' ');
    found += (found.empty() ? "" : " | ") + amounts;
  }
  return found;
}

}  // namespace

// The report printed page by page: its balance sheet balances, the income statement ends in the year's result that
// the balance sheet and the changes in equity carry, the equity at the year's end is the balance sheet's, and every
// amount it prints is one the filing holds, but the note that sums two rows of the balance sheet (machinery and
// equipment, 1 100 000 and 360 000), for which the taxonomy has no element.
TEST_F(ExampleOneTest, ItsPrintedReportBalancesAndPrintsWhatIsFiled) {
  const std::vector<std::string> lines = PrintedPageLines(ctrl_, tree_);
  ASSERT_FALSE(lines.empty());
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_EQ(PrintedAmountsOf(lines, "SUMMA TILLGÅNGAR"), "7 773 000 6 007 000") << all;
  EXPECT_EQ(PrintedAmountsOf(lines, "SUMMA EGET KAPITAL OCH SKULDER"), "7 773 000 6 007 000");
  EXPECT_EQ(PrintedAmountsOf(lines, "Summa eget kapital"), "2 390 000 2 215 000");
  // The changes in equity, the disposition, the income statement and the balance sheet, in that order.
  EXPECT_EQ(PrintedAmountsOf(lines, "Årets resultat"),
            "1 274 000 1 274 000 | 1 274 000 | 1 274 000 1 099 000 | 1 274 000 1 099 000");
  EXPECT_EQ(PrintedAmountsOf(lines, "Belopp vid årets ingång"), "105 000 2 110 000 2 215 000");
  EXPECT_EQ(PrintedAmountsOf(lines, "Utdelning"), "-1 099 000 -1 099 000");
  EXPECT_EQ(PrintedAmountsOf(lines, "Belopp vid årets utgång"), "105 000 2 285 000 2 390 000");
  CPXMLWriter writer;
  ASSERT_TRUE(BuildAnnualReportXbrl(writer));
  std::set<long long> filed;
  for (const CReadFact& fact : ReadFacts(writer.str()))
    if (fact.unit == "SEK") filed.insert(std::llabs(std::llround(std::stod(fact.value))));
  static const std::regex kGrouped("-?[0-9]{1,3}( [0-9]{3})+");
  std::string unfiled;
  for (const std::string& line : lines) {
    std::istringstream texts(line);
    for (std::string text; std::getline(texts, text, '\t');) {
      if (!std::regex_match(text, kGrouped)) continue;
      std::string digits;
      for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
      if (!filed.count(std::stoll(digits))) unfiled += text + "\n";
    }
  }
  EXPECT_EQ(unfiled, "360 000\n") << all;
  // Both sign the report, as the filing files their signatures: the managing director without a seat last, with
  // the title.
  const auto signers = std::find(lines.begin(), lines.end(), "Underskriven av:\tUnderskriven av:");
  ASSERT_NE(signers, lines.end()) << all;
  ASSERT_LT(signers + 2, lines.end());
  EXPECT_EQ(signers[1], "Karl Karlsson\tKarin Olsson");
  EXPECT_EQ(signers[2], "Verkställande direktör");
}
