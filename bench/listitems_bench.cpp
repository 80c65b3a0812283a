// Sorted inserts into a list box and a combo box: 100,000 texts, in the chart's order as account lists fill them,
// and in random order, the worst case of a sorted list. And the columns of a list with a header fitted to the texts
// of 50,000 rows of four fields, the lines of the closing check's page of a closing that size (a group's name on its
// first line, the kind, the finding's text and its reference), as the page fits them when it opens.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/bestrun.h"
#include "framework/dialogs/pdialog.h"
#include "framework/lists/plist.h"
#include "platform/ui/dialogtemplate.h"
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

constexpr int kFitDialogId = 7390;
constexpr int kFitCaptionId = 1201;
constexpr int kFitListId = 1202;
const DialogItemTemplate kFitItems[] = {
    {WC_STATIC, "Grupp\tTyp\tBeskrivning\tReferens", kFitCaptionId, 7, 7, 400, 10, WS_VISIBLE},
    {WC_LISTBOX, "", kFitListId, 7, 18, 400, 200, WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},
};
const DialogTemplate kFitTemplate{kFitDialogId, WS_POPUP | WS_CAPTION, 0, 0, 0, 420, 230, "Fjolmarskontroll",
                                  "MS Sans Serif", 8, kFitItems};
const CDialogTemplateRegistration kFitRegistration("Fjolmar2012", kFitTemplate);
const ColumnDef kFitColumns[] = {
    {0, 15, 1, 1, 0, nullptr, nullptr, 0}, {0, 10, 1, 1, 0, nullptr, nullptr, 0},
    {0, 45, 1, 1, 0, nullptr, nullptr, 0}, {0, 30, 1, 1, 0, nullptr, nullptr, 0}, {kColumnDefEnd},
};

// A finding's line: its group's name on the group's first line only, its kind, its text and its reference.
std::string FindingLine(int i) {
  const int group = i / 5000;
  const std::string groupName = i % 5000 == 0 ? "Kontoplan " + std::to_string(group) : "";
  const std::string account = std::to_string(101000 + i);
  return groupName + "\t" + (i % 20 == 7 ? "1.Fel:" : "2.Varning:") + "\t" +
         (i % 3 == 0 ? "Konto saknar baskoppling" : "Kontot är kopplat till fel rad i balansräkningen") + "\t" +
         account + " Konto " + account + " för löpande händelser";
}

void BM_FitColumnsToTexts(benchmark::State& state) {
  CPDialog dialog(kFitDialogId);
  if (!dialog.Create(kFitDialogId)) return state.SkipWithError("the dialog was not made");
  CPList list;
  list.Attach(&dialog, kFitListId, 0);
  if (!list.CreateHeaderInPlaceOf(kFitCaptionId, kFitColumns, false)) return state.SkipWithError("no header");
  for (int i = 0; i < state.range(0); ++i) list.AddString(FindingLine(i).c_str());
  CBestRun runs;
  for (auto _ : state) {
    runs.Start();
    list.FitColumnsToTexts();
    runs.Stop(state);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
  state.counters["best_ms"] = runs.BestMilliseconds();
  state.counters["worst_ms"] = runs.WorstMilliseconds();
  dialog.DestroyWindow();
}
BENCHMARK(BM_FitColumnsToTexts)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
