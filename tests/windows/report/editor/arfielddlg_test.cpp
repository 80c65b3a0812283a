// The field list: its rows (named fields on one line, role fields by the board's counts, the eight key figures),
// "&Överför" handing over the selected name, "&Stäng" storing the fields, "Gå till" storing nothing, the state of
// "&Överför" in review mode, and its picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/editordata/arctrl.h"
#include "closing/report/model/reportctrl.h"
#include "platform/ui/controls.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/closing/report/model/reportfieldsbench.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/arfielddlg.h"

namespace {

// A report whose document holds one own field with a line break, and a board of two members, an employee
// representative without a name and one authorised auditor.
class ArFieldDlgTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    fields.builtIn = {{"Räkår", "2012"}};
    fields.AddContact("Anna", "Berg", 2);
    fields.AddContact("Bo", "Ek", 2, true);
    fields.AddContact("", "", 4);
    fields.AddContact("Cecilia", "Dahl", 5);
    fields.company = {{"Ort", "Malmö"}};
    tree.Write("mall/ArDok.mal", "\\FORMATVERSION \"1\" \\MALLFIL\r\n\\RUB1 \"Noter\" \\ALT \"Noter\"\r\n");
    report.warn = [](const CString& text) { ADD_FAILURE() << text.str(); };
    ASSERT_TRUE(report.LoadTemplate("C:\\mall\\ArDok.mal"));
    report.NewDataDoc();
    ctrl.Init(&report, nullptr);
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    ClosingTest::TearDown();
  }
  static std::vector<std::string> Names(const std::vector<CArFieldRow>& rows) {
    std::vector<std::string> names;
    for (const CArFieldRow& row : rows) names.push_back(row.name.str());
    return names;
  }

  CReportBench bench;
  CFieldBench fields;
  CBokfData closing;
  CReportCtrl report;
  CArCtrl ctrl;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(ArFieldDlgTest, RowsListFieldsRolesAndEveryKeyFigure) {
  CArFieldMan manager;
  manager.companyNames = {"Räkår", ""};
  manager.companyValues = {"2012", "utan namn"};
  manager.docNames = {"Egen text"};
  manager.docValues = {"rad ett\r\nrad två"};
  const std::vector<CArFieldRow> rows = ArFieldRows(manager, &fields.board);
  EXPECT_EQ(Names(rows), (std::vector<std::string>{
                             "Räkår", "Egen text", "VD", "Styrelseordf.", "Aukt. rev 1", "Styrelseledamot 1",
                             "Styrelseledamot 2", "Vinstmarginal i %", "Vinst per aktie",
                             "Räntabilitet på sysselsatt kapital i  %", "Soliditet", "Rörelseresultat",
                             "Resultat efter finansiella poster", "Balansomslutning", "Nettoomsättning"}))
      << "no unnamed field, no nameless employee representative";
  EXPECT_EQ(rows[1].value, "rad ettrad två") << "a value with line breaks shows as one line";
  EXPECT_EQ(rows[2].value, "Bo Ek");
  EXPECT_EQ(rows[3].value, "") << "no chairman: listed with an empty value";
  EXPECT_EQ(rows[6].value, "Bo Ek");
}

TEST_F(ArFieldDlgTest, TransferHandsOverTheSelectedNameAndStoresTheFields) {
  CArFieldDlg dialog(ctrl, false, nullptr);
  int rowCount = 0;
  bool transferEnabled = false;
  bool pictureShows = false;
  script.Then([&](HWND window) {
    const HWND list = GetDlgItem(window, IDC_ARF_LIST);
    rowCount = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    transferEnabled = IsWindowEnabled(GetDlgItem(window, IDC_ARF_TRANSFER)) != FALSE;
    {
      const CWindowPicture picture(window, "fjolmar_ar_fields.png");
      pictureShows = picture.Written() && picture.AnyDark(list);
    }
    for (int i = 0; i < rowCount; ++i) {
      CString key;
      dialog.fieldList.GetItemDataText(key, i);
      if (key == "Soliditet") driver.ClickListItem(list, i);
    }
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ARF_TRANSFER); });
  EXPECT_EQ(dialog.DoModal(), IDC_ARF_TRANSFER);
  EXPECT_EQ(dialog.GetChosenName(), "Soliditet");
  EXPECT_TRUE(transferEnabled) << "the first row is selected at opening";
  EXPECT_TRUE(pictureShows);
  EXPECT_GE(rowCount, 12);
  EXPECT_FALSE(report.GetDoc()->fieldTab.keys.empty()) << "the fields were stored into the document";
}

TEST_F(ArFieldDlgTest, GoToStoresNothingAndReviewModeKeepsTransferDisabled) {
  CArFieldDlg dialog(ctrl, true, nullptr);
  bool transferEnabled = true;
  script.Then([&](HWND window) {
    transferEnabled = IsWindowEnabled(GetDlgItem(window, IDC_ARF_TRANSFER)) != FALSE;
    driver.ClickDialogItem(window, IDC_ARF_GOTO);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(transferEnabled);
  EXPECT_TRUE(report.GetDoc()->fieldTab.keys.empty()) << "going to the page stores no field";
  EXPECT_EQ(dialog.GetChosenName(), "");
}

}  // namespace
