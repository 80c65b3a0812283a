// The multi-line edit as a user meets it in a note field: the caret where a click or a key puts it, selections made
// with the mouse, Shift and the keys, typing that replaces a selection, the wrapped lines, and the caret's blink.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/editlayout.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"
#include "tests/support/windowpicture.h"

namespace {

using uitest::Item;

constexpr int kNote = 30, kEditSave = 31;
const DialogItemTemplate kNoteItems[] = {
    Item(WC_EDIT, "", kNote, 5, 5, 110, 40, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN),
    Item(WC_BUTTON, "Spara", kEditSave, 5, 50, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON),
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

TEST_F(NoteEditTest, CtrlWithAnArrowMovesByWordsAndShiftSelectsThem) {
  SetNote("Kassa och  bank");
  struct Case {
    int from;
    UINT key;
    bool shift;
    std::pair<int, int> selected;
  } const kCases[] = {
      {15, VK_LEFT, false, {11, 11}},  // to the start of the word before the caret
      {11, VK_LEFT, false, {6, 6}},    // over the blanks to the previous word
      {0, VK_RIGHT, false, {6, 6}},    // to the start of the next word
      {6, VK_RIGHT, false, {11, 11}},  // two blanks passed
      {11, VK_RIGHT, false, {15, 15}},  // the last word: to the end
      {15, VK_LEFT, true, {11, 15}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.from);
    SendMessage(note_, EM_SETSEL, WPARAM(c.from), LPARAM(c.from));
    driver.KeyDown(VK_CONTROL);
    if (c.shift) driver.KeyDown(VK_SHIFT);
    driver.PressKey(c.key);
    if (c.shift) driver.KeyUp(VK_SHIFT);
    driver.KeyUp(VK_CONTROL);
    EXPECT_EQ(Selection(), c.selected);
  }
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

// Edits that align their text right or centred: the text is drawn against the edge, a click on it puts the caret
// where it was clicked, and Down keeps the caret at the same place on the screen, as in a left-aligned edit.
struct AlignedEditCase {
  const char* what;
  DWORD style;
  int clickLine;     // the shown line clicked, after clickAfter characters of it
  int clickAfter;
  int expectedCaret;
  bool down;  // Down from the end of the first line ("Moms") lands where the second line passes under it
};

constexpr const char* kAlignedText = "Moms\r\nKassa och bank";
constexpr int kAlignedEdit = 40;
const AlignedEditCase kAlignedCases[] = {
    {"single line, right", ES_RIGHT, 0, 2, 2, false},
    {"single line, centred", ES_CENTER, 0, 3, 3, false},
    {"single line, left", 0, 0, 1, 1, false},
    {"lines, right: first line", ES_MULTILINE | ES_RIGHT, 0, 2, 2, true},
    {"lines, right: second line", ES_MULTILINE | ES_RIGHT, 1, 3, 9, true},
    {"lines, centred", ES_MULTILINE | ES_CENTER, 1, 5, 11, true},
    {"lines, left", ES_MULTILINE, 1, 5, 11, true},
};

class AlignedEditTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::ResetWindows(); }
  void TearDown() override { uitest::ResetWindows(); }
  HWND Open(DWORD style) {
    items_[0] = Item(WC_EDIT, "", kAlignedEdit, 5, 5, 120, 30, WS_VISIBLE | WS_TABSTOP | WS_BORDER | style);
    dialogTemplate_.style = WS_POPUP | WS_VISIBLE;
    dialogTemplate_.cx = 140;
    dialogTemplate_.cy = 45;
    dialogTemplate_.items = items_;
    dialog_ = CreateDialogIndirectParam(nullptr, &dialogTemplate_, nullptr, uitest::LoggingDialogProc, 0);
    return dialog_ ? GetDlgItem(dialog_, kAlignedEdit) : nullptr;
  }
  CUiDriver driver;
  DialogTemplate dialogTemplate_;
  DialogItemTemplate items_[1];
  HWND dialog_ = nullptr;
};

TEST_F(AlignedEditTest, TextStandsAtItsEdgeAndClicksAndKeysFollowIt) {
  int index = 0;
  for (const AlignedEditCase& c : kAlignedCases) {
    SCOPED_TRACE(c.what);
    ++index;
    const HWND edit = Open(c.style);
    ASSERT_NE(edit, nullptr);
    const bool multiLine = c.style & ES_MULTILINE;
    SetWindowText(edit, multiLine ? kAlignedText : "Moms");
    const std::string line = c.clickLine == 0 ? "Moms" : "Kassa och bank";
    const std::vector<int> extents = ui::MeasureExtents(edit, line);
    RECT client{};
    GetClientRect(edit, &client);
    const int room = int(client.right) - 2 * ui::kEditTextInset - extents.back();
    const int indent = (c.style & ES_RIGHT) ? room : (c.style & ES_CENTER) ? room / 2 : 0;
    const int height = ui::MeasureLineHeight(edit);
    const int top = ui::kEditTextInset + c.clickLine * height;
    const int textLeft = ui::kEditTextInset + indent, textRight = textLeft + extents.back();

    const CWindowPicture picture(dialog_, "edit_aligned_" + std::to_string(index) + ".png");
    int inside = 0, outside = 0;
    for (int y = top + 1; y < top + height - 1; ++y)
      for (int x = 1; x < client.right - 1; ++x) {
        const bool dark = GetRValue(picture.At(edit, x, y)) < 90;
        (x >= textLeft - 1 && x <= textRight + 1 ? inside : outside) += dark;
      }
    EXPECT_GT(inside, 5) << "the line is drawn where it stands";
    EXPECT_EQ(outside, 0) << "and nowhere else";

    driver.ClickClientPoint(edit, textLeft + extents[size_t(c.clickAfter - 1)], top + height / 2);
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, WPARAM(reinterpret_cast<uintptr_t>(&start)), LPARAM(reinterpret_cast<intptr_t>(&end)));
    EXPECT_EQ(int(start), c.expectedCaret);
    EXPECT_EQ(int(end), c.expectedCaret);
    if (c.down) {
      // The boundary of the second line nearest below the end of "Moms", found on the screen.
      const std::vector<int> first = ui::MeasureExtents(edit, "Moms"), second = ui::MeasureExtents(edit, "Kassa och bank");
      const auto indentOf = [&](int width) {
        const int free = int(client.right) - 2 * ui::kEditTextInset - width;
        return (c.style & ES_RIGHT) ? free : (c.style & ES_CENTER) ? free / 2 : 0;
      };
      const int below = indentOf(first.back()) + first.back();
      int nearest = 0;
      for (int k = 1; k <= int(second.size()); ++k)
        if (std::abs(indentOf(second.back()) + second[size_t(k - 1)] - below) <
            std::abs(indentOf(second.back()) + (nearest ? second[size_t(nearest - 1)] : 0) - below))
          nearest = k;
      SendMessage(edit, EM_SETSEL, 4, 4);
      driver.PressKey(VK_DOWN);
      SendMessage(edit, EM_GETSEL, WPARAM(reinterpret_cast<uintptr_t>(&start)), LPARAM(reinterpret_cast<intptr_t>(&end)));
      EXPECT_EQ(int(start), 6 + nearest);
      if (c.style & ES_RIGHT) {
        EXPECT_EQ(int(start), 20) << "the right ends are under each other";
      }
    }
    uitest::ResetWindows();
  }
}

}  // namespace
