#include "platform/automation/servermodule.h"

#include <new>

#include "platform/automation/refcounted.h"
#include "platform/base/modulestate.h"
#include "platform/base/versionres.h"

namespace {

class CClassFactory final : public CRefCounted<IClassFactory> {
 public:
  CClassFactory(const CreatableClass& creatable, CServerModule& module) : class_(creatable), module_(module) {
    module_.Lock();
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return AnswerInterface(iid, {IID_IUnknown, IID_IClassFactory}, object);
  }

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    AFX_MANAGE_STATE(module_.GetModuleState());
    IUnknown* created = class_.create(module_);
    if (!created) return E_OUTOFMEMORY;
    const HRESULT result = created->QueryInterface(iid, object);
    created->Release();
    return result;
  }

  HRESULT LockServer(BOOL lock) override {
    if (lock) module_.Lock();
    else module_.Unlock();
    return S_OK;
  }

 private:
  ~CClassFactory() override { module_.Unlock(); }

  const CreatableClass& class_;
  CServerModule& module_;
};

}  // namespace

CServerModule::CServerModule() : moduleState_(AfxGetModuleState()) {}

CString CServerModule::GetModuleFileName() const {
  char path[1024] = {};
  GetModuleFileNameA(moduleState_->m_hCurrentInstanceHandle, path, sizeof path);
  return path;
}

HRESULT ServerGetClassObject(std::span<const CreatableClass> classes, CServerModule& module, REFCLSID clsid,
                             REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (const CreatableClass& creatable : classes) {
    if (creatable.clsid != clsid) continue;
    auto* factory = new (std::nothrow) CClassFactory(creatable, module);
    if (!factory) return E_OUTOFMEMORY;
    const HRESULT result = factory->QueryInterface(iid, object);
    factory->Release();
    return result;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}
