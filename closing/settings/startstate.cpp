/*
 * Keeps one process-wide pointer to the running start state: the constructor sets it, the
 * destructor clears it, and the free functions read through it.
 */
#include "closing/settings/startstate.h"

#include <cassert>

namespace {

CStartState*& Current() {
  static CStartState* state = nullptr;
  return state;
}

CStartState& Running() {
  assert(Current() && "the start state is made with the application object");
  return *Current();
}

}  // namespace

CStartState::CStartState() { Current() = this; }

// A later state may have taken over the pointer, so only the object still registered clears it.
CStartState::~CStartState() {
  if (Current() == this) Current() = nullptr;
}

CStartState* GetStartState() { return Current(); }
CNVAppData& GetCurrentCompanyData() { return Running().live; }
CNVAppData& GetStartParameterData() { return Running().scratch; }
bool IsStandaloneStart() { return Current() && Current()->standaloneStart; }
bool IsStandaloneStartOf(const CStartState& state) { return state.standaloneStart; }
void SetStandaloneStart(bool standalone) { Running().standaloneStart = standalone; }
