#include "closing/accounts/chart/mappingstartup.h"

#include "closing/accounts/chart/mappingregistration.h"
#include "closing/settings/settings.h"

HRESULT RegisterProgramMappingService() {
  return RegisterMappingService(GetMappingServiceLibraryPath(), GetMappingTableFolder());
}
