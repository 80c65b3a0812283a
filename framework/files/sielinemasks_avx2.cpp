// The mask walk with 256-bit compares, counted bits and carry-less multiplication: this file alone is compiled for
// the processors that have them, and the walk is taken only where the processor says it has them.

#include "framework/files/sielinemasks.h"

#if defined(__x86_64__)
#include "framework/files/sielinemaskwalk.h"

extern const SieMaskWalk kSieMaskWalkAvx2;
const SieMaskWalk kSieMaskWalkAvx2 = {TakeLines, SplitLine};
#endif
