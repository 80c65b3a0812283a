// The element tree: choosing alternatives by regime, the kept previous choice, the modified flags of the two
// parts, note captions, moves of top-level headings, copies and equality.

#include <gtest/gtest.h>

#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/repvisitor.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

struct CModelRegimeCase {
  const char* what;
  bool k2;
  bool electronicFiling;
  // One letter an alternative: '-' no marks, 'k' K2ALT, 'x' XBRLALT, 'b' both.
  const char* alts;
  int conditionHoldsOn;  // the alternative whose DEFAULT condition holds, -1 none
  int defaultIndex;
  const char* active;  // "" none
};

const CModelRegimeCase kModelRegimeCases[] = {
    {"ordinary takes the first", false, false, "--", -1, 0, "A"},
    {"K2 first lacks K2ALT: index 0 but no choice", true, false, "-k", -1, 0, ""},
    {"K2 without any K2ALT", true, false, "--", -1, -1, ""},
    {"K2 first has K2ALT", true, false, "k-", -1, 0, "A"},
    {"e-K2 first lacks XBRLALT: index 0 but no choice", true, true, "-x", -1, 0, ""},
    {"e-K2 without any XBRLALT", true, true, "kk", -1, -1, ""},
    {"e-K2 first has XBRLALT", true, true, "x-", -1, 0, "A"},
    {"electronic filing without K2 takes the first", false, true, "--", -1, 0, "A"},
    {"a holding condition wins", false, false, "---", 2, 2, "C"},
    {"a holding condition the regime refuses", true, true, "x-x", 1, 1, ""},
    {"K2 condition on a K2 alternative", true, false, "-kk", 2, 2, "C"},
};

std::unique_ptr<CReportRub> ModelRegimeRub(CReportBench& bench, const char* alts, int conditionHoldsOn) {
  auto rub = MakeBenchRub("Förvaltningsberättelse");
  for (int i = 0; alts[i]; ++i) {
    const char name[2] = {char('A' + i), 0};
    auto alt = MakeBenchAlt(name, alts[i] == 'k' || alts[i] == 'b', alts[i] == 'x' || alts[i] == 'b');
    alt->hasDefault = 1;
    alt->defaultText.Format("VILLKOR%d", i);
    if (i == conditionHoldsOn) bench.holding.insert(alt->defaultText.str());
    rub->AddAlt(std::move(alt));
  }
  return rub;
}

TEST(ReportModel, DefaultAndActiveAlternativeFollowTheRegime) {
  for (const CModelRegimeCase& c : kModelRegimeCases) {
    SCOPED_TRACE(c.what);
    CReportBench bench;
    bench.SetRegime(c.k2, c.electronicFiling);
    auto rub = ModelRegimeRub(bench, c.alts, c.conditionHoldsOn);
    EXPECT_EQ(rub->GetDefaultAltIndex(), c.defaultIndex);
    CReportAlt* active = rub->GetActiveAlt();
    EXPECT_EQ(active ? active->name.str() : std::string(), c.active);
    if (active) {
      EXPECT_EQ(active->fromData, 1);
    }
  }
}

TEST(ReportModel, ChooseByIndexAndByNameInTheK2Regimes) {
  CReportBench bench;
  bench.SetRegime(true, true);
  auto rub = ModelRegimeRub(bench, "x-", -1);
  // Electronic K2: the index refuses an alternative without XBRLALT that the name accepts.
  EXPECT_FALSE(rub->ChooseAlt(1));
  EXPECT_EQ(rub->chosenAlt, nullptr);
  EXPECT_TRUE(rub->ChooseAltByName("B"));
  ASSERT_NE(rub->chosenAlt, nullptr);
  EXPECT_EQ(rub->chosenAlt->name, "B");
  EXPECT_FALSE(rub->ChooseAlt(7));

  // K2 without electronic filing: both refuse an alternative without K2ALT.
  bench.SetRegime(true, false);
  auto k2Rub = ModelRegimeRub(bench, "k-", -1);
  EXPECT_FALSE(k2Rub->ChooseAlt(1));
  EXPECT_FALSE(k2Rub->ChooseAltByName("B"));
  EXPECT_TRUE(k2Rub->ChooseAltByName("A"));
  EXPECT_EQ(k2Rub->FindAlt("B"), nullptr);
}

TEST(ReportModel, PreviousAlternativeKeepsOnlyTheNewestModifiedChoice) {
  CReportBench bench;
  auto rub = ModelRegimeRub(bench, "---", -1);
  rub->MarkAttached();
  ASSERT_TRUE(rub->ChooseAlt(0));
  ASSERT_TRUE(rub->ChooseAlt(1));
  EXPECT_FALSE(rub->HasPreviousAlt()) << "an unchanged choice is not kept";

  rub->chosenAlt->IsText(0)->SetText("Bolagets egen text");
  EXPECT_TRUE(rub->IsChosenAltModified());
  ASSERT_TRUE(rub->ChooseAlt(2));
  ASSERT_TRUE(rub->HasPreviousAlt());
  EXPECT_EQ(rub->previousAlt->name, "B");
  EXPECT_EQ(rub->previousAlt->IsText(0)->text, "Bolagets egen text");

  rub->chosenAlt->IsText(0)->SetText("Andra texten");
  ASSERT_TRUE(rub->ChooseAlt(0));
  EXPECT_EQ(rub->previousAlt->name, "C") << "only the newest is kept";

  rub->RestorePreviousAlt();
  EXPECT_EQ(rub->chosenAlt->name, "C");
  EXPECT_EQ(rub->chosenAlt->IsText(0)->text, "Andra texten");
  EXPECT_EQ(rub->chosenAlt->attached, 1);
  EXPECT_FALSE(rub->HasPreviousAlt());
}

TEST(ReportModel, WalkOverAttachedDocumentMakesDefaultChoicesAndRaisesTheDataFlag) {
  CReportBench bench;
  bench.doc = std::make_unique<CReportDoc>("Årsredovisning");
  auto first = ModelRegimeRub(bench, "--", -1);
  auto sub = ModelRegimeRub(bench, "-", -1);
  sub->level = 2;
  first->AddSubRub(std::move(sub));
  bench.doc->AddRub(std::move(first));

  // The template document, unattached, raises nothing.
  CRepVisitorAllData walk;
  walk.VisitCtrl(&bench);
  EXPECT_EQ(CReportElement::DataPartModified, 0);
  EXPECT_EQ(CReportElement::TemplatePartModified, 0);

  bench.doc->GetRub(0)->chosenAlt.reset();
  bench.doc->GetRub(0)->GetSubRub(0)->chosenAlt.reset();
  bench.doc->MarkFromData();
  bench.doc->MarkAttached();
  walk.VisitCtrl(&bench);
  EXPECT_EQ(CReportElement::DataPartModified, 1);
  EXPECT_EQ(CReportElement::TemplatePartModified, 0);
  ASSERT_NE(bench.doc->GetRub(0)->chosenAlt, nullptr);
  EXPECT_EQ(bench.doc->GetRub(0)->GetSubRub(0)->chosenAlt->attached, 1);
  EXPECT_EQ(bench.doc->GetRub(0)->alts[0]->attached, 0) << "template alternatives stay unattached";
  EXPECT_TRUE(bench.doc->IsLoaded());
  EXPECT_FALSE(CReportDoc("Tom").IsLoaded());
}

TEST(ReportModel, NoteCaptionDropsItsOwnNotPrefix) {
  struct Case {
    const char* name;
    int isNote;
    int mode;
    const char* expected;
  };
  const Case cases[] = {
      {"NOT Inventarier", 1, 1, "Not 3 Inventarier"}, {"nOt Skulder", 1, 1, "Not 3 Skulder"},
      {"NOT", 1, 1, "Not 3 NOT"},                    {"Notering", 1, 1, "Not 3 Notering"},
      {"NOT Inventarier", 1, 0, "NOT Inventarier"},  {"NOT Inventarier", 0, 1, "NOT Inventarier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CReportRub rub(c.name);
    rub.isNote = c.isNote;
    rub.noteNo = 3;
    rub.title = "Rubrik";
    EXPECT_EQ(rub.GetTitle(c.mode), c.expected);
    EXPECT_EQ(rub.GetHeadingText(c.mode), c.isNote && c.mode == 1 ? "Not 3 Rubrik" : "Rubrik");
  }
}

TEST(ReportModel, TopLevelMovesWithAndWithoutAnchor) {
  struct Case {
    bool down;
    const char* name;
    const char* anchor;
    bool result;
    const char* order;
  };
  const Case cases[] = {
      {true, "B", "", true, "ACBDE"},  {true, "B", "C", true, "ACBDE"}, {true, "B", "E", true, "ACDBE"},
      {true, "E", "", true, "ABCDE"},  {false, "D", "C", true, "ABDCE"}, {false, "D", "A", true, "ADBCE"},
      {false, "A", "", true, "ABCDE"}, {true, "X", "", false, "ABCDE"}, {true, "B", "X", false, "ABCDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.down ? "down " : "up ") + c.name + " anchor " + c.anchor);
    CReportBench bench;
    CReportDoc doc("Rapport");
    for (const char* name : {"A", "B", "C", "D", "E"}) doc.AddRub(MakeBenchRub(name));
    doc.MarkFromData();
    doc.MarkAttached();
    EXPECT_EQ(c.down ? doc.MoveRubDown(c.name, c.anchor) : doc.MoveRubUp(c.name, c.anchor), c.result);
    std::string order;
    for (int i = 0; i < doc.GetRubCount(); ++i) order += doc.GetRub(i)->name.str();
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(CReportElement::DataPartModified, c.result ? 1 : 0);
  }
}

TEST(ReportModel, InsertionsOnlyBeforeAnExistingHeadingAndNamesMatchExactly) {
  CReportBench bench;
  CReportDoc doc("Rapport");
  doc.AddRub(MakeBenchRub("Noter"));
  EXPECT_FALSE(doc.InsertRub(1, MakeBenchRub("Sist")));
  EXPECT_TRUE(doc.InsertRub(0, MakeBenchRub("Först")));
  EXPECT_EQ(doc.FindRubIndex("Noter"), 1);
  EXPECT_EQ(doc.FindRub("noter"), nullptr);
  EXPECT_FALSE(CReportRub("").HasName(""));
  CReportRub* notes = doc.GetRub(1);
  notes->AddSubRub(MakeBenchRub("Not 1", 2));
  EXPECT_FALSE(notes->InsertSubRub(1, MakeBenchRub("Not 2", 2)));
  EXPECT_TRUE(notes->MoveSubRubDown("Not 1"));
  EXPECT_FALSE(notes->MoveSubRubUp("Not 9"));
}

TEST(ReportModel, HeadingCopyDropsSubHeadingsStatusAndK2Captions) {
  CReportBench bench;
  bench.AddRow("@Inventarier", 120);
  auto rub = ModelRegimeRub(bench, "k-", -1);
  rub->MarkFromData();
  rub->MarkAttached();
  rub->ChooseAlt(0);
  rub->AddSubRub(MakeBenchRub("Under", 2));
  rub->status.SetFinished();
  rub->k2Name = "K2 namn";
  rub->k2Title = "K2 titel";
  rub->docId = "S4300";
  rub->isNote = 1;
  rub->noteNo = 4;
  rub->SetNoteRefText("@Inventarier, 77");

  const CReportRub copy(*rub);
  EXPECT_EQ(copy.GetSubRubCount(), 0);
  EXPECT_EQ(copy.status.GetState(), CStatus::kNone);
  EXPECT_TRUE(copy.k2Name.IsEmpty());
  EXPECT_TRUE(copy.k2Title.IsEmpty());
  EXPECT_EQ(copy.attached, 0);
  EXPECT_EQ(copy.fromData, 1);
  EXPECT_EQ(copy.docId, "S4300");
  EXPECT_EQ(copy.noteNo, 4);
  EXPECT_EQ(copy.GetAltCount(), 2);
  ASSERT_NE(copy.chosenAlt, nullptr);
  EXPECT_EQ(copy.chosenAlt->name, "A");
  EXPECT_EQ(copy.chosenAlt->attached, 0);
  EXPECT_EQ(copy.notDef.refIds, "120, 77");
  EXPECT_EQ(copy.notDef.owner, &copy);
}

TEST(ReportModel, EqualityComparesTrimmedTextsLooksAndCells) {
  CReportBench bench;
  auto a = MakeBenchAlt("A", false, false, "  Text  ");
  auto b = MakeBenchAlt("A", false, false, "Text\r\n");
  EXPECT_TRUE(a->IsEqual(*b));
  b->IsText(0)->xbrlTax = "se:Annat";
  EXPECT_TRUE(a->IsEqual(*b)) << "XBRL marks are not compared";
  b->IsText(0)->bold = 1;
  EXPECT_FALSE(a->IsEqual(*b));

  auto left = MakeBenchAlt("T");
  auto right = MakeBenchAlt("T");
  left->AddTabell(MakeBenchTable({"a", "b"}));
  right->AddTabell(MakeBenchTable({"a", "b"}));
  EXPECT_TRUE(left->IsEqual(*right));
  right->GetTabell(1)->rads[1]->cells.pop_back();
  EXPECT_TRUE(left->IsEqual(*right)) << "a missing cell counts as empty";
  right->GetTabell(1)->SetCellText(0, 1, "annat");
  EXPECT_FALSE(left->IsEqual(*right));
  EXPECT_FALSE(MakeBenchAlt("X")->IsEqual(*MakeBenchAlt("Y")));
}

TEST(ReportModel, ModifiedItemMarksItsAlternativeAndDisplayName) {
  CReportBench bench;
  auto rub = ModelRegimeRub(bench, "-", -1);
  rub->MarkFromData();
  rub->MarkAttached();
  CReportAlt* alt = rub->GetActiveAlt();
  ASSERT_NE(alt, nullptr);
  alt->modified = 0;
  EXPECT_EQ(alt->GetName(true), "A");
  alt->IsText(0)->SetText("Ändrad");
  EXPECT_EQ(alt->IsModified(), 1);
  EXPECT_EQ(alt->GetName(true), "A*");
  EXPECT_EQ(alt->GetName(false), "A");
  CReportElement::DataPartModified = 0;
  rub->ResetDocModified();
  EXPECT_EQ(rub->IsDocModified(), 0);
}

}  // namespace
