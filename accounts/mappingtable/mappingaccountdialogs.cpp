#include "accounts/mappingtable/mappingaccountdialogs.h"

namespace {

IMappingAccountDialogs*& Installed() {
  static IMappingAccountDialogs* dialogs = nullptr;
  return dialogs;
}

}  // namespace

IMappingAccountDialogs* SetMappingAccountDialogs(IMappingAccountDialogs* dialogs) {
  IMappingAccountDialogs* previous = Installed();
  Installed() = dialogs;
  return previous;
}

IMappingAccountDialogs* GetMappingAccountDialogs() { return Installed(); }
