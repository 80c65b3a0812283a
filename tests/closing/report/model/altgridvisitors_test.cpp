// The walks of the editor's table grid: the note list of the working document and the template, and the check of
// the rows chosen from a list for empty and repeated choices, heading by heading.

#include <gtest/gtest.h>

#include "closing/report/model/altgridvisitors.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reporttable.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

// Each finding is one line of heading caption, alternative and choice, parted by tabs. Case is
// ignored when choices are compared, but the line shows the repeat in its own spelling:
// "NYEMISSION" is reported, the earlier "Nyemission" is not.
TEST(AltGridVisitors, RepeatedAndEmptyChoicesGiveOneLineEach) {
  CReportBench bench;
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  // Each pair is an element name and the text chosen for it. The fourth pair repeats the text of
  // the first under another element and gives no line, so a repeat counts only within one element.
  bench.doc->AddRub(MakeBenchChoiceRub("Aktiekapital", "S6001",
                                       {{"UpplysningarAktiekapitalBeloppsslag", "Nyemission"},
                                        {"UpplysningarAktiekapitalBeloppsslag", "NYEMISSION"},
                                        {"UpplysningarAktiekapitalBeloppsslag", ""},
                                        {"ForfallotiderSkulderSkuldpost", "Nyemission"},
                                        {"AnnatElement", "Nyemission"}}));
  auto maturity =
      MakeBenchChoiceRub("Skulder", "S6002",
                         {{"ForfallotiderSkulderSkuldpost", "Summa"}, {"ForfallotiderSkulderSkuldpost", "summa"}});
  // A sub-heading has lists of its own: its "Nyemission" is no repeat of the parent's.
  maturity->AddSubRub(MakeBenchChoiceRub("Del", "S6003", {{"UpplysningarAktiekapitalBeloppsslag", "Nyemission"}}));
  bench.doc->AddRub(std::move(maturity));
  // This empty choice would give a fourth line if the heading had an id; the count of three below
  // shows that a heading without one is passed over.
  bench.doc->AddRub(MakeBenchChoiceRub("Utan id", "", {{"UpplysningarAktiekapitalBeloppsslag", ""}}));

  CRepVisitorVersionTypeUnique check;
  check.VisitCtrl(&bench);
  ASSERT_EQ(check.lines.size(), 3u);
  EXPECT_EQ(check.lines[0], "Aktiekapital\tAlt A\tNYEMISSION");
  EXPECT_EQ(check.lines[1], "Aktiekapital\tAlt A\t<ingen text vald>");
  EXPECT_EQ(check.lines[2], "Skulder\tAlt A\tsumma");
}

TEST(AltGridVisitors, NotesOfTheDocumentThenOfTheTemplate) {
  // The two documents are told apart by their getters, so the test can see which one an entry came
  // from and in what order they are walked.
  struct CNotesCtrl : IReportCtrl {
    CReportDoc* GetDoc() override { return &working; }
    CReportDoc* GetTemplateDoc() override { return &shipped; }
    CReportDoc working{"Data"};
    CReportDoc shipped{"Mall"};
  };
  CReportBench bench;
  CNotesCtrl ctrl;
  auto note = MakeBenchRub("Skatt", 1, "S5001");
  note->isNote = 1;
  note->noteNo = 2;
  note->title = "Skatter";
  // This heading is no note and gets no entry, yet the note below it must still be found.
  auto plain = MakeBenchRub("Förvaltning", 1, "S1000");
  auto inner = MakeBenchRub("Inre", 2, "E4");
  inner->isNote = 1;
  inner->noteNo = 3;
  inner->title = "Egen not";
  plain->AddSubRub(std::move(inner));
  ctrl.working.AddRub(std::move(note));
  ctrl.working.AddRub(std::move(plain));
  auto shippedNote = MakeBenchRub("Mallnot", 1, "S5002");
  shippedNote->isNote = 1;
  shippedNote->title = "Mallens not";
  ctrl.shipped.AddRub(std::move(shippedNote));

  CRepVisitorGetNotID forCombo;
  forCombo.VisitCtrl(&ctrl);
  // Two notes of the working document, the separator and one note of the template make four. The
  // count is asserted since the lines below index the entries.
  ASSERT_EQ(forCombo.entries.size(), 4u);
  // The display text is built from the number and the heading's name; the title "Skatter" is not
  // used.
  EXPECT_EQ(forCombo.entries[0].display, "Not 2 Skatt");
  EXPECT_EQ(forCombo.entries[0].docId, "S5001");
  EXPECT_EQ(forCombo.entries[1].docId, "E4") << "sub-headings are walked";
  EXPECT_EQ(forCombo.entries[2].display, CRepVisitorGetNotID::kSeparator);
  EXPECT_EQ(forCombo.entries[2].docId, "");
  EXPECT_EQ(forCombo.entries[3].docId, "S5002");

  CRepVisitorGetNotID plainList(false);
  plainList.VisitCtrl(&ctrl);
  EXPECT_EQ(plainList.entries.size(), 3u) << "no separator without a combo";
}

}  // namespace
