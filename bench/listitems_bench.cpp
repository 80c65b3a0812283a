// Sorted inserts into a list box and a combo box: 20,000 texts in random order, as a long account list fills them.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace {

std::vector<std::string> Texts(int count) {
  std::mt19937 random(2012);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back("Konto " + std::to_string(random() % 100000) + " Kassa");
  return texts;
}

void BM_SortedInserts(benchmark::State& state, const char* className, DWORD sortStyle, UINT addMessage) {
  const std::vector<std::string> texts = Texts(int(state.range(0)));
  for (auto _ : state) {
    const HWND owner = CreateWindowEx(0, WC_DIALOG, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    const HWND list = CreateWindowEx(0, className, "", WS_CHILD | sortStyle, 0, 0, 100, 100, owner, nullptr, nullptr,
                                     nullptr);
    for (const std::string& text : texts) SendMessage(list, addMessage, 0, LPARAM(reinterpret_cast<intptr_t>(text.c_str())));
    DestroyWindow(owner);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK_CAPTURE(BM_SortedInserts, list_box, WC_LISTBOX, LBS_SORT, LB_ADDSTRING)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortedInserts, combo_box, WC_COMBOBOX, CBS_SORT | CBS_DROPDOWNLIST, CB_ADDSTRING)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
