#include "accounts/mappingstartup.h"

#include "accounts/mappingregistration.h"
#include "app/settings.h"

HRESULT RegisterProgramMappingService() {
  return RegisterMappingService(GetMappingServiceLibraryPath(), GetMappingTableFolder());
}
