// CPDialog with the application: saved positions and user settings through CAppSupport, the wait-cursor count of
// top-level dialogs, colours by message and the anchored layout on resizing.

#include <map>
#include <string>

#include "framework/controls/appsupport.h"
#include "framework/controls/papp.h"
#include "framework/dialogs/pdialog.h"
#include "tests/framework/dialogs/pdialog_kit.h"

namespace {

constexpr int kSizable = 7301;
constexpr int kPdialogAppField = 1001, kButton = 1002;

const DialogItemTemplate kPdialogAppItems[] = {
    {WC_EDIT, "", kPdialogAppField, 10, 10, 100, 12, WS_VISIBLE | WS_TABSTOP},
    {WC_BUTTON, "St\xE4ng", kButton, 120, 40, 50, 14, WS_VISIBLE | WS_TABSTOP},
};
const DialogTemplate kPdialogAppTemplate{kSizable,
                                         WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE,
                                         0,
                                         10,
                                         10,
                                         180,
                                         60,
                                         "Storlek",
                                         "MS Sans Serif",
                                         8,
                                         kPdialogAppItems};
const CDialogTemplateRegistration kPdialogAppRegistration("Fjolmar2012", kPdialogAppTemplate);

// The application's settings held in memory.
class CMemoryAppSupport : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return 0; }
  UINT GetProductNameId() override { return 0; }
  UINT GetAppTitleId() override { return 0; }
  int GetUserSettingInt(const char* section, const char* entry, int defaultValue) override {
    const auto found = settings.find(Key(section, entry));
    return found == settings.end() ? defaultValue : std::stoi(found->second);
  }
  CString GetSettingString(const char* section, const char* entry, const char* defaultText) override {
    const auto found = settings.find(Key(section, entry));
    return found == settings.end() ? CString(defaultText) : CString(found->second.c_str());
  }
  bool WriteSettingString(const char* section, const char* entry, const char* value) override {
    settings[Key(section, entry)] = value;
    return true;
  }
  static std::string Key(const char* section, const char* entry) { return std::string(section) + "/" + entry; }
  std::map<std::string, std::string> settings;
};

class PDialogAppTest : public pdialogtest::DialogFixture {
 protected:
  CPApp app;
  CMemoryAppSupport support;
  std::string Section() const { return std::string(static_cast<const char*>(app.m_pszAppName)) + "/"; }
};

TEST_F(PDialogAppTest, ASavedPositionIsWrittenAndRestoredIntoTheWorkArea) {
  CPDialog dialog(kSizable);
  ASSERT_TRUE(dialog.Create(kSizable));
  dialog.SetSavePosition(true);
  dialog.MoveWindow(CRect(100, 120, 400, 300));
  dialog.DestroyWindow();
  EXPECT_EQ(support.settings[Section() + "DialogPos7301"], "100,120,400,300");

  CPDialog again(kSizable);
  ASSERT_TRUE(again.Create(kSizable));
  support.settings[Section() + "DialogPos7301"] = "900,700,1200,900";
  again.RestorePosition();
  CRect rect;
  again.GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(724, 568, 1024, 768));
  support.settings[Section() + "DialogPos7301"] = "1,2,3";
  again.RestorePosition();
  again.GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(724, 568, 1024, 768)) << "three numbers are no saved position";
}

TEST_F(PDialogAppTest, TheUserSettingDecidesWhetherNewBrowserWindowsAreBlocked) {
  CPDialog dialog;
  for (const char* value : {"0", "1"}) {
    support.settings[Section() + "BlockNewIEWindow"] = value;
    BOOL cancel = FALSE;
    dialog.OnHtmlNewWindow(&cancel);
    EXPECT_EQ(cancel, std::string(value) == "1") << value;
  }
}

TEST_F(PDialogAppTest, ATopLevelDialogClearsTheWaitCursorWhileItIsOpen) {
  struct Case {
    int32_t modeFlags;
    int countWhileOpen;
  };
  for (const Case c : {Case{0, 0}, Case{kModePageInView, 2}}) {
    app.m_nWaitCursorCount = 2;
    CPDialog dialog(kSizable);
    dialog.SetModeFlags(c.modeFlags);
    ASSERT_TRUE(dialog.Create(kSizable));
    EXPECT_EQ(app.m_nWaitCursorCount, c.countWhileOpen) << c.modeFlags;
    dialog.DestroyWindow();
    EXPECT_EQ(app.m_nWaitCursorCount, 2);
  }
}

TEST_F(PDialogAppTest, ColoursAnswerByMessage) {
  CPDialog dialog(kSizable);
  ASSERT_TRUE(dialog.Create(kSizable));
  dialog.SetBackColor(RGB(10, 20, 30), RGB(40, 50, 60));
  EXPECT_EQ(COLORREF(dialog.SendMessage(PWM_GET_BACKCOLOR)), RGB(10, 20, 30));
  EXPECT_EQ(COLORREF(dialog.SendMessage(PWM_GET_TEXTCOLOR)), RGB(40, 50, 60));
}

TEST_F(PDialogAppTest, AnchoredControlsFollowTheDialogsSize) {
  static const AnchorEntry table[] = {{kButton, -1, -1}, {kPdialogAppField, 1, 0}, {-1, 0, 0}};
  CPDialog dialog(kSizable);
  ASSERT_TRUE(dialog.Create(kSizable));
  EXPECT_FALSE(dialog.GetInitialClientRect().IsRectNull());
  CRect button, field;
  dialog.GetControlRect(kButton, &button);
  dialog.GetControlRect(kPdialogAppField, &field);
  ASSERT_TRUE(dialog.SetResizeTable(table));
  PumpWaitingMessages();
  CRect window;
  dialog.GetWindowRect(&window);
  dialog.MoveWindow(window.left, window.top, window.Width() + 40, window.Height() + 30);
  CRect movedButton, grownField;
  dialog.GetControlRect(kButton, &movedButton);
  dialog.GetControlRect(kPdialogAppField, &grownField);
  EXPECT_EQ(movedButton, CRect(button.left + 40, button.top + 30, button.right + 40, button.bottom + 30));
  EXPECT_EQ(grownField, CRect(field.left, field.top, field.right + 40, field.bottom));
}

}  // namespace
