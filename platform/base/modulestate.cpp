#include "platform/base/modulestate.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct StateTable {
  std::mutex lock;
  std::map<HINSTANCE, std::unique_ptr<AFX_MODULE_STATE>> states;
};

StateTable& States() {
  static StateTable table;
  return table;
}

thread_local AFX_MODULE_STATE* currentState = nullptr;

}  // namespace

AFX_MODULE_STATE* GetModuleStateOf(HINSTANCE module) {
  auto& table = States();
  std::lock_guard guard(table.lock);
  auto& slot = table.states[module];
  if (!slot) {
    slot = std::make_unique<AFX_MODULE_STATE>();
    slot->m_hCurrentInstanceHandle = module;
  }
  return slot.get();
}

AFX_MODULE_STATE* AfxGetAppModuleState() {
  static AFX_MODULE_STATE* const program = GetModuleStateOf(GetProgramModule());
  return program;
}

AFX_MODULE_STATE* AfxGetModuleState() { return currentState ? currentState : AfxGetAppModuleState(); }

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
  AFX_MODULE_STATE* previous = AfxGetModuleState();
  currentState = state;
  return previous;
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }

HINSTANCE AfxGetResourceHandle() {
  const AFX_MODULE_STATE* state = AfxGetModuleState();
  return state->m_hCurrentResourceHandle ? state->m_hCurrentResourceHandle : state->m_hCurrentInstanceHandle;
}

void AfxSetResourceHandle(HINSTANCE module) { AfxGetModuleState()->m_hCurrentResourceHandle = module; }
