/*
 * Hands out the library path that the FJOLMAR_SCRIPTED_MAPPING_SERVICE macro names.
 */
#include "tests/accounts/mappingtestkit.h"

#include "testpaths.h"

const char* ScriptedMappingServiceLibrary() { return FJOLMAR_SCRIPTED_MAPPING_SERVICE; }
