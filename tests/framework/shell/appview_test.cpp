// The view base: the command protocol with its focus bounce before a button's command, the control that carries
// a command out itself or refuses it, the posted set-up message and the answers to the framework's queries.

#include "framework/shell/appview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/ctrlmessages.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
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
  // As the owner of a dialog combo: field 0, no rows, no header, the combo's own columns and pictures.
  IDialogComboOwner& owner = view_;
  EXPECT_EQ(owner.GetComboDisplayColumn(5), 0);
  CString text = "old";
  owner.GetComboDialogHeader(text, 5);
  EXPECT_EQ(text, "");
  EXPECT_EQ(owner.GetComboDialogColumns(5), nullptr);
  EXPECT_EQ(owner.GetComboDialogImageList(5), nullptr);
  owner.FormatComboDialogText(text, 5, "1930\tF\xF6retagskonto");
  EXPECT_EQ(text, "1930 - F\xF6retagskonto");
}

// A memory picture filled with one colour, for the band painters.
class CBandPicture {
 public:
  CBandPicture(int width, int height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateBitmap(width, height, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    const HBRUSH brush = CreateSolidBrush(kUnpainted);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~CBandPicture() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  static constexpr COLORREF kUnpainted = RGB(255, 0, 255);

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HBITMAP old_ = nullptr;
};

class BandTest : public ::testing::Test {
 protected:
  void SetUp() override { BandColours() = CBandColours{RGB(162, 176, 189), RGB(215, 219, 228), RGB(222, 225, 230), 2.0}; }
  void TearDown() override { BandColours() = CBandColours{}; }
};

// Without a main window the gradient starts at the band's left edge and meets the middle colour halfway to the
// title box, whose 160 pixels it leaves alone.
TEST_F(BandTest, TheGradientRunsThroughItsThreeColoursUpToTheTitleBox) {
  CBandPicture picture(460, 30);
  DrawGradientBand(picture.dc(), RECT{0, 0, 460, 30});
  EXPECT_EQ(picture.At(0, 10), RGB(162, 176, 189));
  EXPECT_EQ(picture.At(150, 10), RGB(215, 219, 228));
  const COLORREF end = picture.At(299, 29);
  EXPECT_NEAR(GetRValue(end), 222, 1);
  EXPECT_NEAR(GetBValue(end), 230, 1);
  const COLORREF quarter = picture.At(75, 10);
  EXPECT_GT(GetRValue(quarter), 162);
  EXPECT_LT(GetRValue(quarter), 215);
  EXPECT_EQ(picture.At(300, 10), CBandPicture::kUnpainted);
  EXPECT_EQ(picture.At(459, 10), CBandPicture::kUnpainted);
}

// The box at the right end is 160 pixels wide with the green strip before it; a wide title widens it. "Sök:" is
// written before a visible search control only.
TEST_F(BandTest, TheTitleBoxFitsItsTitleAndTheSearchLabelNeedsAVisibleControl) {
  constexpr COLORREF kBox = RGB(4, 37, 71), kStrip = RGB(169, 226, 48);
  {
    CBandPicture picture(600, 30);
    DrawTitleBand(picture.dc(), RECT{0, 0, 600, 30}, "Kort", RECT{0, 4, 596, 30}, DT_RIGHT, nullptr, -1);
    EXPECT_EQ(picture.At(440, 3), kBox);
    EXPECT_EQ(picture.At(439, 3), kStrip);
    EXPECT_EQ(picture.At(417, 3), kStrip);
    EXPECT_EQ(picture.At(416, 3), CBandPicture::kUnpainted);
    EXPECT_EQ(picture.At(450, 29), CBandPicture::kUnpainted) << "the band's last line stays";
    int white = 0;
    for (int x = 440; x < 600; ++x)
      for (int y = 0; y < 29; ++y) white += picture.At(x, y) == RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(white, 20) << "the title is written in white";
  }
  {
    CBandPicture picture(600, 30);
    DrawTitleBand(picture.dc(), RECT{0, 0, 600, 30}, "Fjolmar Kontosammanst\xE4llning och mer", RECT{0, 4, 596, 30},
                  DT_RIGHT, nullptr, -1);
    EXPECT_EQ(picture.At(420, 3), kBox) << "a wide title widens the box";
  }
  // The label stands before the search control when it shows, not otherwise.
  CTestView view;
  ASSERT_TRUE(view.CreateEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 60, nullptr, nullptr));
  const HWND search = CreateWindowEx(0, WC_EDIT, "", WS_CHILD, 200, 4, 100, 20, view.m_hWnd,
                                     reinterpret_cast<HMENU>(intptr_t(kEdit)), nullptr, nullptr);
  const auto labelPixels = [&] {
    CBandPicture picture(600, 30);
    DrawTitleBand(picture.dc(), RECT{0, 0, 600, 30}, "Kort", RECT{0, 4, 596, 30}, DT_RIGHT, &view, kEdit);
    int painted = 0;
    for (int x = 150; x < 195; ++x)
      for (int y = 4; y < 26; ++y) painted += picture.At(x, y) != CBandPicture::kUnpainted ? 1 : 0;
    return painted;
  };
  EXPECT_EQ(labelPixels(), 0) << "a hidden control has no label";
  ShowWindow(search, SW_SHOW);
  EXPECT_GT(labelPixels(), 10) << "\"S\xF6k:\" before the search control";
  view.DestroyWindow();
}

// A label rectangle too narrow for "Sök:" in the title's font (a button close before the search control) gets it
// smaller, whole inside the rectangle rather than running out of it under the button.
TEST_F(BandTest, TheSearchLabelShrinksIntoANarrowRoom) {
  CTestView view;
  ASSERT_TRUE(view.CreateEx(0, WC_STATIC, "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 60, nullptr, nullptr));
  CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 200, 4, 100, 20, view.m_hWnd,
                 reinterpret_cast<HMENU>(intptr_t(kEdit)), nullptr, nullptr);
  for (const int roomLeft : {0, 170}) {
    SCOPED_TRACE(roomLeft);
    CBandPicture picture(600, 30);
    DrawTitleBand(picture.dc(), RECT{0, 0, 600, 30}, "Kort", RECT{roomLeft, 4, 596, 30}, DT_RIGHT, &view, kEdit);
    int inside = 0, before = 0;
    for (int x = 100; x < 200; ++x)
      for (int y = 4; y < 30; ++y)
        (x < 170 ? before : inside) += picture.At(x, y) != CBandPicture::kUnpainted ? 1 : 0;
    EXPECT_GT(inside, 10) << "the label shows";
    if (roomLeft == 0)
      EXPECT_GT(before, 0) << "with room the label keeps the title's size, wider than 25 pixels";
    else
      EXPECT_EQ(before, 0) << "the label runs out of its room";
  }
  view.DestroyWindow();
}

// The system image library is bound by name on first use; an entry it lacks is reported missing.
TEST_F(BandTest, TheLoaderBindsTheGradientFillByName) {
  GradientFillLoader loader;
  EXPECT_TRUE(loader.IsAvailable());
  GradientFillLoader missing;
  EXPECT_FALSE(missing.Load("nosuchimagelibrary", false)) << "a name is kept only when none is held";
  int state = 0;
  EXPECT_NE(missing.GetProc("GradientFill", state), nullptr);
  EXPECT_EQ(state, 2);
  EXPECT_EQ(missing.GetProc("NoSuchEntry", state), nullptr);
  EXPECT_EQ(state, 1);
}

}  // namespace
