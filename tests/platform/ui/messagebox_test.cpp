/*
 * Answers modal message boxes from within a test and checks what they return. MessageBox does not
 * come back until its box is answered, so the steps are queued in a CModalScript before the call
 * and run with the box's handle while it is open. They click and press keys through CUiDriver and
 * note texts in local variables, which are compared once the call has returned.
 */
#include "platform/ui/messagebox.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"

namespace {

std::string WindowText(HWND hwnd) {
  char buffer[200] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

TEST(MessageBox, ButtonSetsAnswerTheButtonClicked) {
  struct Case {
    UINT type;
    int click;
    const char* label;
  };
  const Case cases[] = {
      {MB_OK, IDOK, "OK"},
      {MB_OKCANCEL, IDCANCEL, "Avbryt"},
      {MB_YESNO | MB_ICONQUESTION, IDNO, "&Nej"},
      {MB_YESNOCANCEL, IDYES, "&Ja"},
      {MB_RETRYCANCEL, IDRETRY, "&Försök igen"},
  };
  for (const Case& c : cases) {
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    CUiDriver driver;
    std::string label;
    script.Then([&](HWND box) {
      label = WindowText(GetDlgItem(box, c.click));
      driver.ClickDialogItem(box, c.click);
    });
    EXPECT_EQ(c.click, MessageBox(nullptr, "Fråga?", "Prov", c.type)) << c.type;
    EXPECT_EQ(c.label, label);
  }
}

TEST(MessageBox, EscapeChoosesCancelOrTheOnlyOkAndIsIgnoredOtherwise) {
  struct Case {
    UINT type;
    int expected;  // 0: Escape does nothing, the box then answers a click on its first button
  };
  const Case cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}, {MB_YESNO, 0}};
  for (const Case& c : cases) {
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    CUiDriver driver;
    script.Then([&](HWND) { driver.PressKey(VK_ESCAPE); });
    // Escape leaves a Yes/No box open, and this second step is what closes it. For the other types
    // the box is gone after the first step, so a second one would be left over.
    if (c.expected == 0) script.Then([&](HWND box) { driver.ClickDialogItem(box, IDYES); });
    EXPECT_EQ(c.expected ? c.expected : IDYES, MessageBox(nullptr, "Text", "Prov", c.type)) << c.type;
    EXPECT_FALSE(script.StepsLeft());
  }
}

TEST(MessageBox, EnterChoosesTheDefaultButtonAndTheBoxBeeps) {
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  CUiDriver driver;
  std::string caption;
  script.Then([&](HWND box) {
    caption = WindowText(box);
    driver.PressKey(VK_RETURN);
  });
  const int beeps = GetMessageBeepCount();
  // Of Yes and No the second is made the default, so Enter answers IDNO. The null title brings the
  // default caption.
  EXPECT_EQ(IDNO, MessageBox(nullptr, "Rad ett\r\nRad två", nullptr, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING));
  EXPECT_EQ(beeps + 1, GetMessageBeepCount());
  EXPECT_EQ(kMessageBoxCaptionDefault, caption);
}

}  // namespace
