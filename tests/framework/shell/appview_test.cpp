// The view base: the command protocol with its focus bounce before a button's command, the control that carries
// a command out itself or refuses it, the posted set-up message and the answers to the framework's queries.

#include "framework/shell/appview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"

namespace {

constexpr int kEdit = 101, kPushButton = 102, kCheckBox = 103, kOtherEdit = 104;
constexpr UINT kViewCommand = 102;
constexpr UINT kCheckCommand = 103;

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// A control that logs its focus changes and answers the reflected command as the test says.
class CLoggingControl : public CWnd {
 public:
  explicit CLoggingControl(std::string name) : name_(std::move(name)) {}
  LRESULT commandAnswer = 0;
  bool takesCommand = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETFOCUS) Log().push_back(name_ + " gets focus");
    if (message == WM_KILLFOCUS) Log().push_back(name_ + " loses focus");
    if (message == PWM_CTRL_COMMAND) {
      if (takesCommand) {
        Log().push_back(name_ + " does it");
        SetCommandConsumed(true);
      }
      return commandAnswer;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::string name_;
};

class CTestView : public CAppView {
 public:
  int readyCalls = 0;

 protected:
  void OnViewCommand() { Log().push_back("view command"); }
  void OnCheckCommand() { Log().push_back("check command"); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PWM_VIEW_READY) ++readyCalls;
    return CAppView::WindowProc(message, wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestView, CAppView)
  ON_COMMAND(kViewCommand, OnViewCommand)
  ON_COMMAND(kCheckCommand, OnCheckCommand)
END_MESSAGE_MAP()

class AppViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(view_.CreateEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    Child(edit_, WC_EDIT, kEdit, 0);
    Child(otherEdit_, WC_EDIT, kOtherEdit, 0);
    Child(button_, WC_BUTTON, kPushButton, BS_PUSHBUTTON);
    Child(checkBox_, WC_BUTTON, kCheckBox, BS_AUTOCHECKBOX);
    Log().clear();
  }
  void TearDown() override {
    view_.DestroyWindow();
    PumpWaitingMessages();
  }
  void Child(CWnd& object, const char* className, int id, DWORD style) {
    const HWND child = CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10 + 20 * id % 100,
                                      80, 16, view_.m_hWnd, reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
    ASSERT_TRUE(object.SubclassWindow(child));
  }
  // A click on the control as the view receives it.
  void Click(CWnd& control) {
    view_.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(control.GetDlgCtrlID()), BN_CLICKED),
                      LPARAM(reinterpret_cast<intptr_t>(control.m_hWnd)));
  }
  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    taken.swap(Log());
    return taken;
  }

  CTestView view_;
  CLoggingControl edit_{"edit"};
  CLoggingControl otherEdit_{"other edit"};
  CLoggingControl button_{"button"};
  CLoggingControl checkBox_{"check box"};
};

TEST_F(AppViewTest, APushButtonsCommandLetsTheFocusedEditCommitFirst) {
  ::SetFocus(edit_.m_hWnd);
  TakeLog();
  Click(button_);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"edit loses focus", "button gets focus", "button loses focus",
                                                 "edit gets focus", "view command"}));
  EXPECT_EQ(::GetFocus(), edit_.m_hWnd);
}

TEST_F(AppViewTest, NoBounceWithoutAPushButtonOrWithoutAFocusedEdit) {
  ::SetFocus(edit_.m_hWnd);
  TakeLog();
  Click(checkBox_);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"check command"});

  ::SetFocus(button_.m_hWnd);
  TakeLog();
  Click(button_);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"view command"});
}

TEST_F(AppViewTest, AControlThatDoesTheCommandOrRefusesItEndsTheRouting) {
  button_.takesCommand = true;
  Click(button_);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"button does it"});

  button_.takesCommand = false;
  button_.commandAnswer = -1;
  Click(button_);
  EXPECT_TRUE(TakeLog().empty());

  // A menu command (no control) is routed as it is.
  view_.SendMessage(WM_COMMAND, WPARAM(kViewCommand), 0);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"view command"});
}

TEST_F(AppViewTest, TheFirstUpdatePostsTheSetUpMessageAndTheQueriesHaveTheirAnswers) {
  view_.OnInitialUpdate();
  EXPECT_EQ(view_.readyCalls, 0) << "posted, not sent";
  PumpWaitingMessages();
  EXPECT_EQ(view_.readyCalls, 1);
  EXPECT_EQ(view_.SendMessage(PWM_VIEW_READY), 0);
  EXPECT_EQ(view_.SendMessage(PWM_QUERY_LEAVE), 1);
  EXPECT_EQ(view_.FormatListText("1910\tKassa\tTillg\xE5ng"), "1910 - Kassa - Tillg\xE5ng");
  EXPECT_EQ(view_.FormatListText(""), "");
}

}  // namespace
