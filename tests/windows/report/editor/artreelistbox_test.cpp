// The editor's document tree on the tree list: rows from the report, where a row's text starts for the title
// tip, the right-button menu by regime and owner, and the selection told to the editor on every click.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "closing/report/editordata/arctrl.h"
#include "closing/report/model/reportctrl.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/dialogs/pdialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/closing/report/model/reportbench.h"
#include "windows/report/editor/artreelistbox.h"

namespace {

constexpr int kArTreeDialogId = 7331;
constexpr int kArTreeListId = 1401;
// LBS_NOTIFY makes the list send the LBN_SELCHANGE that the dialog counts, and the fixed
// owner-drawn style gives all rows one height, on which the click positions rely.
const DialogItemTemplate kArTreeItems[] = {
    {WC_LISTBOX, "", kArTreeListId, 7, 7, 150, 90,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY},
};
const DialogTemplate kArTreeTemplate{kArTreeDialogId, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 170, 110,
                                     "Dokument", "MS Sans Serif", 8, kArTreeItems};
// Registered during static initialisation, so that the dialog can be created from its number in
// SetUp.
const CDialogTemplateRegistration kArTreeRegistration("Fjolmar2012", kArTreeTemplate);

// Turns the number into a non-null handle without loading any image. That is enough for measuring
// where the text starts, but the handle must never be drawn.
HICON ArTreeTestIcon(int resourceId) { return reinterpret_cast<HICON>(intptr_t(resourceId)); }

// The editor as the tree sees it: the selections it is told of, and its answers for the menu.
class CArTreeDialog : public CPDialog, public IArTreeMenuOwner {
 public:
  CArTreeDialog() : CPDialog(kArTreeDialogId) {}
  bool CanEditCurrent() override { return canEdit; }
  bool IsHeadingEditableK2() override { return canEdit; }
  bool GridShowsTable() override { return table; }

  int selections = 0;
  bool canEdit = true;
  bool table = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The notice is counted and then passed on, so the base class still handles it as usual.
    if (message == WM_COMMAND && LOWORD(wParam) == kArTreeListId && HIWORD(wParam) == LBN_SELCHANGE) ++selections;
    return CPDialog::WindowProc(message, wParam, lParam);
  }
};

// Holds its document by value, so the tree controller reads the headings that SetUp adds to it.
class CArTreeReport : public CReportCtrl {
 public:
  CReportDoc* GetDoc() override { return &doc; }
  CReportDoc doc{"DataOut"};
};

class ArTreeListBoxTest : public ::testing::Test {
 protected:
  // A failed assertion here skips the test body but not TearDown, which therefore checks for a
  // window before destroying it.
  void SetUp() override {
    ASSERT_TRUE(dialog.Create(kArTreeDialogId));
    ASSERT_TRUE(box.Attach(&dialog, kArTreeListId));
    auto notes = MakeBenchRub("Noter", 1);
    // The subheading has to be added before the heading is moved into the document, since the
    // local pointer is empty after that.
    notes->AddSubRub(MakeBenchRub("Redovisningsprinciper med en mycket lång rubrik som inte får plats", 2));
    report.doc.AddRub(MakeBenchRub("Förvaltningsberättelse", 1));
    report.doc.AddRub(std::move(notes));
    ctrl.Init(&report, nullptr);
    // The list's own items are handed to the controller before the rebuild, which fills them with
    // the root and the headings.
    ctrl.SetNodeList(&box.GetItems());
    ctrl.RebuildTree();
  }
  void TearDown() override {
    if (dialog.m_hWnd) dialog.DestroyWindow();
    // Handles what is still queued for the destroyed window, so that nothing reaches the next
    // test.
    PumpWaitingMessages();
  }
  // The labels of the menu's items with "-" after a greyed one.
  static std::vector<std::string> MenuItems(CRButtonMenu& menu) {
    std::vector<std::string> items;
    const HMENU handle = menu.GetMenuHandle();
    for (int i = 0; i < GetMenuItemCount(handle); ++i) {
      char text[80] = {};
      GetMenuString(handle, UINT(i), text, sizeof text, MF_BYPOSITION);
      const bool greyed = (GetMenuState(handle, UINT(i), MF_BYPOSITION) & MF_GRAYED) != 0;
      items.push_back(std::string(text) + (greyed ? "-" : ""));
    }
    return items;
  }

  CReportBench bench;
  CArTreeDialog dialog;
  CArTreeListBox box;
  CArTreeReport report;
  CArCtrl ctrl;
  CUiDriver driver;
};

// Row 2 is a top heading and row 3 the subheading below it, so their texts start at one and two
// indentations. Row 9 is beyond the four rows and gives -1. With an icon loader set, kIconStep is
// added to the same indentation.
TEST_F(ArTreeListBoxTest, TheRowsAreTheReportsHeadingsAndTheTextStartsRightOfTheIcon) {
  ASSERT_EQ(box.GetCount(), 4) << "the root and three headings";
  EXPECT_EQ(box.GetNodeAtRow(0)->text, "Årsredovisning");
  const int indent = box.GetIndent();
  EXPECT_EQ(box.TextStart(2), indent) << "without icons the text starts at the indentation";
  EXPECT_EQ(box.TextStart(3), 2 * indent);
  EXPECT_EQ(box.TextStart(9), -1);
  const ArTreeIconLoader previous = SetArTreeIconLoader(ArTreeTestIcon);
  EXPECT_EQ(box.TextStart(3), 2 * indent + CArTreeListBox::kIconStep);
  // The loader is shared state, so the former one is put back for the tests that follow.
  SetArTreeIconLoader(previous);
}

// In the ordinary case the change item is active although canEdit is false: that answer greys it
// only in the K2 case. The mapping item needs a table together with K2 and electronic filing. The
// root row and a list without a menu owner get no items, even with editing and a table allowed.
TEST_F(ArTreeListBoxTest, TheMenuOffersChangingByRegimeAndMappingOnlyForATable) {
  struct Case {
    const char* what;
    bool owner;
    int row;
    bool k2, electronicFiling, canEdit, table;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"ordinary", true, 1, false, false, false, false, {"Ändra dokument ...\tAlt+Enter"}},
      {"electronic K2, not editable", true, 1, true, true, false, true,
       {"Ändra dokument ...\tAlt+Enter-", "Koppla referenser ...\tCtrl+O"}},
      {"K2 without filing, editable", true, 3, true, false, true, false, {"Ändra dokument ...\tAlt+Enter"}},
      {"the root row", true, 0, false, false, true, true, {}},
      {"not the editor's tree", false, 1, false, false, true, true, {}},
  };
  for (const Case& c : cases) {
    bench.SetRegime(c.k2, c.electronicFiling);
    dialog.canEdit = c.canEdit;
    dialog.table = c.table;
    box.SetMenuOwner(c.owner ? &dialog : nullptr);
    // The row is chosen through the selection, as the menu is asked for at 0, 0 in each case.
    box.SetCurSel(c.row);
    CRButtonMenu* menu = CRButtonMenu::Begin(&box, 0, 0);
    // Fatal, because the menu is dereferenced below.
    ASSERT_NE(menu, nullptr);
    box.AddContextMenuItems(0, 0);
    EXPECT_EQ(MenuItems(*menu), c.items) << c.what;
  }
}

TEST_F(ArTreeListBoxTest, EveryClickTellsTheEditorTheSelection) {
  const int height = int(box.SendMessage(LB_GETITEMHEIGHT));
  // One and a half row heights down is the middle of row 1: with a height of 16 that is y = 24.
  driver.ClickClientPoint(box.m_hWnd, 60, height + height / 2);
  const int afterFirst = dialog.selections;
  // The first click may give more than one notice, so its count is only a starting point; the
  // second click has to add exactly one.
  EXPECT_GE(afterFirst, 1);
  driver.ClickClientPoint(box.m_hWnd, 60, height + height / 2);
  EXPECT_EQ(dialog.selections, afterFirst + 1) << "also when the selection stayed";
  EXPECT_EQ(box.GetCurSel(), 1);
}

}  // namespace
