// The framework message box: labels and flags, the buttons a box shows, answers by click, Enter and Escape, the
// default button, the layout's growth, and the focus given back afterwards.

#include "framework/dialogs/pmessagebox.h"

#include "framework/markup/markupstatic.h"
#include "framework/dialogs/pdialogapp.h"
#include "framework/messages/messageboxservice.h"
#include "platform/base/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "tests/framework/dialogs/pmessagebox_probe.h"
#include "tests/support/windowpicture.h"

namespace {

using msgbox_test::ChildRect;
using msgbox_test::MessageBoxTest;
using msgbox_test::VisibleButtons;
using msgbox_test::WindowText;
using Captions = std::vector<std::string>;

TEST(MessageBoxLabels, SplitAtSemicolonsUpToTheFirstEmptyLabel) {
  struct Case {
    const char* labels;
    Captions expected;
  };
  const Case cases[] = {
      {"Ja;Nej;Avbryt", {"Ja", "Nej", "Avbryt"}},
      {"OK", {"OK"}},
      {"", {}},
      {"A;;B", {"A"}},
      {"A;B;", {"A", "B"}},
      {"1;2;3;4;5;6;7", {"1", "2", "3", "4", "5", "6"}},
  };
  for (const Case& c : cases) {
    Captions got;
    for (const CString& label : SplitButtonLabels(c.labels)) got.push_back(label.str());
    EXPECT_EQ(got, c.expected) << c.labels;
  }
}

TEST(MessageBoxLabels, MessageCarriesItsLabelsAfterABar) {
  struct Case {
    const char* text;
    const char* message;
    const char* labels;
  };
  const Case cases[] = {
      {"Spara?|Ja;Nej", "Spara?", "Ja;Nej"},
      {"Spara?|Ja;Nej|extra", "Spara?", "Ja;Nej"},
      {"Bara text", "Bara text", ""},
      {"|OK", "", "OK"},
  };
  for (const Case& c : cases) {
    const MessageAndLabels split = SplitMessageAndLabels(c.text);
    EXPECT_EQ(split.message, c.message) << c.text;
    EXPECT_EQ(split.labels, c.labels) << c.text;
  }
}

TEST(MessageBoxLabels, FlagsChooseIconAndDefaultButton) {
  const std::pair<UINT, int> icons[] = {{0x10, kMessageIconStop},        {0x20, kMessageIconQuestion},
                                        {0x30, kMessageIconExclamation}, {0x40, kMessageIconInformation},
                                        {0x50, kMessageIconNone},        {0x04, kMessageIconNone}};
  for (const auto& [flags, kind] : icons) EXPECT_EQ(IconKindOfFlags(flags), kind) << flags;

  struct Case {
    int given;
    UINT flags;
    int expected;
  };
  const Case defaults[] = {{1, 0, 1}, {1, MB_DEFBUTTON2, 2}, {1, MB_DEFBUTTON3, 3}, {3, MB_DEFBUTTON2, 3},
                           {2, 0, 2}, {1, 0x300, 1}};
  for (const Case& c : defaults) EXPECT_EQ(DefaultButtonOfFlags(c.given, c.flags), c.expected) << c.given;

  const std::pair<int, int> ids[] = {{0, -1}, {1, 9003}, {6, 9008}, {7, kMessageBoxHelpId}, {8, -1}, {-1, -1}};
  for (const auto& [number, id] : ids) EXPECT_EQ(MessageBoxButtonId(number), id) << number;
}

TEST(MessageBoxLabels, PictureLabelNamesItsBitmapAfterTheKind) {
  const PictureLabel picture = SplitPictureLabel("#BMP_IDB_SAVE:Spara");
  EXPECT_EQ(picture.bitmapName, "IDB_SAVE");
  EXPECT_EQ(picture.text, "Spara");
  EXPECT_EQ(SplitPictureLabel("Spara").bitmapName, "");
  EXPECT_EQ(SplitPictureLabel(":Spara").bitmapName, "") << "an empty part before ':' is no picture";
}

TEST_F(MessageBoxTest, ThreeButtonQuestionAnswersTheButtonClicked) {
  Captions shown;
  std::string message;
  bool helpVisible = true;
  script.Then([&](HWND box) {
    shown = VisibleButtons(box);
    message = WindowText(GetDlgItem(box, kMessageBoxTextId));
    helpVisible = IsWindowVisible(GetDlgItem(box, kMessageBoxHelpId));
    driver.ClickDialogItem(box, MessageBoxButtonId(2));
  });
  EXPECT_EQ(PMessageBoxQuestion("Vill du spara?", "Ja;Nej;Avbryt", 1, 3), 2);
  EXPECT_EQ(shown, (Captions{"Ja", "Nej", "Avbryt"}));
  EXPECT_EQ(message, "Vill du spara?");
  EXPECT_FALSE(helpVisible) << "help id 0 keeps the Help button hidden";
}

TEST_F(MessageBoxTest, EscapeWithoutAnEscapeAnswerBeepsAndKeepsTheBox) {
  int beepsBefore = 0, beepsAfter = 0;
  script.Then([&](HWND) {
    beepsBefore = GetMessageBeepCount();
    driver.PressKey(VK_ESCAPE);
  });
  script.Then([&](HWND box) {
    beepsAfter = GetMessageBeepCount();
    driver.ClickDialogItem(box, MessageBoxButtonId(1));
  });
  EXPECT_EQ(PMessageBoxWarning("Kontot saknas.", "OK;Visa"), 1);
  EXPECT_EQ(beepsAfter, beepsBefore + 1);
}

// A box with one button, such as a warning with "OK" alone, has one answer: Escape and the close box give it.
TEST_F(MessageBoxTest, EscapeClosesABoxOfOneButton) {
  for (const char* labels : {"OK", static_cast<const char*>(nullptr)}) {
    script.Then([&](HWND) { driver.PressKey(VK_ESCAPE); });
    EXPECT_EQ(PMessageBoxWarning("Importen misslyckades.", labels), 1);
    script.Then([&](HWND box) { PostMessage(box, WM_CLOSE, 0, 0); });
    EXPECT_EQ(PMessageBoxWarning("Importen misslyckades.", labels), 1);
  }
  EXPECT_FALSE(script.StepsLeft());
}

TEST_F(MessageBoxTest, EscapeAndTheCloseBoxAnswerTheEscapeAnswer) {
  script.Then([&](HWND) { driver.PressKey(VK_ESCAPE); });
  EXPECT_EQ(PMessageBoxQuestion("Vill du spara?", "Ja;Nej;Avbryt", 1, 3), 3);
  script.Then([&](HWND box) { PostMessage(box, WM_CLOSE, 0, 0); });
  EXPECT_EQ(PMessageBoxQuestion("Vill du spara?", "Ja;Nej;Avbryt", 1, 3), 3);
}

TEST_F(MessageBoxTest, DefaultButtonTakesTheFocusAndEnter) {
  struct Case {
    int defaultButton;
    UINT flags;
    int expected;
  };
  const Case cases[] = {{1, MB_ICONQUESTION, 1}, {1, MB_ICONQUESTION | MB_DEFBUTTON2, 2},
                        {3, MB_ICONQUESTION | MB_DEFBUTTON2, 3}, {2, 0, 2}};
  for (const Case& c : cases) {
    HWND focused = nullptr, expectedFocus = nullptr;
    script.Then([&](HWND box) {
      focused = GetFocus();
      expectedFocus = GetDlgItem(box, MessageBoxButtonId(c.expected));
      driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(PMessageBox("Vill du spara?", "Ja;Nej;Avbryt", c.flags, c.defaultButton, 3), c.expected)
        << c.defaultButton << " " << c.flags;
    EXPECT_EQ(focused, expectedFocus) << c.defaultButton << " " << c.flags;
  }
}

TEST_F(MessageBoxTest, BoxWithoutLabelsGetsAnOkButton) {
  Captions shown;
  script.Then([&](HWND box) {
    shown = VisibleButtons(box);
    driver.ClickDialogItem(box, MessageBoxButtonId(1));
  });
  EXPECT_EQ(PMessageBoxInfo("Klart."), 1);
  EXPECT_EQ(shown, Captions{"OK"});
}

TEST_F(MessageBoxTest, MessageCarriesLabelsAfterABarWhenNoneAreGiven) {
  Captions shown;
  script.Then([&](HWND box) {
    shown = VisibleButtons(box);
    EXPECT_EQ(WindowText(GetDlgItem(box, kMessageBoxTextId)), "Ta bort raden?");
    driver.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(PMessageBoxWarning("Ta bort raden?|Ta bort;Beh\xE5ll", nullptr, 1, 2), 2);
  EXPECT_EQ(shown, (Captions{"Ta bort", "Beh\xE5ll"}));
}

std::vector<std::pair<UINT, DWORD>> g_helpCalls;

TEST_F(MessageBoxTest, TextsFromTheStringTable) {
  static const StringResource kTexts[] = {
      {64001, "Ta bort kontot?|Ta bort;Beh\xE5ll"},
      {64002, "Spara \xE4ndringarna?"},
      {64003, "&Spara;&Sl\xE4ng;Avbryt"},
  };
  AddStringTable(GetProgramModule(), kTexts);
  Captions shown;
  std::string message;
  auto answer = [&](int number) {
    script.Then([&, number](HWND box) {
      shown = VisibleButtons(box);
      message = WindowText(GetDlgItem(box, kMessageBoxTextId));
      driver.ClickDialogItem(box, MessageBoxButtonId(number));
    });
  };
  answer(2);
  EXPECT_EQ(PMessageBoxQuestionId(64001), 2);
  EXPECT_EQ(message, "Ta bort kontot?");
  EXPECT_EQ(shown, (Captions{"Ta bort", "Beh\xE5ll"}));
  answer(3);
  EXPECT_EQ(PMessageBoxWarningId(64002, 64003, 1, 3), 3);
  EXPECT_EQ(message, "Spara \xE4ndringarna?");
  EXPECT_EQ(shown, (Captions{"&Spara", "&Sl\xE4ng", "Avbryt"}));
}

TEST_F(MessageBoxTest, HelpIdShowsTheHelpButtonAfterTheRow) {
  const AppHelpFunction previous = SetAppHelpFunction([](UINT command, DWORD data) {
    g_helpCalls.emplace_back(command, data);
  });
  g_helpCalls.clear();
  bool helpVisible = false;
  CRect help, last;
  script.Then([&](HWND box) {
    helpVisible = IsWindowVisible(GetDlgItem(box, kMessageBoxHelpId));
    help = ChildRect(box, kMessageBoxHelpId);
    last = ChildRect(box, MessageBoxButtonId(2));
    driver.ClickDialogItem(box, kMessageBoxHelpId);
  });
  script.Then([&](HWND box) { driver.ClickDialogItem(box, MessageBoxButtonId(1)); });
  EXPECT_EQ(PMessageBoxInfo("Se hj\xE4lpen.", "OK;Avbryt", 1, 2, 4711), 1);
  SetAppHelpFunction(previous);
  EXPECT_TRUE(helpVisible);
  EXPECT_GT(help.left, last.right);
  EXPECT_EQ(help.top, last.top);
  const std::vector<std::pair<UINT, DWORD>> expected{{kHelpForceFile, 0}, {kHelpContext, 4711}};
  EXPECT_EQ(g_helpCalls, expected) << "Help shows the box's topic and keeps the box open";
}

TEST_F(MessageBoxTest, LayoutCentresTheRowAndSizesTheText) {
  struct Seen {
    CRect client, text, first, last;
  };
  auto look = [&](Seen& seen, int buttons) {
    script.Then([&, buttons](HWND box) {
      GetClientRect(box, &seen.client);
      seen.text = ChildRect(box, kMessageBoxTextId);
      seen.first = ChildRect(box, MessageBoxButtonId(1));
      seen.last = ChildRect(box, MessageBoxButtonId(buttons));
      driver.ClickDialogItem(box, MessageBoxButtonId(1));
    });
  };
  Seen shortText, longRow, noIcon, longText;
  look(shortText, 1);
  PMessageBoxInfo("Kort.", "OK");
  look(longRow, 6);
  PMessageBoxInfo("Kort.", "Spara alla rader;Spara markerade;Skriv ut listan;Exportera till fil;Avbryt allt;Hj\xE4lp mig");
  look(noIcon, 1);
  PMessageBox("Kort.", "OK", 0x50);
  CString many;
  for (int i = 0; i < 60; ++i) many += "En l\xE5ng rad text som m\xE5ste brytas i rutan. ";
  look(longText, 1);
  PMessageBoxInfo(many, "OK");

  // The row is centred in the client area: as much room on either side, give or take a pixel of rounding.
  for (const Seen* seen : {&shortText, &longRow, &longText}) {
    EXPECT_LE(std::abs(seen->first.left - (seen->client.right - seen->last.right)), 12);
  }
  EXPECT_GT(longRow.client.Width(), shortText.client.Width()) << "a long row widens the box";
  EXPECT_LT(shortText.text.Width(), 296 * 6 / 4 / 2) << "a short text is measured to its own width";
  // A long text wraps at the designed width (296 dialog units, 444 pixels), not at a long row's.
  EXPECT_GT(longText.text.Width(), 444 * 3 / 4);
  EXPECT_LE(longText.text.Width(), 444 + 40);
  EXPECT_EQ(noIcon.text.left, 20);
  EXPECT_GT(longText.text.Height(), shortText.text.Height());
  EXPECT_GT(longText.first.top, shortText.first.top) << "the buttons move down below a long text";
  EXPECT_GT(longText.client.Height(), shortText.client.Height());
  EXPECT_LT(longText.text.bottom, longText.first.top);
}

TEST_F(MessageBoxTest, TheBoxDrawsItsIconAsAPicture) {
  struct Case {
    UINT flags;
    const char* png;
    COLORREF fill;  // the colour of the icon's body, seen low and left of its middle, beside the mark
  };
  const Case cases[] = {
      {MB_ICONQUESTION, "fjolmar_msgbox_question.png", RGB(30, 90, 200)},
      {MB_ICONEXCLAMATION, "fjolmar_msgbox_warning.png", RGB(250, 200, 20)},
      {MB_ICONINFORMATION, "fjolmar_msgbox_information.png", RGB(30, 90, 200)},
      {MB_ICONHAND, "fjolmar_msgbox_error.png", RGB(200, 30, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.png);
    COLORREF body = 0;
    bool framework = true;
    script.Then([&](HWND box) {
      const HWND icon = GetDlgItem(box, kMessageBoxIconId);
      framework = CWnd::FromHandlePermanent(icon) != nullptr;
      RECT area;
      GetClientRect(icon, &area);
      const int side = std::min(area.right, area.bottom);
      const CWindowPicture picture(box, c.png);
      body = picture.At(icon, side * 3 / 8, side - 3);
      driver.PressKey(VK_RETURN);
    });
    PMessageBox("Sparas \xE4ndringarna?", "OK", c.flags);
    EXPECT_FALSE(framework) << "no framework button stands where the icon is";
    EXPECT_EQ(body, c.fill);
  }
}

TEST_F(MessageBoxTest, MarkupMessageGetsTheRoomItsLinesNeed) {
  SIZE needed{};
  CRect text, button;
  script.Then([&](HWND box) {
    auto* shown = dynamic_cast<CPText*>(CWnd::FromHandlePermanent(GetDlgItem(box, kMessageBoxTextId)));
    ASSERT_NE(shown, nullptr) << "the message of template 900 is a markup text";
    needed = shown->GetTextExtent();
    text = ChildRect(box, kMessageBoxTextId);
    button = ChildRect(box, MessageBoxButtonId(1));
    driver.PressKey(VK_RETURN);
  });
  PMessageBoxWarning("1. Datum saknas.\n\n2. Beloppet \xE4r st\xF6rre \xE4n {b:saldot}.\n\n3. Namnet saknas.\n\n"
                     "4. Kontot saknas.\n\n5. Momsen saknas.", "OK");
  EXPECT_GE(text.Height(), needed.cy) << "no line of the message is cut off";
  EXPECT_LE(text.bottom, button.top);
}

// A question that quotes a file's line shows its "{}" as the file holds it: the markup text measures and draws the
// braces, so the line reaches further right than the same line without them.
TEST_F(MessageBoxTest, BracesOfAQuotedLineAreMeasuredAndDrawn) {
  struct Seen {
    int measured = 0;
    int lastInk = -1;
  };
  auto look = [&](Seen& seen) {
    script.Then([&](HWND box) {
      const HWND text = GetDlgItem(box, kMessageBoxTextId);
      auto* shown = dynamic_cast<CPText*>(CWnd::FromHandlePermanent(text));
      ASSERT_NE(shown, nullptr);
      seen.measured = shown->GetTextExtent().cx;
      const CWindowPicture picture(box, "fjolmar_msgbox_braces.png");
      RECT client{};
      GetClientRect(text, &client);
      for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
          if (GetRValue(picture.At(text, x, y)) < 100) seen.lastInk = std::max(seen.lastInk, x);
      driver.PressKey(VK_RETURN);
    });
  };
  Seen braces, bare;
  look(braces);
  PMessageBoxInfo("#TRANS 1930 {} 100.00", "OK");
  look(bare);
  PMessageBoxInfo("#TRANS 1930  100.00", "OK");
  EXPECT_GE(braces.measured, bare.measured + 6) << "the braces take no room";
  EXPECT_GE(braces.lastInk, bare.lastInk + 6) << "the braces are not drawn";
}

TEST_F(MessageBoxTest, FocusReturnsToTheControlThatHadIt) {
  const DialogItemTemplate items[] = {
      {WC_EDIT, "", 100, 5, 5, 80, 12, WS_VISIBLE | WS_TABSTOP},
      {WC_EDIT, "", 101, 5, 25, 80, 12, WS_VISIBLE | WS_TABSTOP},
  };
  const DialogTemplate page{4712, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 120, 60, "Sida", "MS Sans Serif", 8,
                            items};
  CPDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(&page));
  const HWND second = GetDlgItem(dialog.m_hWnd, 101);
  SetFocus(second);
  HWND focusInBox = nullptr;
  script.Then([&](HWND box) {
    focusInBox = GetFocus();
    driver.ClickDialogItem(box, MessageBoxButtonId(1));
  });
  EXPECT_EQ(PMessageBoxInfo("Klart.", "OK"), 1);
  EXPECT_NE(focusInBox, second);
  EXPECT_EQ(GetFocus(), second);
  dialog.DestroyWindow();
}

}  // namespace
