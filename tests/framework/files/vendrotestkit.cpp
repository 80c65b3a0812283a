#include "tests/framework/files/vendrotestkit.h"

#include "testpaths.h"

const char* StandInLibrary() { return FJOLMAR_ULK_STANDIN; }
