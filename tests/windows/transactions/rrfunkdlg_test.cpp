// The function-divided income statement's specification: its grid's editable cells (additions on input rows,
// texts on rows that have them, never balances), all cells read-only in a locked closing, and the amount left to
// distribute after additions, the same amount the closing check computes; a picture of the dialog; its preview
// button showing the statement's print in the program's preview.

#include "windows/transactions/rrfunkdlg.h"

#include "framework/print/previewctrl.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printhandler.h"
#include "platform/appfw/winapp.h"
#include "platform/appfw/wnd.h"
#include "platform/printer/printers.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/transactions/transdialogstestkit.h"

namespace {

using namespace transdialogstest;

// Drives the grid data on its own in the first test and the whole dialog, held by a CTransTestHost
// window, in the other two. SetUp puts 600 000 of booked costs into the shared chart, and that sum
// is what the dialog has to distribute. Additions go in through StoreCellText rather than by
// typing, and the tests read the result from the dialog's fields, from a second statement over the
// same closing, or from pixels. The preview opens a modal loop, so the step that inspects and
// closes it has to be queued before the button is pressed.
class RrFunkDlgTest : public TransDialogsTest {
 protected:
  // The base SetUp empties the chart and adds its own accounts, so these two must come after it.
  // They give 500 000 + 100 000 = 600 000 to distribute. The balances are written straight into
  // the accounts, hence the sort and the invalidated totals afterwards.
  void SetUp() override {
    TransDialogsTest::SetUp();
    CKontoHanterare& chart = GetKontoHanterare();
    for (auto [number, base, booked] : {std::tuple{7010, 7010, 500000}, std::tuple{7810, 7810, 100000}}) {
      CKonto* account = chart.FindOrAddAccount(number);
      account->baseAccount = base;
      account->bookedBalance = Units(booked);
    }
    chart.SortAccounts();
    chart.InvalidateTotals();
  }
  // Finds a row by its text in column 0, so the tests do not depend on row numbers; -1 when no row
  // has the text.
  static int RowOf(CRRFunkGridData& data, const char* text) {
    for (int row = 0; row < data.GetRowCount(); ++row)
      if (data.GetCellText(row, 0) == text) return row;
    return -1;
  }
  std::string FieldText(CWnd& dialog, int id) {
    char text[128] = {};
    ::GetWindowText(::GetDlgItem(dialog.m_hWnd, id), text, sizeof text);
    return text;
  }
};

TEST_F(RrFunkDlgTest, OnlyInputRowsTakeAdditionsAndALockedClosingTakesNothing) {
  CRRFunkGridData data;
  const int goods = RowOf(data, "Kostnad för sålda varor");
  const int heading = RowOf(data, "Resultat från finansiella poster");
  ASSERT_GE(goods, 0);
  ASSERT_GE(heading, 0);
  // Counted so that the loop cannot pass without having met both an input row and a sum row.
  int inputRows = 0, sumRows = 0;
  for (int row = 0; row < data.GetRowCount(); ++row) {
    EXPECT_FALSE(data.IsCellEditable(row, 1)) << row << ": balances are never typed";
    EXPECT_FALSE(data.IsCellEditable(row, 3)) << row;
    if (data.IsCellEditable(row, 2)) ++inputRows;
    // Bold text in column 0 is how the test recognises a sum row.
    if (data.IsCellBold(row, 0)) {
      ++sumRows;
      EXPECT_FALSE(data.IsCellEditable(row, 2)) << row << ": a sum row takes no addition";
    }
  }
  EXPECT_GT(inputRows, 0);
  EXPECT_GT(sumRows, 0);
  EXPECT_TRUE(data.IsCellEditable(goods, 2));
  EXPECT_TRUE(data.IsCellEditable(goods, 4));
  EXPECT_FALSE(data.StoreCellText(heading, 0, "Annan rubrik")) << "the heading keeps its text";
  EXPECT_FALSE(data.StoreCellText(heading, 2, "5")) << "a heading takes no addition";
  // The lock is set after the grid data was made, so the same object has to answer differently
  // from now on.
  closing.closingLocked = 1;
  for (int row = 0; row < data.GetRowCount(); ++row)
    for (int col = 0; col < data.GetColCount(); ++col) EXPECT_FALSE(data.IsCellEditable(row, col)) << row << col;
  EXPECT_FALSE(data.StoreCellText(goods, 2, "400000"));
}

TEST_F(RrFunkDlgTest, AdditionsLeaveWhatTheClosingCheckFindsLeft) {
  CTransTestHost host;
  CRRFunkDlg dialog;
  ASSERT_TRUE(host.CreateModeless());
  ASSERT_TRUE(dialog.CreateModeless(&host));
  host.MoveWindow(0, 0, 700, 520, TRUE);
  // The literal is split after \xA0 because a hex escape takes every hex digit that follows it,
  // and the zeros would become part of the character.
  EXPECT_EQ(FieldText(dialog, IDC_RRFUNK_TO_DISTRIBUTE), "600\xA0" "000,00");
  EXPECT_EQ(FieldText(dialog, IDC_RRFUNK_REMAINING), "600\xA0" "000,00");
  CRRFunkGridData& data = dialog.GetGridData();
  EXPECT_TRUE(data.StoreCellText(RowOf(data, "Kostnad för sålda varor"), 2, "400000"));
  EXPECT_TRUE(data.StoreCellText(RowOf(data, "Försäljningskostnader"), 2, "150000"));
  // 600 000 - 400 000 - 150 000 = 50 000, shown at once after the store, without a reload by the
  // test.
  EXPECT_EQ(FieldText(dialog, IDC_RRFUNK_REMAINING), "50\xA0" "000,00");
  EXPECT_EQ(FieldText(dialog, IDC_RRFUNK_REMAINING_PREV), "0,00");
  // The closing check's computation, on a statement of its own over the same closing.
  const CRRFunkData check(RrFunkSigns::kAccount);
  CNum2 costs, costsPrev;
  ASSERT_TRUE(GetRrFunkAmountToDistribute(GetKontoHanterare(), costs, costsPrev));
  CNum2 distributed(CNum(0)), distributedPrev(CNum(0));
  check.SumAdditions(distributed, distributedPrev);
  // 600 000 in costs less 550 000 in additions, which must agree with the dialog's remaining field
  // above.
  EXPECT_EQ((costs - distributed).ToInt(), 50000);
  CWindowPicture picture(host.m_hWnd, "rrfunkdlg.png");
  EXPECT_TRUE(picture.Written());
  EXPECT_TRUE(picture.AnyDark(::GetDlgItem(dialog.m_hWnd, IDC_RRFUNK_GRID)));
  EXPECT_TRUE(picture.AnyDark(::GetDlgItem(dialog.m_hWnd, IDC_RRFUNK_REMAINING)));
}

TEST_F(RrFunkDlgTest, ThePreviewButtonShowsTheStatementsPrintWithTheTypedAdditions) {
  CWinApp app{"Fjolmar"};  // whose printer the preview lays its pages out for
  tree.MakeFolder("spool");
  SetVirtualPrinterFolder(tree.Host("spool"));
  CTransTestHost host;
  CRRFunkDlg dialog;
  ASSERT_TRUE(host.CreateModeless());
  ASSERT_TRUE(dialog.CreateModeless(&host));
  host.MoveWindow(0, 0, 700, 520, TRUE);
  CRRFunkGridData& data = dialog.GetGridData();
  ASSERT_TRUE(data.StoreCellText(RowOf(data, "Kostnad för sålda varor"), 2, "400000"));
  // The button stands inside the dialog, below the grid, and is not covered by it.
  const HWND button = ::GetDlgItem(dialog.m_hWnd, IDC_RRFUNK_PREVIEW);
  ASSERT_NE(button, nullptr);
  RECT buttonRect{}, gridRect{};
  ::GetWindowRect(button, &buttonRect);
  ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, IDC_RRFUNK_GRID), &gridRect);
  // Both rectangles are in screen coordinates, where y grows downwards, so they compare directly.
  EXPECT_GE(buttonRect.top, gridRect.bottom);
  const CWindowPicture page(host.m_hWnd, "rrfunkdlg_preview_button.png");
  // Its picture and text inside the frame: a face left undrawn is plain grey there.
  bool face = false;
  // The four-pixel inset keeps the button's frame from counting as its face, and the first dark
  // pixel ends both loops.
  for (int y = 4; y < buttonRect.bottom - buttonRect.top - 4 && !face; ++y)
    for (int x = 4; x < buttonRect.right - buttonRect.left - 4 && !face; ++x)
      face = GetRValue(page.At(button, x, y)) < 100;
  EXPECT_TRUE(face) << "the button shows no picture or text";
  int pages = 0;
  bool printed = false;
  // The step runs inside the preview's modal loop. It sends IDCANCEL even when the window is not
  // the expected preview, since the click below returns only when that loop ends; pages then stays
  // 0 and the check after it fails.
  Then([&](HWND top) {
    auto* preview = dynamic_cast<CModalPreviewDlg*>(CWnd::FromHandlePermanent(top));
    if (preview) {
      pages = preview->GetBase().GetJob().GetStore().GetPageCount();
      CPreviewCtrlMeta& control = preview->GetBase().GetPreview();
      // The zoom comes before PageRect, so that the rectangle read is that of the whole sheet as
      // the picture shows it.
      control.SetZoom(kZoomWholePage);
      const RECT sheet = control.PageRect(0);
      const CWindowPicture picture(top, "rrfunkdlg_preview.png");
      for (int y = sheet.top + 2; y < sheet.bottom - 2 && !printed; ++y)
        for (int x = sheet.left + 2; x < sheet.right - 2 && !printed; ++x)
          printed = GetRValue(picture.At(control.m_hWnd, x, y)) < 160;
    }
    ::SendMessage(top, WM_COMMAND, IDCANCEL, 0);
  });
  // The same message a real click sends to the button's parent.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RRFUNK_PREVIEW, BN_CLICKED), LPARAM(button));
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(printed) << "the preview's sheet is blank";
  SetVirtualPrinterFolder("");
}

}  // namespace
