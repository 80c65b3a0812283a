// The shared right-button menu: slots, separators, the standard edit items, collecting from parents and the
// command going back to the window that added the item.

#include "framework/controls/rbuttonmenu.h"
#include "framework/dialogs/pdialog.h"
#include "platform/appfw/winapp.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/testdriver.h"
#include "tests/framework/dialogs/pdialog_kit.h"

namespace {

using pdialogtest::Log;
using pdialogtest::TakeLog;

constexpr int kMenuDialog = 7201;
constexpr int kPdialogMenuField = 1001;
constexpr UINT kDialogCommand = 3001, kFieldCommand = 3002;

const DialogItemTemplate kPdialogMenuItems[] = {
    {WC_EDIT, "", kPdialogMenuField, 10, 10, 100, 12, WS_VISIBLE | WS_TABSTOP},
    {WC_BUTTON, "Avbryt", IDCANCEL, 120, 40, 50, 14, WS_VISIBLE | WS_TABSTOP},
};
const DialogTemplate kMenuDialogTemplate{kMenuDialog, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 10, 180, 60, "Meny",
                               "MS Sans Serif", 8, kPdialogMenuItems};
const CDialogTemplateRegistration kMenuDialogRegistration("Fjolmar2012", kMenuDialogTemplate);

class CMenuDialog : public CPDialog {
 public:
  CMenuDialog() : CPDialog(kMenuDialog) {}
  bool addItems = true;

  void AddContextMenuItems() override {
    CRButtonMenu* menu = GetRightButtonMenu();
    if (!menu || !addItems) return;
    menu->AddSeparator();
    menu->AddItem("&Dialogens val", kDialogCommand, true, this);
  }

 protected:
  void OnDialogCommand() { Log().push_back("dialog command"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuDialog, CPDialog)
  ON_COMMAND(kDialogCommand, OnDialogCommand)
END_MESSAGE_MAP()

CString MenuText(HMENU menu, int position) {
  char text[128] = {};
  GetMenuString(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

class RButtonMenuTest : public pdialogtest::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    ASSERT_TRUE(dialog.Create(kMenuDialog));
    field = ::GetDlgItem(dialog.m_hWnd, kPdialogMenuField);
  }
  CMenuDialog dialog;
  HWND field = nullptr;
};

TEST_F(RButtonMenuTest, SeparatorsNeedAnEntryBeforeThemAndTakeNoSlot) {
  CRButtonMenu* menu = CRButtonMenu::Begin(&dialog, 5, 5);
  ASSERT_EQ(menu, GetRightButtonMenu());
  menu->AddSeparator();
  EXPECT_EQ(GetMenuItemCount(menu->GetMenuHandle()), 0);
  for (UINT i = 0; i < kRButtonMenuSlots + 1; ++i) menu->AddItem("Val", 100 + i, true);
  EXPECT_EQ(menu->GetSlotCount(), kRButtonMenuSlots);
  EXPECT_EQ(GetMenuItemID(menu->GetMenuHandle(), 0), kRButtonMenuFirstId);
  EXPECT_EQ(GetMenuItemID(menu->GetMenuHandle(), 47), kRButtonMenuFirstId + 47);
  menu->AddSeparator();
  menu->AddSeparator();
  EXPECT_EQ(GetMenuItemCount(menu->GetMenuHandle()), 50) << "48 items and two separators in a row";
}

TEST_F(RButtonMenuTest, MnemonicsAreStripped) {
  const std::pair<const char*, const char*> cases[] = {
      {"&Klipp ut ...\tCtrl+X", "Klipp ut ...\tCtrl+X"}, {"A&&B", "A&&B"}, {"Slut&", "Slut&"}, {"&&&X", "&&X"}};
  for (auto [text, expected] : cases) EXPECT_EQ(CRButtonMenu::StripMnemonics(text), expected) << text;
}

TEST_F(RButtonMenuTest, EditItemsAreEnabledByTheEditState) {
  struct Case {
    const char* what;
    bool editable, hasSelection;
    int undoState;
    bool clipboardText;
    std::vector<bool> enabled;  // cut, copy, paste, clear[, undo]
  };
  const Case cases[] = {
      {"no undo item", true, true, -1, true, {true, true, true, true}},
      {"undo grayed", true, false, 0, false, {false, false, false, false, false}},
      {"undo possible", true, false, 1, true, {false, false, true, false, true}},
      {"read-only: only copy", false, true, 1, true, {false, true, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenClipboard(nullptr);
    EmptyClipboard();
    if (c.clipboardText) SetClipboardText("x");
    CloseClipboard();
    CRButtonMenu* menu = CRButtonMenu::Begin(&dialog, 0, 0);
    menu->AddEditItems(CWnd::FromHandle(field), c.editable, c.hasSelection, c.undoState);
    const HMENU handle = menu->GetMenuHandle();
    ASSERT_EQ(GetMenuItemCount(handle), int(c.enabled.size()));
    for (size_t i = 0; i < c.enabled.size(); ++i)
      EXPECT_EQ((GetMenuState(handle, UINT(i), MF_BYPOSITION) & MF_GRAYED) == 0, c.enabled[i]) << i;
  }
}

TEST_F(RButtonMenuTest, ParentItemsSendTheirCommandToTheParent) {
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  CRButtonMenu* menu = CRButtonMenu::Begin(CWnd::FromHandle(field), 2, 2);
  menu->AddItem("F\xE4ltets val", kFieldCommand, true);
  CRButtonMenu::CollectFromParents(CWnd::FromHandle(field), WPARAM(-1), LPARAM(-1));
  EXPECT_EQ(GetMenuItemCount(menu->GetMenuHandle()), 3) << "field item, separator, dialog item";
  EXPECT_EQ(MenuText(menu->GetMenuHandle(), 2), "Dialogens val");
  script.Then([](HWND) { EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId + 1)); });
  EXPECT_TRUE(menu->Track());
  PumpWaitingMessages();
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"dialog command"});
}

TEST_F(RButtonMenuTest, AGrayedItemCannotBeChosenAndAnEmptyMenuIsNotShown) {
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  CRButtonMenu* menu = CRButtonMenu::Begin(&dialog, 0, 0);
  EXPECT_FALSE(menu->Track());
  menu->AddItem("Av", kDialogCommand, false);
  script.Then([](HWND) {
    EXPECT_FALSE(ChooseTrackedMenuItem(kRButtonMenuFirstId));
    CancelTrackedMenu();
  });
  menu->Track();
  PumpWaitingMessages();
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(menu->DispatchCommand(kRButtonMenuFirstId + kRButtonMenuSlots), 0);
}

TEST_F(RButtonMenuTest, RightClickOnTheDialogShowsItsOwnItems) {
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([](HWND) { EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId)); });
  dialog.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(150, 50));
  PumpWaitingMessages();
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"dialog command"});
  EXPECT_EQ(::SendMessage(field, PWM_COLLECT_MENU, 0, 0), 0) << "a plain edit adds nothing";
  EXPECT_EQ(dialog.SendMessage(PWM_COLLECT_MENU, WPARAM(-1), LPARAM(-1)), 1) << "the dialog ends the walk";
}

// A window that answers the collecting message as told and logs that it was asked.
class CCollectingWnd : public CWnd {
 public:
  CCollectingWnd(std::string name, LRESULT answer) : name_(std::move(name)), answer_(answer) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) Log().push_back(name_ + " command " + std::to_string(LOWORD(DWORD(wParam))));
    if (message != PWM_COLLECT_MENU) return CWnd::WindowProc(message, wParam, lParam);
    Log().push_back(name_ + " asked " + std::to_string(intptr_t(wParam)) + "," + std::to_string(intptr_t(lParam)));
    if (CRButtonMenu* menu = GetRightButtonMenu()) menu->AddItem(name_.c_str(), 500, true, this);
    return answer_;
  }

 private:
  std::string name_;
  LRESULT answer_;
};

TEST_F(RButtonMenuTest, CollectingGoesUpTheParentsUntilOneAnswers) {
  struct Case {
    const char* what;
    LRESULT innerAnswer, middleAnswer;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"the first parent ends it", 1, 0, {"inner asked 7,8"}},
      {"the second parent ends it", 0, 1, {"inner asked 7,8", "middle asked 7,8"}},
      {"up to the top", 0, 0, {"inner asked 7,8", "middle asked 7,8", "top asked 7,8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCollectingWnd top("top", 0), middle("middle", c.middleAnswer), inner("inner", c.innerAnswer);
    ASSERT_TRUE(top.CreateEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(middle.CreateEx(0, WC_STATIC, "", WS_CHILD, 0, 0, 90, 90, top.m_hWnd, nullptr));
    ASSERT_TRUE(inner.CreateEx(0, WC_STATIC, "", WS_CHILD, 0, 0, 80, 80, middle.m_hWnd, nullptr));
    const HWND control =
        CreateWindowEx(0, WC_EDIT, "", WS_CHILD, 0, 0, 50, 12, inner.m_hWnd, nullptr, nullptr, nullptr);
    CRButtonMenu* menu = CRButtonMenu::Begin(CWnd::FromHandle(control), 1, 1);
    CRButtonMenu::CollectFromParents(CWnd::FromHandle(control), 7, 8);
    EXPECT_EQ(TakeLog(), c.asked);
    EXPECT_EQ(menu->GetSlotCount(), c.asked.size()) << "each asked window added its item";
    // A chosen item goes to the window that added it, with that window's own command.
    menu->DispatchCommand(kRButtonMenuFirstId + UINT(c.asked.size()) - 1);
    const std::string last = c.asked.back().substr(0, c.asked.back().find(' '));
    EXPECT_EQ(TakeLog(), std::vector<std::string>{last + " command 500"});
    top.DestroyWindow();
  }
}

// The main window measures and draws the owner-drawn items of the shared menu, as it does those of its own menus:
// the command window that owns the shown menu sends both on with the item's data.
LRESULT OwnerDrawLogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    Log().push_back("measure " + std::string(reinterpret_cast<const char*>(measure->itemData)));
    measure->itemWidth = 90;
    measure->itemHeight = 20;
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    Log().push_back("draw " + std::string(reinterpret_cast<const char*>(draw->itemData)));
    return TRUE;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(RButtonMenuTest, TheMainWindowMeasuresAndDrawsOwnerDrawnItems) {
  WNDCLASS wc;
  wc.lpszClassName = "RbmOwnerDrawMain";
  wc.lpfnWndProc = OwnerDrawLogProc;
  RegisterClass(&wc);
  CWinApp app;
  CWnd main;
  main.Attach(CreateWindowEx(0, "RbmOwnerDrawMain", "Huvud", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                             nullptr, nullptr));
  app.m_pMainWnd = &main;
  CRButtonMenu* menu = CRButtonMenu::Begin(&dialog, 5, 5);
  menu->AddItem("Kopiera", kDialogCommand, true);
  static const char kEntry[] = "Kopiera|BTNCOPY";
  ModifyMenu(menu->GetMenuHandle(), 0, MF_BYPOSITION | MF_OWNERDRAW, kRButtonMenuFirstId, kEntry);
  TakeLog();
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  RECT shown{};
  script.Then([&](HWND) {
    UpdateWindow(GetTrackedMenuWindow());
    GetWindowRect(GetTrackedMenuWindow(), &shown);
    CancelTrackedMenu();
  });
  menu->Track();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"measure Kopiera|BTNCOPY", "draw Kopiera|BTNCOPY"}));
  EXPECT_GE(shown.right - shown.left, 90) << "the main window's measure gave the menu its width";
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

}  // namespace
