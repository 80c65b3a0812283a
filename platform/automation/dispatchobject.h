#pragma once
// The object side of a dual interface: reference counting, QueryInterface for IUnknown, IDispatch and the
// interface itself, and IDispatch served from the interface's description. An object keeps its server library
// loaded while it lives and is deleted with its last reference. Members that need the library's own resources
// make its state current themselves (AFX_MANAGE_STATE(GetServerModule().GetModuleState())), since a caller
// may reach them through the interface's table as well as through Invoke.
//
//   class CGreeter final : public CDispatchObject<IGreeter> { ... HRESULT Greet(BSTR name, BSTR* greeting) override; };

#include "platform/automation/refcounted.h"
#include "platform/automation/servermodule.h"
#include "platform/automation/typedescription.h"

template <class Interface>
class CDispatchObject : public CRefCounted<Interface> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return this->AnswerInterface(iid, {IID_IUnknown, IID_IDispatch, description_.iid}, object);
  }

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT index, LCID /*locale*/, ITypeInfo** typeInfo) override {
    if (!typeInfo) return E_POINTER;
    *typeInfo = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    *typeInfo = CreateTypeInfo(description_, module_);
    return *typeInfo ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID /*locale*/, DISPID* ids) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    return DescriptionGetIDsOfNames(description_, names, count, ids);
  }
  HRESULT Invoke(DISPID member, REFIID iid, LCID /*locale*/, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argError) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    return DescriptionInvoke(description_, static_cast<Interface*>(this), member, flags, params, result, exception,
                             argError);
  }

 protected:
  CDispatchObject(const InterfaceDescription& description, CServerModule& module)
      : description_(description), module_(module) {
    module_.Lock();
  }
  ~CDispatchObject() override { module_.Unlock(); }

  CServerModule& GetServerModule() const { return module_; }

 private:
  const InterfaceDescription& description_;
  CServerModule& module_;
};
