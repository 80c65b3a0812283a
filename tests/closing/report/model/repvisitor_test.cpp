// The walks over the report: order, own document numbers, note numbers by document id, the selection of documents
// and the chart's marking of finished headings that use a changed account.

#include <gtest/gtest.h>

#include "closing/report/model/arsel.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/repvisitor.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

// Records every element the walk meets, by name or text.
class CVisitorRecorder : public CRepVisitorAllData {
 public:
  void VisitRub(CReportRub& rub) override {
    trail += "R:" + rub.name.str() + " ";
    CRepVisitorAllData::VisitRub(rub);
  }
  void VisitAlt(CReportAlt& alt) override {
    trail += "A:" + alt.name.str() + " ";
    CRepVisitorAllData::VisitAlt(alt);
  }
  void VisitTabell(CRepTabell& table) override { trail += "T:" + table.GetCellText(0, 0).str() + " "; }
  void VisitText(CRepText& text) override { trail += "X:" + text.text.str() + " "; }
  std::string trail;
};

// 1 (alt 1a: text, table) > 1.1 (alt 1.1a) ; 1.2 (no alternative allowed) > 1.2.1 ; 2
void VisitorFill(CReportBench& bench) {
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  auto one = MakeBenchRub("1", 1, "E3");
  auto alt = MakeBenchAlt("1a", false, false, "t1");
  alt->AddTabell(MakeBenchTable({"cell"}));
  one->AddAlt(std::move(alt));
  auto oneOne = MakeBenchRub("1.1", 2, "E12");
  oneOne->AddAlt(MakeBenchAlt("1.1a", false, false, "t11"));
  one->AddSubRub(std::move(oneOne));
  auto oneTwo = MakeBenchRub("1.2", 2, "E7x");
  oneTwo->AddSubRub(MakeBenchRub("1.2.1", 3, "S4300"));
  one->AddSubRub(std::move(oneTwo));
  bench.doc->AddRub(std::move(one));
  bench.doc->AddRub(MakeBenchRub("2", 1, "E"));
}

TEST(ReportVisitor, WalkIsDepthFirstWithEachHeadingsAlternativeFirst) {
  CReportBench bench;
  VisitorFill(bench);
  CVisitorRecorder recorder;
  recorder.VisitCtrl(&bench);
  EXPECT_EQ(recorder.trail, "R:1 A:1a X:t1 T:cell0 R:1.1 A:1.1a X:t11 R:1.2 R:1.2.1 R:2 ");

  CVisitorRecorder nothing;
  nothing.VisitCtrl(nullptr);
  bench.doc.reset();
  nothing.VisitCtrl(&bench);
  EXPECT_EQ(nothing.trail, "");
}

TEST(ReportVisitor, HighestOwnDocumentNumberAndAssignedIds) {
  CReportBench bench;
  VisitorFill(bench);
  EXPECT_EQ(GetMaxOwnDocNumber(&bench), 12) << "E3, E12 and E7x give 12; E gives 0; S ids are left out";
  CReportRub fresh("Egen");
  fresh.AssignOwnDocId(&bench);
  EXPECT_EQ(fresh.docId, "E13");
  fresh.AssignOwnDocId(&bench);
  EXPECT_EQ(fresh.docId, "E13") << "an id once given stays";
  CReportRub alone("Utan");
  alone.AssignOwnDocId(nullptr);
  EXPECT_TRUE(alone.docId.IsEmpty());

  CReportBench empty;
  EXPECT_EQ(GetMaxOwnDocNumber(&empty), 0);
}

TEST(ReportVisitor, NoteNumberByDocumentIdStopsBelowAMatch) {
  CReportBench bench;
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  auto outer = MakeBenchRub("Not A", 1, "S5000");
  outer->isNote = 1;
  outer->noteNo = 2;
  auto inner = MakeBenchRub("Not B", 2, "s5000");
  inner->isNote = 1;
  inner->noteNo = 3;
  outer->AddSubRub(std::move(inner));
  bench.doc->AddRub(std::move(outer));

  CRepVisitorGetNotSiffra first("s5000");
  first.VisitCtrl(&bench);
  EXPECT_EQ(first.result, "2") << "the nested match is not visited";

  auto later = MakeBenchRub("Not C", 1, "S5000");
  later->isNote = 1;
  later->noteNo = 7;
  bench.doc->AddRub(std::move(later));
  CRepVisitorGetNotSiffra last("S5000");
  last.VisitCtrl(&bench);
  EXPECT_EQ(last.result, "7") << "the last match in report order wins";

  CRepVisitorGetNotSiffra none("S9999");
  none.VisitCtrl(&bench);
  EXPECT_TRUE(none.result.IsEmpty());
}

TEST(ReportVisitor, HeadingIteratorEnds) {
  CReportDoc doc("Rapport");
  doc.AddRub(MakeBenchRub("A"));
  doc.AddRub(MakeBenchRub("B"));
  CRepRubIter iter;
  EXPECT_FALSE(iter.IsValid());
  EXPECT_EQ(iter.Current(), nullptr);
  doc.InitRubIter(iter);
  EXPECT_EQ(iter.Current()->name, "A");
  EXPECT_EQ(iter.Next()->name, "B");
  EXPECT_EQ(iter.Next(), nullptr);
  EXPECT_FALSE(iter.IsValid());
  EXPECT_EQ(iter.Current(), nullptr);
}

TEST(ReportVisitor, SelectionListsTopLevelDocumentsOnly) {
  CReportBench bench;
  CARSel sel;
  EXPECT_TRUE(sel.CollectDocs()) << "no report at all";
  EXPECT_EQ(sel.GetSize(), 0);
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  EXPECT_TRUE(sel.CollectDocs());
  EXPECT_EQ(sel.GetSize(), 0);

  VisitorFill(bench);
  ASSERT_TRUE(sel.CollectDocs());
  ASSERT_EQ(sel.GetSize(), 2);
  EXPECT_EQ(sel.GetEntry(0)->rub->name, "1");
  EXPECT_EQ(sel.GetEntry(1)->rub->name, "2");
  sel.GetEntry(1)->selected = 1;
  ASSERT_TRUE(sel.CollectDocs());
  EXPECT_EQ(sel.GetEntry(1)->selected, 0) << "a new list forgets the earlier flags";
  EXPECT_EQ(sel.GetEntry(2), nullptr);
}

TEST(ReportVisitor, ChangedAccountsMarkFinishedHeadingsThatUseThem) {
  CReportBench bench;
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  struct Heading {
    const char* name;
    const char* docId;
    bool finished;
    const char* cell;
    const char* body;
    bool marked;
  };
  const Heading headings[] = {
      {"Kassa", "E1", true, "K1930..1939", "", true},
      {"Fyrsiffrig", "E2", true, "BF!1930", "", true},
      {"Formel", "E3", true, "=K1510-KF1930", "", true},
      {"Femsiffrigt intervall", "E8", true, "K19301..19309", "", false},
      {"Annat konto", "E4", true, "K2440", "", false},
      {"Ej klar", "E5", false, "K1930", "", false},
      {"Utan id", "", true, "K1930", "", false},
      {"I texten", "E6", true, "", "Saldo [K1930]", true},
      {"Ord i text", "E7", true, "", "Bank 1930 och Bk1930", false},
  };
  for (const Heading& h : headings) {
    auto rub = MakeBenchRub(h.name, 1, h.docId);
    auto alt = MakeBenchAlt("A", false, false, h.body);
    auto table = MakeBenchTable({"r"});
    table->SetCellText(1, 0, h.cell);
    alt->AddTabell(std::move(table));
    rub->AddAlt(std::move(alt));
    if (h.finished) rub->status.SetFinished();
    bench.doc->AddRub(std::move(rub));
  }
  bench.doc->MarkFromData();
  bench.doc->MarkAttached();
  CRepVisitorCheckKonto check({1930});
  check.VisitCtrl(bench.doc.get());
  int marked = 0;
  for (const Heading& h : headings) {
    SCOPED_TRACE(h.name);
    const CReportRub* rub = bench.doc->FindRub(h.name);
    EXPECT_EQ(rub->status.IsChanged(), h.marked);
    marked += h.marked;
  }
  EXPECT_EQ(check.GetMarkedCount(), marked);
  EXPECT_EQ(CReportElement::DataPartModified, 1);
}

}  // namespace
