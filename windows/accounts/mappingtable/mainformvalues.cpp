#include "windows/accounts/mappingtable/mainformvalues.h"

#include "platform/base/hook.h"

namespace {

using Installed = CHook<IMainFormValues*, struct InstalledTag>;

}  // namespace

IMainFormValues* SetMainFormValues(IMainFormValues* collector) { return Installed::Set(collector); }

std::vector<CSRUHuvudInfo> CollectMainFormValues() {
  std::vector<CSRUHuvudInfo> values;
  if (IMainFormValues* collector = Installed::Get()) collector->Collect(values);
  return values;
}
