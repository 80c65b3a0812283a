#pragma once
// The appendix dialogs' bench: the closing bench with a host window for the pages and list controls, a small
// appendix template on the program's template folder, and the message boxes answered by script.

#include <memory>
#include <string>

#include "framework/dialogs/pdialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/closing/document/file/closingbench.h"
#include "tests/support/boxscript.h"
#include "windows/forms/appendices/appendixseams.h"

namespace appendixtest {

constexpr int kHostId = 7341;
constexpr int kHostListId = 1401;
inline const DialogItemTemplate kHostItems[] = {
    {WC_LISTBOX, "", kHostListId, 400, 5, 100, 60, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY},
};
inline const DialogTemplate kHostTemplate{kHostId, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 520, 260, "Värd",
                                          "MS Sans Serif", 8, kHostItems};
inline const CDialogTemplateRegistration kHostRegistration("Fjolmar2012", kHostTemplate);

// Levels, names, codes and ranges: 030 (39), 031 (40), 032 (41), 050 (64), 121 and 074 (93, both single), 068
// (79); the name of 050 begins with no-break spaces and blanks; a line without ranges and another label are
// ignored.
inline constexpr char kTemplate[] =
    "#TEXT \"Prov\"\r\n"
    "#TREE_DOC 3 \"Kundreskontra\" 030 1500-1599\r\n"
    "#TREE_DOC 4 \"Osäkra kundfordringar\" 031 1510-1519\r\n"
    "#TREE_DOC 5 \"Kreditförluster\" 032 1510-1519\r\n"
    "#TREE_DOC 3 \"\xA0\xA0  Bankavstämning\" 050 1900-1999\r\n"
    "#TREE_DOC 3 \"Avkastningsskatt\" 121 7550-7559\r\n"
    "#TREE_DOC 3 \"Skatteberäkning\" 074 2510-2519\r\n"
    "#TREE_DOC 3 \"Försäljning\" 068 3000-3799,3900\r\n"
    "#TREE_DOC 3 \"Tom\" 069\r\n"
    "#ANNAT 3 \"Annat\" 030 1500\r\n";

class AppendixBench : public ClosingBench {
 protected:
  void SetUp() override {
    ClosingBench::SetUp();
    closing.appendixListFilter = kFilterAll;
    closing.companySetting = CInt(1);
    tree.Write("Program/Fjolmar/mall/bilagor.mal", kTemplate);
    ASSERT_TRUE(host.Create(kHostId));
  }
  void TearDown() override {
    EXPECT_FALSE(boxes.AnswersLeft());
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    SetAppendixHooks(CAppendixHooks());
    ClosingBench::TearDown();
  }
  static std::string Number(const CBilageNodeInfo& node) {
    CBlkData* form = node.GetForm();
    return form ? Read(*form, kFieldAppendixNumber) : "<no form>";
  }
  static CBilageNodeInfo* At(int index) { return CBilageTreeNodePtrList::Node(GetBilageTreeList().GetAt(index)); }

  CPDialog host{kHostId};
  CBoxScript boxes;
  CUiDriver driver;
};

}  // namespace appendixtest
