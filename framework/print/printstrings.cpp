#include "framework/print/printstrings.h"

#include "platform/base/resources.h"

namespace {

constexpr StringResource kPrintStrings[] = {
    {IDS_PAGE_NUMBER, "Sida %d"},
};

}  // namespace

void RegisterPrintStrings() {
  static const bool registered = (AddStringTable(GetProgramModule(), kPrintStrings), true);
  (void)registered;
}
