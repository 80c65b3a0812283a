// The rich-edit control: RTF in and out, and the control as a user meets it in a dialog: typing, selecting with
// keys and the mouse, formats of the selection, read-only, undo, the change notification, wrapping and
// scrolling, with pictures of what it shows.

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdiobjects.h"
#include "platform/richedit/richedit.h"
#include "platform/richedit/richtext.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/editlayout.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"
#include "tests/support/windowpicture.h"

namespace {

// The content as text with each character's format as a digit after it: "a0b1" is a plain a and a bold b.
std::string Described(const richtext::Content& content) {
  std::string out;
  for (size_t i = 0; i < content.Size(); ++i) {
    out += content.text[i] == '\r' ? '|' : content.text[i];
    if (content.text[i] != '\r') out += char('0' + content.formats[i]);
  }
  return out;
}

TEST(RichTextRtf, ReadsTheWordsItKnowsAndSkipsTheRest) {
  const struct {
    const char* rtf;
    const char* described;
  } kCases[] = {
      {"{\\rtf1 a\\b b\\b0 c}", "a0b1c0"},
      {"{\\rtf1 \\i x\\i0\\ul y\\ulnone\\ul0 z}", "x2y4z0"},
      {"{\\rtf1 \\ul a\\ul0 b}", "a4b0"},
      {"{\\rtf1 \\super 2\\nosupersub 3}", "2830"},
      {"{\\rtf1 a\\tab b\\par\r\nc}", "a0\t0b0|c0"},
      {"{\\rtf1 {\\b a}b}", "a1b0"},  // a group scopes its format
      {"{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\r\n{\\colortbl;\\red0;}\\f0\\fs18 t}", "t0"},
      {"{\\rtf1 {\\*\\generator x;}{\\unknownword y}z}", "y0z0"},
      {"{\\rtf1 \\'e5\\'ZZ\\\\\\{\\}}", "\xe5" "0Z0Z0\\0{0}0"},
      {"{\\rtf1 \\u229?\\u8364?x}", "\xe5" "0?0x0"},
      {"{\\rtf1 \\b\\i bi\\plain n}", "b3i3n0"},
      {"{\\rtf1 \\b unterminated {\\fonttbl", "u1n1t1e1r1m1i1n1a1t1e1d1 1"},
      {"plain\r\nline", "p0l0a0i0n0|l0i0n0e0"},
      // Control characters other than tab and line ends are dropped; an escaped line feed ends a paragraph.
      {"{\\rtf1 a\\'01\x02" "b\\'0ac}", "a0b0|c0"},
      {"x\x01y\nz", "x0y0|z0"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Described(richtext::FromRtfOrText(c.rtf)), c.described) << c.rtf;
}

TEST(RichTextRtf, WritesOnlyTheCharacterWordsAndALineBreakAfterEachParagraph) {
  richtext::Content content = richtext::FromRtf("{\\rtf1 a\\b b\\i c\\b0\\i0 \\{x\\}\\par\r\n\\super 2\\tab \\'e5}");
  EXPECT_EQ(richtext::ToRtf(content, "Arial", 18),
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n\\fs18 a\\b b\\i c\\b0 \\i0 \\{x\\}\\par\r\n"
            "\\super 2\\tab \\'e5}");
  // Whatever the writer writes, the reader reads back.
  EXPECT_EQ(Described(richtext::FromRtf(richtext::ToRtf(content, "Arial", 18).c_str())), Described(content));
}

constexpr int kPane = 40, kOther = 41;
constexpr int richeditTestLeft = 3;  // just right of the text's inset

class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ResetWindows();
    ASSERT_TRUE(RegisterRichEditClass());
    items_[0] = uitest::Item(RICHEDIT_CLASS, "", kPane, 5, 5, 120, 40,
                             WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN);
    items_[1] = uitest::Item(WC_EDIT, "", kOther, 5, 50, 50, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    dialogTemplate_.style = WS_POPUP | WS_VISIBLE;
    dialogTemplate_.cx = 140;
    dialogTemplate_.cy = 70;
    dialogTemplate_.items = items_;
    dialog_ = CreateDialogIndirectParam(nullptr, &dialogTemplate_, nullptr, CountingProc, 0);
    ASSERT_NE(dialog_, nullptr);
    pane_ = GetDlgItem(dialog_, kPane);
    changes() = 0;
  }
  void TearDown() override { uitest::ResetWindows(); }

  static int& changes() {
    static int count = 0;
    return count;
  }
  static INT_PTR CountingProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(DWORD(wParam)) == EN_CHANGE) ++changes();
    return message == WM_INITDIALOG;
  }

  void Load(const char* rtf) {
    SETTEXTEX how;
    SendMessage(pane_, EM_SETTEXTEX, WPARAM(reinterpret_cast<uintptr_t>(&how)), LPARAM(rtf));
  }
  static DWORD Collect(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* written) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<char*>(buffer), size_t(count));
    *written = count;
    return 0;
  }
  // The content streamed out as RTF, after the header.
  std::string Body() {
    std::string rtf;
    EDITSTREAM stream;
    stream.dwCookie = DWORD_PTR(reinterpret_cast<uintptr_t>(&rtf));
    stream.pfnCallback = Collect;
    SendMessage(pane_, EM_STREAMOUT, SF_RTF, LPARAM(&stream));
    const size_t body = rtf.find("\\fs");
    return body == std::string::npos ? rtf : rtf.substr(rtf.find(' ', body) + 1);
  }
  void Select(LONG start, LONG end) {
    CHARRANGE range{start, end};
    SendMessage(pane_, EM_EXSETSEL, 0, LPARAM(&range));
  }
  CHARRANGE Selection() {
    CHARRANGE range;
    SendMessage(pane_, EM_EXGETSEL, 0, LPARAM(&range));
    return range;
  }
  CHARFORMAT2 SelectionFormat() {
    CHARFORMAT2 format;
    SendMessage(pane_, EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
    return format;
  }
  void SetSelectionFormat(DWORD mask, DWORD effects) {
    CHARFORMAT2 format;
    format.dwMask = mask;
    format.dwEffects = effects;
    SendMessage(pane_, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&format));
  }
  POINT ClientOnScreen(int x, int y) {
    POINT point{x, y};
    ClientToScreen(pane_, &point);
    return point;
  }

  DialogItemTemplate items_[2] = {};
  DialogTemplate dialogTemplate_;
  HWND dialog_ = nullptr;
  HWND pane_ = nullptr;
  CUiDriver driver_;
};

TEST_F(RichEditTest, TypedTextTakesTheFormatBeforeTheCaretAndStreamsOut) {
  SendMessage(pane_, EM_SETEVENTMASK, 0, ENM_CHANGE);
  Load("{\\rtf1 a\\b b}");
  SetFocus(pane_);
  driver_.PressKey(VK_END);
  driver_.TypeText("c\r\td{");
  EXPECT_EQ(Body(), "a\\b bc\\par\r\n\\tab d\\{}");
  EXPECT_EQ(changes(), 1 + 5);  // the load and each character
  driver_.PressKey(VK_BACK);
  driver_.PressKeyWith(VK_CONTROL, 'Z');
  EXPECT_EQ(Body(), "a\\b bc\\par\r\n\\tab d\\{}");
}

TEST_F(RichEditTest, SelectionFormatMasksWhatVariesAndAppliesToTheSelection) {
  Load("{\\rtf1 ab\\b cd\\b0 ef}");
  Select(0, 2);
  EXPECT_EQ(SelectionFormat().dwMask & CFM_BOLD, CFM_BOLD);
  EXPECT_EQ(SelectionFormat().dwEffects & CFE_BOLD, 0u);
  Select(1, 3);
  EXPECT_EQ(SelectionFormat().dwMask & CFM_BOLD, 0u);  // mixed
  EXPECT_EQ(SelectionFormat().dwMask & CFM_ITALIC, CFM_ITALIC);
  SetSelectionFormat(CFM_ITALIC | CFM_SUPERSCRIPT, CFE_ITALIC | CFE_SUPERSCRIPT);
  EXPECT_EQ(Body(), "a\\i \\super b\\b c\\i0 \\nosupersub d\\b0 ef}");
  // An empty selection sets the format of what is typed next.
  Select(6, 6);
  SetSelectionFormat(CFM_UNDERLINE, CFE_UNDERLINE);
  SendMessage(pane_, WM_CHAR, 'g', 0);
  EXPECT_EQ(Body(), "a\\i \\super b\\b c\\i0 \\nosupersub d\\b0 ef\\ul g}");
}

TEST_F(RichEditTest, ReadOnlyRefusesChangesButCopies) {
  Load("{\\rtf1 locked text}");
  SendMessage(pane_, EM_SETREADONLY, TRUE, 0);
  SetFocus(pane_);
  Select(0, 6);
  driver_.TypeText("x");
  driver_.PressKey(VK_DELETE);
  SendMessage(pane_, WM_CUT, 0, 0);
  SendMessage(pane_, WM_PASTE, 0, 0);
  SetSelectionFormat(CFM_BOLD, CFE_BOLD);
  EXPECT_EQ(Body(), "locked text}");
  driver_.PressKeyWith(VK_CONTROL, 'C');
  CString copied;
  ASSERT_TRUE(OpenClipboard(pane_));
  GetClipboardText(copied);
  CloseClipboard();
  EXPECT_STREQ(copied, "locked");
}

TEST_F(RichEditTest, CutPasteAndUndoKeepTheParagraphs) {
  Load("{\\rtf1 one\\par\r\ntwo}");
  Select(2, 5);  // "e", the paragraph mark, "t"
  SendMessage(pane_, WM_CUT, 0, 0);
  EXPECT_EQ(Body(), "onwo}");
  Select(5, 5);
  SendMessage(pane_, WM_PASTE, 0, 0);
  EXPECT_EQ(Body(), "onwoe\\par\r\nt}");
  SendMessage(pane_, EM_UNDO, 0, 0);
  EXPECT_EQ(Body(), "onwo}");
}

TEST_F(RichEditTest, MouseAndShiftKeysSelect) {
  Load("{\\rtf1 hello world}");
  driver_.DragFromTo(ClientOnScreen(richeditTestLeft, 8), ClientOnScreen(200, 8));
  EXPECT_EQ(Selection().cpMin, 0);
  EXPECT_EQ(Selection().cpMax, 11);
  driver_.PressKey(VK_HOME);
  driver_.PressKeyWith(VK_SHIFT, VK_RIGHT);
  driver_.PressKeyWith(VK_SHIFT, VK_RIGHT);
  EXPECT_EQ(Selection().cpMin, 0);
  EXPECT_EQ(Selection().cpMax, 2);
  driver_.DoubleClickAt(ClientOnScreen(richeditTestLeft + 60, 8));
  char word[32] = {};
  SendMessage(pane_, EM_GETSELTEXT, 0, LPARAM(word));
  EXPECT_STREQ(word, "world");
}

// Whether some pixel of the pane's rows [top, bottom) has the colour.
bool RowsHold(const CWindowPicture& picture, HWND pane, int top, int bottom, COLORREF colour) {
  RECT client{};
  GetClientRect(pane, &client);
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < client.right; ++x)
      if (picture.At(pane, x, y) == colour) return true;
  return false;
}

TEST_F(RichEditTest, WrapsToItsWidthSelectsAndScrollsAsThePicturesShow) {
  Load("{\\rtf1 Detta \\b fet\\b0 , \\i kursiv\\i0 , \\ul understruken\\ul0  och x\\super 2\\nosupersub  i ett stycke "
       "som bryts.\\par\r\nRad tv\\'e5\\par\r\nRad tre\\par\r\nRad fyra\\par\r\nRad fem\\par\r\nRad sex}");
  EXPECT_GT(SendMessage(pane_, EM_GETLINECOUNT, 0, 0), 6);  // six paragraphs, the first wrapped
  SetFocus(pane_);
  Select(6, 9);  // "fet"
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  {
    CWindowPicture picture(dialog_, "richedit_selection.png");
    ASSERT_TRUE(picture.Written());
    EXPECT_TRUE(RowsHold(picture, pane_, 1, 12, highlight));
    EXPECT_TRUE(picture.AnyDark(pane_));
  }
  driver_.PressKeyWith(VK_CONTROL, VK_END);
  const LRESULT first = SendMessage(pane_, EM_GETFIRSTVISIBLELINE, 0, 0);
  EXPECT_GT(first, 0);
  driver_.TypeText(" sju");
  {
    CWindowPicture picture(dialog_, "richedit_scrolled.png");
    EXPECT_FALSE(RowsHold(picture, pane_, 1, 40, highlight));
  }
  SendMessage(pane_, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(WHEEL_DELTA * 3)), 0);
  EXPECT_EQ(SendMessage(pane_, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  // The bar's lower arrow scrolls a line.
  RECT frame{};
  GetWindowRect(pane_, &frame);
  driver_.ClickAt(POINT{frame.right - 6, frame.bottom - 6});
  EXPECT_EQ(SendMessage(pane_, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
  // Without wrapping the first paragraph is one line.
  const LRESULT wrapped = SendMessage(pane_, EM_GETLINECOUNT, 0, 0);
  SendMessage(pane_, EM_SETTARGETDEVICE, 0, 1);
  EXPECT_EQ(SendMessage(pane_, EM_GETLINECOUNT, 0, 0), 6);
  EXPECT_LT(6, wrapped);
  // A word longer than the line is cut where it passes the edge.
  SendMessage(pane_, EM_SETTARGETDEVICE, 0, 0);
  Load("{\\rtf1 Aktiekapitalets_f\\'f6r\\'e4ndring_under_r\\'e4kenskaps\\'e5ret_med_noter}");
  EXPECT_GE(SendMessage(pane_, EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(pane_, WM_GETTEXTLENGTH, 0, 0), 57);
}

}  // namespace
