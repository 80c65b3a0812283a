// The offline mapping service as an in-process server: one creatable class with the mapping interface, answering
// from the data files in "data/mapping" beside the library and keeping mapping-table files in the folder the
// program recorded under the class.

#include <filesystem>
#include <new>

#include "closing/accounts/chart/mappingregistration.h"
#include "closing/accounts/chart/mappingserviceapi.h"
#include "closing/accounts/mappingservice/mappingcommands.h"
#include "platform/automation/refcounted.h"
#include "platform/automation/registration.h"
#include "platform/automation/servermodule.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/base/modulestate.h"

namespace {

// The exports below and each CMappingService share this one object: it supplies the module state,
// the library's file name and the lock count.
CServerModule serverModule;

// The data files' host folder: "data/mapping" beside the library.
std::string DataFolder() {
  std::string library;
  // The file name is a Windows path and has to become a host path before std::filesystem can split
  // it. A library at /opt/map/service.dll gives /opt/map/data/mapping; a failed conversion gives
  // an empty string.
  if (WindowsPathToHost(serverModule.GetModuleFileName(), library) != ERROR_SUCCESS) return {};
  return (std::filesystem::path(library).parent_path() / "data" / "mapping").string();
}

class CMappingService final : public CRefCounted<IMappingService> {
 public:
  // Each living object holds one module lock, which the destructor gives back, so the library
  // counts as in use while a client still has the service.
  explicit CMappingService(CServerModule& module) : module_(module) { module_.Lock(); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return AnswerInterface(iid, {IID_IUnknown, IID_IMappingService}, object);
  }

  HRESULT Execute(BSTR command, BSTR* reply) override {
    AFX_MANAGE_STATE(module_.GetModuleState());
    if (!reply) return E_POINTER;
    // The settings are gathered anew for each command, and the object keeps nothing between
    // commands except its module reference.
    const CMappingServiceSettings settings{DataFolder(), GetRegisteredMappingFolder()};
    *reply = SysAllocStringFromAnsi(AnswerMappingCommand(AnsiFromBstr(command), settings));
    // The result tells only whether a reply could be allocated. A command that could not be
    // carried out is not turned into a failing HRESULT here.
    return *reply ? S_OK : E_OUTOFMEMORY;
  }

 private:
  ~CMappingService() override { module_.Unlock(); }

  CServerModule& module_;
};

IUnknown* CreateMappingService(CServerModule& module) {
  // Without memory, new gives null instead of throwing across the COM boundary, and the cast keeps
  // it null.
  return static_cast<IMappingService*>(new (std::nothrow) CMappingService(module));
}

constexpr CreatableClass kClasses[] = {{CLSID_MappingService, &CreateMappingService}};

const ServerClassRegistration kRegistration{CLSID_MappingService, "Fjolmar Kopplingstjänst", kMappingServiceProgId,
                                            kMappingServiceIndependentProgId, "Both"};

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  return ServerGetClassObject(kClasses, serverModule, clsid, iid, object);
}

extern "C" HRESULT DllCanUnloadNow() {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  return serverModule.CanUnloadNow();
}

extern "C" HRESULT DllRegisterServer() {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  return RegisterServerClass(kRegistration, serverModule.GetModuleFileName());
}

extern "C" HRESULT DllUnregisterServer() {
  AFX_MANAGE_STATE(serverModule.GetModuleState());
  return UnregisterServerClass(kRegistration);
}
