#include "tests/windows/statements/editortestkit.h"

#include "platform/ui/input.h"

namespace editortest {
namespace {

const DialogTemplate kEditorHost{int(kEditorHostTemplate), WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 500, 270,
                                 "Sida", "MS Sans Serif", 8, {}};
const CDialogTemplateRegistration kEditorHostRegistration("Fjolmar2012", kEditorHost);

constexpr int kKitTop = kTemplateRowTopHeading, kKitHead = kTemplateRowHeading, kKitSum = kTemplateRowSum,
              kKitLine = kTemplateRowLine;

}  // namespace

void EditorTest::SetUp() {
  StatementClosingTest::SetUp();
  FillStatementRows(closing.brTree,
                    {{kKitTop, 0, "TILLGÅNGAR", "", kSignFilterAll, 1},
                     {kKitHead, 1, "Anläggningstillgångar", "", kSignFilterAll, 2},
                     {kKitHead, 2, "Inventarier", "1220..1229", kSignFilterAll, 3},
                     {kKitSum, 2, "S:a anläggningstillgångar", "", kSignFilterAll, 7},
                     {kKitHead, 1, "Kassa och bank", "1910..1919", kSignFilterAll, 8},
                     {kKitLine, 2, "", "", kSignFilterAll, 10},
                     {kKitTop, 0, "EGET KAPITAL OCH SKULDER", "", kSignFilterAll, 11},
                     {kKitHead, 1, "Skulder", "2440", kSignFilterAll, 15}},
                    true);
  closing.brTree.FindRowById(1)->assetSide = 1;
  FillStatementRows(closing.rrTree,
                    {{kKitTop, 0, "RESULTATRÄKNING", "", kSignFilterAll, 30},
                     {kKitHead, 1, "Nettoomsättning", "3000..3799", kSignFilterAll, 31},
                     {kKitHead, 1, "Råvaror", "4000..4999", kSignFilterAll, 34}},
                    true);
  Account(1220, 1220, 5000, 4000);
  Account(1910, 1910, 1200, 900);
  Account(2440, 2440, -3000, -2000);
  Account(3010, 3010, -90000, -80000);
  Account(4010, 4010, 40000, 30000);
  PlaceAccountsInTemplate(closing.brTree, true);
  PlaceAccountsInTemplate(closing.rrTree, false);
  ASSERT_TRUE(host.CreateModeless());
}

void EditorTest::TearDown() {
  EXPECT_FALSE(script.StepsLeft());
  if (::GetCapture()) ::ReleaseCapture();
  for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
  PumpWaitingMessages();
  StatementClosingTest::TearDown();
}

std::vector<std::string> EditorTest::Outline(const CBrRrTreeNodePtrList& list) const {
  std::vector<std::string> rows;
  for (int i = 0; i < list.GetRowCount(); ++i) {
    const CBrRrMallNodeInfo* row = list.GetRow(i);
    if (row->kind == kTemplateRowEnd) continue;
    rows.push_back(std::to_string(row->level) + ":" + (row->kind == kTemplateRowAccount ? row->text.Left(4).str()
                                                                                          : std::to_string(row->id)) +
                   (row->intervals.IsEmpty() ? "" : "[" + row->intervals.str() + "]"));
  }
  return rows;
}

}  // namespace editortest
