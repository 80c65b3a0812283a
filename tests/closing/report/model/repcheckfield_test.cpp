// The field check: finished headings whose active alternative or texts refer to a changed company field become
// changed after finished; the walk goes on below headings that are not set back.

#include <gtest/gtest.h>

#include "closing/report/model/repcheckfield.h"
#include "closing/report/model/reportdoc.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

struct CheckedHeading {
  const char* name;
  const char* docId;
  bool finished;
  const char* condition;  // the alternative's definition: its default condition
  const char* body;
  const char* parent;  // null: a top-level heading
};

// Each heading gets one alternative with the condition and one text.
void AddHeadings(CReportBench& bench, const std::vector<CheckedHeading>& headings) {
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  for (const CheckedHeading& h : headings) {
    auto rub = MakeBenchRub(h.name, h.parent ? 2 : 1, h.docId);
    auto alt = MakeBenchAlt("a", false, false, h.body);
    alt->defaultText = h.condition;
    rub->AddAlt(std::move(alt));
    if (h.finished) rub->status.SetFinished();
    if (!h.parent) {
      bench.doc->AddRub(std::move(rub));
      continue;
    }
    for (int i = 0; i < bench.doc->GetRubCount(); ++i)
      if (bench.doc->GetRub(i)->name == h.parent) bench.doc->GetRub(i)->AddSubRub(std::move(rub));
  }
}

CReportRub* Find(CReportBench& bench, const char* name) {
  for (int i = 0; i < bench.doc->GetRubCount(); ++i) {
    CReportRub* rub = bench.doc->GetRub(i);
    if (rub->name == name) return rub;
    if (CReportRub* sub = rub->FindSubRub(name)) return sub;
  }
  return nullptr;
}

TEST(ReportFieldCheck, FinishedHeadingsThatReferToTheFieldBecomeChanged) {
  CReportBench bench;
  const struct {
    CheckedHeading heading;
    bool changed;
  } cases[] = {
      {{"Text", "E1", true, "", "Bolaget har #Antal A-aktier# aktier.", nullptr}, true},
      {{"Villkor", "E2", true, "#antal a-aktier#>0", "Ingen hänvisning.", nullptr}, true},  // case ignored
      {{"Utan id", "", true, "", "#Antal A-aktier#", nullptr}, false},
      {{"Under utan id", "E3", true, "", "#Antal A-aktier#", "Utan id"}, true},
      {{"Ej klar", "E4", false, "", "#Antal A-aktier#", nullptr}, false},
      {{"Annat fält", "E5", true, "", "#Antal B-aktier# och Antal A-aktier utan tecken", nullptr}, false},
      {{"Under annat", "E6", true, "", "#Antal A-aktier#", "Annat fält"}, true},
      {{"Ändrad", "E7", true, "", "#Antal A-aktier#", nullptr}, true},
      {{"Under ändrad", "E8", true, "", "#Antal A-aktier#", "Ändrad"}, false},  // the visit ended above it
  };
  std::vector<CheckedHeading> headings;
  for (const auto& c : cases) headings.push_back(c.heading);
  AddHeadings(bench, headings);

  InvalidateReportFieldInReport("Antal A-aktier");
  for (const auto& c : cases) {
    const CReportRub* rub = Find(bench, c.heading.name);
    ASSERT_NE(rub, nullptr) << c.heading.name;
    const int expected = c.changed ? CStatus::kChanged : (c.heading.finished ? CStatus::kFinished : CStatus::kNone);
    EXPECT_EQ(rub->status.GetState(), expected) << c.heading.name;
  }
}

TEST(ReportFieldCheck, NoReportNoFieldNoChange) {
  CReportBench bench;
  InvalidateReportFieldInReport("Antal A-aktier");  // no document: nothing to do
  AddHeadings(bench, {{"Text", "E1", true, "", "#Ort#", nullptr}});
  CRepVisitorCheckField check({"Adress", "Postnummer"});
  check.VisitCtrl(&bench);
  EXPECT_EQ(check.changed, 0);
  EXPECT_TRUE(bench.doc->GetRub(0)->status.IsFinished());
  EXPECT_FALSE(check.RefersToNames(""));
  EXPECT_TRUE(check.RefersToNames("Till #postnummer#"));
}

}  // namespace
