// The closing's paths that a user waits on as the chart grows, at 1,000, 5,000, 10,000 and 50,000 accounts: the
// whole closing check, both statements computed, and the accounts placed in both statement templates. Each shows
// its goal at 50,000 accounts beside its time (goal_ms), the time per account (per_account, flat when the work
// grows with the chart) and, at the end, the growth fitted over the sizes (BigO).
//
// The closing is made in code, the same on every run: the program's shipped templates, a mapping table of base
// accounts 1010 to 8990 in steps of ten, and accounts spread over them as main accounts and six-digit
// sub-accounts with balances; one account in twenty has no base account and one in five hundred is mapped to the
// other statement, so that the check has long chains of findings; one closing transaction of two rows for every
// ten accounts.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/ccheck.h"
#include "closing/checks/checkgroups.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/appfolders.h"
#include "closing/settings/startstate.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementtemplates.h"
#include "closing/transactions/transhanterare.h"
#include "framework/filesystem/appprofile.h"
#include "framework/messages/messageboxservice.h"
#include "tests/support/scratchtree.h"
#include "tests/support/statementfixtures.h"

namespace {

constexpr int kMainAccountCount = 800;  // 1010 to 8990 in steps of ten

int32_t MainAccount(int i) { return 1010 + (i % kMainAccountCount) * 10; }

// The first round of accounts are main accounts; the rounds after are their sub-accounts (193001, 193002, ...).
int32_t AccountNumber(int i) {
  const int round = i / kMainAccountCount;
  return round == 0 ? MainAccount(i) : MainAccount(i) * 100 + round;
}

CNum2 Hundredths(int64_t hundredths) {
  CNum2 amount;
  amount.SetRaw(hundredths * 10000, false, 6);
  return amount;
}

std::string BaseAccountList() {
  std::string records;
  for (int i = 0; i < kMainAccountCount; ++i) {
    const std::string number = std::to_string(MainAccount(i));
    records += "<Account><Id>" + number + "</Id><Name>Baskonto " + number + "</Name></Account>\r\n";
  }
  return records;
}

void MakeChart(int accounts) {
  CKontoHanterare& chart = GetKontoHanterare();
  chart.DeleteAllAccounts();
  for (int i = 0; i < accounts; ++i) {
    const int32_t number = AccountNumber(i);
    CKonto& account = *chart.FindOrAddAccount(number);
    account.name = ("Konto " + std::to_string(number)).c_str();
    account.baseAccount = i % 20 == 7 ? 0 : MainAccount(i);
    if (i % 500 == 3) account.baseAccount = MainAccount(i) < 3000 ? 3010 : 1930;
    account.bookedBalance = Hundredths(int64_t(number) * 7919 % 10000000 - 5000000);
    account.previousYearBalance = Hundredths(int64_t(number) * 104729 % 10000000 - 5000000);
    account.inStatements = true;
  }
  chart.SortAccounts();
}

void MakeTransactions(int accounts) {
  CTransHanterare& store = GetTransHanterare();
  store.Clear();
  for (int i = 0; i < accounts / 10; ++i) {
    auto transaction = std::make_unique<CTrans>();
    transaction->Id = i + 1;
    transaction->VerNrBokas = i + 1;
    transaction->Text = "Periodisering";
    transaction->Datum = CPDate(2023, 12, 31);
    CTransRad debit, credit;
    debit.TransId = credit.TransId = transaction->Id;
    debit.Konto = AccountNumber(i * 7 % accounts);
    debit.Debet = Hundredths(100 + i);
    credit.Konto = AccountNumber((i * 13 + 5) % accounts);
    credit.Kredit = Hundredths(100 + i);
    transaction->Rows = {debit, credit};
    store.Append(std::move(transaction));
  }
  store.SortIndex();
}

// A company's closing on a scratch drive with the shipped templates as the program's, and a chart of the size.
class CLargeClosing {
 public:
  explicit CLargeClosing(int accounts) {
    CApplicationProfile profile;
    profile.iniPath = "C:\\FJOLMAR.INI";
    SetApplicationProfile(profile);
    SetProgramBaseFolder("C:\\Program\\Fjolmar\\");
    for (const char* name : {"Br.Mal", "Rr.Mal"}) {
      std::ifstream in(std::string(FJOLMAR_BENCH_TEMPLATES) + "/" + name, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      tree_.Write(std::string("Program/Fjolmar/mall/") + name, bytes.str());
    }
    tree_.MakeFolder("Data/5566778899/2023/bin");
    state_.standaloneStart = true;
    state_.live.writeAccess = 1;
    state_.live.dataFolder = "C:\\Data\\5566778899\\2023\\";
    state_.live.signature = "Eva E";
    closing_.reportingLaw = 2;
    closing_.fiscalYearStart = CPDate(2023, 1, 1);
    closing_.fiscalYearEnd = CPDate(2023, 12, 31);
    mapping_.table.ParseBaseAccounts(CScratchMappingClosing::AccountList(BaseAccountList()));
    previousSums_ = SetTransactionSums(&GetTransHanterare());
    GetTransHanterare().SetNumbering(CTransNumbering{});
    MakeChart(accounts);
    MakeTransactions(accounts);
    LoadStatementTemplates(true, true, true);
  }
  ~CLargeClosing() {
    GetTransHanterare().Clear();
    GetTransHanterare().SetNumbering(std::nullopt);
    SetTransactionSums(previousSums_);
    GetKontoHanterare().DeleteAllAccounts();
    SetProgramBaseFolder("");
    SetApplicationProfile(CApplicationProfile());
  }
  CLargeClosing(const CLargeClosing&) = delete;
  CLargeClosing& operator=(const CLargeClosing&) = delete;

  CBokfData& Closing() { return closing_; }
  // The account rows both statements hold: every account is to be placed.
  int PlacedRows() const {
    int rows = 0;
    for (const CBrRrTreeNodePtrList* list : {&closing_.brTree, &closing_.rrTree})
      for (int i = 0; i < list->GetRowCount(); ++i) rows += list->GetRow(i)->kind == kTemplateRowAccount ? 1 : 0;
    return rows;
  }

 private:
  CScratchTree tree_;
  CStartState state_;
  CScriptedMessageBox boxes_;
  CBokfData closing_;
  CScratchMappingClosing mapping_;
  ITransactionSums* previousSums_ = nullptr;
};

void ShowGrowth(benchmark::State& state, double goalMsAt50k) {
  const int64_t accounts = state.range(0);
  state.SetComplexityN(accounts);
  state.counters["per_account"] = benchmark::Counter(double(accounts), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
  if (accounts == 50000) state.counters["goal_ms"] = goalMsAt50k;
}

void CountFindings(const CCheckList& list, int& findings) {
  findings = 0;
  for (int i = 0; i < list.GetCount(); ++i)
    for (const CCheck* check = list.GetAt(i); check; check = check->GetNext()) ++findings;
}

void ClosingCheck(benchmark::State& state) {
  CLargeClosing closing(int(state.range(0)));
  int findings = 0;
  for (auto _ : state) {
    CCheckList list;
    RunAllCheckGroups(list);
    state.PauseTiming();
    CountFindings(list, findings);
    list.RemoveAll();
    state.ResumeTiming();
  }
  if (findings < state.range(0) / 20) state.SkipWithError("the check missed the unmapped accounts");
  state.counters["findings"] = findings;
  ShowGrowth(state, 1000);
}
BENCHMARK(ClosingCheck)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)
    ->Complexity();

void RecalcBothStatements(benchmark::State& state) {
  CLargeClosing closing(int(state.range(0)));
  for (auto _ : state) {
    if (!closing.Closing().brTree.RecalcAll(0) ||
        !closing.Closing().rrTree.RecalcAll(CBrRrTreeNodePtrList::kRecalcIncome))
      return state.SkipWithError("a statement did not compute");
  }
  ShowGrowth(state, 300);
}
BENCHMARK(RecalcBothStatements)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)
    ->Complexity();

void PlaceAccountsInBothTemplates(benchmark::State& state) {
  CLargeClosing closing(int(state.range(0)));
  for (auto _ : state) RebuildTemplateAccounts();
  // Every account in one statement or the other; the one mapped across the statements in both.
  if (closing.PlacedRows() < state.range(0) * 9 / 10) state.SkipWithError("accounts were left unplaced");
  state.counters["rows"] = closing.PlacedRows();
  ShowGrowth(state, 500);
}
BENCHMARK(PlaceAccountsInBothTemplates)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
