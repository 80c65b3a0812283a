// The standard-document list: the regime filter, and choosing a document with its chapters or with everything
// below it.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "closing/report/editordata/arstree.h"
#include "closing/report/model/repdiff.h"
#include "closing/report/model/reportbuilder.h"
#include "closing/report/model/repparser.h"
#include "testpaths.h"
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

// The program's own report template, parsed in the regime the bench holds.
std::unique_ptr<CReportDoc> ShippedTemplate(CReportBench& bench) {
  std::ifstream file(FJOLMAR_TEST_DATA "/../../closing/report/model/data/ArDok.mal", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  CReportBuilder builder(bench.regime);
  builder.Reset();
  CRepParser parser(builder, bench.regime, [](const CString& message) { ADD_FAILURE() << message.str(); });
  if (!parser.Parse(text.str(), "ArDok.mal")) return nullptr;
  return builder.DetachDocument();
}

// Whether the alternatives list of the regime offers some alternative of the heading: in an ordinary report one
// that is neither filed electronically nor K2 only, under K2 one marked K2, filed electronically one marked so.
bool OffersAnAlternative(const CReportRub& rub, bool k2, bool electronicFiling) {
  for (int i = 0; i < rub.GetAltCount(); ++i) {
    const CReportAlt& alt = *rub.GetAlt(i);
    const bool offered = k2 && electronicFiling ? alt.xbrlAlt || alt.xbrlNoExport
                         : k2                   ? alt.k2Alt != 0
                                                : !(alt.xbrlAlt && !alt.xbrlNoExport) && !alt.k2Only;
    if (offered) return true;
  }
  return false;
}

// Every regime is offered the report's documents from the shipped template, each with an alternative it may
// choose: an ordinary report too, whose alternatives were all marked for electronic filing only, so that it was
// offered the income statement alone. The documents that exist only for electronic filing stay out of it.
TEST(ArSTree, TheShippedTemplateOffersEveryRegimeTheReportsDocuments) {
  struct Case {
    bool k2;
    bool electronicFiling;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    CReportBench bench;
    bench.SetRegime(c.k2, c.electronicFiling);
    std::unique_ptr<CReportDoc> templ = ShippedTemplate(bench);
    ASSERT_TRUE(templ);
    CReportDoc company{"Bolag"};
    company.MarkFromData();
    CRepDiffDoc diff;
    diff.SetDocuments(templ.get(), &company);
    diff.Build();
    CArSTree list;
    list.Build(diff);
    std::set<std::string> titles;
    for (int i = 0; i < list.GetCount(); ++i) titles.insert(list.GetTitle(i).str());
    // A K2 report without electronic filing gives the principles' heading its shorter K2 title.
    const char* principles =
        c.k2 && !c.electronicFiling ? "Redovisningsprinciper" : "Redovisnings- och värderingsprinciper";
    for (const char* title : {"Förvaltningsberättelse", "Allmänt om verksamheten", "Flerårsöversikt",
                              "Resultatdisposition", "Resultaträkning", "Balansräkning", "Noter", principles,
                              "Medelantalet anställda", "Ställda säkerheter", "Underskrifter", "Revisionsberättelse"})
      EXPECT_TRUE(titles.count(title)) << title << " not offered to " << c.k2 << c.electronicFiling;
    if (!c.k2) {
      EXPECT_FALSE(titles.count("Eget kapital enligt elektronisk inlämning"));
    }
    CRepRubIter iter;
    for (templ->InitRubIter(iter); iter.IsValid(); iter.Next()) {
      CReportRub& rub = *iter.Current();
      if (titles.count(rub.GetTitle(0).str()) == 0 || rub.GetAltCount() == 0) continue;
      EXPECT_TRUE(OffersAnAlternative(rub, c.k2, c.electronicFiling))
          << rub.GetTitle(0).str() << " offers no alternative to " << c.k2 << c.electronicFiling;
    }
  }
}

}  // namespace
