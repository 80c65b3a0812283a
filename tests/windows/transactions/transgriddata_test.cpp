// The transaction grid's data without a window: the columns by the closing's dimension settings, the cells of
// the rows and of the balancing extra row, typed amounts that keep one side empty, typing into the extra row, an
// account the chart lacks offered for creation, and the filtering of the account drop-down.

#include "windows/transactions/transgriddata.h"

#include "tests/windows/transactions/transdialogstestkit.h"

namespace {

using namespace transdialogstest;

// The tests reach one transaction from two sides: directly through `copy`, and through `data`,
// which holds its address. Rows assigned to `copy` therefore show in the grid without a new
// SetTransaction.
class TransGridDataTest : public TransDialogsTest {
 protected:
  // The base fixture is set up first; only then does the grid get the addresses of the transaction
  // and the store.
  void SetUp() override {
    TransDialogsTest::SetUp();
    data.SetTransaction(&copy, &store);
  }
  // Asks for the column count anew on each call, so a changed dimension setting shows in the next
  // result.
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (int col = 0; col < data.GetColCount(); ++col) titles.push_back(data.GetColumnTitle(col).str());
    return titles;
  }
  // Takes a logical column, which GridColumn turns into the position shown, so the tests hold
  // whichever dimension columns are visible.
  std::string Cell(int row, int logical) { return data.GetCellText(row, data.GridColumn(logical)).str(); }
  bool Type(int row, int logical, const char* text) {
    return data.StoreCellText(row, data.GridColumn(logical), text);
  }

  // Declared before `data`, so it is destroyed after the grid data that points to it.
  CTrans copy = store.MakeTransaction();
  CTransGridData data;
};

TEST_F(TransGridDataTest, TheClosingsDimensionSettingsChooseTheColumns) {
  struct Case {
    // One switch for each dimension column, in the order "Res.enh.", "Proj.", "Medarb.", "Sub.";
    // {1, 0, 1, 0} thus shows the first and the third.
    int options[4];
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {"Konto", "Benämning", "Saldo före", "Debet", "Kredit", "Saldo", "Info"}},
      {{1, 0, 1, 0}, {"Konto", "Benämning", "Res.enh.", "Medarb.", "Saldo före", "Debet", "Kredit", "Saldo", "Info"}},
      {{1, 1, 1, 1},
       {"Konto", "Benämning", "Res.enh.", "Proj.", "Medarb.", "Sub.", "Saldo före", "Debet", "Kredit", "Saldo",
        "Info"}},
  };
  for (const Case& c : cases) {
    // The settings change under a grid that already has its transaction, so the columns must
    // follow the closing without another SetTransaction.
    for (int i = 0; i < 4; ++i) closing.voucherListOptions[i] = c.options[i];
    EXPECT_EQ(Titles(), c.titles);
    // The dimension columns come after "Benämning", so the stretching column stays at index 1 in
    // each case.
    EXPECT_EQ(data.GetStretchColumn(), 1);
    for (int col = 0; col < data.GetColCount(); ++col) {
      const int logical = data.LogicalColumn(col);
      // The name and the two balances are derived from the account and the amounts, so they take
      // no typing; the dimension columns do.
      const bool editable = logical != CTransGridData::kColName && logical != CTransGridData::kColSaldoFore &&
                            logical != CTransGridData::kColSaldo;
      EXPECT_EQ(data.IsCellEditable(0, col), editable) << data.GetColumnTitle(col);
    }
  }
  // Without a transaction the grid is empty, columns included.
  CTransGridData none;
  EXPECT_EQ(none.GetColCount(), 0);
  EXPECT_EQ(none.GetRowCount(), 0);
}

TEST_F(TransGridDataTest, TypedAmountsKeepOneSideEmptyAndTheExtraRowBalances) {
  copy.Rows = {Line(1930, 700, 0), Line(2440, 0, 500)};
  // Rows put in directly carry no transaction id of their own here, so the test sets it before the
  // store recalculates.
  for (CTransRad& row : copy.Rows) row.TransId = copy.Id;
  store.Recalculate(copy);
  // Two rows plus the extra row, which is counted though it is not in copy.Rows.
  ASSERT_EQ(data.GetRowCount(), 3);
  EXPECT_EQ(Cell(0, CTransGridData::kColName), "Bank");
  // The literal is split after \xA0 because a hex escape would otherwise swallow the zeros that
  // follow. The balance before is 1 000, and the debit of 700 brings it to 1 700.
  EXPECT_EQ(Cell(0, CTransGridData::kColSaldoFore), "1\xA0" "000,00");
  EXPECT_EQ(Cell(0, CTransGridData::kColSaldo), "1\xA0" "700,00");
  // Debits of 700 against credits of 500 leave 200 to balance, on the credit side.
  EXPECT_EQ(Cell(2, CTransGridData::kColKredit), "200,00") << "the extra row shows what balances";
  EXPECT_EQ(Cell(2, CTransGridData::kColDebet), "");

  struct Step {
    int row, logical;
    const char* typed;
    const char* debit;
    const char* credit;
  };
  // The steps build on each other in the same row, which starts with 500 in credit. The last one
  // leaves it without amounts, and the checks after the loop count on that.
  const Step steps[] = {
      {1, CTransGridData::kColDebet, "-500", "", "500,00"},   // a negative debit is a credit
      {1, CTransGridData::kColKredit, "-40", "40,00", ""},    // and the other way round
      {1, CTransGridData::kColKredit, "500", "", "500,00"},   // a positive amount empties the other side
      {1, CTransGridData::kColDebet, "", "", ""},             // an empty text empties both
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(Type(s.row, s.logical, s.typed)) << s.typed;
    EXPECT_EQ(Cell(s.row, CTransGridData::kColDebet), s.debit) << s.typed;
    EXPECT_EQ(Cell(s.row, CTransGridData::kColKredit), s.credit) << s.typed;
  }
  // Debits exceed credits by 700 now: typing a note into the extra row first makes a row of 700 credit.
  EXPECT_TRUE(Type(2, CTransGridData::kColInfo, "avrundning"));
  // The extra row at index 2 has become a real row, and a new extra row follows at index 3.
  ASSERT_EQ(copy.Rows.size(), 3u);
  EXPECT_EQ(copy.Rows[2].Kredit.ToInt(), 700);
  // The id comes from the grid data this time, as the test sets it only on the rows it put in
  // itself.
  EXPECT_EQ(copy.Rows[2].TransId, copy.Id);
  EXPECT_EQ(Cell(2, CTransGridData::kColInfo), "avrundning");
  EXPECT_EQ(Cell(2, CTransGridData::kColSaldoFore), "") << "a row without account shows no balances";
  EXPECT_EQ(Cell(3, CTransGridData::kColKredit), "") << "balanced now";
}

TEST_F(TransGridDataTest, ATypedDebitInTheExtraRowReplacesTheBalancingAmount) {
  copy.Rows = {Line(1930, 200, 0)};
  copy.Rows[0].TransId = copy.Id;
  store.Recalculate(copy);
  // With a single row in the transaction the extra row is row 1, pre-filled with 200 credit
  // against the 200 debit.
  EXPECT_TRUE(Type(1, CTransGridData::kColDebet, "50"));
  ASSERT_EQ(copy.Rows.size(), 2u);
  EXPECT_EQ(copy.Rows[1].Debet.ToInt(), 50);
  EXPECT_TRUE(copy.Rows[1].Kredit.IsNull()) << "the pre-filled 200 credit gave way to the typed debit";
  // Two debits, 200 + 50, and no credit. The test does not recalculate after typing, so
  // StoreCellText must have brought the difference up to date.
  EXPECT_EQ(copy.Differens.ToInt(), 250);
}

TEST_F(TransGridDataTest, AnAccountTheChartLacksIsOfferedForCreation) {
  copy.Rows = {Line(1930, 10, 0)};
  struct Case {
    const char* what;
    int answer;  // 1 OK, 2 Avbryt
    bool createOk;
    int32_t account;
    // How many create dialogs the case opens; each leaves the number it was given in `proposed`.
    size_t dialogs;
  };
  // The order matters: the last case adds 4010 to the chart, after which typing it would raise no
  // question.
  const Case cases[] = {
      {"refused", 2, false, 1930, 0},
      {"dialog cancelled", 1, false, 1930, 1},
      {"created", 1, true, 4010, 1},
  };
  for (const Case& c : cases) {
    proposed.clear();
    // Each case starts from a known account, so a refused or cancelled creation can be seen to
    // leave 1930 in place.
    copy.Rows[0].Konto = 1930;
    // The answers must be ready before the typing, because the question and the dialog run inside
    // StoreCellText.
    Answer(c.answer);
    if (c.dialogs) AnswerCreateDialog(c.createOk);
    // The result is true even when no account is created, so it does not tell whether the row's
    // account changed.
    EXPECT_TRUE(Type(0, CTransGridData::kColKonto, "4010 Inköp")) << c.what;
    EXPECT_EQ(copy.Rows[0].Konto, c.account) << c.what;
    EXPECT_EQ(proposed.size(), c.dialogs) << c.what;
    if (!proposed.empty()) {
      EXPECT_EQ(proposed[0], "4010") << "the typed number is proposed";
    }
  }
  // The box texts add up over the loop: one question for each of the three cases, whatever its
  // answer.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>(3, "Angivet konto finns inte. Vill du skapa ett nytt konto?"));
  EXPECT_NE(GetKontoHanterare().FindAccount(4010), nullptr);
  EXPECT_EQ(Cell(0, CTransGridData::kColName), "Inköp");
  EXPECT_TRUE(Type(0, CTransGridData::kColKonto, "2440 Leverantörsskulder"));
  EXPECT_EQ(copy.Rows[0].Konto, 2440) << "a known account needs no question";
  // An empty text clears the account to 0 instead of being looked up in the chart.
  EXPECT_TRUE(Type(0, CTransGridData::kColKonto, ""));
  EXPECT_EQ(copy.Rows[0].Konto, 0);
  // Still the three questions from the loop, so neither the known account nor the empty text asked
  // anything.
  EXPECT_EQ(BoxTexts().size(), 3u);
}

TEST_F(TransGridDataTest, EnterAtTheEndOfAnEntryIsLeftToTheDialog) {
  // Three kinds of row: a debit without info, a credit that gets info below, and one with neither
  // account nor amount. The extra row comes after them as row 3.
  copy.Rows = {Line(1930, 100, 0), Line(2440, 0, 60), Line(0, 0, 0)};
  copy.Rows[1].Info = "avgift";
  for (CTransRad& row : copy.Rows) row.TransId = copy.Id;
  store.Recalculate(copy);
  ASSERT_EQ(Cell(3, CTransGridData::kColKredit), "40,00") << "the extra row balances the 40 debit";
  // The case of the empty info cell in row 0 depends on this balance, the cell to its left, being
  // filled.
  ASSERT_FALSE(Cell(0, CTransGridData::kColSaldo).empty());
  struct Case {
    int row;
    int logical;
    UINT ch;
    bool accepted;
  };
  // Enter is refused in an empty "Kredit" or "Info" cell whose left neighbour is filled, and in
  // the empty account cell of the extra row. In row 0 the 100 debit stands left of the empty
  // credit, so Enter is refused; in row 2 the debit is empty too, so it is accepted. Characters
  // other than Enter start an edit in the same cells.
  const Case cases[] = {
      {3, CTransGridData::kColKonto, '\r', false},   // the empty new row: the entry is done
      {3, CTransGridData::kColKonto, '4', true},     // typing starts a new row
      {0, CTransGridData::kColKonto, '\r', true},
      {0, CTransGridData::kColKredit, '\r', false},  // empty credit after a debit
      {0, CTransGridData::kColKredit, '5', true},
      {1, CTransGridData::kColKredit, '\r', true},   // the credit is filled
      {1, CTransGridData::kColDebet, '\r', true},    // only "Kredit" and "Info" end a row
      {0, CTransGridData::kColInfo, '\r', false},    // empty info after the balance
      {1, CTransGridData::kColInfo, '\r', true},
      {2, CTransGridData::kColInfo, '\r', true},     // no account, so no balance on its left
      {2, CTransGridData::kColKredit, '\r', true},   // nothing on its left
      {3, CTransGridData::kColKredit, '\r', true},   // the balancing amount stands in it
      {3, CTransGridData::kColInfo, '\r', true},
  };
  // Runs the table with the dimension columns hidden and then shown. The grid positions shift by
  // four, but the answers must stay the same.
  for (int options : {0, 1}) {
    for (int i = 0; i < 4; ++i) closing.voucherListOptions[i] = options;
    for (const Case& c : cases) {
      EXPECT_EQ(data.AcceptsTypedChar(c.row, data.GridColumn(c.logical), c.ch), c.accepted)
          << "row " << c.row << ", " << data.GetColumnTitle(data.GridColumn(c.logical)) << ", char " << c.ch
          << (options ? ", dimensions shown" : "");
    }
  }
  // Without a transaction there is no entry to end, so Enter is accepted.
  CTransGridData none;
  EXPECT_TRUE(none.AcceptsTypedChar(0, 0, '\r'));
}

TEST_F(TransGridDataTest, TheAccountDropDownKeepsWhatTheTypedTextBegins) {
  struct Case {
    const char* typed;
    bool showAll;
    std::vector<int32_t> numbers;
    int selected;
  };
  // The typed text may begin the number, the name, or number and name together, and case is
  // ignored: "2440 lev" finds "2440 Leverantörsskulder". With showAll the list stays whole and the
  // match is only selected, so 3010 gives index 3. No match gives an empty list and -1.
  const Case cases[] = {
      {"", false, {1930, 2099, 2440, 3010, 6110, 8999}, 0},
      {"2", false, {2099, 2440}, 0},
      {"årets", false, {2099, 8999}, 0},
      {"2440 lev", false, {2440}, 0},
      {"kontors", false, {6110}, 0},
      {"9", false, {}, -1},
      {"3010 Försäljning", true, {1930, 2099, 2440, 3010, 6110, 8999}, 3},
  };
  for (const Case& c : cases) {
    const CTransAccountChoices choices = CollectTransAccountChoices(c.typed, c.showAll);
    EXPECT_EQ(choices.numbers, c.numbers) << c.typed;
    EXPECT_EQ(choices.selected, c.selected) << c.typed;
  }
  // A tab separates number and name in the drop-down; the cell text below has a space there, the
  // form in which accounts are typed into the grid.
  EXPECT_EQ(CollectTransAccountChoices("1930", false).texts, std::vector<CString>{"1930\tBank"});
  CString cell;
  EXPECT_TRUE(data.FormatCellComboText(612, 0, 0, "1930\tBank", cell));
  EXPECT_EQ(cell, "1930 Bank");
}

}  // namespace
