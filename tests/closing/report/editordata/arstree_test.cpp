// The standard-document list: the regime filter, and choosing a document with its chapters or with everything
// below it.

#include <gtest/gtest.h>

#include <string>

#include "closing/report/editordata/arstree.h"
#include "closing/report/model/repdiff.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

std::unique_ptr<CReportRub> STreeRub(const char* name, int level, bool k2Alt, bool xbrlAlt, bool k2Only = false) {
  auto rub = MakeBenchRub(name, level);
  auto alt = MakeBenchAlt("Standard", k2Alt, xbrlAlt);
  alt->k2Only = k2Only;
  rub->AddAlt(std::move(alt));
  return rub;
}

// A template of four chapters against an empty company report:
//   Förvaltningsberättelse (one alternative K2 and XBRL, one neither)
//   Noter: Principer (K2): Detalj (K2): Djup: Djupare
//   Eget kapital: Förändring (no K2, no XBRL anywhere)
//   K2-upplysning (K2 only)
struct CSTreeBench {
  CSTreeBench() {
    auto report = STreeRub("Förvaltningsberättelse", 1, true, true);
    report->AddAlt(MakeBenchAlt("Lång"));
    templ.AddRub(std::move(report));
    auto notes = STreeRub("Noter", 1, false, false);
    auto principles = STreeRub("Principer", 2, true, false);
    auto detail = STreeRub("Detalj", 3, true, false);
    auto deep = STreeRub("Djup", 4, true, false);
    deep->AddSubRub(STreeRub("Djupare", 5, true, false));
    detail->AddSubRub(std::move(deep));
    principles->AddSubRub(std::move(detail));
    notes->AddSubRub(std::move(principles));
    templ.AddRub(std::move(notes));
    auto equity = STreeRub("Eget kapital", 1, false, false);
    equity->AddSubRub(STreeRub("Förändring", 2, false, false));
    templ.AddRub(std::move(equity));
    templ.AddRub(STreeRub("K2-upplysning", 1, true, false, true));
    company.MarkFromData();
    diff.SetDocuments(&templ, &company);
    diff.Build();
  }
  // "title/depth" of the entries, with a star on the chosen ones.
  std::string Listed() {
    std::string text;
    for (int i = 0; i < list.GetCount(); ++i) {
      if (!text.empty()) text += " ";
      text += list.GetTitle(i).str() + "/" + std::to_string(list.GetDepth(i)) + (list.IsChosen(i) ? "*" : "");
    }
    return text;
  }
  int Find(const char* title) {
    for (int i = 0; i < list.GetCount(); ++i)
      if (list.GetTitle(i) == title) return i;
    return -1;
  }

  CReportBench bench;
  CReportDoc templ{"Mall"};
  CReportDoc company{"Bolag"};
  CRepDiffDoc diff;
  CArSTree list;
};

TEST(ArSTree, TheRegimeDecidesWhichChaptersAreListed) {
  struct Case {
    bool k2;
    bool electronicFiling;
    const char* listed;
  };
  const Case cases[] = {
      {false, false,
       "Förvaltningsberättelse/1 Noter/1 Principer/2 Detalj/3 Djup/4 Djupare/5 Eget kapital/1 Förändring/2"},
      {true, false, "Förvaltningsberättelse/1 Noter/1 Principer/2 Detalj/3 Djup/4 Djupare/5 K2-upplysning/1"},
      {true, true, "Förvaltningsberättelse/1"},
  };
  for (const Case& c : cases) {
    CSTreeBench bench;
    bench.bench.SetRegime(c.k2, c.electronicFiling);
    bench.list.Build(bench.diff);
    EXPECT_EQ(bench.Listed(), c.listed) << c.k2 << c.electronicFiling;
    EXPECT_TRUE(bench.list.HasEntries());
    EXPECT_FALSE(bench.list.IsSomethingChosen()) << "after building nothing is chosen";
  }
}

TEST(ArSTree, ChoosingMarksTheParentChainOrTheSubtree) {
  CSTreeBench bench;
  bench.list.Build(bench.diff);
  bench.list.Choose(bench.Find("Detalj"));
  EXPECT_EQ(bench.Listed(),
            "Förvaltningsberättelse/1 Noter/1* Principer/2* Detalj/3* Djup/4 Djupare/5 Eget kapital/1 Förändring/2");
  EXPECT_TRUE(bench.list.IsSomethingChosen());
  bench.list.ChooseWithSubtree(bench.Find("Eget kapital"));
  EXPECT_EQ(bench.Listed(), "Förvaltningsberättelse/1 Noter/1* Principer/2* Detalj/3* Djup/4 Djupare/5 "
                            "Eget kapital/1* Förändring/2*");
  EXPECT_TRUE(bench.list.IsMissing(0));
  EXPECT_FALSE(bench.list.Exists(0));
  bench.list.Clear();
  EXPECT_EQ(bench.list.GetCount(), 0);
  EXPECT_FALSE(bench.list.IsSomethingChosen());
  EXPECT_FALSE(bench.list.HasEntries());
}

TEST(ArSTree, AnEmptyComparisonHasNoEntries) {
  CReportBench bench;
  CRepDiffDoc diff;
  CArSTree list;
  list.Build(diff);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.HasEntries());
}

}  // namespace
