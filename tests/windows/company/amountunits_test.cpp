// The unit lists of the annual report by filing situation, the stored unit's item and the units refused under
// electronic filing.

#include "windows/company/amountunits.h"

#include <gtest/gtest.h>

namespace {

// Plain strings let a failed comparison print the list's contents.
std::vector<std::string> Texts(const std::vector<CString>& items) {
  std::vector<std::string> texts;
  for (const CString& item : items) texts.emplace_back(item.c_str());
  return texts;
}

}  // namespace

TEST(AmountUnitsTest, ListsOfferWhatTheFilingAllows) {
  using Items = std::vector<std::string>;
  // The first flag leaves only SEK, the second merely drops Mkr. The disposition list keeps all
  // four units even with the first flag set.
  EXPECT_EQ(Texts(ReportUnitItems({false, false})), (Items{"kr", "SEK", "kkr", "Mkr"}));
  EXPECT_EQ(Texts(ReportUnitItems({false, true})), (Items{"kr", "SEK", "kkr"}));
  EXPECT_EQ(Texts(ReportUnitItems({true, false})), (Items{"SEK"}));
  EXPECT_EQ(Texts(DispositionUnitItems({true, false})), (Items{"kr", "SEK", "kkr", "Mkr"}));
}

TEST(AmountUnitsTest, StoredUnitsAndTextsMapBothWays) {
  // Stored 0 reads as "kr" but as "SEK" when the flag is set, while 3 is SEK without it. An
  // unknown unit such as 7 falls back to "kr".
  struct Case {
    int unit;
    bool electronicK2;
    const char* shown;
  } const cases[] = {{0, false, "kr"}, {0, true, "SEK"}, {1, false, "kkr"}, {2, false, "Mkr"},
                     {3, false, "SEK"}, {7, false, "kr"}};
  for (const Case& c : cases)
    EXPECT_EQ(std::string(ReportUnitText(c.unit, {c.electronicK2, false}).c_str()), c.shown) << c.unit;
  // Reading ignores case, and "ksek" is accepted beside "kkr" for unit 1. Unknown or empty text
  // gives -1, which keeps it apart from 0 for kr.
  struct Read {
    const char* text;
    int unit;
  } const reads[] = {{"kr", 0}, {"KKR", 1}, {"ksek", 1}, {"mkr", 2}, {"Sek", 3}, {"", -1}, {"tkr", -1}};
  for (const Read& r : reads) EXPECT_EQ(UnitOfText(r.text), r.unit) << r.text;
}

TEST(AmountUnitsTest, ElectronicFilingRefusesEveryUnitButSek) {
  EXPECT_EQ(std::string(ElectronicFilingUnitRefusal("kr").c_str()),
            "Enheten kr kan inte väljas när elektronisk inlämning används,\nSEK väljs in istället.");
  // The message names this unit KSEK, not kkr as the list does.
  EXPECT_EQ(std::string(ElectronicFilingUnitRefusal("kkr").c_str()),
            "Enheten KSEK kan inte väljas när elektronisk inlämning används,\nSEK väljs in istället.");
  EXPECT_EQ(std::string(ElectronicFilingUnitRefusal("Mkr").c_str()),
            "Enheten Mkr kan inte väljas när elektronisk inlämning används,\nSEK väljs in istället.");
  // An empty text means the unit is accepted.
  EXPECT_TRUE(ElectronicFilingUnitRefusal("SEK").IsEmpty());
}
