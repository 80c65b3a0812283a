#include "framework/types/frameworkstrings.h"

#include "platform/base/resources.h"

namespace {

constexpr StringResource kFrameworkStrings[] = {
    {IDS_DEVELOPER_WARNING, "%s (%s):\r\n%s"},
};

}  // namespace

void RegisterFrameworkStrings() {
  static const bool registered = [] {
    AddStringTable(GetProgramModule(), kFrameworkStrings);
    return true;
  }();
  (void)registered;
}
