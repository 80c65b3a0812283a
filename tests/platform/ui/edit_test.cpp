// The multi-line edit as a user meets it in a note field: the caret where a click or a key puts it, selections made
// with the mouse, Shift and the keys, typing that replaces a selection, the wrapped lines, and the caret's blink.

#include <gtest/gtest.h>

#include <string>

#include "platform/base/clock.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/editlayout.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"
#include "tests/support/windowpicture.h"

namespace {

using uitest::Item;

constexpr int kNote = 30, kSave = 31;
const DialogItemTemplate kNoteItems[] = {
    Item(WC_EDIT, "", kNote, 5, 5, 110, 40, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN),
    Item(WC_BUTTON, "Spara", kSave, 5, 50, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON),
};

class NoteEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ResetWindows();
    dialogTemplate_.style = WS_POPUP | WS_VISIBLE;
    dialogTemplate_.cx = 130;
    dialogTemplate_.cy = 70;
    dialogTemplate_.items = kNoteItems;
    dialog_ = CreateDialogIndirectParam(nullptr, &dialogTemplate_, nullptr, uitest::LoggingDialogProc, 0);
    ASSERT_NE(dialog_, nullptr);
    note_ = GetDlgItem(dialog_, kNote);
  }
  void TearDown() override { uitest::ResetWindows(); }

  void SetNote(const char* text) { SetWindowText(note_, text); }
  std::string Note() const {
    char text[256] = {};
    GetWindowText(note_, text, sizeof text);
    return text;
  }
  std::pair<int, int> Selection() const {
    DWORD start = 0, end = 0;
    SendMessage(note_, EM_GETSEL, WPARAM(reinterpret_cast<uintptr_t>(&start)), LPARAM(reinterpret_cast<intptr_t>(&end)));
    return {int(start), int(end)};
  }
  // The client point in the middle of the height of shown line `line`, just after the first `count` characters of
  // `lineText` (the text of that line).
  POINT AfterCharacters(int line, const std::string& lineText, int count) const {
    const int x = count == 0 ? 0 : ui::MeasureExtents(note_, lineText)[size_t(count - 1)];
    const int height = ui::MeasureLineHeight(note_);
    return POINT{ui::kEditTextInset + x, ui::kEditTextInset + line * height + height / 2};
  }
  POINT OnScreen(POINT client) const {
    ClientToScreen(note_, &client);
    return client;
  }
  // The band of shown line `line` between the ends of its first `from` and `to` characters.
  RECT Band(int line, const std::string& lineText, int from, int to) const {
    const int height = ui::MeasureLineHeight(note_);
    return RECT{AfterCharacters(line, lineText, from).x, ui::kEditTextInset + line * height,
                AfterCharacters(line, lineText, to).x, ui::kEditTextInset + (line + 1) * height};
  }
  // The share of the band's pixels in the highlight colour, in percent.
  int HighlightedPercent(const CWindowPicture& picture, const RECT& band) const {
    int highlighted = 0, all = 0;
    for (int y = band.top; y < band.bottom; ++y)
      for (int x = band.left; x < band.right; ++x, ++all) highlighted += picture.At(note_, x, y) == GetSysColor(COLOR_HIGHLIGHT);
    return all ? highlighted * 100 / all : 0;
  }
  // Dark pixels in the caret's column around the middle of its line.
  int CaretPixelsDark(const CWindowPicture& picture, POINT at) const {
    int dark = 0;
    const int height = ui::MeasureLineHeight(note_);
    for (int y = at.y - height / 2 + 2; y < at.y + height / 2 - 2; ++y)
      dark += GetRValue(picture.At(note_, at.x, y)) < 80;
    return dark;
  }

  CUiDriver driver;
  DialogTemplate dialogTemplate_;
  HWND dialog_ = nullptr;
  HWND note_ = nullptr;
};

TEST_F(NoteEditTest, TypingGoesWhereAClickPutTheCaretInTheMiddleOfTheNote) {
  SetNote("Inventering\r\nAndra raden");
  const POINT click = AfterCharacters(1, "Andra raden", 6);
  driver.ClickClientPoint(note_, click.x, click.y);
  EXPECT_EQ(GetFocus(), note_);
  EXPECT_EQ(Selection(), std::make_pair(19, 19));
  const CWindowPicture picture(dialog_, "edit_note_caret.png");
  ASSERT_TRUE(picture.Written());
  EXPECT_GT(CaretPixelsDark(picture, click), 4) << "the caret shows where the click put it";
  driver.TypeText("nya ");
  EXPECT_EQ(Note(), "Inventering\r\nAndra nya raden");
  const CWindowPicture typed(dialog_, "edit_note_typed.png");
  EXPECT_TRUE(typed.AnyDark(note_));
}

TEST_F(NoteEditTest, AMouseDragSelectsAndTypingReplacesTheSelection) {
  SetNote("Inventering\r\nAndra raden");
  const POINT from = AfterCharacters(0, "Inventering", 0), to = AfterCharacters(1, "Andra raden", 5);
  driver.DragFromTo(OnScreen(from), OnScreen(to));
  EXPECT_EQ(Selection(), std::make_pair(0, 18));
  EXPECT_EQ(GetCapture(), nullptr) << "the release ends the drag";
  const CWindowPicture picture(dialog_, "edit_note_dragged.png");
  EXPECT_GT(HighlightedPercent(picture, Band(1, "Andra raden", 0, 5)), 40) << "the selection is drawn";
  EXPECT_EQ(HighlightedPercent(picture, Band(1, "Andra raden", 6, 11)), 0);
  driver.TypeText("Kassa");
  EXPECT_EQ(Note(), "Kassa raden");
}

// The note wraps at its width: Shift+End ends on the shown line, before the space where it wraps.
TEST_F(NoteEditTest, ShiftEndSelectsToTheEndOfTheShownLine) {
  const std::string words = "Lager och pågående arbeten värderas till anskaffningsvärde";
  SetNote(words.c_str());
  RECT client;
  GetClientRect(note_, &client);
  const auto lines = ui::BreakEditLines(note_, words, client.right - 2 * ui::kEditTextInset);
  ASSERT_GE(lines.size(), 2u) << "the text is wider than the note";
  ASSERT_TRUE(lines[0].softBreak);
  driver.ClickClientPoint(note_, ui::kEditTextInset, ui::kEditTextInset + 2);
  driver.PressKeyWith(VK_SHIFT, VK_END);
  EXPECT_EQ(Selection(), std::make_pair(0, lines[0].end - 1));
  const CWindowPicture picture(dialog_, "edit_note_shift_end.png");
  EXPECT_GT(HighlightedPercent(picture, Band(0, words, 0, lines[0].end - 1)), 40);
  EXPECT_EQ(HighlightedPercent(picture, Band(1, words.substr(size_t(lines[1].start)), 0, 3)), 0);
  driver.PressKey(VK_DOWN);  // the second shown line, not the next paragraph
  EXPECT_EQ(ui::EditLineOf(lines, Selection().second), 1);
  EXPECT_EQ(Selection().first, Selection().second);
}

TEST_F(NoteEditTest, ADoubleClickSelectsTheWordAndCtrlASelectsAll) {
  SetNote("Kassa och bank,\r\nsaldo");
  struct Case {
    int characters;  // after this many characters of the first line
    std::pair<int, int> selected;
  } const kCases[] = {{2, {0, 5}}, {7, {6, 9}}, {13, {10, 14}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.characters);
    driver.DoubleClickAt(OnScreen(AfterCharacters(0, "Kassa och bank,", c.characters)));
    EXPECT_EQ(Selection(), c.selected);
  }
  const CWindowPicture picture(dialog_, "edit_note_word.png");
  EXPECT_GT(HighlightedPercent(picture, Band(0, "Kassa och bank,", 10, 14)), 40);
  EXPECT_EQ(HighlightedPercent(picture, Band(0, "Kassa och bank,", 0, 9)), 0);
  driver.PressKeyWith(VK_CONTROL, 'A');
  EXPECT_EQ(Selection(), std::make_pair(0, 22));
  driver.TypeText("X");
  EXPECT_EQ(Note(), "X");
}

TEST_F(NoteEditTest, TheCaretBlinksAtTheSystemsBlinkTime) {
  CTickCountOverride ticks;
  SetNote("Anteckning");
  const POINT click = AfterCharacters(0, "Anteckning", 3);
  driver.ClickClientPoint(note_, click.x, click.y);
  int shownDark = 0;
  {
    const CWindowPicture shown(dialog_, "edit_note_caret_shown.png");
    shownDark = CaretPixelsDark(shown, click);
    EXPECT_GT(shownDark, 4);
  }
  ticks.Advance(GetCaretBlinkTime());
  {
    const CWindowPicture hidden(dialog_, "edit_note_caret_hidden.png");
    EXPECT_LT(CaretPixelsDark(hidden, click), shownDark - 4) << "a blink time later the caret is hidden";
  }
  ticks.Advance(GetCaretBlinkTime());
  {
    const CWindowPicture back(dialog_, "edit_note_caret_back.png");
    EXPECT_EQ(CaretPixelsDark(back, click), shownDark) << "and one more later it shows again";
  }
  ticks.Advance(GetCaretBlinkTime() / 2);
  driver.PressKey(VK_LEFT);  // a moved caret shows at once
  const POINT moved = AfterCharacters(0, "Anteckning", 2);
  const CWindowPicture again(dialog_, "edit_note_caret_moved.png");
  EXPECT_GT(CaretPixelsDark(again, moved), 4);
}

TEST_F(NoteEditTest, TheLinesScrollToKeepTheCaretInView) {
  SetNote("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
  driver.ClickClientPoint(note_, 3, 3);
  EXPECT_EQ(SendMessage(note_, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  driver.PressKeyWith(VK_CONTROL, VK_END);
  const LRESULT first = SendMessage(note_, EM_GETFIRSTVISIBLELINE, 0, 0);
  EXPECT_GT(first, 0);
  const CWindowPicture picture(dialog_, "edit_note_scrolled.png");
  EXPECT_TRUE(picture.AnyDark(note_));
  driver.PressKeyWith(VK_CONTROL, VK_HOME);
  EXPECT_EQ(SendMessage(note_, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

}  // namespace
