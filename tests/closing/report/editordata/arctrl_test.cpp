// The editor's controller: the alternative shown on selection and the way back to a previous one, the new own
// document, the rebuild of a document's parts, deleting and moving headings, and the standard documents of a
// first report.

#include <gtest/gtest.h>

#include <string>

#include "closing/report/model/reporttable.h"
#include "tests/closing/report/editordata/editorbench.h"
#include "tests/support/scratchtree.h"

namespace {

TEST(ArCtrl, TheChosenAlternativeIsShownFirstAndRestoreBringsThePreviousBack) {
  CEditorBench bench;
  CReportRub& rub = bench.AddTop("Förvaltningsberättelse");
  rub.AddAlt(MakeBenchAlt("Lång"));
  bench.ctrl.RebuildTree();
  CArTreeItem* row = bench.Row("Förvaltningsberättelse");

  bench.ctrl.SelectItem(row, true);
  EXPECT_EQ(bench.ctrl.GetShownAlternative(), rub.GetAlt(0)) << "without a choice the default is shown";
  EXPECT_FALSE(bench.ctrl.IsShownChosen());
  EXPECT_EQ(bench.ctrl.GetAlternativeCount(), 2);

  // The company's edited "Lång" is set aside when "Standard" is chosen.
  ASSERT_TRUE(rub.ChooseAlt(1));
  rub.chosenAlt->SetModifiedFlag();
  ASSERT_TRUE(rub.ChooseAlt(0));
  ASSERT_TRUE(rub.HasPreviousAlt());
  bench.ctrl.SelectItem(row, true);
  EXPECT_TRUE(bench.ctrl.IsShownChosen()) << "the chosen alternative comes first";
  EXPECT_EQ(bench.ctrl.GetAlternativeCount(), 3);
  EXPECT_EQ(bench.ctrl.GetAlternativeName(2), "Lång") << "the extra entry names the way back";

  bench.ctrl.SelectAlternative(2, false);
  EXPECT_EQ(bench.ctrl.GetShownAltName(), "Standard") << "without restore the chosen one is shown";
  bench.ctrl.SelectAlternative(2, true);
  EXPECT_EQ(rub.chosenAlt->name, "Lång");
  EXPECT_TRUE(bench.ctrl.IsShownChosen());
  EXPECT_FALSE(rub.HasPreviousAlt());
  bench.ctrl.SelectAlternative(7, false);
  EXPECT_FALSE(bench.ctrl.HasShownAlternative());
  EXPECT_EQ(bench.ctrl.GetItemText(0), "");
  EXPECT_EQ(bench.ctrl.GetColumnValueType(0, 0), -1);
}

TEST(ArCtrl, ANewDocumentHasOneOwnAlternativeMarkedK2OnlyWithoutElectronicFiling) {
  struct Case {
    bool k2;
    bool electronicFiling;
    int k2Alt;
  };
  const Case cases[] = {{false, false, 0}, {true, false, 1}, {true, true, 0}};
  for (const Case& c : cases) {
    CEditorBench bench;
    bench.bench.SetRegime(c.k2, c.electronicFiling);
    bench.AddTop("Förvaltningsberättelse");
    bench.ctrl.RebuildTree();
    bench.ctrl.SelectItem(bench.Row("Förvaltningsberättelse"), true);
    bench.ctrl.PrepareHeadingManager();
    CArRubMan& manager = bench.ctrl.GetHeadingManager();
    manager.SetNewMode(true);
    ASSERT_TRUE(manager.SetNewParent(bench.rows.GetItem(0)));
    ASSERT_TRUE(manager.SetWorkingName("Väsentliga händelser"));
    ASSERT_TRUE(manager.SetWorkingTitle("Väsentliga händelser under året"));
    CReportRub* made = bench.ctrl.ApplyHeadingPlacement();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetAltCount(), 0);
    ASSERT_NE(made->chosenAlt, nullptr);
    EXPECT_EQ(made->chosenAlt->name, "Eget dokument");
    EXPECT_EQ(made->chosenAlt->k2Alt, c.k2Alt) << c.k2 << c.electronicFiling;
    EXPECT_EQ(made->title, "Väsentliga händelser under året");
    EXPECT_EQ(made->fromData, 1);
    EXPECT_EQ(made->attached, 1);
    EXPECT_EQ(bench.Doc().GetRub(1), made);
    bench.ctrl.SelectItem(bench.Row("Väsentliga händelser"), true);
    EXPECT_TRUE(bench.ctrl.IsShownChosen()) << "its one entry is the chosen alternative";
    EXPECT_EQ(bench.ctrl.GetAlternativeCount(), 1);
  }
}

// A heading whose chosen alternative holds a text, a table of two columns with one row, and a text.
struct CPartsBench : CEditorBench {
  CPartsBench() {
    CReportRub& rub = AddTop("Noter");
    auto alt = MakeBenchAlt("Eget", false, false, "Före");
    auto table = std::make_unique<CRepTabell>();
    table->AddKol(std::make_unique<CRepTabellKol>(40, "Text", 60, ""));
    table->AddKol(std::make_unique<CRepTabellKol>(42, "Belopp", 40, "Aktuellt"));
    auto row = std::make_unique<CRepTabellRad>(2);
    row->SetCellText(0, "Hyra");
    table->AddRad(std::move(row));
    alt->AddTabell(std::move(table));
    auto after = std::make_unique<CRepText>();
    after->text = "Efter";
    alt->AddText(std::move(after));
    rub.SetChosenAlt(std::move(alt));
    ctrl.RebuildTree();
    ctrl.SelectItem(Row("Noter"), true);
    ctrl.FillDocumentParts(false);
  }
  // "T:text" and "B:column headings" of the shown alternative's items in order.
  std::string Items() {
    std::string text;
    for (int i = 0; i < ctrl.GetItemCount(); ++i) {
      if (!text.empty()) text += " ";
      if (ctrl.IsTextItem(i)) {
        text += "T:" + ctrl.GetItemText(i).str();
        continue;
      }
      text += "B:";
      for (int c = 0; c < ctrl.GetTableColumnCount(i); ++c)
        text += (c ? "," : "") + ctrl.GetColumnHeading(i, c).str();
      text += "/" + std::to_string(ctrl.GetTableRowCount(i));
    }
    return text;
  }
};

TEST(ArCtrl, DocumentPartsAreReadAndRebuiltFromTheRecord) {
  {
    CPartsBench bench;
    const CArDocParts& parts = bench.ctrl.GetDocumentParts();
    EXPECT_TRUE(parts.hasTextBefore && parts.hasTable && parts.hasTextAfter);
    ASSERT_EQ(parts.columns.size(), 2u);
    EXPECT_EQ(parts.columns[1].heading, "Belopp");
    EXPECT_EQ(parts.columns[1].yearType, "Aktuellt");
    EXPECT_EQ(parts.hasLines, 1);
  }
  struct Case {
    const char* what;
    bool before, table, after;
    int columns;
    const char* items;
  };
  const Case cases[] = {
      {"the table unticked", true, false, true, 2, "T:Före T:Efter"},
      {"the table kept with the record's columns", true, true, true, 3, "T:Före B:Text,Kolumn 2,Kolumn 3/1 T:Efter"},
      {"the text before unticked", false, true, true, 1, "B:Text/1 T:Efter"},
      {"both texts unticked", false, true, false, 2, "B:Text,Kolumn 2/1"},
  };
  for (const Case& c : cases) {
    CPartsBench bench;
    CArDocParts& parts = bench.ctrl.GetDocumentParts();
    parts.wantTextBefore = c.before;
    parts.wantTable = c.table;
    parts.wantTextAfter = c.after;
    parts.wantLines = 0;
    parts.columns.resize(size_t(c.columns));
    for (int i = 1; i < c.columns; ++i) parts.columns[size_t(i)] = {"Kolumn " + std::to_string(i + 1), "", 42, 20};
    parts.changed = true;
    bench.ctrl.ApplyDocumentParts();
    EXPECT_EQ(bench.Items(), c.items) << c.what;
    EXPECT_TRUE(bench.ctrl.IsChosenAltModified()) << c.what;
    if (CRepTabell* table = bench.ctrl.GetShownAlternative()->FirstTabell()) {
      EXPECT_EQ(table->lines, 0) << c.what << ": the table takes the wanted lines";
    }
  }
}

TEST(ArCtrl, UntickingAndTickingTheTableInOneGoKeepsTheRecordsColumns) {
  CPartsBench bench;
  CArDocParts& parts = bench.ctrl.GetDocumentParts();
  parts.wantTextBefore = parts.wantTextAfter = true;
  parts.wantTable = false;
  parts.changed = true;
  bench.ctrl.ApplyDocumentParts();
  ASSERT_EQ(bench.Items(), "T:Före T:Efter");
  bench.ctrl.FillDocumentParts(false);
  EXPECT_TRUE(bench.ctrl.GetDocumentParts().columns.empty());
  // The dialog keeps the columns it showed; ticking the table again makes a new one of them, without rows.
  parts.columns = {{"Text", "", 40, 60}, {"Belopp", "Aktuellt", 42, 40}};
  parts.wantTextBefore = parts.wantTextAfter = parts.wantTable = true;
  parts.changed = true;
  bench.ctrl.ApplyDocumentParts();
  EXPECT_EQ(bench.Items(), "T:Före B:Text,Belopp/0 T:Efter");
  EXPECT_EQ(bench.ctrl.GetColumnYearType(1, 1), "Aktuellt");
  EXPECT_EQ(bench.ctrl.GetColumnWidth(1, 0), 60);
  EXPECT_EQ(bench.ctrl.GetTableWidth(1), 100);
  parts.changed = false;
  parts.wantTable = false;
  bench.ctrl.ApplyDocumentParts();
  EXPECT_EQ(bench.Items(), "T:Före B:Text,Belopp/0 T:Efter") << "an unchanged record changes nothing";
}

TEST(ArCtrl, DeletingSelectsTheRowAtTheSamePlaceOrTheNewLast) {
  CEditorBench bench;
  for (const char* name : {"Ett", "Två", "Tre"}) bench.AddTop(name);
  bench.ctrl.RebuildTree();
  bench.ctrl.SelectItem(bench.Row("Tre"), true);
  CArTreeItem* now = bench.ctrl.DeleteCurrent();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->text, "Två") << "the last row went: the new last is selected";
  EXPECT_EQ(bench.ctrl.GetCurrentHeading(), bench.Doc().GetRub(1));
  EXPECT_TRUE(bench.ctrl.HasShownAlternative());
  bench.ctrl.SelectItem(bench.Row("Ett"), true);
  now = bench.ctrl.DeleteCurrent();
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->text, "Två") << "the row now at the same place";
  EXPECT_EQ(bench.Outline(), "Två/1");
  bench.ctrl.SelectItem(bench.rows.GetItem(0), true);
  EXPECT_EQ(bench.ctrl.DeleteCurrent(), bench.rows.GetItem(0)) << "the root row is no heading to delete";
}

TEST(ArCtrl, AMovedHeadingStaysSelected) {
  CEditorBench bench;
  for (const char* name : {"Ett", "Två", "Tre"}) bench.AddTop(name);
  CReportRub& first = *bench.Doc().GetRub(0);
  bench.AddSub(first, "Under A");
  bench.AddSub(first, "Under B");
  bench.ctrl.RebuildTree();
  bench.ctrl.SelectItem(bench.Row("Ett"), true);
  CArTreeItem* moved = bench.ctrl.MoveHeadingDown(nullptr);
  EXPECT_EQ(bench.Outline(), "Två/1 Ett/1 Under A/2 Under B/2 Tre/1");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->text, "Ett");
  bench.ctrl.SelectItem(bench.Row("Under A"), true);
  moved = bench.ctrl.MoveHeadingDown(bench.Row("Tre"));
  EXPECT_EQ(bench.Outline(), "Två/1 Ett/1 Under B/2 Under A/2 Tre/1") << "a sub-heading moves one place";
  EXPECT_EQ(moved->text, "Under A");
  bench.ctrl.SelectItem(bench.Row("Tre"), true);
  moved = bench.ctrl.MoveHeadingUp(bench.Row("Två"));
  EXPECT_EQ(bench.Outline(), "Två/1 Tre/1 Ett/1 Under B/2 Under A/2")
      << "not adjacent: beside the target, on the side it came from";
  EXPECT_EQ(moved->text, "Tre");
}

TEST(ArCtrl, TheRowMarkIsSetWhileNoCellOfTheFirstTableIsMapped) {
  CPartsBench bench;
  CReportRub& rub = *bench.ctrl.GetCurrentHeading();
  rub.mappingRowLevel = 0;
  bench.ctrl.UpdateRowReferenceMark();
  EXPECT_EQ(rub.mappingRowLevel, 1);
  bench.ctrl.GetTableItem(1)->GetCell(1, 0)->mappingRowRef = "2010";
  bench.ctrl.UpdateRowReferenceMark();
  EXPECT_EQ(rub.mappingRowLevel, 0);
}

// The report controller of a first report: only the template, read from its file.
class CFirstReportCtrl : public CReportCtrl {
 public:
  CFirstReportCtrl() {
    warn = [](const CString& text) { ADD_FAILURE() << text.str(); };
  }
};

TEST(ArCtrl, AFirstReportListsTheTemplateAndKeepsNoDocumentWhenNothingIsChosen) {
  CScratchTree tree;
  CReportBench bench;
  tree.Write("mall/ArDok.mal",
             "\\FORMATVERSION \"1\" \\MALLFIL\r\n"
             "\\RUB1 \"Förvaltningsberättelse\" \\ALT \"Standard\" \\BRÖDTEXT Mall\\TEXTSLUT\r\n"
             "\\RUB1 \"Noter\" \\ALT \"Noter\"\r\n"
             "\\RUB2 \"Redovisningsprinciper\" \\ALT \"Standard\" \\BRÖDTEXT Principer\\TEXTSLUT\r\n");
  CFirstReportCtrl report;
  ASSERT_TRUE(report.LoadTemplate("C:\\mall\\ArDok.mal"));
  CArCtrl ctrl;
  ctrl.Init(&report, nullptr);
  ASSERT_FALSE(ctrl.HasDocument());

  CArSTree& list = ctrl.GetStandardDocTree();
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_TRUE(list.IsMissing(2));
  EXPECT_FALSE(list.IsSomethingChosen());
  EXPECT_FALSE(ctrl.ApplyChosenStandardDocuments());
  EXPECT_FALSE(ctrl.HasDocument()) << "closing the list without a choice leaves no report behind";

  CArSTree& again = ctrl.GetStandardDocTree();
  ASSERT_EQ(again.GetDepth(2), 2);
  again.Choose(2);
  EXPECT_TRUE(ctrl.ApplyChosenStandardDocuments());
  ASSERT_TRUE(ctrl.HasDocument());
  CReportDoc& doc = *report.GetDoc();
  ASSERT_EQ(doc.GetRubCount(), 1) << "the sub-document brings its chapter, not its neighbour";
  EXPECT_EQ(doc.GetRub(0)->name, "Noter");
  ASSERT_EQ(doc.GetRub(0)->GetSubRubCount(), 1);
  EXPECT_EQ(doc.GetRub(0)->GetSubRub(0)->name, "Redovisningsprinciper");
  CArSTree& third = ctrl.GetStandardDocTree();
  EXPECT_TRUE(third.Exists(1));
  EXPECT_TRUE(third.IsMissing(0));
}

}  // namespace
