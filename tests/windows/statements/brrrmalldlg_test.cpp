// The template page: dragging an account onto another heading (its picture while dragging, a refused side), the
// undo stack over three edits, last year's rounding row refused without accounts below, the rounding rows' removal
// and the rounding dialog's last-year question, the page as the template view's page 11005, and the closing check
// that a changed template passes before the page is left.

#include "windows/statements/brrrmalldlg.h"

#include "closing/statements/statementintervals.h"
#include "platform/appfw/dc.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/png.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/statements/editortestkit.h"
#include "windows/checks/checkdekldlg.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"
#include "windows/statements/brrrtreelist.h"
#include "windows/statements/templaterowdialogs.h"

namespace {

using namespace editortest;

class MallPageTest : public EditorTest {
 protected:
  CBrRrMallDlg& OpenPage() {
    EXPECT_TRUE(page.CreateModeless(&host));
    page.GetTree().ExpandAll();
    return page;
  }
  CBrRrMallNodeInfo* AccountRow(int number) {
    for (int i = 0; i < closing.brTree.GetRowCount(); ++i)
      if (closing.brTree.GetRow(i)->kind == kTemplateRowAccount && std::atoi(closing.brTree.GetRow(i)->text.c_str()) == number)
        return closing.brTree.GetRow(i);
    return nullptr;
  }
  POINT RowPoint(const CBrRrMallNodeInfo* row) {
    CBrRrTreeList& tree = page.GetTree();
    RECT item{};
    tree.SendMessage(LB_GETITEMRECT, WPARAM(tree.RowOf(row)), LPARAM(reinterpret_cast<intptr_t>(&item)));
    return POINT{item.left + 40, (item.top + item.bottom) / 2};
  }
  void Press(const CBrRrMallNodeInfo* row) {
    const POINT at = RowPoint(row);
    page.GetTree().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  }
  void MoveOver(const CBrRrMallNodeInfo* row) {
    const POINT at = RowPoint(row);
    page.GetTree().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  }
  void Release(const CBrRrMallNodeInfo* row) {
    const POINT at = RowPoint(row);
    page.GetTree().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  void Command(UINT id) { page.SendMessage(WM_COMMAND, id, 0); }

  CBrRrMallDlg page{true};
};

// Each template page is named in its band's title box, as every other page is.
TEST_F(MallPageTest, EachTemplatePageHasItsCaptionForTheTitleBox) {
  EXPECT_EQ(std::string(OpenPage().GetCaption()), "Balansr\xe4kningsmall");
  CBrRrMallDlg income{false};
  ASSERT_TRUE(income.CreateModeless(&host));
  EXPECT_EQ(std::string(income.GetCaption()), "Resultatr\xe4kningsmall");
  income.DestroyWindow();
}

TEST_F(MallPageTest, DraggingAnAccountShowsTheTargetAndMovesTheBaseAccountOnRelease) {
  OpenPage();
  CBrRrTreeList& tree = page.GetTree();
  CBrRrMallNodeInfo* cash = AccountRow(1910);
  ASSERT_NE(cash, nullptr);
  Press(cash);
  MoveOver(Br("Inventarier"));
  EXPECT_EQ(::GetCapture(), tree.m_hWnd);
  EXPECT_EQ(tree.GetDragSource(), cash);
  ASSERT_EQ(tree.GetDropTargetRow(), Br("Inventarier"));
  {
    const CWindowPicture picture(host.m_hWnd, "brrrmalldlg_drag.png");
    ASSERT_TRUE(picture.Written());
    RECT item{};
    tree.SendMessage(LB_GETITEMRECT, WPARAM(tree.RowOf(Br("Inventarier"))), LPARAM(reinterpret_cast<intptr_t>(&item)));
    EXPECT_EQ(picture.At(tree.m_hWnd, item.right - 4, (item.top + item.bottom) / 2), RGB(128, 160, 192))
        << "the drop target is filled while the mouse is over it";
    EXPECT_TRUE(picture.AnyDark(tree.m_hWnd)) << "the rows' texts are drawn";
  }
  Release(Br("Inventarier"));
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_TRUE(IntervalContains(Br("Inventarier")->intervals, 1910));
  EXPECT_FALSE(IntervalContains(Br("Kassa och bank")->intervals, 1910));
  EXPECT_TRUE(page.IsChanged());
  EXPECT_EQ(page.GetUndoDepth(), 2);
  ASSERT_NE(AccountRow(1910), nullptr) << "placed again under its new heading";
  EXPECT_EQ(GetParentRow(closing.brTree, AccountRow(1910)), Br("Inventarier"));

  // An asset account onto a liability heading: no target, and nothing moves.
  Press(AccountRow(1220));
  MoveOver(Br("Skulder"));
  EXPECT_EQ(tree.GetDropTargetRow(), nullptr);
  Release(Br("Skulder"));
  EXPECT_EQ(std::string(Br("Skulder")->intervals), "2440");
  EXPECT_EQ(page.GetUndoDepth(), 2);
}

TEST_F(MallPageTest, HoldingTheButtonBelowTheListScrollsItOnTheTimer) {
  OpenPage();
  CBrRrTreeList& tree = page.GetTree();
  ::MoveWindow(tree.m_hWnd, 0, 0, 300, 40, TRUE);  // a few rows tall
  Press(Br("TILLGÅNGAR"));
  RECT client{};
  tree.GetClientRect(&client);
  tree.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, client.bottom + 20));
  EXPECT_EQ(tree.GetDropTargetRow(), nullptr) << "no target while scrolling";
  const int top = tree.GetTopIndex();
  tree.SendMessage(WM_TIMER, 0x7E1, 0);
  tree.SendMessage(WM_TIMER, 0x7E1, 0);
  EXPECT_EQ(tree.GetTopIndex(), top + 2) << "one line each 100 ms tick";
  tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, client.bottom + 20));
  tree.SendMessage(WM_TIMER, 0x7E1, 0);
  EXPECT_EQ(tree.GetTopIndex(), top + 2) << "released: the scrolling stops";
}

TEST_F(MallPageTest, ThreeEditsAndThreeUndosRestoreTheOpeningState) {
  OpenPage();
  const std::vector<std::string> opening = Outline(closing.brTree);
  ASSERT_TRUE(page.SelectRow(Br("Kassa och bank")));
  Command(IDC_BRRRMALL_UP);  // before "Anläggningstillgångar"
  ASSERT_TRUE(page.SelectRow(closing.brTree.FindRowById(10)));
  Answer(1);
  Command(ID_BRRRMALL_DELETE);
  Press(AccountRow(1220));
  MoveOver(Br("Kassa och bank"));
  Release(Br("Kassa och bank"));
  EXPECT_EQ(asked, (std::vector<std::string>{"Ska aktuell rad tas bort?"}));
  EXPECT_EQ(page.GetUndoDepth(), 4);
  EXPECT_NE(Outline(closing.brTree), opening);
  for (int i = 0; i < 3; ++i) driver.ClickDialogItem(page.m_hWnd, IDC_BRRRMALL_UNDO);
  EXPECT_EQ(Outline(closing.brTree), opening);
  EXPECT_FALSE(page.IsChanged()) << "back at the state it opened with";
  driver.ClickDialogItem(page.m_hWnd, IDC_BRRRMALL_UNDO);
  EXPECT_EQ(Outline(closing.brTree), opening) << "nothing below the opening state";
}

TEST_F(MallPageTest, DeleteRulesOnThePage) {
  OpenPage();
  ASSERT_TRUE(page.SelectRow(Br("TILLGÅNGAR")));
  Answer(1);
  Command(ID_BRRRMALL_DELETE);
  ASSERT_TRUE(page.SelectRow(AccountRow(1910)));
  Answer(1);
  Command(ID_BRRRMALL_DELETE);
  EXPECT_EQ(asked, (std::vector<std::string>{"För att radera aktuell rad så måste du först ta bort raderna som ligger under.",
                                             "Ska '1910' tas bort?"}));
  EXPECT_FALSE(IntervalContains(Br("Kassa och bank")->intervals, 1910)) << "the account leaves its parent's intervals";
  EXPECT_EQ(AccountRow(1910), nullptr) << "and its row goes when the accounts are placed again";
  closing.k2 = 1;
  ASSERT_TRUE(page.SelectRow(Br("Inventarier")));
  Answer(1);
  Command(ID_BRRRMALL_DELETE);
  EXPECT_EQ(asked.back(), "Då K2 används är det inte tillåtet att ta bort rubriker och summor.");
  EXPECT_NE(Br("Inventarier"), nullptr);
}

TEST_F(MallPageTest, RoundingRowsLastYearRefusedWithoutAccountsBelowThenRemoved) {
  OpenPage();
  ASSERT_TRUE(page.SelectRow(Br("Anläggningstillgångar")));
  Answer(1);
  Command(ID_TEMPLATE_LAST_YEAR_ROUNDING);
  EXPECT_EQ(asked, (std::vector<std::string>{kRoundingNeedsAccounts}));
  EXPECT_EQ(closing.roundingRowAssetsPrev, -1);
  ASSERT_TRUE(page.SelectRow(AccountRow(1220)));
  Command(ID_TEMPLATE_LAST_YEAR_ROUNDING);
  EXPECT_EQ(closing.roundingRowAssetsPrev, 3) << "an account row stands for its heading";
  ASSERT_TRUE(page.SelectRow(Br("Kassa och bank")));
  Answer(2);
  Command(ID_TEMPLATE_LAST_YEAR_ROUNDING);
  EXPECT_EQ(asked.back(), "Ska avrundningsdifferensen för föregående år flyttas?");
  EXPECT_EQ(closing.roundingRowAssetsPrev, 3) << "\"Nej\" keeps the row";

  closing.roundingRowAssets = 8;
  closing.brTree.FindRowById(8)->roundingThisYear = 1;
  // Each deletion's question defaults to "Nej": Enter on both keeps the rows.
  for (int question = 0; question < 2; ++question)
    script.Then([this](HWND box) {
      asked.push_back(EditorItemText(box, kMessageBoxTextId));
      driver.PressKey(VK_RETURN);
    });
  Command(ID_TEMPLATE_REMOVE_ROUNDING);
  EXPECT_EQ(closing.roundingRowAssets, 8) << "Enter removed this year's rounding row";
  EXPECT_EQ(closing.roundingRowAssetsPrev, 3) << "Enter removed last year's rounding row";
  Answer(1);
  Answer(1);
  Command(ID_TEMPLATE_REMOVE_ROUNDING);
  EXPECT_EQ(std::vector<std::string>(asked.end() - 2, asked.end()),
            (std::vector<std::string>{"Ska balansräkningens avrundningsdifferens tas bort?",
                                      "Ska även avrundningsdifferens för föregående år tas bort?"}));
  EXPECT_EQ(closing.roundingRowAssets, -1);
  EXPECT_EQ(closing.roundingRowAssetsPrev, -1);
  EXPECT_EQ(closing.brTree.FindRowById(3)->roundingLastYear, 0);
}

TEST_F(MallPageTest, TheRoundingDialogStoresUntilALastYearQuestionIsAnsweredAvbryt) {
  OpenPage();
  std::vector<std::string> liabilityRows;
  script.Then([&](HWND dialog) {
    const HWND assets = GetDlgItem(dialog, IDC_AVR_ASSETS_ROW), liabilitiesPrev = GetDlgItem(dialog, IDC_AVR_LIAB_PREV_ROW);
    for (int i = 0; i < int(SendMessage(liabilitiesPrev, CB_GETCOUNT, 0, 0)); ++i) {
      char text[128] = {};
      SendMessage(liabilitiesPrev, CB_GETLBTEXT, WPARAM(i), LPARAM(reinterpret_cast<intptr_t>(text)));
      liabilityRows.push_back(text);
    }
    const CWindowPicture picture(dialog, "avrdiffmalldlg.png");
    EXPECT_TRUE(picture.Written());
    EXPECT_EQ(EditorItemText(dialog, IDC_AVR_ASSETS_DIFF), "0,00") << "whole kronor: nothing to round";
    SendMessage(assets, CB_SETCURSEL, 2, 0);            // "Kassa och bank"
    SendMessage(liabilitiesPrev, CB_SETCURSEL, 1, 0);   // "Skulder"
    driver.ClickDialogItem(dialog, IDC_ROWDIALOG_OK);
  });
  Answer(2);
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
  Command(ID_BRRRMALL_ROUNDING_DIALOG);
  EXPECT_EQ(liabilityRows, (std::vector<std::string>{"", "Skulder"})) << "the liability side's rows only";
  EXPECT_EQ(asked, (std::vector<std::string>{"Ska avrundningsdifferensen för balansräkningens skuldsida föregående år flyttas?"}));
  EXPECT_EQ(closing.roundingRowAssets, 8) << "stored before the refused question";
  EXPECT_EQ(closing.roundingRowLiabilitiesPrev, -1);
  EXPECT_FALSE(page.IsChanged()) << "cancelled in the end";
}

TEST_F(MallPageTest, TheTemplateViewBuildsThePageForItsTwoPageIds) {
  InstallTemplatePages();
  std::unique_ptr<CBaseDialog2> balance = SetPageMaker(nullptr)(kViewMall, 11005);
  InstallTemplatePages();
  PageMaker maker = SetPageMaker(nullptr);
  ASSERT_NE(dynamic_cast<CBrRrMallDlg*>(balance.get()), nullptr);
  EXPECT_TRUE(dynamic_cast<CBrRrMallDlg&>(*balance).IsBalanceSheet());
  std::unique_ptr<CBaseDialog2> income = maker(kViewMall, 11006);
  ASSERT_NE(dynamic_cast<CBrRrMallDlg*>(income.get()), nullptr);
  EXPECT_FALSE(dynamic_cast<CBrRrMallDlg&>(*income).IsBalanceSheet());
  EXPECT_EQ(maker(kViewMall, 11004), nullptr);
  EXPECT_EQ(maker(kViewGrund, 11005), nullptr);
}

}  // namespace

namespace {

std::vector<std::string> ListTexts(HWND list) {
  std::vector<std::string> texts;
  const int count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[1024] = {};
    SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
    texts.push_back(text);
  }
  return texts;
}

TEST_F(MallPageTest, LeavingAChangedTemplateRunsTheCheckAndSavesWhenItPasses) {
  OpenPage();
  EXPECT_EQ(page.ValidatePage(), 0) << "an unchanged template leaves without a check";
  ASSERT_TRUE(page.SelectRow(Br("Kassa och bank")));
  Command(IDC_BRRRMALL_UP);
  ASSERT_TRUE(page.IsChanged());
  // The check dialog's findings, and the button that closes it: Avbryt keeps the findings, OK accepts them.
  std::vector<std::string> findings;
  const auto closeCheck = [&](int button) {
    script.Then([&, button](HWND container) {
      const HWND check = GetWindow(container, GW_CHILD);  // the check runs inside its modal container
      findings = ListTexts(GetDlgItem(check, IDC_CD_LIST));
      driver.ClickDialogItem(check, button);
    });
  };
  closeCheck(IDC_CD_CANCEL);
  EXPECT_EQ(page.ValidatePage(), 2) << "findings kept in the check dialog keep the page";
  EXPECT_TRUE(page.IsChanged());
  closeCheck(IDC_CD_OK);
  EXPECT_EQ(page.ValidatePage(), 0);
  EXPECT_FALSE(page.IsChanged()) << "saved";
  EXPECT_FALSE(script.StepsLeft());
  ASSERT_FALSE(findings.empty());
  for (const std::string& finding : findings)
    EXPECT_NE(finding.find("Balansräkningen"), std::string::npos) << "the balance sheet's check only: " << finding;
}

TEST_F(MallPageTest, TheOutlinesPictureTakesTheWholeLinesThatFitEachPage) {
  OpenPage();
  CBrRrTreeList& tree = page.GetTree();
  const int count = tree.GetCount();
  ASSERT_GE(count, 5);
  const int itemPixels = int(tree.SendMessage(LB_GETITEMHEIGHT));
  const int line = tree.GetPictureLineHeight();
  EXPECT_EQ(line, itemPixels * 15) << "pixels of 96 dots per inch in twips";
  // A page of two and a half lines takes two; the last page what is left.
  const RECT box{0, 0, 9600, line * 5 / 2};
  std::vector<int> starts, expected;
  for (int start = 0; start < count; start += 2) expected.push_back(start);
  int offset = 0, next = -1;
  for (int piece = 0; piece < 100 && tree.NextEmbeddedSlice(kTemplateListPicture, box, piece, offset, &next); ++piece) {
    starts.push_back(offset);
    if (next <= 0) break;
    offset = next;
  }
  EXPECT_EQ(starts, expected);
  EXPECT_TRUE(tree.NextEmbeddedSlice(kTemplateListPicture, RECT{0, 0, 100, line / 2}, 0, 0, &next));
  EXPECT_EQ(next, 1) << "a page lower than a line still takes one";
  EXPECT_FALSE(tree.NextEmbeddedSlice(kTemplateListPicture, box, 0, count, &next)) << "nothing left";

  // The second page drawn into a bitmap mapped from twips as a printed page is: its two lines dark, the third
  // line's band left white.
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 640, 4 * itemPixels);
  ReleaseDC(nullptr, screen);
  const HBITMAP old = SelectObject(memory, bitmap);
  RECT all{0, 0, 640, 4 * itemPixels};
  FillRect(memory, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  SetMapMode(memory, MM_ANISOTROPIC);
  SetWindowExtEx(memory, 1440, 1440, nullptr);
  SetViewportExtEx(memory, 96, 96, nullptr);
  CDC dc;
  dc.Attach(memory);
  EXPECT_TRUE(tree.DrawEmbedded(&dc, kTemplateListPicture, box, 1, 2));
  dc.Detach();
  SetMapMode(memory, MM_TEXT);
  const auto bandDark = [&](int band) {
    for (int y = band * itemPixels; y < (band + 1) * itemPixels; ++y)
      for (int x = 0; x < 640; ++x)
        if (GetRValue(GetPixel(memory, x, y)) < 100) return true;
    return false;
  };
  EXPECT_TRUE(bandDark(0)) << "the page's first line";
  EXPECT_TRUE(bandDark(1)) << "its second";
  EXPECT_FALSE(bandDark(2)) << "the third line belongs to the next page";
  SelectObject(memory, old);
  EXPECT_TRUE(WriteBitmapPng(bitmap, "brrrtreelist_picture.png"));
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace
