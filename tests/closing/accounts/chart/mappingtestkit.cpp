#include "tests/closing/accounts/chart/mappingtestkit.h"

#include "testpaths.h"

const char* ScriptedMappingServiceLibrary() { return FJOLMAR_SCRIPTED_MAPPING_SERVICE; }
