// The conversion report's lines from the closing check: findings as lines, and the appendices with a new layout or
// with smaller changes by the file version of the closing being opened.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "closing/checks/ccheck.h"
#include "closing/checks/loadreport.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "tests/support/closingfixture.h"

namespace {

std::vector<std::string> LoadReportStrings(const std::vector<CString>& lines) {
  return std::vector<std::string>(lines.begin(), lines.end());
}

class LoadReportTest : public ClosingTest {
 protected:
  // An appendix of the form type in the closing's appendix tree, with its text. Forms without a header page of
  // their own have no appendix number to show.
  void AddAppendix(int32_t formType, const char* text) {
    auto node = std::make_unique<CBilageNodeInfo>();
    node->level = 1;
    node->kind = 1;
    node->formType = formType;
    node->text = text;
    auto* added = static_cast<CBilageNodeInfo*>(GetBilageTreeList().Append(std::move(node)));
    ASSERT_GE(CreateBilagaForNode(*added), 0) << formType;
    ASSERT_NE(added->GetForm(), nullptr);
  }

  CBokfData closing;
};

}  // namespace

TEST(LoadReport, AppendixTypesQualifyBelowTheirBounds) {
  const struct {
    int32_t type;
    int32_t version;
    int32_t kind;
    bool newLayout;
    bool changed;
  } cases[] = {
      {93, 106, 1, false, true},    // 074: changed below 107
      {75, 106, 1, false, true},    // 064
      {119, 106, 1, true, false},   // 119: changed only below 105, new layout below 107
      {119, 105, 1, true, false},   // a version equal to a bound does not qualify under it
      {119, 104, 1, true, true},
      {35, 40, 1, true, false},     // 022 with type letter A
      {35, 40, 2, false, false},    // 022 with type letter B never has a new layout
      {34, 50, 1, true, false},
      {34, 43, 1, true, true},
      {82, 32, 1, true, false},
      {82, 33, 1, false, false},
      {110, 118, 1, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasNewLayoutForAppendixType(c.type, c.version, c.kind), c.newLayout) << c.type << "@" << c.version;
    EXPECT_EQ(IsChangedAppendixType(c.type, c.version), c.changed) << c.type << "@" << c.version;
  }
  for (int32_t type = 0; type <= 132; ++type) {
    EXPECT_FALSE(HasNewLayoutForAppendixType(type, 119)) << type;
    EXPECT_FALSE(IsChangedAppendixType(type, 119)) << type;
  }
}

TEST(LoadReport, FindingsBecomeTheirTextAndReferenceLines) {
  CCheckList list;
  list.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Kontoplan"));
  list.AddCheck(std::make_unique<CBrRrCheck>(kCheckError, 8, "\tKonton med saldon\t", "1940\tPlacering", 61166, 4));
  list.AddCheck(std::make_unique<CBrRrCheck>(kCheckError, 8, "\tKonton med saldon\t", "1950\tTom", 61166, 4));
  list.AddCheck(std::make_unique<CBrRrCheck>(kCheckError, 6, "\tKonto två gånger", "\tKonto 1930", 61165, -1));
  std::vector<CString> withText;
  AppendFindingsToReport(withText, list, true);
  EXPECT_EQ(LoadReportStrings(withText), (std::vector<std::string>{"Konton med saldon", "1940   Placering",
                                                                    "1950   Tom", "   Konto 1930"}));
  std::vector<CString> referencesOnly;
  AppendFindingsToReport(referencesOnly, list, false);
  EXPECT_EQ(LoadReportStrings(referencesOnly),
            (std::vector<std::string>{"1940   Placering", "1950   Tom", "   Konto 1930"}));
}

TEST_F(LoadReportTest, QualifyingAppendicesAreListedUnderOneHeading) {
  AddAppendix(93, "Förändring eget kapital");
  AddAppendix(1, "Kassa och bank");
  AddAppendix(75, "Periodiseringsfonder");
  const struct {
    int32_t version;
    std::vector<std::string> lines;
  } cases[] = {
      {106,
       {"Följande bilagor bör kontrolleras eftersom vissa mindre förändringar har genomförts. Läs mer under F1:",
        "' Förändring eget kapital'", "' Periodiseringsfonder'"}},
      {119, {}},
  };
  for (const auto& c : cases) {
    std::vector<CString> lines;
    AddLoadReportLines(c.version, lines);
    EXPECT_EQ(LoadReportStrings(lines), c.lines) << c.version;
  }
}
