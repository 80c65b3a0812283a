// The mask walk for every x86-64 processor, and the choice between the walks.

#include "framework/files/sielinemasks.h"

#if defined(__x86_64__)
#include "framework/files/sielinemaskwalk.h"

// Built in its own file with the newer processors' instructions.
extern const SieMaskWalk kSieMaskWalkAvx2;

namespace {

const SieMaskWalk kSieMaskWalkSse2 = {TakeLines, SplitLine};

bool RunsAvx2Walk() {
  __builtin_cpu_init();
  // The bit extraction the walk leans on takes hundreds of cycles on the processors that have it only in microcode.
  const bool slowBitExtraction =
      __builtin_cpu_is("amdfam15h") || __builtin_cpu_is("znver1") || __builtin_cpu_is("znver2");
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("pclmul") && !slowBitExtraction;
}

const SieMaskWalk* chosenWalk = RunsAvx2Walk() ? &kSieMaskWalkAvx2 : &kSieMaskWalkSse2;

}  // namespace

const SieMaskWalk* SieChosenMaskWalk() { return chosenWalk; }

void SieUseMaskWalk(const SieMaskWalk* walk) { chosenWalk = walk; }

std::vector<const SieMaskWalk*> SieMaskWalksHere() {
  std::vector<const SieMaskWalk*> walks{&kSieMaskWalkSse2};
  if (RunsAvx2Walk()) walks.push_back(&kSieMaskWalkAvx2);
  return walks;
}
#else
const SieMaskWalk* SieChosenMaskWalk() { return nullptr; }
std::vector<const SieMaskWalk*> SieMaskWalksHere() { return {}; }
void SieUseMaskWalk(const SieMaskWalk*) {}
#endif
