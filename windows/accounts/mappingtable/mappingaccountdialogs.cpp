#include "windows/accounts/mappingtable/mappingaccountdialogs.h"

#include "platform/base/hook.h"

namespace {

using MappingaccountdialogsInstalled = CHook<IMappingAccountDialogs*, struct MappingaccountdialogsInstalledTag>;

}  // namespace

IMappingAccountDialogs* SetMappingAccountDialogs(IMappingAccountDialogs* dialogs) {
  return MappingaccountdialogsInstalled::Set(dialogs);
}

IMappingAccountDialogs* GetMappingAccountDialogs() { return MappingaccountdialogsInstalled::Get(); }
