// A mapping service for the tests: answers every command with the scripted reply and result, and records the
// command documents it receives.

#include <new>
#include <string>
#include <vector>

#include "closing/accounts/chart/mappingserviceapi.h"
#include "platform/automation/refcounted.h"
#include "platform/automation/registration.h"
#include "platform/automation/servermodule.h"
#include "platform/base/modulestate.h"

namespace {

CServerModule serverModule;

struct CScript {
  std::string reply;
  HRESULT result = S_OK;
  bool offerInterface = true;
  std::vector<std::string> commands;
};

CScript& Script() {
  static CScript script;
  return script;
}

class CScriptedService final : public CRefCounted<IMappingService> {
 public:
  CScriptedService() { serverModule.Lock(); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!Script().offerInterface && iid == IID_IMappingService) return AnswerInterface(iid, {}, object);
    return AnswerInterface(iid, {IID_IUnknown, IID_IMappingService}, object);
  }

  HRESULT Execute(BSTR command, BSTR* reply) override {
    Script().commands.push_back(AnsiFromBstr(command).c_str());
    if (FAILED(Script().result)) return Script().result;
    *reply = SysAllocStringFromAnsi(Script().reply.c_str());
    return S_OK;
  }

 private:
  ~CScriptedService() override { serverModule.Unlock(); }
};

IUnknown* Create(CServerModule&) { return static_cast<IMappingService*>(new (std::nothrow) CScriptedService()); }

constexpr CreatableClass kClasses[] = {{CLSID_MappingService, &Create}};
const ServerClassRegistration kRegistration{CLSID_MappingService, "Scripted mapping service", "FjolmarTest.Mapping.1",
                                            "FjolmarTest.Mapping", "Both"};

}  // namespace

extern "C" void ScriptMappingService(const char* reply, HRESULT result, int offerInterface) {
  Script() = CScript{reply ? reply : "", result, offerInterface != 0, {}};
}

extern "C" int MappingCommandCount() { return int(Script().commands.size()); }

extern "C" const char* MappingCommandAt(int index) { return Script().commands.at(size_t(index)).c_str(); }

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  return ServerGetClassObject(kClasses, serverModule, clsid, iid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return serverModule.CanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  return RegisterServerClass(kRegistration, serverModule.GetModuleFileName());
}

extern "C" HRESULT DllUnregisterServer() { return UnregisterServerClass(kRegistration); }
