// Sorted inserts into a list box and a combo box: 100,000 texts, in the chart's order as account lists fill them,
// and in random order, the worst case of a sorted list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/bestrun.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace {

enum class Order { chart, random };

// The texts are made in the order they are sent, as a program that fills a list makes each just before it sends
// it: shuffling finished texts would leave each one's characters where the next insert must fetch them from
// memory, which measures the benchmark's own layout.
std::vector<std::string> Texts(int count, Order order) {
  std::vector<int> numbers(size_t(count), 0);
  std::iota(numbers.begin(), numbers.end(), 100000);
  if (order == Order::random) std::shuffle(numbers.begin(), numbers.end(), std::mt19937(2012));
  std::vector<std::string> texts;
  texts.reserve(numbers.size());
  for (const int number : numbers) texts.push_back("Konto " + std::to_string(number) + " Kassa");
  return texts;
}

void BM_SortedInserts(benchmark::State& state, const char* className, DWORD sortStyle, UINT addMessage, Order order) {
  const std::vector<std::string> texts = Texts(int(state.range(0)), order);
  CBestRun runs;
  for (auto _ : state) {
    const HWND owner = CreateWindowEx(0, WC_DIALOG, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    const HWND list = CreateWindowEx(0, className, "", WS_CHILD | sortStyle, 0, 0, 100, 100, owner, nullptr, nullptr,
                                     nullptr);
    runs.Start();
    for (const std::string& text : texts) SendMessage(list, addMessage, 0, LPARAM(reinterpret_cast<intptr_t>(text.c_str())));
    runs.Stop(state);
    DestroyWindow(owner);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
  state.counters["best_ms"] = runs.BestMilliseconds();
  state.counters["worst_ms"] = runs.WorstMilliseconds();
  // The goal is for 100,000 texts in random order, in every run: the slowest run's CPU time is shown beside it.
  if (order == Order::random && state.range(0) == 100000) state.counters["goal_ms"] = 150;
}

constexpr UINT kComboStyle = CBS_SORT | CBS_DROPDOWNLIST;

BENCHMARK_CAPTURE(BM_SortedInserts, list_box_chart_order, WC_LISTBOX, LBS_SORT, LB_ADDSTRING, Order::chart)
    ->Arg(100000)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortedInserts, combo_box_chart_order, WC_COMBOBOX, kComboStyle, CB_ADDSTRING, Order::chart)
    ->Arg(100000)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortedInserts, list_box_random_order, WC_LISTBOX, LBS_SORT, LB_ADDSTRING, Order::random)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortedInserts, combo_box_random_order, WC_COMBOBOX, kComboStyle, CB_ADDSTRING, Order::random)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
