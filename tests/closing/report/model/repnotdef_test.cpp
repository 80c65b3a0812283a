// Note definitions in their three forms, and the numbering of notes with the rows they refer to.

#include <gtest/gtest.h>

#include "closing/report/model/repnotdef.h"
#include "closing/report/model/repnotman.h"
#include "closing/report/model/reportdoc.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

void NoteRows(CReportBench& bench) {
  bench.AddRow("@Inventarier", 120);
  bench.AddRow("@Kassa", 340);
}

TEST(ReportNotes, ReferenceTextIsDeduplicatedWithoutRegardToCase) {
  struct Case {
    const char* text;
    const char* refText;
    const char* refIds;
  };
  const Case cases[] = {
      {"@Inventarier, 77, @INVENTARIER", "@Inventarier, 77", "120, 77"},
      {" @Kassa ,@kassa,340", "@Kassa, 340", "340, 340"},
      {"@Kassa,,@Inventarier", "@Kassa, , @Inventarier", "340"},
      {"@Okänd, 0, abc, 5", "@Okänd, 0, abc, 5", "5"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CReportBench bench;
    NoteRows(bench);
    CRepNotDef def;
    EXPECT_TRUE(def.SetRefText(c.text));
    EXPECT_EQ(def.refText, c.refText);
    EXPECT_EQ(def.refIds, c.refIds);
  }
}

TEST(ReportNotes, IdFormAndSingleReferences) {
  CReportBench bench;
  NoteRows(bench);
  CRepNotDef def;
  def.SetRefIds("340, 0, 999");
  EXPECT_EQ(def.GetRefCount(), 3) << "the id form keeps 0";
  EXPECT_EQ(def.refText, "@Kassa, 0, 999");

  EXPECT_FALSE(def.AddRefId(340));
  EXPECT_TRUE(def.AddRefId(120));
  EXPECT_FALSE(def.AddRefId(120));
  EXPECT_EQ(def.refText, "@Kassa, 0, 999, @Inventarier");
  EXPECT_EQ(def.refIds, "340, 0, 999, 120");
  EXPECT_TRUE(def.RemoveRefId(0));
  EXPECT_FALSE(def.RemoveRefId(0));
  EXPECT_EQ(def.refIds, "340, 999, 120");

  CRepNotReference unknown;
  unknown.SetFromText("  @Saknas ");
  EXPECT_EQ(unknown.text, "@Saknas");
  EXPECT_EQ(unknown.id, -1);
  EXPECT_EQ(unknown.idText, "4294967295") << "the unsigned form of -1, as files hold it";
  def.Clear();
  EXPECT_EQ(def.GetRefCount(), 0);
  EXPECT_TRUE(def.refText.IsEmpty());
}

TEST(ReportNotes, ChangingReferencesMarksTheAttachedHeading) {
  CReportBench bench;
  NoteRows(bench);
  CReportRub rub("Not");
  rub.fromData = 1;
  rub.SetNoteRefText("@Kassa");
  EXPECT_EQ(CReportElement::DataPartModified, 0) << "an unattached heading marks nothing";
  rub.MarkAttached();
  rub.GetNotDef().AddRefId(120);
  EXPECT_EQ(CReportElement::DataPartModified, 1);
  EXPECT_EQ(rub.modified, 1);
}

// Notes: "Inledning" > "Not Inventarier" (1); "Noter" > "Not Kassa" (2) > "Not Kassa detalj" (3); "Not Fordringar" (4)
void NoteDocument(CReportBench& bench) {
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  auto note = [](const char* name, const char* refs) {
    auto rub = MakeBenchRub(name, 2);
    rub->isNote = 1;
    rub->SetNoteRefText(refs);
    return rub;
  };
  auto intro = MakeBenchRub("Inledning");
  intro->AddSubRub(note("Not Inventarier", "@Inventarier"));
  bench.doc->AddRub(std::move(intro));
  auto notes = MakeBenchRub("Noter");
  auto cash = note("Not Kassa", "@Kassa, @Inventarier");
  cash->AddSubRub(note("Not Kassa detalj", "@Kassa"));
  notes->AddSubRub(std::move(cash));
  notes->AddSubRub(note("Not Fordringar", ""));
  bench.doc->AddRub(std::move(notes));
  bench.doc->MarkFromData();
  bench.doc->MarkAttached();
}

TEST(ReportNotes, NumberingInReportOrderAndNotesOfARow) {
  CReportBench bench;
  NoteRows(bench);
  NoteDocument(bench);
  CRepNotMan man;
  man.SetDoc(bench.doc.get());
  man.Renumber();
  ASSERT_EQ(man.GetNoteCount(), 4);
  EXPECT_EQ(bench.doc->GetRub(0)->GetSubRub(0)->noteNo, 1) << "a nested first note is note 1";
  EXPECT_EQ(bench.doc->GetRub(1)->GetSubRub(0)->GetSubRub(0)->noteNo, 3);
  EXPECT_EQ(man.GetNoteNumbers(120), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(man.GetNoteNumbers(340), (std::vector<uint32_t>{2, 3}));
  EXPECT_TRUE(man.GetNoteNumbers(555).empty());
  EXPECT_EQ(CReportElement::DataPartModified, 1) << "the first numbering gives new numbers";

  // Numbering again changes no number and so leaves the report unchanged.
  CReportElement::DataPartModified = 0;
  man.Renumber();
  EXPECT_EQ(CReportElement::DataPartModified, 0);

  // A deleted note closes the gap.
  ASSERT_TRUE(bench.doc->GetRub(0)->DeleteSubRub(0));
  CReportElement::DataPartModified = 0;
  man.Renumber();
  EXPECT_EQ(man.GetNoteCount(), 3);
  EXPECT_EQ(bench.doc->GetRub(1)->GetSubRub(0)->noteNo, 1);
  EXPECT_EQ(bench.doc->GetRub(1)->GetSubRub(1)->noteNo, 3);
  EXPECT_EQ(man.GetNoteNumbers(340), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(CReportElement::DataPartModified, 1);

  CRepNotMan none;
  none.Renumber();
  EXPECT_EQ(none.GetNoteCount(), 0);
}

}  // namespace
