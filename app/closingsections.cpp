#include "app/closingsections.h"

#include <array>

int32_t loadingFileVersion = -1;

namespace {

constexpr int kSectionCount = static_cast<int>(EClosingSection::kDoneMarks);

std::array<std::unique_ptr<IClosingSectionHandler>, kSectionCount>& Handlers() {
  static std::array<std::unique_ptr<IClosingSectionHandler>, kSectionCount> handlers;
  return handlers;
}

int SlotOf(EClosingSection section) { return static_cast<int>(section) - 1; }

}  // namespace

void RegisterClosingSection(EClosingSection section, std::unique_ptr<IClosingSectionHandler> handler) {
  Handlers()[SlotOf(section)] = std::move(handler);
}

IClosingSectionHandler* GetClosingSectionHandler(EClosingSection section) {
  return Handlers()[SlotOf(section)].get();
}
