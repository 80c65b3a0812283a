// The facts of the annual report's headings, texts and tables, one row a rule of the fact writer: years without a
// previous fiscal year, zeros, per cent, thousands, signs, opening balances, duplicates in both modes, "Inga",
// contingent liabilities, row tuples, the equity statement, signatures, the audit report's headings, and facts whose
// context the document does not declare.

#include <functional>
#include <string>
#include <vector>

#include "closing/report/model/replangdb.h"
#include "closing/report/xbrl/xbrlfacts.h"
#include "tests/closing/report/xbrl/xbrlreportfixture.h"

namespace {

// The contexts a case declares unless it gives a list of its own. The expected facts use RES for a
// period and UB for a balance at a date, with the year counted back from 0. UB-2 is among them, so
// a case about a missing older balance must pass a shorter list.
const std::vector<const char*> kFactsAllContexts = {"RES0", "RES-1", "UB0", "UB-1", "UB-2"};

// Spells out one expected number fact character for character: the tests compare whole strings, so
// attribute order, single quotes and the closing CRLF all count. The value goes in as given, so
// the caller writes it already scaled and signed: 1234 in thousands is expected as "1234000" with
// decimals "-3".
std::string FactsNum(const char* element, const char* context, const char* value, const char* unit = "valuta",
                     const char* decimals = "INF", const char* prefix = "se-gen-base") {
  return std::string("<") + prefix + ":" + element + " decimals='" + decimals + "' contextRef='" + context +
         "' unitRef='" + unit + "'>" + value + "</" + prefix + ":" + element + ">\r\n";
}

// A text fact carries no unit and no decimals. Nothing is escaped here, so a caller with a letter
// outside ASCII must write the numeric character reference the exporter is to produce.
std::string FactsText(const char* element, const char* context, const char* value,
                      const char* prefix = "se-gen-base") {
  return std::string("<") + prefix + ":" + element + " contextRef='" + context + "'>" + value + "</" + prefix + ":" +
         element + ">\r\n";
}

// A tuple's own tag bears no context. Which year an instance belongs to shows only in the
// contextRef of the facts between FactsOpen and FactsClose.
std::string FactsOpen(const char* tuple, const char* prefix = "se-gen-base") {
  return std::string("<") + prefix + ":" + tuple + ">\r\n";
}
std::string FactsClose(const char* tuple, const char* prefix = "se-gen-base") {
  return std::string("</") + prefix + ":" + tuple + ">\r\n";
}

// Columns shared by the cases. The second member is the period text that picks the year, and the
// label column has none. A third member, where a case gives one, names the element of the column
// itself, as the tuple tables need.
const XbrlColumnDef kFactsLabel{kRepKindText, ""};
const XbrlColumnDef kFactsNow{kRepKindBelopp, "Aktuellt"};
// Gives RES-1, or UB-1 on a row marked as an instant. On an opening-balance row it goes one year
// further back, to UB-2.
const XbrlColumnDef kFactsBefore{kRepKindBelopp, "Föregående"};

// One row of the case table, filled by position. A case that sets a late member must therefore
// also spell out those before it: the one in thousands passes 0, kFactsAllContexts and true only
// to reach the last flag. New members belong at the end, or the existing rows shift.
struct FactsCase {
  const char* name;
  // Adds headings, texts and tables to the fixture's current document. It runs inside Facts, after
  // the years and the amount unit are set.
  std::function<void(XbrlReportTest&)> build;
  // The complete output after the declaration, in order. An empty string thus demands that no fact
  // at all is written.
  std::string expected;
  // Handed to the exporter as it stands: the cases use 0 for the annual report and 1 for the audit
  // report.
  uint8_t mode = 0;
  // What the document declares, set apart from the years the company has. A fact whose context is
  // not listed is expected to be left out, not written with a dangling reference.
  std::vector<const char*> contexts = kFactsAllContexts;
  // Whether the company has a previous fiscal year. It does not shorten the list of contexts, so
  // the case without one changes both.
  bool previousYear = true;
  bool thousands = false;
};

class XbrlFactsTest : public XbrlReportTest {
 protected:
  // Runs one case and returns only the facts. The document is neither created nor emptied here:
  // build adds to whatever bench.doc holds, so a caller that runs several cases must put in a
  // fresh document before each.
  std::string Facts(const FactsCase& c) {
    SetYears(c.previousYear);
    // Set on every call, in both directions, so that a case in thousands does not leave its unit
    // to the next one.
    closing.amountUnit = c.thousands ? kAmountUnitThousands : kAmountUnitKronor;
    c.build(*this);
    CPXMLWriter writer;
    DeclareXbrl(writer, c.contexts);
    // Has to be read after the declaration and before the export: it marks where the facts begin,
    // so the expected strings need not repeat the declaration.
    const int declared = writer.GetLength();
    CRepVisitorXBRLExport(&writer, c.mode).VisitCtrl(&bench);
    return writer.str().substr(size_t(declared));
  }
};

// One ordinary table under a heading of its own.
std::function<void(XbrlReportTest&)> FactsTable(std::vector<XbrlColumnDef> columns, std::vector<XbrlRowDef> rows,
                                                const char* docId = "E1", const char* tuple = "") {
  // The columns and rows are copied into the closure, but docId and tuple are captured as bare
  // pointers, and the closure runs long after this call returns. Pass string literals, as the
  // cases do; the text of a temporary string would be gone by then.
  return [=](XbrlReportTest& t) { AddXbrlTable(AddXbrlHeading(t.Doc(), docId), MakeXbrlTable(columns, rows, tuple)); };
}

TEST_F(XbrlFactsTest, EachRuleOfTheFactWriter) {
  // The whole table is built before the first case runs, so the closures must not depend on the
  // state of the fixture at this point; they get it as their argument t.
  const FactsCase cases[] = {
      {"without a previous fiscal year only this year's column gives a fact",
       FactsTable({kFactsLabel, kFactsNow, kFactsBefore}, {{"Nettoomsattning", "", {"Oms", "100", "90"}}}),
       FactsNum("Nettoomsattning", "RES0", "100"), 0, {"RES0", "UB0"}, false},
      {"a typed 0 gives 0; an empty cell and a sum that comes to zero give nothing",
       FactsTable({kFactsLabel, kFactsNow, kFactsBefore},
                  {{"Varulager", "", {"Lager", "0", ""}}, {"Kundfordringar", "", {"Kund", "5-5", "#SUM#"}}}),
       FactsNum("Varulager", "RES0", "0")},
      {"per cent: 12,5 shown gives 0.125 in the unit procent",
       FactsTable({kFactsLabel, {kRepKindTal1, "Aktuellt"}}, {{"Soliditet", "P", {"Soliditet", "12,5"}}}),
       FactsNum("Soliditet", "RES0", "0.125", "procent")},
      {"thousands: an amount is multiplied with decimals -3, a TAL0 number is not; the employees are a count",
       FactsTable({kFactsLabel, kFactsNow, {kRepKindTal0, "Aktuellt"}},
                  {{"Nettoomsattning", "", {"Oms", "1234", ""}}, {"MedelantaletAnstallda", "", {"Anst", "", "1234"}}}),
       FactsNum("Nettoomsattning", "RES0", "1234000", "valuta", "-3") +
           FactsNum("MedelantaletAnstallda", "RES0", "1234", "antal"),
       0, kFactsAllContexts, true, true},
      {"a sign-reversed row is negated",
       FactsTable({kFactsLabel, kFactsNow}, {{"Avskrivningar", "S", {"Avskr", "500"}}}),
       FactsNum("Avskrivningar", "RES0", "-500")},
      {"an opening balance belongs to the year before, two years back only while UB-2 is declared",
       FactsTable({kFactsLabel, kFactsNow, kFactsBefore}, {{"AktieKapital", "IO", {"Ing", "50", "40"}}}),
       FactsNum("AktieKapital", "UB-1", "50") + FactsNum("AktieKapital", "UB-2", "40")},
      {"without UB-2 the older opening balance is left out",
       FactsTable({kFactsLabel, kFactsNow, kFactsBefore}, {{"AktieKapital", "IO", {"Ing", "50", "40"}}}),
       FactsNum("AktieKapital", "UB-1", "50"), 0, {"RES0", "RES-1", "UB0", "UB-1"}},
      {"two texts of one element in two headings give one fact, the first",
       [](XbrlReportTest& t) {
         // Both texts would be AllmanInformation in RES0. Only the first heading's text is
         // expected, so document order decides which one is filed.
         AddXbrlText(AddXbrlHeading(t.Doc(), "E1"), "AllmanInformation", "Första");
         AddXbrlText(AddXbrlHeading(t.Doc(), "E2"), "AllmanInformation", "Andra");
       },
       FactsText("AllmanInformation", "RES0", "F&#246;rsta")},
      {"a text whose element ends another one's name is still written",
       [](XbrlReportTest& t) {
         CReportRub& rub = AddXbrlHeading(t.Doc(), "E1");
         // The longer name has to come first. "Information" is the tail of
         // "ForetagetsSateInformation", so a search for an earlier fact that matched only the end
         // of a name would find this one and wrongly drop the next.
         AddXbrlText(rub, "ForetagetsSateInformation", "Stad");
         AddXbrlText(rub, "Information", "Mer");
         // Has no counterpart in the expected string: an element whose name ends in Abstract gives
         // no fact.
         AddXbrlText(rub, "RubrikAbstract", "Rubrik");
       },
       FactsText("ForetagetsSateInformation", "RES0", "Stad") + FactsText("Information", "RES0", "Mer")},
      {"the same amount in two ordinary tables is written once in the annual report",
       [](XbrlReportTest& t) {
         // The two tables agree in element, context UB0 and value 7, and one fact is expected. The
         // audit report case below uses the same layout and expects two.
         for (const char* id : {"E1", "E2"})
           FactsTable({kFactsLabel, kFactsNow}, {{"Kassa", "I", {"Kassa", "7"}}}, id)(t);
       },
       FactsNum("Kassa", "UB0", "7")},
      {"the audit report writes both, its prefix not being the one sought",
       [](XbrlReportTest& t) {
         AddXbrlHeading(t.Doc(), "S4300");
         for (const char* id : {"E1", "E2"}) {
           // Level 2 keeps the heading under S4300, and so within the audit report. Its facts then
           // take the prefix se-ar-base instead of se-gen-base.
           CReportRub& rub = AddXbrlHeading(t.Doc(), id, 2);
           AddXbrlTable(rub, MakeXbrlTable({kFactsLabel, kFactsNow}, {{"Arvode", "", {"Arvode", "7"}}}));
         }
       },
       FactsNum("Arvode", "RES0", "7", "valuta", "INF", "se-ar-base") +
           FactsNum("Arvode", "RES0", "7", "valuta", "INF", "se-ar-base"),
       1},
      {"the annual report leaves out the audit report's headings, and takes the next level-1 heading again",
       [](XbrlReportTest& t) {
         AddXbrlText(AddXbrlHeading(t.Doc(), "S4300"), "Uttalande", "Revisorn");
         // E5 lies at level 2 under S4300 and is left out with it, though its own id is an
         // ordinary one. E6 at level 1 ends the section, so "Sedan" is the only text expected.
         AddXbrlText(AddXbrlHeading(t.Doc(), "E5", 2), "Uttalande2", "Under");
         AddXbrlText(AddXbrlHeading(t.Doc(), "E6", 1), "Efter", "Sedan");
       },
       FactsText("Efter", "RES0", "Sedan")},
      {"Inga in a row of contingent liabilities is a text fact even in an amount column",
       FactsTable({kFactsLabel, kFactsNow, kFactsBefore}, {{"Ansvarsforbindelser", "I", {"Ansv", "inga", "INGA"}}}),
       FactsText("Ansvarsforbindelser", "RES0", "Inga") + FactsText("Ansvarsforbindelser", "RES-1", "Inga")},
      {"a text cell gives a text fact by the row's instant mark; a text row gives none",
       FactsTable({kFactsLabel, {kRepKindText, "Aktuellt"}},
                  {{"Sate", "I", {"Säte", "Malmö"}}, {"Namn", "T", {"Namn", "Bolaget"}}}),
       FactsText("Sate", "UB0", "Malm&#246;")},
      {"contingent-liability tuples with no filled row give no fact: the taxonomy has no element for Inga",
       FactsTable({{kRepKindText, "", "OvrigaAnsvarsforbindelserBeskrivning"},
                   {kRepKindBelopp, "Aktuellt", "OvrigaAnsvarsforbindelserBelopp"},
                   {kRepKindBelopp, "Föregående", "OvrigaAnsvarsforbindelserBelopp"}},
                  {{"", "", {"", "", ""}}}, "E1", "OvrigaAnsvarsforbindelserTuple"),
       ""},
      {"a filled contingent-liability row gives one tuple a year column",
       FactsTable({{kRepKindText, "", "OvrigaAnsvarsforbindelserBeskrivning"},
                   {kRepKindBelopp, "Aktuellt", "OvrigaAnsvarsforbindelserBelopp"},
                   {kRepKindBelopp, "Föregående", "OvrigaAnsvarsforbindelserBelopp"}},
                  {{"", "", {"Borgen", "100", "80"}}}, "E1", "OvrigaAnsvarsforbindelserTuple"),
       FactsOpen("OvrigaAnsvarsforbindelserTuple") + FactsText("OvrigaAnsvarsforbindelserBeskrivning", "RES0", "Borgen") +
           FactsNum("OvrigaAnsvarsforbindelserBelopp", "RES0", "100") + FactsClose("OvrigaAnsvarsforbindelserTuple") +
           FactsOpen("OvrigaAnsvarsforbindelserTuple") +
           FactsText("OvrigaAnsvarsforbindelserBeskrivning", "RES-1", "Borgen") +
           FactsNum("OvrigaAnsvarsforbindelserBelopp", "RES-1", "80") + FactsClose("OvrigaAnsvarsforbindelserTuple")},
      {"row tuples repeating every three rows: one instance each, again for last year where it has values",
       FactsTable({kFactsLabel, kFactsNow, kFactsBefore},
                  {{"LanNamn", "T", {"Bank A", "", ""}},
                   {"LanBelopp", "", {"Belopp", "10", "9"}},
                   {"LanRanta", "P", {"Ränta", "5", ""}},
                   {"LanNamn", "T", {"Bank B", "", ""}},
                   {"LanBelopp", "", {"Belopp", "20", ""}},
                   {"LanRanta", "P", {"Ränta", "", ""}}},
                  "E1", "LanTuple"),
       FactsOpen("LanTuple") + FactsText("LanNamn", "RES0", "Bank A") + FactsNum("LanBelopp", "RES0", "10") +
           FactsNum("LanRanta", "RES0", "0.05", "procent") + FactsClose("LanTuple") + FactsOpen("LanTuple") +
           FactsText("LanNamn", "RES-1", "Bank A") + FactsNum("LanBelopp", "RES-1", "9") + FactsClose("LanTuple") +
           FactsOpen("LanTuple") + FactsText("LanNamn", "RES0", "Bank B") + FactsNum("LanBelopp", "RES0", "20") +
           FactsClose("LanTuple")},
      {"the equity statement: one element a column, '!' none, '-' negates, the first row an instant",
       [](XbrlReportTest& t) {
         CReportRub& rub = AddXbrlHeading(t.Doc(), "S6022");
         // The row's element string is split at '#', one part for each column. The label column
         // gets '!' and so no fact, 100 goes to ForandringEgetKapitalAktiekapital, and 30 goes to
         // Utdelning, whose leading '-' makes it -30. One row can thus hold both an instant, UB0,
         // and a duration, RES0.
         AddXbrlTable(rub, MakeXbrlTable({kFactsLabel, kFactsNow, kFactsNow},
                                         {{"!#ForandringEgetKapitalAktiekapital#-Utdelning", "", {"Belopp", "100", "30"}}},
                                         "EgetKapitalTuple"));
       },
       FactsNum("ForandringEgetKapitalAktiekapital", "UB0", "100") + FactsNum("Utdelning", "RES0", "-30")},
      {"the equity statement's balances of a part of equity are instants on any row, its movements durations",
       [](XbrlReportTest& t) {
         CReportRub& rub = AddXbrlHeading(t.Doc(), "S1997");
         // The first row names no elements and gives nothing; it is there so that the balance
         // stands on a later row. BundetEgetKapital must still be UB0 with 50, while the movement
         // beside it is RES0 with 7.
         AddXbrlTable(rub, MakeXbrlTable({kFactsLabel, kFactsNow, kFactsNow},
                                         {{"", "", {"Övriga förändringar", "1", "2"}},
                                          {"!#BundetEgetKapital#ForandringEgetKapitalAretsResultatAretsResultat", "",
                                           {"Belopp vid årets utgång", "50", "7"}}},
                                         "ForandringEgetKapital"));
       },
       FactsNum("BundetEgetKapital", "UB0", "50") +
           FactsNum("ForandringEgetKapitalAretsResultatAretsResultat", "RES0", "7")},
      {"a column tuple's period text names its year by the number it ends with: this year for the template's "
       "\"PERIOD0\", the year before for \"-1\"",
       [](XbrlReportTest& t) {
         // "PERIOD0" ends with 0 and gives RES0; "-1" gives RES-1. Only the label column names an
         // element, so "Oms" is filed as FlerarsoversiktNyckeltal, and neither the amount 100 nor
         // the row's own element appears.
         for (const char* period : {"PERIOD0", "-1"}) {
           auto table = MakeXbrlTable({{kRepKindText, "", "FlerarsoversiktNyckeltal"}, kFactsNow},
                                      {{"Nettoomsattning", "", {"Oms", "100"}}}, "Flerarsoversikt");
           // Must be set before the next statement, which moves the table into the heading and
           // leaves this pointer empty.
           table->xbrlPeriod = period;
           AddXbrlTable(AddXbrlHeading(t.Doc(), "S4003"), std::move(table));
         }
       },
       FactsOpen("Flerarsoversikt") + FactsText("FlerarsoversiktNyckeltal", "RES0", "Oms") +
           FactsClose("Flerarsoversikt") + FactsOpen("Flerarsoversikt") +
           FactsText("FlerarsoversiktNyckeltal", "RES-1", "Oms") + FactsClose("Flerarsoversikt")},
      {"a number in a column of a year the document does not declare is left out",
       FactsTable({kFactsLabel, kFactsNow, {kRepKindBelopp, "FFöregående"}},
                  {{"Nettoomsattning", "", {"Oms", "100", "70"}}}),
       FactsNum("Nettoomsattning", "RES0", "100")},
      {"an alternative not marked for XBRL, or marked not to export, gives nothing",
       [](XbrlReportTest& t) {
         CReportRub& rub = AddXbrlHeading(t.Doc(), "E1");
         AddXbrlText(rub, "AllmanInformation", "Text");
         // The same element under the same heading id is exported in an earlier case, so this mark
         // alone accounts for the empty result.
         rub.GetActiveAlt()->xbrlNoExport = 1;
       },
       ""},
  };
  for (const FactsCase& c : cases) {
    // A new document for each case, since the builders only add: without it the headings of
    // earlier cases would be exported again.
    bench.doc = std::make_unique<CReportDoc>("Rapport");
    EXPECT_EQ(Facts(c), c.expected) << c.name;
  }
}

// Signers come from the board list, not from the table, which only supplies the place and the
// audit firm. The test covers the annual report at heading s4308 and then the audit report at
// s4307, with the same board plus one more auditor.
TEST_F(XbrlFactsTest, SignaturesOfTheAnnualAndTheAuditReport) {
  // A reference into the fixture's live data, so the auditor added halfway through joins the four
  // already there.
  CStyrelseKontaktArray& board = start.live.board;
  AddXbrlContact(board, "Anna", "Berg", kBoardRoleChairman);
  // Placed second on purpose: the expected output lists the representatives Anna, Bo and Karin
  // first and Nils last, in an auditor's tuple of his own.
  AddXbrlContact(board, "Nils", "Ek", kBoardRoleAuthorisedAuditor);
  AddXbrlContact(board, "Bo", "Al", kBoardRoleMember);
  // Has no seat on the board and signs by the managing director role alone. Bo, a plain member, is
  // expected with no role text, while Karin's title is written out.
  AddXbrlContact(board, "Karin", "Olsson", kBoardRoleNone, {kRoleManagingDirector});
  // Here the first cell of a row names the element and the second holds its value; the row
  // definitions name none. The row with an empty name, "Utan namn", gives no fact. The heading's
  // id serves as the place, so it can be recognised in the output.
  auto signatures = [](const char* docId) {
    return MakeXbrlTable({kFactsLabel, {kRepKindText, ""}},
                         {{"", "", {"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning",
                                    "Före"}},
                          {"", "", {"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning", ""}},
                          {"", "", {"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning",
                                    "Efter"}},
                          {"", "", {"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning", ""}},
                          {"", "", {"ValtRevisionsbolagsnamn", "Revisorerna AB"}},
                          {"", "", {"", "Utan namn"}},
                          {"", "", {"UnderskriftOrt", std::string(docId).c_str()}}});
  };
  AddXbrlTable(AddXbrlHeading(Doc(), "s4308"), signatures("s4308"));
  // The auditor's note on a deviating report has no element in the taxonomy: it is printed, not filed. Everyone who
  // signs the report signs in the filing, the managing director without a seat too, with the titles printed under
  // the name where they say more than a board member's.
  const std::string oneAuditor =
      FactsText("ValtRevisionsbolagsnamn", "RES0", "Revisorerna AB", "se-cd-base") +
      FactsText("UnderskriftOrt", "RES0", "s4308") + FactsOpen("UnderskriftArsredovisningForetradareTuple") +
      FactsText("UnderskriftArsredovisningForetradareTilltalsnamn", "RES0", "Anna") +
      FactsText("UnderskriftArsredovisningForetradareEfternamn", "RES0", "Berg") +
      FactsText("UnderskriftArsredovisningForetradareForetradarroll", "RES0", "Ordf&#246;rande") +
      FactsClose("UnderskriftArsredovisningForetradareTuple") + FactsOpen("UnderskriftArsredovisningForetradareTuple") +
      FactsText("UnderskriftArsredovisningForetradareTilltalsnamn", "RES0", "Bo") +
      FactsText("UnderskriftArsredovisningForetradareEfternamn", "RES0", "Al") +
      FactsClose("UnderskriftArsredovisningForetradareTuple") + FactsOpen("UnderskriftArsredovisningForetradareTuple") +
      FactsText("UnderskriftArsredovisningForetradareTilltalsnamn", "RES0", "Karin") +
      FactsText("UnderskriftArsredovisningForetradareEfternamn", "RES0", "Olsson") +
      FactsText("UnderskriftArsredovisningForetradareForetradarroll", "RES0", "Verkst&#228;llande direkt&#246;r") +
      FactsClose("UnderskriftArsredovisningForetradareTuple") + FactsOpen("UnderskriftRevisorspateckningTuple") +
      FactsText("UnderskriftRevisorspateckningRevisorTilltalsnamn", "RES0", "Nils") +
      FactsText("UnderskriftRevisorspateckningRevisorEfternamn", "RES0", "Ek") +
      FactsText("UnderskriftRevisorspateckningRevisorTitel", "RES0", "Auktoriserad revisor") +
      FactsClose("UnderskriftRevisorspateckningTuple");
  // The build step is empty because the document was filled above. The remaining members keep
  // their defaults: annual report, all contexts, a previous year, kronor.
  FactsCase annual{"one auditor: no principal auditor", [](XbrlReportTest&) {}, oneAuditor};
  EXPECT_EQ(Facts(annual), annual.expected);

  // Two auditors, the second signing: the signing one comes first and is the principal auditor.
  AddXbrlContact(board, "Eva", "Al", kBoardRoleApprovedAuditor, {kRoleSigningAuditor});
  // Only the document is replaced. The board keeps all five contacts, and the years and the amount
  // unit stay as the Facts call above set them.
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  AddXbrlHeading(Doc(), "S4300");
  CReportRub& audit = AddXbrlHeading(Doc(), "s4307", 2);
  AddXbrlTable(audit, MakeXbrlTable({kFactsLabel, {kRepKindText, ""}}, {{"", "", {"UnderskriftOrt", "Lund"}}}));
  // Everything takes se-ar-base here, including UnderskriftOrt, which had se-gen-base in the
  // annual report. Eva was added last but comes before Nils because she holds kRoleSigningAuditor,
  // and only she gets the mark Huvudansvarig. The board members do not sign this report.
  const std::string twoAuditors =
      FactsText("UnderskriftOrt", "RES0", "Lund", "se-ar-base") +
      FactsOpen("UnderskriftRevisionsberattelseTuple", "se-ar-base") +
      FactsText("UnderskriftRevisionsberattelseRevisorTilltalsnamn", "RES0", "Eva", "se-ar-base") +
      FactsText("UnderskriftRevisionsberattelseRevisorEfternamn", "RES0", "Al", "se-ar-base") +
      FactsText("UnderskriftRevisionsberattelseRevisorTitel", "RES0", "Godk&#228;nd revisor", "se-ar-base") +
      FactsText("UnderskriftRevisionsberattelseRevisorHuvudansvarig", "RES0", "1", "se-ar-base") +
      FactsClose("UnderskriftRevisionsberattelseTuple", "se-ar-base") +
      FactsOpen("UnderskriftRevisionsberattelseTuple", "se-ar-base") +
      FactsText("UnderskriftRevisionsberattelseRevisorTilltalsnamn", "RES0", "Nils", "se-ar-base") +
      FactsText("UnderskriftRevisionsberattelseRevisorEfternamn", "RES0", "Ek", "se-ar-base") +
      FactsText("UnderskriftRevisionsberattelseRevisorTitel", "RES0", "Auktoriserad revisor", "se-ar-base") +
      FactsClose("UnderskriftRevisionsberattelseTuple", "se-ar-base");
  CPXMLWriter writer;
  DeclareXbrl(writer, kFactsAllContexts);
  const size_t declared = size_t(writer.GetLength());
  // Mode 1 selects the audit report, as in the case table; the text before the facts is cut off in
  // the same way as in Facts.
  CRepVisitorXBRLExport(&writer, 1).VisitCtrl(&bench);
  EXPECT_EQ(writer.str().substr(declared), twoAuditors);
}

TEST_F(XbrlFactsTest, NullWriterAndCharacterReferences) {
  // Four kinds of character in one text. Å becomes a decimal reference; byte 96, the en dash of
  // Windows-1252, a hexadecimal one, 2013; a doubled @ is written once; and byte 81, which has no
  // character there, disappears, leaving the space before it. The space after \x96 also ends the
  // escape, since C++ takes every hex digit that follows into it.
  AddXbrlText(AddXbrlHeading(Doc(), "E1"), "AllmanInformation", "Å och \x96 och @@ och \x81");
  CRepVisitorXBRLExport(nullptr, 0).VisitCtrl(&bench);  // writes nowhere, touches nothing
  CPXMLWriter writer;
  // RES0 is enough: the only fact is a text, and it belongs to this year's period.
  DeclareXbrl(writer, {"RES0"});
  const size_t declared = size_t(writer.GetLength());
  // Exports the same document the call with no writer has just walked, so it also shows that the
  // earlier call left the text in place.
  CRepVisitorXBRLExport(&writer, 0).VisitCtrl(&bench);
  EXPECT_EQ(writer.str().substr(declared), FactsText("AllmanInformation", "RES0", "&#197; och &#x2013; och @ och "));
}

}  // namespace
