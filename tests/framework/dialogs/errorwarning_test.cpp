// Validation gathering: findings collected once (duplicates collapsed), one numbered box, errors that block,
// warnings that offer to go on, the focus on the first culprit afterwards, and the texts a grid asks for.

#include "framework/dialogs/errorwarning.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/dialogs/pmessagebox.h"
#include "platform/ui/input.h"
#include "tests/framework/dialogs/pmessagebox_probe.h"

namespace {

using msgbox_test::VisibleButtons;
using msgbox_test::WindowText;
using Captions = std::vector<std::string>;

constexpr int kErrorwarningAmount = 101, kErrorwarningDate = 102, kErrorwarningName = 103, kGrid = 104;

// A grid stand-in that records where it was told to move its current cell.
POINT g_gridCell{-1, -1};
LRESULT GridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PWM_GRID_SETCELL) g_gridCell = POINT{LONG(lParam), LONG(wParam)};
  if (message == WM_GETDLGCODE) return DLGC_WANTARROWS;
  return DefWindowProc(hwnd, message, wParam, lParam);
}
const char* GridClass() {
  static const char* name = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = GridProc;
    wc.lpszClassName = "ErrorWarningTestGrid";
    RegisterClass(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

const DialogItemTemplate kPageItems[] = {
    {WC_EDIT, "", kErrorwarningAmount, 5, 5, 80, 12, WS_VISIBLE | WS_TABSTOP},
    {WC_EDIT, "", kErrorwarningDate, 5, 20, 80, 12, WS_VISIBLE | WS_TABSTOP},
    {WC_EDIT, "", kErrorwarningName, 5, 35, 80, 12, WS_VISIBLE | WS_TABSTOP},
    {"ErrorWarningTestGrid", "", kGrid, 5, 50, 80, 40, WS_VISIBLE | WS_TABSTOP},
};
const DialogTemplate kErrorwarningPage{
    4720, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 120, 100, "Sida", "MS Sans Serif", 8, kPageItems};

class CCountingHandler : public CErrorWarningHandler {
 public:
  void OnMessagesAccepted() override { ++accepted; }
  int accepted = 0;
};

class ErrorWarningTest : public msgbox_test::MessageBoxTest {
 protected:
  void SetUp() override {
    MessageBoxTest::SetUp();
    GridClass();
    ASSERT_TRUE(page.CreateIndirect(&kErrorwarningPage));
    handler.SetDialog(&page);
    SetFocus(GetDlgItem(page.m_hWnd, kErrorwarningName));
  }
  void TearDown() override {
    if (page.m_hWnd) page.DestroyWindow();
    MessageBoxTest::TearDown();
  }
  // Answers the next box with a button number (0: Escape) and remembers its text and buttons.
  void AnswerBox(int number) {
    script.Then([this, number](HWND box) {
      boxText = WindowText(GetDlgItem(box, kMessageBoxTextId));
      boxButtons = VisibleButtons(box);
      if (number == 0) {
        driver.PressKey(VK_ESCAPE);
      } else {
        driver.ClickDialogItem(box, MessageBoxButtonId(number));
      }
    });
  }
  int FocusedId() const { return GetDlgCtrlID(GetFocus()); }

  CPDialog2 page;
  CCountingHandler handler;
  std::string boxText;
  Captions boxButtons;
};

TEST(ErrorWarningText, NumbersDistinctTextsAndCollapsesRepeats) {
  struct Case {
    std::vector<std::pair<int, const char*>> findings;  // control id, text
    bool doubleSpacing;
    const char* expected;
  };
  const Case cases[] = {
      {{{1, "Beloppet saknas."}, {2, "Beloppet saknas."}}, true, "Beloppet saknas."},
      {{{1, "Beloppet saknas."}, {2, "Datum saknas."}, {3, "Namnet saknas."}},
       true,
       "1. Beloppet saknas.\n\n2. Datum saknas.\n\n3. Namnet saknas."},
      {{{1, "A."}, {2, "B."}, {3, "A."}, {4, "C."}}, true, "1. A.\n\n2. B.\n\n3. C."},
      {{{1, "A."}, {2, "B."}}, false, "1. A.\n2. B."},
      {{{1, ""}, {2, "B."}}, true, "B."},
      {{{1, ""}}, true, "#"},
      {{{1, "A."}, {2, "v\xE4lj AVBRYT!"}, {3, "C."}}, true, ""},
  };
  for (const Case& c : cases) {
    CErrorWarningHandler handler;
    for (const auto& [id, text] : c.findings) handler.AddCellError(id, 0, 0, text);
    EXPECT_EQ(handler.BuildMessageText(c.doubleSpacing), c.expected) << c.expected;
  }
}

TEST(ErrorWarningAdding, EqualFindingsAreKeptOnce) {
  CErrorWarningHandler handler;
  EXPECT_TRUE(handler.AddControlError(kErrorwarningAmount, "Beloppet saknas."));
  EXPECT_FALSE(handler.AddControlError(kErrorwarningAmount, "BELOPPET SAKNAS.")) << "texts compare without case";
  EXPECT_TRUE(handler.AddControlError(kErrorwarningDate, "Beloppet saknas.")) << "another control";
  EXPECT_TRUE(handler.AddControlWarning(kErrorwarningAmount, "Beloppet saknas.")) << "another severity";

  EXPECT_TRUE(handler.AddCellError(kGrid, 1, 2, "Fel konto."));
  EXPECT_FALSE(handler.AddCellError(kGrid, 1, 2, "Fel konto."));
  EXPECT_TRUE(handler.AddCellError(kGrid, 1, 3, "Fel konto."));
  CCheckCellList cells;
  cells.Add(1, 2);
  cells.Add(1, 3);
  EXPECT_TRUE(handler.AddCellError(kGrid, cells, "Fel konto.")) << "no single finding holds both cells";
  EXPECT_FALSE(handler.AddCellError(kGrid, cells, "Fel konto.")) << "the list finding holds them now";
  EXPECT_FALSE(handler.AddCellError(kGrid, 1, 3, "Fel konto."));

  const CTreeNodePath path(12000);
  handler.AddPathError(path, "Sidan saknar uppgifter.");
  handler.AddPathError(path, "Sidan saknar uppgifter.");
  EXPECT_EQ(handler.GetCount(), 8) << "page findings skip the duplicate test";
  EXPECT_EQ(handler.GetCheck(6).pageOnly, 1);
}

TEST(ErrorWarningAdding, GridAsksForTheTextsOfItsCells) {
  CErrorWarningHandler handler;
  CCheckCellList cells;
  cells.Add(4, 1);
  cells.Add(5, 1);
  handler.AddCellError(kGrid, cells, "Summan st\xE4mmer inte.");
  handler.AddCellWarning(kGrid, 5, 1, "Kontot \xE4r sp\xE4rrat.");
  CString text;
  EXPECT_TRUE(handler.FindErrorText(kGrid, 5, 1, text));
  EXPECT_EQ(text, "Summan st\xE4mmer inte.");
  EXPECT_TRUE(handler.FindWarningText(kGrid, 5, 1, text));
  EXPECT_EQ(text, "Kontot \xE4r sp\xE4rrat.");
  EXPECT_FALSE(handler.FindWarningText(kGrid, 4, 1, text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(handler.FindErrorText(kErrorwarningAmount, 4, 1, text));
}

TEST(ErrorWarningAdding, FindingsKeepTheirOwnCopyOfAnAttachment) {
  struct CNote : CDlgCheckAttachment {
    explicit CNote(int value) : value(value) {}
    std::unique_ptr<CDlgCheckAttachment> Clone() const override { return std::make_unique<CNote>(value); }
    int value;
  };
  CErrorWarningHandler handler;
  const CTreeNodePath path(12000);
  CDlgCheck copy;
  {
    CNote note(7);
    handler.AddPathControlWarning(path, kErrorwarningAmount, "Kontrollera.");
    const CDlgCheck check(path, 2, kSeverityWarning, "Kontrollera.", kErrorwarningAmount, &note);
    copy = check;
  }
  ASSERT_NE(copy.attachment, nullptr);
  EXPECT_EQ(static_cast<CNote*>(copy.attachment.get())->value, 7);
  EXPECT_EQ(copy.page, 2);
  EXPECT_EQ(copy.path.ids[0], 12000);
  EXPECT_EQ(copy.path.ids[1], -1);
}

TEST(ErrorWarningAdding, RemovingByControlLeavesTheOthers) {
  CErrorWarningHandler handler;
  handler.AddControlError(kErrorwarningAmount, "A.");
  handler.AddControlError(kErrorwarningDate, "B.");
  handler.AddControlWarning(kErrorwarningAmount, "C.");
  handler.RemoveChecks(kErrorwarningAmount);
  ASSERT_EQ(handler.GetCount(), 1);
  EXPECT_EQ(handler.GetCheck(0).text, "B.");
  handler.RemoveChecks(-1);
  EXPECT_TRUE(handler.IsEmpty());
}

TEST_F(ErrorWarningTest, ThreeProblemsShowOnceAsANumberedList) {
  handler.AddControlError(kErrorwarningDate, "Datum saknas.");
  handler.AddControlError(kErrorwarningAmount, "Beloppet saknas.");
  handler.AddControlError(kErrorwarningAmount, "Beloppet saknas.");
  handler.AddControlError(kErrorwarningName, "Namnet saknas.");
  handler.AddControlError(kErrorwarningName, "Datum saknas.");
  AnswerBox(1);
  EXPECT_FALSE(handler.ShowMessages(true, false));
  EXPECT_EQ(boxText, "1. Datum saknas.\n\n2. Beloppet saknas.\n\n3. Namnet saknas.");
}

TEST_F(ErrorWarningTest, BlockingErrorsOfferOnlyOkAndFocusTheFirstCulprit) {
  handler.AddControlError(kErrorwarningDate, "Datum saknas.");
  handler.AddControlWarning(kErrorwarningAmount, "Beloppet \xE4r stort.");
  AnswerBox(1);
  EXPECT_FALSE(handler.ShowMessages(true, false));
  EXPECT_EQ(boxButtons, Captions{"OK"});
  EXPECT_EQ(FocusedId(), kErrorwarningDate);
  EXPECT_EQ(handler.accepted, 0);
  EXPECT_EQ(handler.GetCount(), 2) << "showing leaves the findings to the host";
}

TEST_F(ErrorWarningTest, WarningsOfferToContinueAnyway) {
  handler.AddControlWarning(kErrorwarningAmount, "Beloppet \xE4r stort.");
  handler.AddControlWarning(kErrorwarningDate, "Datum ligger utanf\xF6r \xE5ret.");
  AnswerBox(1);
  EXPECT_TRUE(handler.ShowMessages(true, false));
  EXPECT_EQ(boxButtons, (Captions{"&Forts\xE4tt \xE4nd\xE5", "Avbryt"}));
  EXPECT_EQ(handler.accepted, 1);
  EXPECT_EQ(FocusedId(), kErrorwarningName) << "going on leaves the focus where it was";

  AnswerBox(0);
  EXPECT_FALSE(handler.ShowMessages(true, false)) << "Escape answers Avbryt";
  EXPECT_EQ(FocusedId(), kErrorwarningAmount);

  SetFocus(GetDlgItem(page.m_hWnd, kErrorwarningName));
  AnswerBox(2);
  EXPECT_FALSE(handler.ShowMessages(true, false));
  EXPECT_EQ(FocusedId(), kErrorwarningAmount);
  EXPECT_EQ(handler.accepted, 1);
}

TEST_F(ErrorWarningTest, ErrorsThatDoNotBlockMayBeAcceptedToo) {
  handler.AddControlError(kErrorwarningDate, "Datum saknas.");
  AnswerBox(1);
  EXPECT_TRUE(handler.ShowMessages(false, false));
  EXPECT_EQ(boxButtons, (Captions{"&Forts\xE4tt \xE4nd\xE5", "Avbryt"}));
  AnswerBox(1);
  EXPECT_TRUE(handler.ShowMessages(false, true)) << "OK only";
  EXPECT_EQ(boxButtons, Captions{"OK"});
}

TEST_F(ErrorWarningTest, NoticesShowOkAndLetTheCallerGoOn) {
  handler.SetHeaderText("Kontrollen hittade:");
  handler.AddNotice("Bokslutet \xE4r klart.");
  AnswerBox(1);
  EXPECT_TRUE(handler.ShowMessages(true, false));
  EXPECT_EQ(boxButtons, Captions{"OK"});
  EXPECT_EQ(boxText, "Kontrollen hittade:\r\n\r\nBokslutet \xE4r klart.");
}

TEST_F(ErrorWarningTest, NothingToShowOrACancelTextShowsNoBox) {
  EXPECT_TRUE(handler.ShowMessages(true, false));
  handler.AddControlError(kErrorwarningAmount, "");
  EXPECT_TRUE(handler.ShowMessages(true, false)) << "only empty texts";
  handler.AddControlError(kErrorwarningDate, "V\xE4lj avbryt!");
  EXPECT_FALSE(handler.ShowMessages(true, false));
  EXPECT_EQ(FocusedId(), kErrorwarningName);
}

TEST_F(ErrorWarningTest, CellFindingMovesTheGridToItsFirstFocusableCell) {
  CCheckCellList cells;
  cells.Add(3, 0, 1);
  cells.Add(4, 2);
  handler.AddCellError(kGrid, cells, "Fel konto.");
  g_gridCell = POINT{-1, -1};
  AnswerBox(1);
  EXPECT_FALSE(handler.ShowMessages(true, false));
  EXPECT_EQ(FocusedId(), kGrid);
  EXPECT_EQ(g_gridCell.y, 5) << "row 4 is grid row 5 below the title row";
  EXPECT_EQ(g_gridCell.x, 3);
}

}  // namespace
