#include "windows/accounts/mappingtable/mappingaccountdialogs.h"

namespace {

IMappingAccountDialogs*& MappingaccountdialogsInstalled() {
  static IMappingAccountDialogs* dialogs = nullptr;
  return dialogs;
}

}  // namespace

IMappingAccountDialogs* SetMappingAccountDialogs(IMappingAccountDialogs* dialogs) {
  IMappingAccountDialogs* previous = MappingaccountdialogsInstalled();
  MappingaccountdialogsInstalled() = dialogs;
  return previous;
}

IMappingAccountDialogs* GetMappingAccountDialogs() { return MappingaccountdialogsInstalled(); }
