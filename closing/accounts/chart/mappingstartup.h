#pragma once
// Start-up's part in the mapping service: the program's offline service registered from the program's folder,
// with the program's folder of mapping tables as its shared folder.

#include "platform/automation/hresult.h"

// Called once the start parameters and settings are read; the failure of the registration.
HRESULT RegisterProgramMappingService();
