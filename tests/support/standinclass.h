#pragma once
// An object of the test's own process served as a registered automation class: the registration lives in a
// registry of the test's own while the stand-in lives, and its class factory hands out the one object (counting
// the creations), so that the program reaches the object through the automation layer exactly as it would reach
// the installed server.

#include "platform/automation/cocreate.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/refcounted.h"
#include "platform/automation/registration.h"
#include "tests/platform/automation/scratchregistry.h"

// The dispatch object of a stand-in: called by dispatch id alone, it offers no type information and no names.
class CStandInDispatch : public CRefCounted<IDispatch> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return AnswerInterface(iid, {IID_IUnknown, IID_IDispatch}, object);
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
};

template <typename Object>
class CStandInClass {
 public:
  CStandInClass(const ServerClassRegistration& server, const char* progId, const char* modulePath)
      : registration_(server) {
    registration_.progId = progId;
    registration_.versionIndependentProgId = progId;
    RegisterServerClass(registration_, modulePath);
    CoRegisterClassObject(registration_.clsid, factory_, CLSCTX_INPROC_SERVER, 0, &cookie_);
  }
  ~CStandInClass() {
    CoRevokeClassObject(cookie_);
    factory_->Release();
    object_->Release();
  }
  CStandInClass(const CStandInClass&) = delete;
  CStandInClass& operator=(const CStandInClass&) = delete;

  Object& Get() { return *object_; }
  int Created() const { return factory_->created; }

 private:
  class CFactory final : public CRefCounted<IClassFactory> {
   public:
    explicit CFactory(Object& object) : object_(object) {}
    HRESULT QueryInterface(REFIID iid, void** object) override {
      return AnswerInterface(iid, {IID_IUnknown, IID_IClassFactory}, object);
    }
    HRESULT CreateInstance(IUnknown*, REFIID iid, void** object) override {
      ++created;
      return object_.QueryInterface(iid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
    int created = 0;

   private:
    Object& object_;
  };

  CScratchRegistry registry_;
  ServerClassRegistration registration_;
  Object* object_ = new Object;  // reference-counted: released by the destructor
  CFactory* factory_ = new CFactory(*object_);
  DWORD cookie_ = 0;
};
