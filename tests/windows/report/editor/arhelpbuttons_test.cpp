// The editor's dialogs' "&Hjälp" buttons ask the program's help for the dialog's own topic, as F1 does; each closes
// on its own button afterwards ("&Stäng" of the field list among them, which did nothing before).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "framework/dialogs/pdialogapp.h"
#include "platform/base/drives.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "testpaths.h"
#include "tests/closing/report/editordata/editorbench.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "windows/report/editor/arbolagtypdlg.h"
#include "windows/report/editor/arfielddlg.h"
#include "windows/report/editor/arkopplarefdlg.h"
#include "windows/report/editor/arsdlg.h"
#include "windows/report/editor/artracedlg.h"
#include "windows/report/editor/kopplanotdlg.h"
#include "windows/report/editor/modifydocdlg.h"

namespace {

// The recording function captures nothing, so it needs a list it can reach without the fixture.
// The list outlives a single test and is therefore cleared in SetUp and again before each case.
std::vector<std::pair<UINT, DWORD>>& HelpButtonCalls() {
  static std::vector<std::pair<UINT, DWORD>> calls;
  return calls;
}

// Puts a recording function in place of the program's help, so a help button can be pressed
// without a help window opening. The report gets one heading, which some of the dialogs need to
// have something to work on.
class ArHelpButtonsTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    HelpButtonCalls().clear();
    previous = SetAppHelpFunction([](UINT command, DWORD data) { HelpButtonCalls().emplace_back(command, data); });
    // The tree is rebuilt after the heading is added, because a case below takes the heading from
    // the first row of the list.
    bench.AddTop("Förvaltningsberättelse", "S1000");
    bench.ctrl.RebuildTree();
  }
  void TearDown() override {
    // The earlier help function goes back before the other checks, so later tests do not record
    // into this list.
    SetAppHelpFunction(previous);
    EXPECT_FALSE(script.StepsLeft());
    ClosingTest::TearDown();
  }

  AppHelpFunction previous = nullptr;
  CBokfData closing;
  CEditorBench bench;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

TEST_F(ArHelpButtonsTest, EveryHelpButtonShowsItsDialogsTopic) {
  CReportRub heading{"Eget kapital"};
  CRepTabell table;
  const CArBolagTypSetup setup;
  // Each case builds its dialog inside run, which is called after the script's step is queued;
  // DoModal would otherwise wait with nobody to close it. closeId differs because the field list
  // closes on its own IDC_ARF_CLOSE and the others on IDCANCEL.
  const struct {
    const char* dialog;
    UINT templateId;
    int closeId;
    std::function<void()> run;
  } cases[] = {
      {"företagstyp", kReportTypeTemplate, IDCANCEL,
       [&] { CARBolagTypDlg(nullptr, kReportTypeTemplate, setup).DoModal(); }},
      {"fält", IDD_AR_FIELDS, IDC_ARF_CLOSE, [&] { CArFieldDlg(bench.ctrl, false, nullptr).DoModal(); }},
      {"koppla referenser", IDD_AR_KOPPLAREF, IDCANCEL,
       [&] {
         CARKopplaRefDlg dialog(nullptr, heading, table);
         // The path is set before DoModal, so the dialog opens with the test's template as its
         // default.
         dialog.defaultTemplatePath =
             HostPathToWindows(std::string(FJOLMAR_TEST_DATA) + "/reporteditordata/LunvikMall.xml");
         dialog.DoModal();
       }},
      {"standarddokument", IDD_AR_STANDARD_DOCUMENTS, IDCANCEL,
       [&] {
         CArSDlg dialog(nullptr);
         dialog.Setup(&bench.ctrl, false);
         dialog.DoModal();
       }},
      {"kontospårning", IDD_AR_TRACE, IDCANCEL, [&] { CARSparaKontoDlg("#B1930#").DoModal(); }},
      {"koppla not", IDD_AR_LINK_NOTE, IDCANCEL,
       [&] {
         CArRubMan& manager = bench.Prepare(nullptr, true);
         // The dialog links a note to a heading, so the manager is prepared and given the first
         // row as parent before the dialog is built from it.
         manager.SetNewParent(bench.rows.GetItem(0));
         CKopplaNot2BrRr(manager, false).DoModal();
       }},
      {"ändra dokument", IDD_AR_MODIFY_DOCUMENT, IDCANCEL,
       [&] {
         bench.Prepare("Förvaltningsberättelse", false);
         CModifyDocDlg(bench.ctrl, false, false, false).DoModal();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    HelpButtonCalls().clear();
    // Both clicks lie in one step: the help button has to leave the dialog open, or the second
    // click would have nothing to close.
    script.Then([&](HWND window) {
      driver.ClickDialogItem(window, 57670);
      driver.ClickDialogItem(window, c.closeId);
    });
    c.run();
    ASSERT_FALSE(HelpButtonCalls().empty()) << "the help button asked for no help";
    // The last call is compared. The topic is the base plus the dialog's template id, so a button
    // that asked for another dialog's topic would give a different number.
    EXPECT_EQ(HelpButtonCalls().back(), std::make_pair(UINT(kHelpContext), kHelpIdResourceBase + c.templateId));
  }
}

}  // namespace
