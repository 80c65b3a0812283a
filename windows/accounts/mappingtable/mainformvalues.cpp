#include "windows/accounts/mappingtable/mainformvalues.h"

namespace {

IMainFormValues*& Installed() {
  static IMainFormValues* collector = nullptr;
  return collector;
}

}  // namespace

IMainFormValues* SetMainFormValues(IMainFormValues* collector) {
  IMainFormValues* previous = Installed();
  Installed() = collector;
  return previous;
}

std::vector<CSRUHuvudInfo> CollectMainFormValues() {
  std::vector<CSRUHuvudInfo> values;
  if (IMainFormValues* collector = Installed()) collector->Collect(values);
  return values;
}
