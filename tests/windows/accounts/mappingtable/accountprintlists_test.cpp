// The printed lists of the chart, laid out by a print job and read back from the recorded pages: the account
// list's closing-transaction columns and its used-only option, the "Debet" and "Kredit" lines of the mapping
// table, subtotals only for base accounts of two accounts or more, field codes by the balance's sign, the
// appendices' values, and the whole list of accounts without a field code 1; on the lists' PDF pages, a long name
// wraps inside its own column, whole, and no text lies over another (the account list's first page kept as
// "account_list_print_page1.png" beside the test).

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "closing/accounts/chart/chartmapping.h"
#include "closing/accounts/chart/fieldcodetables.h"
#include "framework/print/printhandler.h"
#include "platform/base/codepage.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/pdftools.h"
#include "tests/windows/accounts/mappingtable/mappingtablekit.h"
#include "windows/accounts/mappingtable/kontopr.h"
#include "windows/accounts/mappingtable/kopplingpr.h"
#include "windows/accounts/mappingtable/kopplingprbasnummer.h"
#include "windows/accounts/mappingtable/srupr.h"

namespace {

// Closing transactions on 1510: 40 debit and 100 credit.
class CFakeSums : public ITransactionSums {
 public:
  void SumForAccount(int32_t account, CNum2& debit, CNum2& credit) const override {
    if (account != 1510) return;
    debit = CNum2(CNum(40));
    credit = CNum2(CNum(100));
  }
};

class CFakeAppendixValues : public IMainFormValues {
 public:
  void Collect(std::vector<CSRUHuvudInfo>& values) override { values = collected; }
  std::vector<CSRUHuvudInfo> collected;
};

std::string AccountprintlistsCodeText(int32_t code) {
  CString text;
  GetFieldCodeText(text, code);
  return text.str();
}

class PrintListTest : public MappingTableTest {
 protected:
  PrintListTest() {
    previousSums = SetTransactionSums(&sums);
    AddAccount(1510, "Kundfordringar", 1510, 100);
    AddAccount(1930, "Bank", 1930, 500);
    AddAccount(1931, "Bank valuta", 1930, 250, 80);
    AddAccount(2640, "Ingående moms", 2641, -300, 0, 2645);
    AddAccount(2650, "Momsredovisning", 2650);  // no balance this year or last
    GetKontoHanterare().FindAccount(2640)->creditFieldCode2 = 78767877;
  }
  ~PrintListTest() override { SetTransactionSums(previousSums); }

  // The recorded text of a job holding one list.
  std::string Printed(CPrintData* list, uint32_t option) {
    CPrintHandler job;
    job.AddWithHeader(list, option);
    job.AddOwned(list, option);
    EXPECT_TRUE(job.RecordPages(0, 0));
    return RecordedText(job);
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
  // The words of a job holding one list, printed to a PDF file below drive C:.
  std::vector<pdftools::Word> PrintedWords(CPrintData* list, uint32_t option, const std::string& file) {
    CPrintHandler job;
    job.showPrintDialog = false;
    job.AddWithHeader(list, option);
    job.AddOwned(list, option);
    CString target = ("C:\\" + file).c_str();
    if (!job.RecordPages(0, 0) || !job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, "")) return {};
    return pdftools::Words(tree.Host(file));
  }

  CPrintSurroundings print{tree.Host("spool")};
  CFakeSums sums;
  ITransactionSums* previousSums = nullptr;
};

TEST_F(PrintListTest, TheAccountListShowsClosingTransactionsAndLeavesOutUnusedAccounts) {
  const std::string all = Printed(new CKontoPr, 0);
  EXPECT_TRUE(Has(all, "Kontolista")) << all;
  EXPECT_TRUE(Has(all, "1510 Kundfordringar 100,00 40,00 100,00 40,00")) << all;
  EXPECT_TRUE(Has(all, "2650 Momsredovisning")) << all;
  const std::string used = Printed(new CKontoPr, 1);
  EXPECT_TRUE(Has(used, "1931 Bank valuta 250,00 250,00 80,00")) << used;
  EXPECT_FALSE(Has(used, "2650")) << "no balance this year or last";
}

// Names as long as a real export's beside balances of millions: each name wraps at its blanks inside its column,
// 6..27 per cent of the line, its account's amounts stay on its first line, and nothing is cut or printed over.
TEST_F(PrintListTest, TheAccountListWrapsALongNameInsideItsColumn) {
  const std::pair<int32_t, const char*> accounts[] = {
      {1219, "Ackumulerade avskrivningar på maskiner och andra tekniska anläggningar samt inventarier"},
      {2893, "Skulder till närstående personer, kortfristig del av lån från delägare och styrelseledamöter"},
      {5510, "Reparation och underhåll av maskiner och andra tekniska anläggningar i produktionen"}};
  for (const auto& [number, name] : accounts) {
    AddAccount(number, name, number, 12345678, 9876543);
    GetKontoHanterare().FindAccount(number)->status = kKontoStatusFinished;
  }
  GetKontoHanterare().SortAccounts();
  ASSERT_TRUE(printtest::PrintToPdfFile(std::make_unique<CKontoPr>(), "C:\\kontolista.pdf"));
  const std::string path = tree.Host("kontolista.pdf");
  pdftools::Render(path, 1, (std::filesystem::current_path() / "account_list_print_page1").string());
  const std::vector<pdftools::Word> words = pdftools::Words(path);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(pdftools::OverlappingWords(words), std::vector<std::string>{});

  const auto first = [&](const std::string& text) {
    const auto at = std::find_if(words.begin(), words.end(), [&](const pdftools::Word& w) { return w.text == text; });
    return at == words.end() ? pdftools::Word{} : *at;
  };
  // The line's per-cent edges as the column titles show them: "Konto" at 0, "Klar" ending at 100.
  const double zero = first("Konto").left, hundred = first("Klar").right;
  ASSERT_GT(hundred, zero);
  const double nameLeft = first(Cp1252ToUtf8("Benämning")).left;
  const double nameRight = zero + (hundred - zero) * 27 / 100;
  std::set<std::string> printed;
  for (const pdftools::Word& word : words) printed.insert(word.text);
  for (const auto& [number, name] : accounts) {
    SCOPED_TRACE(number);
    const pdftools::Word numberWord = first(std::to_string(number));
    ASSERT_FALSE(numberWord.text.empty()) << "the account is not printed";
    // The name's words, from the number's line down to the next account's: whole, inside the name column.
    double lastTop = numberWord.top;
    std::string rest = Cp1252ToUtf8(name);  // as the PDF's words read
    for (size_t blank; !rest.empty(); rest = blank == std::string::npos ? "" : rest.substr(blank + 1)) {
      blank = rest.find(' ');
      const std::string part = rest.substr(0, blank);
      const auto at = std::find_if(words.begin(), words.end(), [&](const pdftools::Word& w) {
        return w.text == part && w.top >= lastTop - 0.5 && w.left >= nameLeft - 0.5;
      });
      if (at == words.end()) {
        ADD_FAILURE() << "\"" << part << "\" is not printed whole below " << number;
        continue;
      }
      EXPECT_LE(at->right, nameRight + 0.5) << "\"" << part << "\" runs out of the name column";
      lastTop = at->top;
    }
    EXPECT_GT(lastTop, numberWord.top + 1) << "the name did not wrap onto a line of its own";
    // The balance, 12 345 678,00, ends on the number's line at the column's right edge.
    const bool balanceOnItsLine = std::any_of(words.begin(), words.end(), [&](const pdftools::Word& w) {
      return w.text == "678,00" && std::abs(w.top - numberWord.top) < 1 && w.left > nameRight;
    });
    EXPECT_TRUE(balanceOnItsLine) << "the amounts left the account's first line";
  }
}

// Every list of the chart prints a name as long as a real export's whole, each of its words inside the page, and no
// text over another: the account list, the mapping table, the base accounts and the list of missing field codes.
TEST_F(PrintListTest, EveryListOfTheChartPrintsALongNameWholeAndNoTextOverAnother) {
  const char* name = "Reparation och underhåll av maskiner och andra tekniska anläggningar i produktionen";
  AddAccount(5510, name, 5510, 12345678, 9876543).creditBaseAccount = 2645;
  GetKontoHanterare().SortAccounts();
  struct {
    CPrintData* list;
    uint32_t option;
    const char* file;
  } cases[] = {{new CKontoPr, 0, "kontolista.pdf"},
               {new CKopplingPr, 0, "kopplingstabell.pdf"},
               {new CKopplingPrBasNummer, 0, "baskonton.pdf"},
               {new CSRUPr, 1, "faltkoder.pdf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<pdftools::Word> words = PrintedWords(c.list, c.option, c.file);
    ASSERT_FALSE(words.empty()) << "nothing printed";
    EXPECT_EQ(pdftools::OverlappingWords(words), std::vector<std::string>{});
    std::set<std::string> printed;
    for (const pdftools::Word& word : words) printed.insert(word.text);
    std::istringstream parts(Cp1252ToUtf8(name));  // as the PDF's words read
    for (std::string part; parts >> part;)
      if (!printed.count(part)) ADD_FAILURE() << "\"" << part << "\" is not printed whole";
  }
}

TEST_F(PrintListTest, TheMappingTableGivesACreditMappingADebitAndACreditLine) {
  const std::string all = Printed(new CKopplingPr, 0);
  const std::string debit = "2640 Ingående moms Debet 2641 Debiterad ingående moms " + AccountprintlistsCodeText(7261);
  EXPECT_TRUE(Has(all, debit)) << all;
  EXPECT_TRUE(Has(all, "-300,00 Kredit 2645 Beräknad ingående moms " + AccountprintlistsCodeText(7369))) << all;
  EXPECT_TRUE(Has(all, "1930 Bank 1930 Företagskonto " + AccountprintlistsCodeText(7281) + " 500,00 1931"))
      << "one line: " << all;
}

TEST_F(PrintListTest, SubtotalsOnlyForBaseAccountsOfTwoAccounts) {
  const std::vector<BaseAccountPrintRow> rows = CollectBaseAccountRows();
  std::vector<int32_t> bases;
  for (const BaseAccountPrintRow& row : rows) bases.push_back(row.baseAccount);
  EXPECT_EQ(bases, (std::vector<int32_t>{1510, 1930, 1930, 2645})) << "a credit balance goes to the credit base";
  const std::string all = Printed(new CKopplingPrBasNummer, 0);
  EXPECT_TRUE(Has(all, "1930 1930 Bank " + AccountprintlistsCodeText(7281) + " 500,00 1931 Bank valuta " +
                           AccountprintlistsCodeText(7281) + " 250,00 80,00 750,00 80,00 2645 2640"))
      << all;
  EXPECT_TRUE(Has(all, "1510 1510 Kundfordringar " + AccountprintlistsCodeText(7251) + " 40,00 1930"))
      << "no subtotal: " << all;
  EXPECT_FALSE(Has(all, "2650")) << all;
}

TEST_F(PrintListTest, FieldCode2GroupsByTheBalancesSignAndPointsToTheAppendices) {
  GetKontoHanterare().FindAccount(1930)->fieldCode2 = 78767877;
  EXPECT_EQ(CollectFieldCodes(0), (std::vector<int32_t>{0, 7876, 7877}));
  const std::string plain = Printed(new CSRUPr, 0);
  EXPECT_FALSE(Has(plain, "ENLIGT BILAGA:")) << "no appendix reports values yet";

  CFakeAppendixValues appendices;
  appendices.collected = {{7, "Inventarier", "3", "7877", CNum2(CNum(12))},
                          {7, "Inventarier", "3", "7876", CNum2(CNum(5))},
                          {9, "Moms", "4", "7877", CNum2(CNum(8))}};
  IMainFormValues* previous = SetMainFormValues(&appendices);
  const std::string all = Printed(new CSRUPr, 0);
  SetMainFormValues(previous);
  EXPECT_TRUE(Has(all, "ENLIGT BILAGA: 3 Inventarier " + AccountprintlistsCodeText(7877) + " 12,00 " +
                           AccountprintlistsCodeText(7876) + " 5,00 4 Moms " + AccountprintlistsCodeText(7877) +
                           " 8,00"))
      << all;
  EXPECT_TRUE(Has(all, "ENLIGT KOPPLINGSTABELL: " + AccountprintlistsCodeText(7876) + " 1930 Bank 500,00 " +
                           AccountprintlistsCodeText(7876) + " Summa 500,00 Se även bilaga:3 " +
                           AccountprintlistsCodeText(7877) + " 2640 Ingående moms -300,00"))
      << all;
  EXPECT_TRUE(Has(all, AccountprintlistsCodeText(7877) + " Summa -300,00 Se även bilagorna:3, 4")) << all;
}

// An amount in öre, as the ledger holds it.
CNum2 AccountprintlistsOre(int64_t ore) {
  CNum2 amount;
  amount.SetRaw(ore * (CNum::kUnit / 100), false, 2);
  return amount;
}

TEST_F(PrintListTest, ProposedSignPairsAreSplitInTheListThatReadsThem) {
  GetKontoHanterare().DeleteAllAccounts();
  ASSERT_TRUE(Table().LoadBaseAccounts());  // the offline service's base chart
  CKonto& vat = *GetKontoHanterare().FindOrAddAccount(2650);
  vat.name = "Momsredovisning";
  vat.bookedBalance = AccountprintlistsOre(-90521);
  CKonto& result = *GetKontoHanterare().FindOrAddAccount(8999);
  result.name = "Årets resultat";
  result.bookedBalance = AccountprintlistsOre(12000);
  ASSERT_TRUE(ProposeMissingMappings(GetKontoHanterare()));
  // The statement row is the one that the sign decides; the VAT settlement has no tax adjustment.
  EXPECT_EQ(vat.fieldCode1, 72617369);
  EXPECT_EQ(vat.fieldCode2, 0);
  EXPECT_EQ(result.fieldCode1, 74507550);
  EXPECT_EQ(result.fieldCode2, 76507750);

  // A debt to the tax agency and a profit, then a claim on it and a loss: each under the row of its sign, in the
  // statement rows (field code 1) and the tax adjustments (field code 2) alike.
  const struct {
    int64_t vatOre;
    int64_t resultOre;
    int32_t vatRow;
    int32_t resultRow;
    int32_t resultAdjustment;
    std::string vatAmount;
    std::string resultAmount;
  } cases[] = {{-90521, 12000, 7369, 7450, 7650, "-905,21", "120,00"},
               {40000, -5000, 7261, 7550, 7750, "400,00", "-50,00"}};
  for (const auto& c : cases) {
    vat.bookedBalance = AccountprintlistsOre(c.vatOre);
    result.bookedBalance = AccountprintlistsOre(c.resultOre);
    const std::string code1 = Printed(new CSRUPr, 1);
    EXPECT_FALSE(Has(code1, "72617369")) << code1;
    EXPECT_FALSE(Has(code1, "74507550")) << code1;
    EXPECT_TRUE(Has(code1, AccountprintlistsCodeText(c.vatRow) + " 2650 Momsredovisning " + c.vatAmount + " " +
                               AccountprintlistsCodeText(c.vatRow) + " Summa " + c.vatAmount))
        << code1;
    EXPECT_TRUE(Has(code1, AccountprintlistsCodeText(c.resultRow) + " 8999 Årets resultat " + c.resultAmount))
        << code1;
    const std::string code2 = Printed(new CSRUPr, 0);
    EXPECT_FALSE(Has(code2, "2650 Momsredovisning")) << code2;
    EXPECT_TRUE(Has(code2, AccountprintlistsCodeText(c.resultAdjustment) + " 8999 Årets resultat " +
                               c.resultAmount))
        << code2;
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PrintListTest, TheMissingCodeListHoldsEveryAccountWithoutFieldCode1) {
  GetKontoHanterare().FindAccount(1930)->fieldCode1 = 0;
  GetKontoHanterare().FindAccount(2650)->fieldCode1 = 0;
  const std::string all = Printed(new CSRUPr, 1);
  EXPECT_TRUE(Has(all, "SRU-kod saknas 1930 Bank 500,00 2650 Momsredovisning")) << all;
  EXPECT_TRUE(Has(all, "Fältkod 1")) << all;

  GetKontoHanterare().FindAccount(1930)->fieldCode1 = 7281;
  GetKontoHanterare().FindAccount(2650)->fieldCode1 = 7368;
  EXPECT_FALSE(Has(Printed(new CSRUPr, 1), "SRU-kod saknas"));
}

TEST_F(PrintListTest, AnEmptyChartPrintsTheHeadingsOnly) {
  GetKontoHanterare().DeleteAllAccounts();
  struct {
    CPrintData* list;
    uint32_t option;
    const char* title;
  } cases[] = {{new CKontoPr, 0, "Saldobalans"},
               {new CKopplingPr, 0, "Baskonto"},
               {new CKopplingPrBasNummer, 0, "Saldo fg år"},
               {new CSRUPr, 1, "Utgående saldo"}};
  for (const auto& c : cases) {
    const std::string all = Printed(c.list, c.option);
    EXPECT_TRUE(Has(all, c.title)) << all;
    EXPECT_FALSE(Has(all, "Summa") || Has(all, "Obokat")) << all;
  }
}

}  // namespace
