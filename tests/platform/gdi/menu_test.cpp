// Menus from template tables, tracked popup menus answered by a script, accelerators and pictures by id.

#include <gtest/gtest.h>

#include "platform/ui/menu.h"
#include "platform/ui/pictures.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"
#include "tests/support/windowpicture.h"

namespace {

const MenuTemplateItem kMenu[] = {
    {0, "&Arkiv", 0, 0},       {1, "&Ny", 100, 0},   {1, "&Öppna", 101, 0}, {1, "", 0, MF_SEPARATOR},
    {1, "Senaste", 0, 0},      {2, "Ett", 110, 0},   {2, "Två", 111, 0},    {1, "&Avsluta", 102, MF_GRAYED},
    {0, "&Hjälp", 0, 0},       {1, "&Om", 200, 0},
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::ResetWindows(); }
  void TearDown() override { uitest::ResetWindows(); }
};

TEST_F(MenuTest, TemplateBuildsNestedMenus) {
  AddMenuTemplate(nullptr, 1, kMenu);
  const HMENU menu = LoadMenu(nullptr, 1);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  const HMENU file = GetSubMenu(menu, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(GetMenuItemCount(file), 5);
  EXPECT_EQ(GetMenuItemID(file, 0), 100u);
  EXPECT_EQ(GetMenuItemID(file, 2), 0u) << "a separator";
  EXPECT_EQ(GetMenuItemID(file, 3), UINT(-1)) << "a submenu";
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(file, 3)), 2);
  EXPECT_EQ(GetMenuState(menu, 102, MF_BYCOMMAND), MF_GRAYED) << "found by command through the submenus";
  EXPECT_EQ(EnableMenuItem(menu, 102, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(CheckMenuItem(menu, 111, MF_CHECKED), 0u);
  EXPECT_EQ(GetMenuState(menu, 111, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(menu, 999, MF_GRAYED), UINT(-1));
  char text[32];
  GetMenuString(menu, 200, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Om");
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(file)) << "submenus go with their menu";
}

TEST_F(MenuTest, TrackedPopupMenuReturnsTheScriptsChoice) {
  const HWND owner = CreateWindowEx(0, WC_DIALOG, "Huvud", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                    nullptr, nullptr);
  const HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 10, "Kopiera");
  AppendMenu(popup, MF_STRING | MF_GRAYED, 11, "Klistra in");
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([](HWND) { EXPECT_FALSE(ChooseTrackedMenuItem(11)) << "a grayed item cannot be chosen"; })
      .Then([](HWND) { EXPECT_TRUE(ChooseTrackedMenuItem(10)); });
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 10);
  CUiDriver driver;
  script.Then([&](HWND) { driver.PressKey(VK_ESCAPE); });
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0) << "Escape cancels";
  DestroyMenu(popup);
}

// The open menu holds the mouse: a press on a part of the window that takes no focus, or outside every window,
// closes it with no choice.
TEST_F(MenuTest, APressOutsideTheOpenMenuClosesIt) {
  const HWND owner = CreateWindowEx(0, WC_DIALOG, "Huvud", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                    nullptr, nullptr);
  const HWND label = CreateWindowEx(0, WC_STATIC, "Period", WS_CHILD | WS_VISIBLE, 10, 160, 80, 16, owner, nullptr,
                                    nullptr, nullptr);
  const HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 10, "Kopiera");
  AppendMenu(popup, MF_STRING, 11, "Klistra in");
  struct Case {
    const char* name;
    POINT where;
  } const kCases[] = {{"label of the window", POINT{20, 165}}, {"no window", POINT{900, 700}}};
  CUiDriver driver;
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    script.Then([&](HWND) {
      ASSERT_NE(GetTrackedMenuWindow(), nullptr);
      EXPECT_EQ(GetCapture(), GetTrackedMenuWindow());
      const CWindowPicture open(GetTrackedMenuWindow(), "menu_open.png");
      EXPECT_TRUE(open.AnyDark(GetTrackedMenuWindow())) << "the items show";
      driver.ClickAt(c.where);
    });
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 20, 20, 0, owner, nullptr), 0);
    EXPECT_EQ(GetTrackedMenuWindow(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  EXPECT_FALSE(script.StepsLeft());
  const CWindowPicture closed(owner, "menu_closed_by_outside_click.png");
  EXPECT_TRUE(closed.AnyDark(label));
  DestroyMenu(popup);
}

// Alt with a letter finds the bar item whatever the number of items its pop-up holds (an odd count once read as
// the owner-drawn type), and only an item's own mnemonic.
TEST_F(MenuTest, TheBarFindsEveryItemsMnemonic) {
  const MenuTemplateItem bar[] = {{0, "&Arkiv"}, {1, "&Ny", 100}, {0, "Ar&beta med"}, {1, "&Start", 110}, {1, "&Slut", 111},
                                  {0, "&Fönster"}, {1, "&Nästa", 120}, {1, "&Stäng", 121}, {1, "Ö&ver", 122}};
  AddMenuTemplate(nullptr, 2, bar);
  const HWND owner = CreateWindowEx(0, WC_DIALOG, "Huvud", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                    nullptr, nullptr, nullptr);
  SetMenu(owner, LoadMenu(nullptr, 2));
  const struct {
    char typed;
    int item;
  } kCases[] = {{'a', 0}, {'A', 0}, {'b', 1}, {'f', 2}, {'r', -1}, {'n', -1}};
  for (const auto& c : kCases) EXPECT_EQ(MenuBarItemOfMnemonic(owner, c.typed), c.item) << c.typed;
  DestroyWindow(owner);
}

// A submenu opens beside its item with Right while its menu stays open, Left closes it again, and Enter in it
// chooses its item; the submenu item is drawn with its arrow.
TEST_F(MenuTest, ASubmenuOpensBesideItsItemAndTheMenuStays) {
  AddMenuTemplate(nullptr, 3, kMenu);
  const HMENU bar = LoadMenu(nullptr, 3);
  const HMENU file = GetSubMenu(bar, 0), recent = GetSubMenu(file, 3);
  const HWND owner = CreateWindowEx(0, WC_DIALOG, "Huvud", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                    nullptr, nullptr);
  CUiDriver driver;
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  HWND fileWindow = nullptr;
  script.Then([&](HWND) {
        fileWindow = GetTrackedMenuWindow();
        for (int i = 0; i < 3; ++i) driver.PressKey(VK_DOWN);  // "Ny", "Öppna", "Senaste"
        driver.PressKey(VK_RIGHT);
      })
      .Then([&](HWND) {
        ASSERT_EQ(GetTrackedMenu(), recent) << "Right opened no submenu";
        EXPECT_TRUE(IsWindowVisible(fileWindow)) << "the menu closed when its submenu opened";
        RECT item{}, sub{};
        ASSERT_TRUE(GetMenuItemRect(owner, file, 3, &item)) << "the menu's items are gone";
        GetWindowRect(GetTrackedMenuWindow(), &sub);
        EXPECT_EQ(sub.left, item.right) << "the submenu is not beside its item";
        EXPECT_EQ(sub.top, item.top - 1);
        const CWindowPicture parent(fileWindow, "menu_with_submenu.png");
        // The item stays highlighted; its arrow stands out from the highlight at the item's right end.
        const auto at = [&](int x, int y) {
          POINT point{x, y};
          ScreenToClient(fileWindow, &point);
          return parent.At(fileWindow, point.x, point.y);
        };
        const COLORREF back = at(item.right - 2, item.top + 1);
        int arrow = 0;
        for (int x = item.right - 12; x < item.right; ++x)
          for (int y = item.top; y < item.bottom; ++y) arrow += at(x, y) != back;
        EXPECT_GE(arrow, 6) << "the submenu's item shows no arrow";
        driver.PressKey(VK_LEFT);
      })
      .Then([&](HWND) {
        EXPECT_EQ(GetTrackedMenu(), file) << "Left left the submenu open";
        driver.PressKey(VK_RIGHT);
      })
      .Then([&](HWND) {
        EXPECT_EQ(GetTrackedMenu(), recent);
        driver.PressKey(VK_RETURN);  // the submenu's first item, highlighted as the keys opened it
      });
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 110);
  EXPECT_FALSE(script.StepsLeft());
  DestroyMenu(bar);
  DestroyWindow(owner);
}

TEST_F(MenuTest, AcceleratorsTurnKeysIntoCommands) {
  const HWND owner = CreateWindowEx(0, WC_DIALOG, "Huvud", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                    nullptr, nullptr);
  const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 300}, {FVIRTKEY, VK_F1 + 4, 301}};
  AddAcceleratorTable(nullptr, 5, entries);
  const HACCEL table = LoadAccelerators(nullptr, 5);
  struct Case {
    bool control;
    UINT key;
    int translated;
  };
  const Case cases[] = {{true, 'S', 1}, {false, 'S', 0}, {false, VK_F1 + 4, 1}, {true, VK_F1 + 4, 0}};
  for (const Case& c : cases) {
    if (c.control) QueueKeyInput(VK_CONTROL, true);
    QueueKeyInput(c.key, true);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.wParam != c.key) {
    }
    EXPECT_EQ(TranslateAccelerator(owner, table, &msg), c.translated) << c.key << (c.control ? " with Ctrl" : "");
    QueueKeyInput(c.key, false);
    if (c.control) QueueKeyInput(VK_CONTROL, false);
    PumpWaitingMessages();
  }
}

TEST(Pictures, FoundByIdAndByNameWithoutCase) {
  static const uint32_t pixels[] = {0xFF000000, 0xFFFFFFFF};
  static const PictureResource pictures[] = {{PictureKind::Bitmap, 0, "IDB_DIALOGCOMBOLIST", 2, 1, pixels},
                                             {PictureKind::Icon, 2, nullptr, 1, 2, pixels}};
  AddPictureResources(GetProgramModule(), pictures);
  EXPECT_EQ(FindPictureResource(GetProgramModule(), PictureKind::Bitmap, "idb_dialogcombolist"), &pictures[0]);
  EXPECT_EQ(FindPictureResource(GetProgramModule(), PictureKind::Icon, 2u), &pictures[1]);
  EXPECT_EQ(FindPictureResource(GetProgramModule(), PictureKind::Bitmap, 2u), nullptr);
  EXPECT_EQ(FindPictureResource(GetModuleByName("XALExchange"), PictureKind::Icon, 2u), nullptr);
}

}  // namespace
