#include "accounts/mappingstartup.h"

#include "accounts/mappingregistration.h"
#include "settings/settings.h"

HRESULT RegisterProgramMappingService() {
  return RegisterMappingService(GetMappingServiceLibraryPath(), GetMappingTableFolder());
}
