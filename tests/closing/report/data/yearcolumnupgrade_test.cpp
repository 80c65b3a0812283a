// The year-column upgrade of an older annual report on a small synthetic report: placeholders in any case, a
// continuation table inside one heading but not across two, known tables found by their alternative's name, and
// tables whose column count does not match left alone.

#include <memory>
#include <string>
#include <vector>

#include "closing/report/data/yearcolumnupgrade.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reporttable.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

// A table of the headings, each column's year type given as "-".
std::unique_ptr<CRepTabell> YearTable(const std::vector<const char*>& headings) {
  auto table = std::make_unique<CRepTabell>();
  for (const char* heading : headings) table->InsertKol(-1, heading, 0, 40, "-");
  return table;
}

std::string YearTypes(const CRepTabell& table) {
  std::string types;
  for (int i = 0; i < table.GetKolCount(); ++i) types += (i ? "|" : "") + table.GetKolYearType(i).str();
  return types;
}

void AddYearTable(CReportAlt& alt, const std::vector<const char*>& headings) { alt.AddTabell(YearTable(headings)); }

// A heading's tables as the walk saw them: those of its chosen alternative, a copy of the template's, after the
// alternative's body text.
std::string YearTypesOf(CReportRub* rub, int table) {
  CReportAlt* alt = rub->GetActiveAlt();
  CRepTabell* found = alt ? alt->GetTabell(table + 1) : nullptr;
  return found ? YearTypes(*found) : "no table";
}

TEST(YearColumnUpgradeTest, PlaceholdersBecomeYearTypesWithinOneHeading) {
  EXPECT_TRUE(IsCurrentYearPlaceholder("#aktårrr#"));
  EXPECT_TRUE(IsPreviousYearPlaceholder("#FGÅRBR#"));
  EXPECT_FALSE(IsCurrentYearPlaceholder("#AKTÅR# 2012"));

  CReportBench bench;
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  auto first = MakeBenchRub("Not 1");
  auto firstAlt = MakeBenchAlt("Tabell");
  AddYearTable(*firstAlt, {"", "#aktår#", "#FGÅR#"});
  AddYearTable(*firstAlt, {"", "", ""});
  AddYearTable(*firstAlt, {"", ""});
  first->AddAlt(std::move(firstAlt));
  auto second = MakeBenchRub("Not 2");
  auto secondAlt = MakeBenchAlt("Tabell");
  AddYearTable(*secondAlt, {"", "", ""});
  second->AddAlt(std::move(secondAlt));
  CReportRub* firstRub = first.get();
  CReportRub* secondRub = second.get();
  bench.doc->AddRub(std::move(first));
  bench.doc->AddRub(std::move(second));

  UpgradeReportYearColumns(&bench, 55);
  EXPECT_EQ(YearTypesOf(firstRub, 0), "-|-|-") << "a file of version 55 has no placeholders left";
  UpgradeReportYearColumns(&bench, 54);
  EXPECT_EQ(YearTypesOf(firstRub, 0), "-|Aktuellt|Föregående");
  EXPECT_EQ(YearTypesOf(firstRub, 1), "-|Aktuellt|Föregående") << "a continuation table under the same heading";
  EXPECT_EQ(YearTypesOf(firstRub, 2), "-|-") << "another column count is no continuation";
  EXPECT_EQ(YearTypesOf(secondRub, 0), "-|-|-") << "nothing carries over to the next heading";
}

TEST(YearColumnUpgradeTest, KnownTablesGetTheirYearTypesByTheirAlternativesName) {
  CReportBench bench;
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  const struct {
    const char* alternative;
    std::vector<const char*> headings;
    const char* expected;
  } cases[] = {{"Likvida medel", {"", "A", "B"}, "-|Aktuellt|Föregående"},
               {"Operativt kassaflöde", {"", "A"}, "-|-"},
               {"Medelantalet anställda, tabell", {"", "", "", "", ""}, "-|Aktuellt|Aktuellt|Föregående|Föregående"},
               {"Något annat", {"", "A", "B"}, "-|-|-"}};
  std::vector<CReportRub*> rubs;
  for (const auto& c : cases) {
    auto rub = MakeBenchRub(c.alternative);
    auto alt = MakeBenchAlt(c.alternative);
    AddYearTable(*alt, c.headings);
    rubs.push_back(rub.get());
    rub->AddAlt(std::move(alt));
    bench.doc->AddRub(std::move(rub));
  }
  UpgradeReportYearColumns(&bench, 57);
  EXPECT_EQ(YearTypesOf(rubs[0], 0), "-|-|-") << "a file of version 57 has its year types";
  UpgradeReportYearColumns(&bench, 56);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(YearTypesOf(rubs[i], 0), cases[i].expected) << cases[i].alternative;
}

}  // namespace
