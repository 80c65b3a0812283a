// The voucher list: which transactions a selection takes, the voucher numbers of both series, the dimension
// columns the closing switches on, the rows' information texts, the page head and foot; and one real page laid out
// by a print job, looked at in the preview.

#include "windows/printcentre/verifikationslista.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "closing/transactions/trans.h"
#include "closing/transactions/transhanterare.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printhandler.h"
#include "platform/base/codepage.h"
#include "platform/ui/windowimpl.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/pdftools.h"
#include "tests/support/windowpicture.h"

namespace {

// The list noting what it prints: each line as "position:text" items, a rule as "----", a kept block as its lines.
class CRecordingVoucherList : public CVerifikationsLista {
 public:
  void PrintValue(int position, const char* text, int option) override { Note(position, text, option); }
  void PrintRight(int position, const char* text, int option) override { Note(position, text, option); }
  // Passes option 1, so a text block closes the line being gathered, together with any items noted
  // before it.
  void PrintText(const char* text, const char*, int, int left, int, bool, bool, bool) override {
    Note(left, text, 1);
  }
  void SetFont(const char*, uint8_t, int, bool, bool italic, bool) override { italic_ = italic; }
  void LineFeed(int) override { EndLine(); }
  void DrawRule(int, int, int, COLORREF) override { lines.push_back("----"); }
  // Answers that there is always room, so the list never breaks a page on this account and the
  // recorded lines do not depend on a page height. The amounts asked for are kept for the tests to
  // compare.
  bool NeedsNewPage(int keep) override {
    keeps.push_back(keep);
    return false;
  }
  void NewPage() override { lines.push_back("<page>"); }

  std::vector<std::string> lines;
  std::vector<int> keeps;

 private:
  // Items gather on one line until option 1 or a line feed ends it: "A 1" at 0 and a date at 10
  // become "0:A 1 10:2012-12-31". Null or empty text adds nothing but can still end the line.
  // Italic items get "i:" in place of ":".
  void Note(int position, const char* text, int option) {
    if (text && *text) line_ += (line_.empty() ? "" : " ") + std::to_string(position) + (italic_ ? "i:" : ":") + text;
    if (option == 1) EndLine();
  }
  // A line without items is dropped, so blank line feeds do not show up in the expected lists.
  void EndLine() {
    if (!line_.empty()) lines.push_back(line_);
    line_.clear();
  }
  std::string line_;
  bool italic_ = false;
};

// Amounts are texts with a decimal comma; an empty one means that the side has no amount. Project
// and info can be left out of a row.
struct VoucherRow {
  int32_t account;
  const char* debit;
  const char* credit;
  const char* project = "";
  const char* info = "";
};

class VoucherListTest : public printtest::JobFixture {
 protected:
  void SetUp() override {
    GetCurrentCompanyData().companyName = CString("Testab");
    closing.fiscalYearEnd.Parse("2012-12-31");
    closing.fiscalYearStart.Parse("2012-01-01");
    closing.voucherPrefix = CString("A");
    closing.firstVoucherNumber = CInt(1);
    GetKontoHanterare().FindOrAddAccount(1930)->name = "Bank";
    GetKontoHanterare().FindOrAddAccount(8300)->name = "Ränteintäkter";
  }
  // The transactions live in a shared handler outside the fixture, so they would follow into the
  // next test if not cleared.
  void TearDown() override { GetTransHanterare().Clear(); }

  // A saved transaction; an internal one has the number in the internal series too.
  CTrans& Add(int32_t number, bool internal, const char* text, std::vector<VoucherRow> rows, bool saved = true) {
    auto transaction = std::make_unique<CTrans>();
    transaction->Id = ++lastId_;
    transaction->Datum.Parse("2012-12-31");
    transaction->Text = text;
    transaction->Status = internal ? kTransNotBooked : kTransNotExported;
    // Both kinds get this number; an internal transaction gets the same one in VerNrBokEj as well.
    transaction->VerNrBokas = number;
    if (internal) transaction->VerNrBokEj = number;
    transaction->Stored = saved ? 1 : 0;
    transaction->SparadDat.Parse("2012-12-31");
    for (const VoucherRow& row : rows) {
      CTransRad line;
      line.TransId = transaction->Id;
      line.Konto = row.account;
      // An empty text leaves the amount untouched instead of setting it to zero.
      if (*row.debit) line.Debet.SetText(row.debit, ',', 0);
      if (*row.credit) line.Kredit.SetText(row.credit, ',', 0);
      line.Proj = row.project;
      line.Info = row.info;
      transaction->Rows.push_back(line);
    }
    // The handler takes over the transaction. The returned reference lets a test go on changing
    // the stored one, as the comment text is set further down.
    return GetTransHanterare().Append(std::move(transaction));
  }
  // The voucher lines (first items) the list prints for a selection.
  std::vector<std::string> Vouchers(const CVerListPrintInfoStruct& selection) {
    CRecordingVoucherList list;
    list.PrintWithContext(const_cast<CVerListPrintInfoStruct*>(&selection));
    std::vector<std::string> vouchers;
    // A voucher's first line is the one right after a rule, so the search starts at index 1 to
    // have a line before it. Cutting at " 10:" drops the date and text: "0:A 1 10:2012-12-31
    // 24:Ränta" gives "0:A 1".
    for (size_t i = 1; i < list.lines.size(); ++i)
      if (list.lines[i - 1] == "----") vouchers.push_back(list.lines[i].substr(0, list.lines[i].find(" 10:")));
    return vouchers;
  }

  CStartState startState;
  CBokfData closing;
  int32_t lastId_ = 0;
};

TEST_F(VoucherListTest, SelectionsTakeTheirKindAndARangeOnlyWithBothEnds) {
  Add(1, false, "Extern ett", {{1930, "100", ""}});
  Add(2, false, "Extern två", {{1930, "100", ""}});
  Add(1, true, "Intern ett", {{1930, "100", ""}});
  // Not saved, so it is missing from every selection. It is also why the range 3-9 finds nothing
  // although a number 3 exists.
  Add(3, false, "Ej sparad", {{1930, "100", ""}}, false);
  GetTransHanterare().Append(std::make_unique<CTrans>());  // empty: never printed

  struct Case {
    const char* what;
    int32_t selection;
    int from, to;  // 0: empty
    std::vector<std::string> expected;
  } cases[] = {
      {"all", 0, 0, 0, {"0:A 1", "0:A 2", "0:A 1"}},
      {"an unknown kind is all", 7, 0, 0, {"0:A 1", "0:A 2", "0:A 1"}},
      {"internal", 1, 0, 0, {"0:A 1"}},
      {"external", 2, 0, 0, {"0:A 1", "0:A 2"}},
      {"external 2-2", 2, 2, 2, {"0:A 2"}},
      {"external from 2 alone is no range", 2, 2, 0, {"0:A 1", "0:A 2"}},
      {"external 3-9", 2, 3, 9, {}},
  };
  for (const Case& c : cases) {
    CVerListPrintInfoStruct selection;
    selection.selection = c.selection;
    // A 0 in the table leaves that end null, which is different from a range starting at 0.
    if (c.from) selection.externalFrom = CInt(c.from);
    if (c.to) selection.externalTo = CInt(c.to);
    EXPECT_EQ(Vouchers(selection), c.expected) << c.what;
  }
}

TEST_F(VoucherListTest, TheOwnInternalSeriesNumbersFromItsFirstNumberAndItsRangeCountsThatWay) {
  closing.separateClosingSeries = CInt(1);
  closing.closingSeriesPrefix = CString("B");
  closing.firstClosingVoucherNumber = CInt(100);
  // Added with the higher number first: the list keeps the order in which transactions were added
  // and does not sort by number.
  Add(3, true, "Intern tre", {{1930, "100", ""}});
  Add(1, true, "Intern ett", {{1930, "100", ""}});
  CVerListPrintInfoStruct selection;
  selection.selection = 1;
  // The shown number is the series' first number plus the transaction's own number less one: 100 +
  // 3 - 1 = 102 and 100 + 1 - 1 = 100.
  EXPECT_EQ(Vouchers(selection), (std::vector<std::string>{"0:B 102", "0:B 100"}));
  // The range is compared with the shown numbers, so 102 is inside and 100 is not. The stored
  // numbers 3 and 1 would both fall outside.
  selection.internalFrom = CInt(101);
  selection.internalTo = CInt(102);
  EXPECT_EQ(Vouchers(selection), (std::vector<std::string>{"0:B 102"}));
  closing.closingSeriesPrefix = CString("");
  // With one end empty the range no longer applies, so both vouchers come back.
  selection.internalFrom.SetNull();
  EXPECT_EQ(Vouchers(selection), (std::vector<std::string>{"0:102", "0:100"})) << "no prefix, no blank";
}

TEST_F(VoucherListTest, RowsShowTheSwitchedOnDimensionsAmountsInfoAndComment) {
  CTrans& transaction =
      Add(1, false, "Ränta", {{1930, "1250,50", "", "P1", "Räntan för december"}, {8300, "", "1250,50", "P1"}});
  transaction.Kommentar = "Enligt bankbesked";
  CRecordingVoucherList list;
  CVerListPrintInfoStruct all;
  list.PrintWithContext(&all);
  // The thousands separator is a no-break space, byte A0 in the Windows code page, so 1250,50 is
  // expected as 1, that byte, and 250,50.
  const std::string g = "\xA0";
  EXPECT_EQ(list.lines, (std::vector<std::string>{
                            "----",
                            "0:A 1 10:2012-12-31 24:Ränta",
                            "10:1930 20:Bank 89:1" + g + "250,50",
                            "17i:Räntan för december",
                            "10:8300 20:Ränteintäkter 100:1" + g + "250,50",
                            "0:Enligt bankbesked",
                            "<page>",
                        }))
      << "with \"Projekt\" off its texts are left out";
  // One request of 100 comes first and then one for each voucher, here 6 for the only one.
  EXPECT_EQ(list.keeps, (std::vector<int>{100, 6}));

  closing.voucherListOptions[1] = CInt(1);  // "Projekt"
  // A new recorder for each print, since lines are added to and never cleared. Index 2 below is
  // the first account row, after the rule and the voucher line.
  CRecordingVoucherList withProject;
  withProject.PrintWithContext(&all);
  EXPECT_EQ(withProject.lines[2], "10:1930 20:Bank 67:P1 89:1" + g + "250,50");
  CRecordingVoucherList head;
  head.OnNewPageEx(0, 0);
  head.OnPageFootEx(0, 0);
  // The foot's last items may still be waiting on an unfinished line; the feed ends it so that
  // they can be found.
  head.LineFeed(100);
  EXPECT_EQ(head.lines.back(), "50:Attest 75:Datum");
  EXPECT_NE(std::find(head.lines.begin(), head.lines.end(),
                      "0:Vernr 10:Datum/Konto 24:Text 67:Projekt 89:Debet 100:Kredit"),
            head.lines.end());
  EXPECT_NE(std::find(head.lines.begin(), head.lines.end(), "0:Verifikationsdatum: 2012-12-31"), head.lines.end());
}

TEST_F(VoucherListTest, OnePerPageKeepsAWholePageForEachVoucherAndNoSelectionPrintsNothing) {
  Add(1, false, "Ett", {{1930, "1", ""}});
  Add(2, false, "Två", {{1930, "1", ""}});
  CRecordingVoucherList list;
  CVerListPrintInfoStruct selection;
  selection.onePerPage = 1;
  list.PrintWithContext(&selection);
  // Two vouchers make three requests: the first one, then 100 for each voucher where the ordinary
  // list asks for less.
  EXPECT_EQ(list.keeps, (std::vector<int>{100, 100, 100}));
  CRecordingVoucherList none;
  // A null selection returns 0 before anything is printed; it is not taken as "all".
  EXPECT_EQ(none.PrintWithContext(nullptr), 0);
  EXPECT_TRUE(none.lines.empty());
}

TEST_F(VoucherListTest, APrintedPageShowsHeadVoucherAndFootInThePreview) {
  Add(1, false, "Ränta december", {{1930, "1250,50", "", "", "Räntan"}, {8300, "", "1250,50"}});
  auto job = std::make_unique<CPrintHandler>();
  // Kept as a plain pointer and never deleted here, since it is handed to the job through
  // AddOwned. The header is added before the list so that it comes first in the job.
  auto* list = new CVerifikationsLista;
  job->AddWithHeader(list, 0u);
  job->AddOwned(list, 0);
  ASSERT_TRUE(job->RecordPages(1, 10000));
  CString target = "C:\\ver.pdf";
  ASSERT_TRUE(job->PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""));
  const std::string text = pdftools::Text(Host("ver.pdf"));
  for (const char* expected : {"Bokföringsorder", "Verifikationsdatum: 2012-12-31", "Ränta december", "Bank",
                               "Attest", "Datum"}) {
    // The expected texts are in the Windows code page and the text taken from the PDF is UTF-8, so
    // they are converted before the search; the Swedish letters would not match otherwise.
    EXPECT_NE(text.find(Cp1252ToUtf8(expected)), std::string::npos) << expected << "\n" << text;
  }

  // The job moves into the dialog and must not be used through the old pointer after this.
  CModalPreviewDlg dialog(std::move(job));
  ASSERT_TRUE(dialog.Create(IDD_MODAL_PREVIEW, nullptr));
  CPreviewCtrlMeta& preview = dialog.GetBase().GetPreview();
  // The whole sheet has to be in view, because the checks look at both its top and its bottom.
  preview.SetZoom(kZoomWholePage);
  const CRect page = preview.PageRect(0);
  const CWindowPicture picture(dialog.m_hWnd, "fjolmar_voucher_page.png");
  ASSERT_TRUE(picture.Written());
  // Text on the upper part of the sheet (head and voucher), and the foot's text near its bottom.
  auto darkIn = [&](int top, int bottom) {
    // Scans the band for one pixel with red below 160, staying 2 pixels inside the left and right
    // edges so that the sheet's border is not taken for text.
    for (int y = top; y < bottom; ++y)
      for (int x = page.left + 2; x < page.right - 2; ++x)
        if (GetRValue(picture.At(preview.m_hWnd, x, y)) < 160) return true;
    return false;
  };
  // On a sheet 800 pixels high the bands are 2 to 200 for head and voucher, 700 to 798 for the
  // foot, and 400 to 600 for the part that must be blank.
  EXPECT_TRUE(darkIn(page.top + 2, page.top + page.Height() / 4));
  EXPECT_TRUE(darkIn(page.bottom - page.Height() / 8, page.bottom - 2));
  EXPECT_FALSE(darkIn(page.top + page.Height() / 2, page.top + page.Height() * 3 / 4)) << "the rest is blank";
  dialog.DestroyWindow();
}

}  // namespace
