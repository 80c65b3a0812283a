// SIE files into and out of a closing as the chart and the closing transactions grow. The import reads a chart of
// 1,000, 10,000, 30,000 and 100,000 accounts (names, field codes, opening and closing balances, sub-accounts among
// them) and moves it into a new closing's empty chart, without the mapping service. The export writes the
// bookkeeping orders of 100, 1,000, 3,000 and 10,000 closing transactions of two rows each, with the chart of as
// many accounts and each account's balance after the closing transactions. Each shows its goal at the largest
// size beside its time (goal_ms), the time per account or transaction (flat when the work grows with the file)
// and, at the end, the growth fitted over the sizes (BigO).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/appfolders.h"
#include "closing/settings/startstate.h"
#include "closing/sie/expsie.h"
#include "closing/sie/importsiekonto.h"
#include "closing/transactions/transhanterare.h"
#include "framework/filesystem/appprofile.h"
#include "framework/messages/messageboxservice.h"
#include "tests/support/scratchtree.h"

namespace {

// Main accounts 1010 to 8990 in steps of ten, then their six-digit sub-accounts.
int32_t TransferAccount(int i) {
  const int32_t main = 1010 + (i % 800) * 10;
  const int round = i / 800;
  return round == 0 ? main : main * 100 + round;
}

std::string HundredthsText(int64_t hundredths) {
  const std::string sign = hundredths < 0 ? "-" : "";
  const int64_t units = hundredths < 0 ? -hundredths : hundredths;
  const int64_t cents = units % 100;
  return sign + std::to_string(units / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

// A chart export of the size, in the order an accounting program writes it: account by account, ascending.
std::string ChartFileText(int accounts) {
  std::string text = "#FLAGGA 0\r\n#PROGRAM \"Bokf\" 1.0\r\n#FORMAT PC8\r\n#SIETYP 1\r\n#RAR 0 20230101 20231231\r\n"
                     "#RAR -1 20220101 20221231\r\n#KPTYP EUBAS97\r\n";
  std::vector<int32_t> numbers;
  for (int i = 0; i < accounts; ++i) numbers.push_back(TransferAccount(i));
  std::sort(numbers.begin(), numbers.end());
  for (const int32_t number : numbers) {
    const std::string n = std::to_string(number);
    text += "#KONTO " + n + " \"Konto " + n + " f\x94r l\x94pande h\x84ndelser\"\r\n";
    text += "#SRU " + n + " " + std::to_string(7200 + number % 100) + "\r\n";
    text += "#IB 0 " + n + " " + HundredthsText(int64_t(number) * 104729 % 10000000 - 5000000) + "\r\n";
    text += "#UB 0 " + n + " " + HundredthsText(int64_t(number) * 7919 % 10000000 - 5000000) + "\r\n";
  }
  return text;
}

// A company's new closing on a scratch drive.
class CTransferClosing {
 public:
  CTransferClosing() {
    CApplicationProfile profile;
    profile.iniPath = "C:\\FJOLMAR.INI";
    SetApplicationProfile(profile);
    SetProgramBaseFolder("C:\\Program\\Fjolmar\\");
    tree_.MakeFolder("Data/5566778899/2023/bin");
    state_.standaloneStart = true;
    state_.live.writeAccess = 1;
    state_.live.dataFolder = "C:\\Data\\5566778899\\2023\\";
    state_.live.companyName = "Exempelbolaget AB";
    state_.live.signature = "Eva E";
    closing_.fiscalYearStart = CPDate(2023, 1, 1);
    closing_.fiscalYearEnd = CPDate(2023, 12, 31);
    closing_.periodEnd = CPDate(2023, 12, 31);
    closing_.prevFiscalYearStart = CPDate(2022, 1, 1);
    closing_.prevPeriodEnd = CPDate(2022, 12, 31);
    previousSums_ = SetTransactionSums(&GetTransHanterare());
    GetTransHanterare().SetNumbering(CTransNumbering{});
  }
  ~CTransferClosing() {
    GetTransHanterare().Clear();
    GetTransHanterare().SetNumbering(std::nullopt);
    SetTransactionSums(previousSums_);
    GetKontoHanterare().DeleteAllAccounts();
    SetProgramBaseFolder("");
    SetApplicationProfile(CApplicationProfile());
  }
  CTransferClosing(const CTransferClosing&) = delete;
  CTransferClosing& operator=(const CTransferClosing&) = delete;

  void Write(const std::string& below, const std::string& text) const { tree_.Write(below, text); }
  std::uintmax_t Size(const std::string& below) const { return std::filesystem::file_size(tree_.Host(below)); }

 private:
  CScratchTree tree_;
  CStartState state_;
  CScriptedMessageBox boxes_;
  CBokfData closing_;
  ITransactionSums* previousSums_ = nullptr;
};

void ShowGrowth(benchmark::State& state, const char* perName, int64_t largest, double goalMs) {
  const int64_t count = state.range(0);
  state.SetComplexityN(count);
  state.counters[perName] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (count == largest) state.counters["goal_ms"] = goalMs;
}

void SieImportIntoNewClosing(benchmark::State& state) {
  CTransferClosing closing;
  const int accounts = int(state.range(0));
  closing.Write("in.se", ChartFileText(accounts));
  for (auto _ : state) {
    CImportSIEKonto import;
    CString rar;
    int chartType = -1;
    if (!import.Parse("C:\\in.se", &chartType, "", "", "", "", rar) ||
        !import.ImportSieChartIntoNewClosing(false, 0))
      return state.SkipWithError("the import failed");
    state.PauseTiming();
    const int imported = GetKontoHanterare().GetAccountCount();
    GetKontoHanterare().DeleteAllAccounts();
    state.ResumeTiming();
    if (imported < accounts) return state.SkipWithError("accounts were left out");
  }
  state.counters["MB"] = double(closing.Size("in.se")) / 1e6;
  ShowGrowth(state, "per_account", 100000, 1000);
}
BENCHMARK(SieImportIntoNewClosing)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Complexity();

CNum2 Hundredths(int64_t hundredths) {
  CNum2 amount;
  amount.SetRaw(hundredths * 10000, false, 6);
  return amount;
}

// As many accounts as transactions, each transaction two rows between two of them, a unit or project on some.
void MakeOrders(int transactions) {
  CKontoHanterare& chart = GetKontoHanterare();
  chart.DeleteAllAccounts();
  for (int i = 0; i < transactions; ++i) {
    const int32_t number = TransferAccount(i);
    CKonto& account = *chart.FindOrAddAccount(number);
    account.name = ("Konto " + std::to_string(number)).c_str();
    account.fieldCode1 = 7200 + number % 100;
    account.bookedBalance = Hundredths(int64_t(number) * 7919 % 10000000 - 5000000);
  }
  chart.SortAccounts();
  CTransHanterare& store = GetTransHanterare();
  store.Clear();
  for (int i = 0; i < transactions; ++i) {
    auto transaction = std::make_unique<CTrans>();
    transaction->Id = i + 1;
    transaction->VerNrBokas = i + 1;
    transaction->Text = "Periodisering";
    transaction->Datum = CPDate(2023, 12, 31);
    CTransRad debit, credit;
    debit.TransId = credit.TransId = transaction->Id;
    debit.Konto = TransferAccount(i * 7 % transactions);
    debit.Debet = Hundredths(100 + i);
    if (i % 5 == 0) debit.ResEnh = std::to_string(i % 40).c_str();
    credit.Konto = TransferAccount((i * 13 + 5) % transactions);
    credit.Kredit = Hundredths(100 + i);
    if (i % 7 == 0) credit.Proj = ("P" + std::to_string(i % 90)).c_str();
    transaction->Rows = {debit, credit};
    store.Append(std::move(transaction));
  }
  store.SortIndex();
}

void SieExportOrders(benchmark::State& state) {
  CTransferClosing closing;
  MakeOrders(int(state.range(0)));
  for (auto _ : state) {
    CExpSIE writer;
    int vouchers = 0;
    if (!writer.WriteFile("C:\\ut.se", kExportSieOrders, vouchers)) return state.SkipWithError("the export failed");
    if (vouchers != state.range(0)) return state.SkipWithError("vouchers were left out");
  }
  state.counters["MB"] = double(closing.Size("ut.se")) / 1e6;
  ShowGrowth(state, "per_transaction", 10000, 500);
}
BENCHMARK(SieExportOrders)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
