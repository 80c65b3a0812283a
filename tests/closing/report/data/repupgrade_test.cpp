// The upgrades of an older closing's annual report on one small report, run as the loader runs them for closing
// files of versions 22, 35, 45, 55 and 67: reconciliation marks, year headings by the statement a note refers to,
// document ids from the shipped conversion table, own ids for notes and the wider number columns. Also the
// alternatives chosen from an older template version and the shipped conversion table itself.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/data/repconvert.h"
#include "closing/report/data/repversionalt.h"
#include "closing/report/data/repversionupgrade.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reporttable.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "framework/files/siefile.h"
#include "platform/base/drives.h"
#include "testpaths.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"

namespace {

std::string UpgradeShippedFile(const char* name) {
  std::ifstream in(std::string(FJOLMAR_TEST_DATA "/../../closing/report/model/data/") + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A label column, two amount columns under the headings and, for the widths, two more number columns.
std::unique_ptr<CRepTabell> UpgradeTable(const char* current, const char* previous, bool wide) {
  auto table = std::make_unique<CRepTabell>();
  table->InsertKol(-1, "", kRepKindText, 40, "");
  table->InsertKol(-1, current, kRepKindBelopp, 15, "");
  table->InsertKol(-1, previous, kRepKindBelopp, 15, "");
  if (wide) {
    table->InsertKol(-1, "Tal", kRepKindTal2, 15, "");
    table->InsertKol(-1, "Text", kRepKindText, 15, "");
  }
  for (const char* label : {"Ingående", "Summa", "Utgående"}) {
    auto row = std::make_unique<CRepTabellRad>(table->GetKolCount());
    row->SetCellText(0, label);
    const char* value = std::string(label) == "Ingående" ? "100" : "#SUM#";
    row->SetCellText(1, value);
    row->SetCellText(2, value);
    table->AddRad(std::move(row));
  }
  return table;
}

std::unique_ptr<CReportRub> UpgradeRub(const char* name, const char* refIds, std::unique_ptr<CRepTabell> table) {
  auto rub = MakeBenchRub(name, 2);
  if (refIds) {
    rub->isNote = 1;
    rub->SetNoteRefIds(refIds);
  }
  auto alt = MakeBenchAlt("Tabell");
  if (table) alt->AddTabell(std::move(table));
  rub->AddAlt(std::move(alt));
  return rub;
}

// Headings, ids, and per table the column headings with widths and the marks of each row's amount cells.
std::string UpgradeSnapshot(CReportDoc& doc) {
  std::string out;
  for (int r = 0; r < doc.GetRubCount(); ++r) {
    CReportRub* rub = doc.GetRub(r);
    out += (r ? "\n" : "") + rub->name.str() + " [" + rub->docId.str() + "]";
    CReportAlt* alt = rub->GetActiveAlt();
    CRepTabell* table = alt ? alt->GetTabell(1) : nullptr;
    if (!table) continue;
    for (int i = 1; i < table->GetKolCount(); ++i)
      out += " " + table->GetKolHeading(i).str() + "/" + std::to_string(table->GetKolWidth(i));
    out += " marks";
    for (int row = 0; row < table->GetRadCount(); ++row) {
      const CRepTabellCell* current = table->GetCell(1, row);
      const CRepTabellCell* previous = table->GetCell(2, row);
      out += " " + std::to_string(current->reconcileNote == 1) + std::to_string(previous->reconcileNotePrev == 1);
    }
  }
  return out;
}

class ReportUpgradeTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    tree.Write("Program/Fjolmar/mall/ARKONVID.MAL", UpgradeShippedFile("ARKONVID.MAL"));
    for (auto [list, id] : {std::pair{&closing.brTree, 101u}, std::pair{&closing.rrTree, 202u}}) {
      auto row = std::make_unique<CBrRrMallNodeInfo>();
      row->kind = kTemplateRowHeading;
      row->id = id;
      list->Append(std::move(row));
      auto account = std::make_unique<CBrRrMallNodeInfo>();
      account->kind = kTemplateRowAccount;
      account->id = id + 1;
      list->Append(std::move(account));
    }
    SetClosingStatementLists(&closing.brTree, &closing.rrTree);
  }
  void TearDown() override {
    SetClosingStatementLists(nullptr, nullptr);
    ClosingTest::TearDown();
  }

  // The report every version starts from.
  void FillReport(CReportBench& bench) {
    bench.doc = std::make_unique<CReportDoc>("DataOut");
    bench.doc->AddRub(UpgradeRub("Innan noterna", nullptr, UpgradeTable("#AKTÅR#", "#FGÅR#", false)));
    bench.doc->AddRub(UpgradeRub("Maskiner och inventarier", "202,101", UpgradeTable("#AKTÅR#", " #fgår#", false)));
    bench.doc->AddRub(UpgradeRub("Fortsättning", nullptr, UpgradeTable("#AKTÅR# ", "#FGÅR#", true)));
    bench.doc->AddRub(UpgradeRub("Varulager", "202", UpgradeTable("#AKTÅR#", "#AKTÅR#", false)));
    bench.doc->AddRub(UpgradeRub("Konto", ",101", UpgradeTable("#AKTÅR#", "#FGÅR#", false)));
    bench.doc->AddRub(UpgradeRub("Kontorad", "102", UpgradeTable("#AKTÅR#", "#FGÅR#", false)));
    bench.doc->AddRub(UpgradeRub("försättsblad", nullptr, nullptr));
    bench.doc->AddRub(UpgradeRub("Noter", nullptr, nullptr));
  }

  CBokfData closing;
};

TEST_F(ReportUpgradeTest, EachVersionGetsItsUpgrades) {
  const struct {
    int version;
    const char* report;
  } cases[] = {
      {22,
       "Innan noterna [] #AKTÅR#/17 #FGÅR#/17 marks 00 00 00\n"
       "Maskiner och inventarier [S1340] #AKTÅRBR#/17 #FGÅRBR#/17 marks 00 00 11\n"
       "Fortsättning [] #AKTÅR# /17 #FGÅRBR#/17 Tal/17 Text/15 marks 00 00 11\n"  // the note's table goes on
       "Varulager [S1430] #AKTÅRRR#/17 #AKTÅRRR#/17 marks 00 00 00\n"
       "Konto [E1] #AKTÅR#/17 #FGÅR#/17 marks 00 00 11\n"
       "Kontorad [E2] #AKTÅR#/17 #FGÅR#/17 marks 00 00 11\n"
       "försättsblad []\n"
       "Noter [S1000]"},
      {35,
       "Innan noterna [] #AKTÅR#/17 #FGÅR#/17 marks 00 00 00\n"
       "Maskiner och inventarier [S1340] #AKTÅRBR#/17 #FGÅRBR#/17 marks 00 00 00\n"
       "Fortsättning [] #AKTÅR# /17 #FGÅRBR#/17 Tal/17 Text/15 marks 00 00 00\n"
       "Varulager [S1430] #AKTÅRRR#/17 #AKTÅRRR#/17 marks 00 00 00\n"
       "Konto [E1] #AKTÅR#/17 #FGÅR#/17 marks 00 00 00\n"
       "Kontorad [E2] #AKTÅR#/17 #FGÅR#/17 marks 00 00 00\n"
       "försättsblad []\n"
       "Noter [S1000]"},
      {45,
       "Innan noterna [] #AKTÅR#/17 #FGÅR#/17 marks 00 00 00\n"
       "Maskiner och inventarier [S1340] #AKTÅR#/17  #fgår#/17 marks 00 00 00\n"
       "Fortsättning [] #AKTÅR# /17 #FGÅR#/17 Tal/17 Text/15 marks 00 00 00\n"
       "Varulager [S1430] #AKTÅR#/17 #AKTÅR#/17 marks 00 00 00\n"
       "Konto [E1] #AKTÅR#/17 #FGÅR#/17 marks 00 00 00\n"
       "Kontorad [E2] #AKTÅR#/17 #FGÅR#/17 marks 00 00 00\n"
       "försättsblad []\n"
       "Noter [S1000]"},
      {55,
       "Innan noterna [] #AKTÅR#/15 #FGÅR#/15 marks 00 00 00\n"
       "Maskiner och inventarier [S1340] #AKTÅR#/15  #fgår#/15 marks 00 00 00\n"
       "Fortsättning [] #AKTÅR# /15 #FGÅR#/15 Tal/15 Text/15 marks 00 00 00\n"
       "Varulager [S1430] #AKTÅR#/15 #AKTÅR#/15 marks 00 00 00\n"
       "Konto [E1] #AKTÅR#/15 #FGÅR#/15 marks 00 00 00\n"
       "Kontorad [E2] #AKTÅR#/15 #FGÅR#/15 marks 00 00 00\n"
       "försättsblad []\n"
       "Noter [S1000]"},
      {67,
       "Innan noterna [] #AKTÅR#/15 #FGÅR#/15 marks 00 00 00\n"
       "Maskiner och inventarier [E1] #AKTÅR#/15  #fgår#/15 marks 00 00 00\n"
       "Fortsättning [] #AKTÅR# /15 #FGÅR#/15 Tal/15 Text/15 marks 00 00 00\n"
       "Varulager [E2] #AKTÅR#/15 #AKTÅR#/15 marks 00 00 00\n"
       "Konto [E3] #AKTÅR#/15 #FGÅR#/15 marks 00 00 00\n"
       "Kontorad [E4] #AKTÅR#/15 #FGÅR#/15 marks 00 00 00\n"
       "försättsblad []\n"
       "Noter []"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    CReportBench bench;
    FillReport(bench);
    UpgradeLoadedReport(&bench, c.version);
    EXPECT_EQ(UpgradeSnapshot(*bench.doc), c.report);
  }
  CReportBench current;
  FillReport(current);
  const std::string before = UpgradeSnapshot(*current.doc);
  UpgradeLoadedReport(&current, 68);
  EXPECT_EQ(UpgradeSnapshot(*current.doc), before) << "a newer file is left as it is";
}

TEST_F(ReportUpgradeTest, TheShippedConversionTableNamesEveryStandardDocument) {
  CSieFile file(true);
  ASSERT_TRUE(file.OpenRead(GetMallFilePath("ARKONVID.MAL")));
  CString line;
  int lines = 0;
  while (file.ReadLine(line)) {
    EXPECT_EQ(CSieFile::GetLabelIndex(line, "ID"), 0) << line.str();
    ++lines;
  }
  file.CloseFile();

  CRepVisitorConvertDocId table(GetMallFilePath("ARKONVID.MAL"));
  EXPECT_EQ(int(table.docIdTable.size()), lines) << "every name once";
  std::ifstream shipped(FJOLMAR_TEST_DATA "/../../closing/report/model/data/ArDok.mal", std::ios::binary);
  std::string templateLine;
  int documents = 0;
  while (std::getline(shipped, templateLine)) {
    const size_t id = templateLine.find("\\DOCID \"");
    if (templateLine.rfind("\\RUB", 0) != 0 || id == std::string::npos) continue;
    ++documents;
    const std::string docId = templateLine.substr(id + 8, templateLine.find('"', id + 8) - id - 8);
    const size_t open = templateLine.find('"');
    const std::string name = templateLine.substr(open + 1, templateLine.find('"', open + 1) - open - 1);
    const auto found = table.docIdTable.find(name);
    ASSERT_NE(found, table.docIdTable.end()) << name;
    // The electronic equity statement shares its name with the older one, which old reports meant.
    if (docId != "S6022") {
      EXPECT_EQ(found->second.str(), docId) << name;
    }
  }
  EXPECT_GT(documents, 40);
}

TEST_F(ReportUpgradeTest, AMissingConversionTableIsSaidAndChangesNothing) {
  CBoxScript script;
  script.Answer(1);
  CRepVisitorConvertDocId table("C:\\Program\\Fjolmar\\mall\\SAKNAS.MAL");
  ASSERT_EQ(script.Asked().size(), 1u);
  EXPECT_EQ(script.Asked()[0], "Kan ej läsa '" + std::string(PathAsUserKnowsIt("C:\\Program\\Fjolmar\\mall\\SAKNAS.MAL")) + "'.");
  EXPECT_TRUE(table.docIdTable.empty());
}

TEST(ReportVersionAlt, ChosenAlternativesAgainstTheTemplate) {
  CReportBench bench;
  bench.doc = std::make_unique<CReportDoc>("DataOut");
  auto templateDoc = std::make_unique<CReportDoc>("Mall");
  const struct {
    const char* heading;
    const char* docId;
    const char* alt;
    int version;
    const char* templateAlt;
    int templateVersion;
  } headings[] = {
      {"Noter", "S1000", "Standard", 1, "standard", 2},  // a newer version of the same name
      {"Ställda säkerheter", "S1900", "Gammal", 1, "Ny", 1},
      {"Egen", "", "Utan id", 1, "Utan id", 5},          // no id: not listed
      {"Revisionsberättelse", "S4300", "Revision", 1, "Revision", 1},
  };
  for (const auto& h : headings) {
    auto rub = MakeBenchRub(h.heading, 1, h.docId);
    auto alt = MakeBenchAlt(h.alt);
    alt->versionAlt = h.version;
    rub->AddAlt(std::move(alt));
    bench.doc->AddRub(std::move(rub));
    auto templateRub = MakeBenchRub(h.heading, 1, h.docId);
    auto templateAlt = MakeBenchAlt(h.templateAlt);
    templateAlt->versionAlt = h.templateVersion;
    templateRub->AddAlt(std::move(templateAlt));
    templateDoc->AddRub(std::move(templateRub));
  }
  // A name found under another heading of the template counts too.
  templateDoc->GetRub(0)->AddAlt(MakeBenchAlt("Gammal"));
  class Ctrl : public IReportCtrl {
   public:
    CReportDoc* GetDoc() override { return data; }
    CReportDoc* GetTemplateDoc() override { return templ; }
    CReportDoc* data = nullptr;
    CReportDoc* templ = nullptr;
  } ctrl;
  ctrl.data = bench.doc.get();
  ctrl.templ = templateDoc.get();

  CRepVisitorVersionAlt report(0);
  report.VisitCtrl(&ctrl);
  ASSERT_EQ(report.versions.size(), 2u);
  EXPECT_EQ(report.versions[0].name, "Standard");
  EXPECT_EQ(report.versions[0].found, 1);
  EXPECT_EQ(report.versions[0].newer, 1);
  EXPECT_EQ(report.versions[1].name, "Gammal");
  EXPECT_EQ(report.versions[1].found, 1);
  EXPECT_EQ(report.versions[1].newer, 0);
  EXPECT_EQ(report.auditReportSeen, 0);

  CRepVisitorVersionAlt audit(1);
  audit.VisitCtrl(&ctrl);
  ASSERT_EQ(audit.versions.size(), 1u);
  EXPECT_EQ(audit.versions[0].name, "Revision");
  EXPECT_EQ(audit.auditReportSeen, 1);

  templateDoc->GetRub(1)->alts.clear();
  templateDoc->GetRub(0)->alts.pop_back();
  CRepVisitorVersionAlt gone(0);
  gone.VisitCtrl(&ctrl);
  ASSERT_EQ(gone.versions.size(), 2u);
  EXPECT_EQ(gone.versions[1].found, 0) << "no longer in the template";
}

TEST(ReportColumnWidths, NumberColumnsWiden) {
  const struct {
    std::vector<int> widths;
    std::vector<int> kinds;
    const char* after;
  } cases[] = {
      {{40, 15, 15, 15, 15}, {kRepKindText, kRepKindBelopp, kRepKindTal, kRepKindTal0, kRepKindBeloppSumma},
       "32 17 17 17 17"},
      {{40, 15, 15}, {kRepKindText, kRepKindBelopp, kRepKindTal2}, "40 17 17"},
      {{20, 15, 15, 15, 15, 15, 9}, {kRepKindText, kRepKindTal, kRepKindTal, kRepKindTal, kRepKindTal, kRepKindTal,
                                     kRepKindText},
       "6 17 17 17 17 17 9"},  // 114: the first column wider than 14 gives it
      {{15, 15, 15, 15, 15, 15, 15, 15}, std::vector<int>(8, kRepKindTal), "17 17 17 17 17 17 17 17"},  // none is
      {{60, 15, 15}, {kRepKindText, kRepKindTalText, kRepKindNotRef}, "60 15 15"},
  };
  for (const auto& c : cases) {
    CRepTabell table;
    for (size_t i = 0; i < c.widths.size(); ++i) table.InsertKol(-1, "", c.kinds[i], c.widths[i], "");
    CRepVisitorUpdateVersion2NewKolBredd().VisitTabell(table);
    std::string widths;
    for (int i = 0; i < table.GetKolCount(); ++i) widths += (i ? " " : "") + std::to_string(table.GetKolWidth(i));
    EXPECT_EQ(widths, c.after);
  }
}

}  // namespace
