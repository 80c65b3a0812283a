#pragma once
// CXALExchangeObj: the component's one creatable class, the exchange object behind IXALExchange, and its
// registration: the class under its two ProgIDs and the type library that describes the interface.

#include "component/xalexchange.h"
#include "platform/automation/dispatchobject.h"
#include "platform/automation/registration.h"
#include "platform/base/cstring.h"

class CXALExchangeObj final : public CDispatchObject<IXALExchange> {
 public:
  explicit CXALExchangeObj(CServerModule& module);

  HRESULT SetHeaderText(BSTR header) override;

  const CString& GetHeaderText() const { return headerText_; }

  // Registers the class (register true) or removes its registration, with the library's path as its server.
  static HRESULT UpdateRegistry(bool registering, const char* modulePath);

 private:
  CString headerText_;
};

// A new exchange object with one reference (the class factory's creation), or null when out of memory.
IUnknown* CreateXALExchangeObj(CServerModule& module);

const InterfaceDescription& GetXALExchangeDescription();
TypeLibraryRegistration GetXALExchangeTypeLibrary();
// The class's registration: its ProgIDs, description and threading model.
const ServerClassRegistration& GetXALExchangeClassRegistration();
