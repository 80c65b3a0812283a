// SIE files into and out of a closing as the chart and the closing transactions grow. The import reads a chart of
// 1,000, 10,000, 30,000 and 100,000 accounts (names, field codes, opening and closing balances, sub-accounts among
// them), in ascending order and in none, and moves it into a new closing's empty chart, without the mapping service. The export writes the
// bookkeeping orders of 100, 1,000, 3,000 and 10,000 closing transactions of two rows each, with the chart of as
// many accounts and each account's balance after the closing transactions. Each shows its goal at the largest
// size beside its time (goal_ms), the time per account or transaction (flat when the work grows with the file)
// and, at the end, the growth fitted over the sizes (BigO).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/benchclosing.h"
#include "closing/document/file/bokfdata.h"
#include "closing/sie/expsie.h"
#include "closing/sie/importsiekonto.h"

namespace {

std::string HundredthsText(int64_t hundredths) {
  const std::string sign = hundredths < 0 ? "-" : "";
  const int64_t units = hundredths < 0 ? -hundredths : hundredths;
  const int64_t cents = units % 100;
  return sign + std::to_string(units / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

enum class FileOrder { ascending, shuffled };

// A chart export of the size, account by account: ascending, in the order most accounting programs write it, or
// in no order, as a few write it.
std::string ChartFileText(int accounts, FileOrder order) {
  std::string text = "#FLAGGA 0\r\n#PROGRAM \"Bokf\" 1.0\r\n#FORMAT PC8\r\n#SIETYP 1\r\n#RAR 0 20230101 20231231\r\n"
                     "#RAR -1 20220101 20221231\r\n#KPTYP EUBAS97\r\n";
  std::vector<int32_t> numbers;
  for (int i = 0; i < accounts; ++i) numbers.push_back(BenchAccountNumber(i));
  std::sort(numbers.begin(), numbers.end());
  if (order == FileOrder::shuffled) std::shuffle(numbers.begin(), numbers.end(), std::mt19937(2023));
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
    closing_.fiscalYearStart = CPDate(2023, 1, 1);
    closing_.fiscalYearEnd = CPDate(2023, 12, 31);
    closing_.periodEnd = CPDate(2023, 12, 31);
    closing_.prevFiscalYearStart = CPDate(2022, 1, 1);
    closing_.prevPeriodEnd = CPDate(2022, 12, 31);
  }

  void Write(const std::string& below, const std::string& text) const { folder_.Tree().Write(below, text); }
  std::uintmax_t Size(const std::string& below) const {
    return std::filesystem::file_size(folder_.Tree().Host(below));
  }

 private:
  CBenchClosingFolder folder_;
  CBokfData closing_;
  CBenchTransactionStore store_;
};

void ShowGrowth(benchmark::State& state, const char* perName, int64_t largest, double goalMs) {
  const int64_t count = state.range(0);
  state.SetComplexityN(count);
  state.counters[perName] =
      benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (count == largest) state.counters["goal_ms"] = goalMs;
}

void SieImportIntoNewClosing(benchmark::State& state, FileOrder order) {
  CTransferClosing closing;
  const int accounts = int(state.range(0));
  closing.Write("in.se", ChartFileText(accounts, order));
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
  ShowGrowth(state, "per_account", 100000, 300);
}
BENCHMARK_CAPTURE(SieImportIntoNewClosing, ascending, FileOrder::ascending)
    ->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(SieImportIntoNewClosing, shuffled, FileOrder::shuffled)
    ->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// As many accounts as transactions, each transaction two rows between two of them, a unit or project on some.
void MakeOrders(int transactions) {
  MakeBenchChart(transactions, BenchAccountNumber, [](int, CKonto& account) {
    account.fieldCode1 = 7200 + account.number % 100;
    account.bookedBalance = BenchHundredths(int64_t(account.number) * 7919 % 10000000 - 5000000);
  });
  MakeBenchTransactions(transactions, transactions, true);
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
  ShowGrowth(state, "per_transaction", 10000, 100);
}
BENCHMARK(SieExportOrders)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
