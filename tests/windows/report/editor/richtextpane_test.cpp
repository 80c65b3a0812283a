// The editor's text panes on the rich-edit control: stored markup through RTF into a pane and back, the format
// toggles of the selection, the change protocol with the dialog (permission, refusal, offered characters), the
// default format, and the description window with its kept text; with pictures of a pane and of the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "closing/document/data/basebokfdata.h"
#include "closing/report/print/textmarkup.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/dialogs/pdialog.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/menu.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/arhelpdlg.h"
#include "windows/report/editor/prichedit.h"
#include "windows/report/editor/richtextadapter.h"

namespace {

// The control id both dialog templates below give their pane; Attach uses it to find the control.
constexpr int kBeforePane = 9828;

// What the pane's dialog heard, and how it answers.
struct PaneDialogLog {
  // By default the dialog permits each change and leaves an offered character to the pane.
  bool allowChange = true;
  bool takeOfferedCharacter = false;
  // Messages in order of arrival. Tests compare whole sequences, so a new entry in PaneDialogProc
  // changes what they expect.
  std::vector<std::string> heard;
};
// The dialog procedure is a plain function without access to the fixture, so the two share this
// one log. It lives as long as the program, and SetUp resets it to keep one test's answers from
// reaching the next.
PaneDialogLog& DialogLog() {
  static PaneDialogLog log;
  return log;
}

// A dialog procedure answers through the dialog's message result.
INT_PTR Answer(HWND dialog, LRESULT result) {
  // TRUE only says that the message was handled. The value the sender gets back is the one stored
  // here, so it must be set before returning.
  SetWindowLongPtr(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

// Stands in for the dialog's half of the change protocol. Only the permission query and the
// offered character carry an answer back to the pane; the other messages are just noted.
INT_PTR PaneDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  PaneDialogLog& log = DialogLog();
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case PWM_QUERY_CHANGE: log.heard.push_back("may change"); return Answer(dialog, log.allowChange);
    case PWM_CHANGE_REFUSED: log.heard.push_back("refused"); return TRUE;
    case PWM_REQUEST:
      // The offered character lies in the high word of wParam.
      log.heard.push_back("offered " + std::string(1, char(HIWORD(DWORD(wParam)))));
      return Answer(dialog, log.takeOfferedCharacter);
    case PWM_SETFOCUS: log.heard.push_back("focus"); return TRUE;
    case PWM_KILLFOCUS: log.heard.push_back("lost"); return TRUE;
    case PWM_COMMITTED: log.heard.push_back("committed"); return TRUE;
    default: return FALSE;
  }
}

// A closing's data part with nothing but its locks.
class CLockedReportClosing : public CBaseBokfData {
 public:
  // The overrides return fixed or empty texts; the test that uses this class works only with
  // reportLocked.
  CString GetCompanyName() override { return "Testab"; }
  CString GetOrgNumberText() override { return CString(); }
  CString GetCompanyKey() override { return CString(); }
  CString CheckCompanyName() override { return CString(); }
};

class RichTextPaneTest : public ::testing::Test {
 protected:
  // The order matters: the rich-edit class must be registered before the dialog creates a control
  // of it, and the control must exist before the pane attaches to it. A failed ASSERT here keeps
  // the test body from running.
  void SetUp() override {
    uitest::ResetWindows();
    DialogLog() = PaneDialogLog{};
    RegisterRichEditClass();
    items_[0] = uitest::Item(RICHEDIT_CLASS, "", kBeforePane, 5, 5, 150, 50,
                             WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN);
    dialogTemplate_.style = WS_POPUP | WS_VISIBLE;
    dialogTemplate_.cx = 160;
    dialogTemplate_.cy = 60;
    dialogTemplate_.items = items_;
    dialog_ = CreateDialogIndirectParam(nullptr, &dialogTemplate_, nullptr, PaneDialogProc, 0);
    ASSERT_NE(dialog_, nullptr);
    ASSERT_TRUE(pane_.Attach(CWnd::FromHandle(dialog_), kBeforePane));
    adapter_.SetPane(&pane_);
  }
  void TearDown() override {
    pane_.DestroyWindow();
    uitest::ResetWindows();
  }

  // Loading converts markup to RTF and Markup() asks the adapter for markup again, so a comparison
  // covers both directions. Shown() bypasses the adapter and reads the pane's plain text.
  void LoadMarkup(const char* markup) { adapter_.LoadText(MarkupToRtf(markup)); }
  std::string Markup() const { return static_cast<const char*>(adapter_.GetText()); }
  std::string Shown() {
    CString text;
    pane_.GetWindowText(text);
    return static_cast<const char*>(text);
  }

  DialogItemTemplate items_[1] = {};
  DialogTemplate dialogTemplate_;
  HWND dialog_ = nullptr;
  CPRichEditCtrl pane_;
  RichTextAdapter adapter_;
  CUiDriver driver_;
};

TEST_F(RichTextPaneTest, MarkupComesBackFromThePane) {
  const struct {
    const char* markup;
    const char* back;  // null: the markup itself
  } kCases[] = {
      {"Vanlig text", nullptr},
      {"@fFet@n och @kkursiv@n text", nullptr},
      {"@Uunder@n och x@u2@n.", nullptr},
      {"Rad 1\r\nRad 2\r\n\r\nRad 4", nullptr},
      // Every "@" of the pane's text comes back doubled: "@x" shows as it stands.
      {"a@@b och @x kvar", "a@@b och @@x kvar"},
      {"\\ {x} }", nullptr},
      {"Smörgås", nullptr},
      {"", nullptr},
      {"@fFet till slutet", nullptr},
      {"@f@kbåda@n sedan", nullptr},
      // A reset at the end ends nothing that is shown.
      {"@fFet@n", "@fFet"},
      // A tab comes back as five blanks.
      {"A@v12B", "A     B"},
  };
  // All cases load into the same pane, so each load must also clear the text and formats of the
  // one before; the empty case would otherwise return "Smörgås".
  for (const auto& c : kCases) {
    LoadMarkup(c.markup);
    EXPECT_EQ(Markup(), c.back ? c.back : c.markup) << c.markup;
  }
  // The doubled "@" belongs to the stored form only; the pane shows it once.
  LoadMarkup("a@@b");
  EXPECT_EQ(Shown(), "a@b");
}

// Selections count shown characters, not markup: "@fab@ncd" is "abcd" with a and b bold. Selecting
// 0 to 2 is bold throughout, so the toggle removes it; 1 to 3 has no italic, so the toggle sets
// it.
TEST_F(RichTextPaneTest, TogglesFlipAUniformSelectionAndSetAMixedOne) {
  LoadMarkup("@fab@ncd");
  pane_.SetSel(0, 2);
  adapter_.ToggleBold();
  EXPECT_EQ(Markup(), "abcd");
  pane_.SetSel(1, 3);
  adapter_.ToggleItalic();
  EXPECT_EQ(Markup(), "a@kbc@nd");
  pane_.SetSel(0, 3);  // italic on part of it only: set over all
  adapter_.ToggleItalic();
  EXPECT_EQ(Markup(), "@kabc@nd");
  // Only "d" is selected. The markup puts underline before superscript although superscript was
  // set first, and switching superscript off again leaves the underline alone.
  pane_.SetSel(3, 4);
  adapter_.ToggleSuperscript();
  adapter_.ToggleUnderline();
  EXPECT_EQ(Markup(), "@kabc@n@U@ud");
  adapter_.ToggleSuperscript();
  EXPECT_EQ(Markup(), "@kabc@n@Ud");
}

// Runs nine attempts twice, once with a dialog that says no and once with a read-only pane. Five
// come from the keyboard (a character, Backspace, Delete, Ctrl+X, Ctrl+V) and four are direct
// calls (Cut, Paste, Undo, Clear). Each must be refused exactly once.
TEST_F(RichTextPaneTest, ARefusingDialogOrAReadOnlyPaneKeepsTheTextButCopies) {
  for (const bool readOnlyFlags : {false, true}) {
    LoadMarkup("Låst text");
    // In the read-only round the dialog would agree, so a refusal there can only come from the
    // pane itself.
    DialogLog().allowChange = readOnlyFlags;  // a read-only pane does not ask
    pane_.SetFlags(readOnlyFlags ? 2049 : 1025);
    pane_.SetFocus();
    pane_.SetSel(0, 4);
    DialogLog().heard.clear();
    driver_.TypeText("x");
    driver_.PressKey(VK_BACK);
    driver_.PressKey(VK_DELETE);
    driver_.PressKeyWith(VK_CONTROL, 'X');
    driver_.PressKeyWith(VK_CONTROL, 'V');
    pane_.Cut();
    pane_.Paste();
    pane_.Undo();
    pane_.Clear();
    EXPECT_EQ(Markup(), "Låst text");
    const auto& heard = DialogLog().heard;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "refused"), 9) << readOnlyFlags;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "may change"), readOnlyFlags ? 0 : 9);
    // Copying changes nothing and needs no permission. That it yields "Låst" also shows that the
    // selection from 0 to 4 has survived the nine refusals.
    driver_.PressKeyWith(VK_CONTROL, 'C');
    CString copied;
    ASSERT_TRUE(OpenClipboard(nullptr));
    GetClipboardText(copied);
    CloseClipboard();
    EXPECT_STREQ(copied, "Låst");
  }
  pane_.SetFlags(1025);
}

TEST_F(RichTextPaneTest, ALockedReportMakesThePaneReadOnlyAndTheTogglesDoNothing) {
  CLockedReportClosing closing;
  closing.reportLocked = 1;
  // The lock must be set and the data made known before the text is loaded, as the pane's style is
  // checked right after the load.
  SetClosingData(&closing);
  LoadMarkup("@fLåst@n text");
  EXPECT_TRUE(pane_.GetStyle() & ES_READONLY);
  pane_.SetFocus();
  pane_.SetSel(0, 4);
  adapter_.ToggleBold();
  adapter_.ToggleSuperscript();
  DialogLog().heard.clear();
  driver_.TypeText("x");
  EXPECT_EQ(Markup(), "@fLåst@n text");
  // A locked report is not a question for the dialog: no "may change" is heard, but the character
  // is still offered before it is refused.
  EXPECT_EQ(DialogLog().heard, (std::vector<std::string>{"offered x", "refused"}));
  // Unlocked, the next character finds the pane writable again.
  closing.reportLocked = 0;
  // "Låst" is still selected, so "y" replaces it and takes over its bold.
  driver_.TypeText("y");
  EXPECT_EQ(Markup(), "@fy@n text");
  // The closing is a local object, so its pointer must be withdrawn before the test returns. The
  // checks above are EXPECTs, which carry on after a failure; an ASSERT there could skip this
  // line.
  SetClosingData(nullptr);
}

// The order is permission, offer, refusal. A dialog that takes the offered character ends the
// exchange, so "refused" is heard only when it declines.
TEST_F(RichTextPaneTest, ARefusedCharacterIsOfferedToTheDialogFirst) {
  LoadMarkup("text");
  pane_.SetFocus();
  DialogLog().allowChange = false;
  DialogLog().takeOfferedCharacter = true;
  DialogLog().heard.clear();
  driver_.TypeText("q");
  EXPECT_EQ(DialogLog().heard, (std::vector<std::string>{"may change", "offered q"}));
  DialogLog().takeOfferedCharacter = false;
  DialogLog().heard.clear();
  driver_.TypeText("q");
  EXPECT_EQ(DialogLog().heard, (std::vector<std::string>{"may change", "offered q", "refused"}));
  DialogLog().allowChange = true;
  // End puts the caret after "text", so the permitted "s" is appended.
  driver_.PressKey(VK_END);
  driver_.TypeText("s");
  EXPECT_EQ(Markup(), "texts");
}

TEST_F(RichTextPaneTest, TheRightButtonMenuOffersTheEditItemsAndCutsWithPermission) {
  LoadMarkup("Klipp ut mig");
  pane_.SetSel(0, 6);
  ::SetClipboardText("annat");
  ::SetFocus(dialog_);
  // Cleared after the focus has moved to the dialog, so the log starts with what the right click
  // causes. The clipboard was filled above so that paste is available.
  DialogLog().heard.clear();
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  // This step runs while the menu is open, inside the message pump below, so it must be queued
  // before the mouse input.
  script.Then([](HWND) {
    const HMENU menu = GetRightButtonMenu()->GetMenuHandle();
    std::vector<bool> enabled;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu; neither
      // belongs in the comparison.
      if (GetMenuItemID(menu, i) == UINT(-1) || GetMenuItemID(menu, i) == 0) continue;  // separators
      enabled.push_back((GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED) == 0);
    }
    EXPECT_EQ((std::vector<bool>{true, true, true, true, false}), enabled) << "cut, copy, paste, clear, undo";
    EXPECT_TRUE(ChooseTrackedMenuItem(kRButtonMenuFirstId));  // cut
  });
  POINT point{5, 5};
  pane_.ClientToScreen(&point);
  QueueMouseInput(WM_RBUTTONDOWN, point);
  QueueMouseInput(WM_RBUTTONUP, point);
  PumpWaitingMessages();
  // The selection of six characters includes the blank after "Klipp", so no blank is left in
  // front.
  EXPECT_EQ(Markup(), "ut mig");
  EXPECT_EQ(DialogLog().heard, (std::vector<std::string>{"focus", "may change"}));
  EXPECT_EQ(::GetFocus(), pane_.m_hWnd);
}

TEST_F(RichTextPaneTest, FocusComesAndGoesWithTheFrameworkMessages) {
  ::SetFocus(dialog_);
  DialogLog().heard.clear();
  // The focus was put on the dialog first, because setting it on a window that already has it
  // sends no message. Leaving the pane reports both the loss and the commit, in that order.
  pane_.SetFocus();
  ::SetFocus(dialog_);
  EXPECT_EQ(DialogLog().heard, (std::vector<std::string>{"focus", "lost", "committed"}));
}

TEST_F(RichTextPaneTest, APaneShowsItsFormatsAndSelectionInTheDefaultFont) {
  RichTextDefaultFormat(&pane_).ApplyDefaultFont();
  CHARFORMAT2 format;
  pane_.GetDefaultCharFormat(format);
  EXPECT_STREQ(format.szFaceName, "Arial");
  // The height is in twentieths of a point, so 180 is 9 points.
  EXPECT_EQ(format.yHeight, 180);
  LoadMarkup("Vanlig @fFet@n @kKursiv@n @UUnderstruken@n m@u2@n\r\nRad två med markering");
  pane_.SetFocus();
  // Positions count the line break as two: the first line shows 33 characters, the break makes 35
  // and "Rad " makes 39, where the selection starts. Changing the text above moves these numbers.
  pane_.SetSel(39, 46);  // "två med"
  CWindowPicture picture(dialog_, "richtextpane.png");
  ASSERT_TRUE(picture.Written());
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  RECT client{};
  pane_.GetClientRect(&client);
  int highlighted = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) highlighted += picture.At(pane_.m_hWnd, x, y) == highlight;
  // A loose bound: it proves that the selection is painted without depending on the exact shapes
  // of the letters.
  EXPECT_GT(highlighted, 50);
  EXPECT_TRUE(picture.AnyDark(pane_.m_hWnd));
}

// In a framework dialog the pane's change notification comes back to it and becomes the framework's message,
// while a load by the adapter is told apart by the loading flag.
constexpr int kPaneDialogId = 7925;
const DialogItemTemplate kFrameworkPaneItems[] = {
    {RICHEDIT_CLASS, "", kBeforePane, 5, 5, 150, 50, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN},
};
const DialogTemplate kFrameworkPaneTemplate{kPaneDialogId, WS_POPUP | WS_VISIBLE, 0, 0, 0, 160, 60, "", "MS Sans Serif",
                                            8, kFrameworkPaneItems};
// Objects in one file are initialised in the order they are defined, so the items and the template
// must stay above this registration.
const CDialogTemplateRegistration kFrameworkPaneRegistration("Fjolmar2012", kFrameworkPaneTemplate);

class CFrameworkPaneDialog : public CPDialog {
 public:
  CFrameworkPaneDialog() : CPDialog(kPaneDialogId) {}
  std::vector<bool> changesWhileLoading;  // one entry a change message: whether a load was running

 protected:
  // Notes the loading flag at the moment the change message arrives, then passes the message on.
  // The permission query is answered by the return value itself, since this is the window
  // procedure and not a dialog procedure as above.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PWM_CHANGED) changesWhileLoading.push_back(IsRichTextLoading());
    if (message == PWM_QUERY_CHANGE) return 1;
    return CPDialog::WindowProc(message, wParam, lParam);
  }
};

TEST(RichTextPaneInDialogTest, ChangesBecomeTheFrameworkMessage) {
  uitest::ResetWindows();
  CPRichEditCtrl pane;
  CFrameworkPaneDialog dialog;
  ASSERT_TRUE(dialog.Create(kPaneDialogId));
  ASSERT_TRUE(pane.Attach(&dialog, kBeforePane));
  // A rich-edit control sends change notifications only when its event mask asks for them.
  pane.SetEventMask(ENM_CHANGE);
  RichTextAdapter adapter(&pane);
  adapter.LoadText(MarkupToRtf("Text"));
  pane.SetFocus();
  CUiDriver().TypeText("x");
  // One message for the load, with the flag set, and one for the typed character, with it cleared;
  // an extra message from either would fail too.
  EXPECT_EQ(dialog.changesWhileLoading, (std::vector<bool>{true, false}));
  pane.DestroyWindow();
  dialog.DestroyWindow();
  uitest::ResetWindows();
}

TEST(DescriptionWindowTest, KeepsTheTextUntilTheWindowOpens) {
  uitest::ResetWindows();
  // With no window open and none asked for, the call returns false but keeps the text, which the
  // window shows when it opens.
  EXPECT_FALSE(SetDescriptionText(false, "Hjälptext för rubriken.\r\n\r\nOch för alternativet."));
  EXPECT_EQ(GetDescriptionWindow(), nullptr);
  OpenDescriptionWindow(false);
  CARHelpDlg* window = GetDescriptionWindow();
  ASSERT_NE(window, nullptr);
  HWND edit = ::GetDlgItem(window->m_hWnd, IDC_AR_HELP_TEXT);
  char text[200] = {};
  ::GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "Hjälptext för rubriken.\r\n\r\nOch för alternativet.");
  RECT frame{};
  window->GetWindowRect(&frame);
  // The window sits in the upper right corner of the screen.
  EXPECT_EQ(frame.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(frame.top, 0);
  {
    CWindowPicture picture(window->m_hWnd, "descriptionwindow.png");
    ASSERT_TRUE(picture.Written());
    // A COLORREF holds blue, green and red from the high byte down, so this is full red and green
    // with less blue: a light yellow. The point must lie on background, clear of the letters.
    EXPECT_EQ(picture.At(edit, 150, 60), COLORREF(0xC0FFFF));
    EXPECT_TRUE(picture.AnyDark(edit));
  }
  // With the window open the new text is shown at once, and the result is true.
  EXPECT_TRUE(SetDescriptionText(false, "Ny text"));
  ::GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "Ny text");
  ::SendMessage(window->m_hWnd, WM_COMMAND, IDCANCEL, 0);
  // Closing also clears the pointer that GetDescriptionWindow returns; window and edit must not be
  // used after this.
  EXPECT_EQ(GetDescriptionWindow(), nullptr);
  // Created by the text itself when asked to.
  EXPECT_TRUE(SetDescriptionText(true, "Skapad"));
  ASSERT_NE(GetDescriptionWindow(), nullptr);
  GetDescriptionWindow()->DestroyWindow();
  EXPECT_EQ(GetDescriptionWindow(), nullptr);
  uitest::ResetWindows();
}

}  // namespace
