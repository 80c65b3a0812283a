#pragma once
// The data-exchange component as an object of the test's own process, registered under its ProgID in a registry
// of the test's own, so that the program reaches it through the automation layer as it reaches the installed
// component. It records each call with its texts and flags, answers the out texts the test sets, can raise an
// error, and runs the test's packing inside the audit call, while the work files are still there.

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/bstr.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/refcounted.h"
#include "platform/automation/registration.h"
#include "tests/support/standinclass.h"
#include "windows/exchange/audit/closingexchange.h"

struct CXalCall {
  DISPID member = 0;
  std::vector<std::string> texts;  // the in texts in the caller's order
  std::vector<bool> flags;         // the flags in the caller's order
  int outTexts = 0;
};

class CXalComponent final : public CStandInDispatch {
 public:
  std::vector<CXalCall> calls;
  std::string savePathOut;
  HRESULT raise = S_OK;       // the error of the audit call, with its description
  std::string raiseText;
  std::function<void()> onPack;  // runs inside the audit call

  HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO* exception,
                 UINT*) override {
    CXalCall call{member, {}, {}, 0};
    std::vector<VARIANT*> outs;
    for (UINT i = params->cArgs; i-- > 0;) {
      VARIANT& argument = params->rgvarg[i];
      if (argument.vt == VT_BSTR) call.texts.emplace_back(AnsiFromBstr(argument.bstrVal).c_str());
      else if (argument.vt == VT_BOOL) call.flags.push_back(argument.boolVal != VARIANT_FALSE);
      else if (argument.vt == (VT_BSTR | VT_BYREF)) outs.push_back(&argument);
    }
    call.outTexts = int(outs.size());
    calls.push_back(call);
    if (member != 9) return S_OK;
    if (onPack) onPack();
    if (raise != S_OK) {
      if (exception) {
        exception->scode = raise;
        exception->bstrDescription = SysAllocStringFromAnsi(raiseText.c_str());
      }
      return DISP_E_EXCEPTION;
    }
    if (!outs.empty()) *outs.back()->pbstrVal = SysAllocStringFromAnsi(savePathOut.c_str());
    return S_OK;
  }
};

// Registers the component under its ProgID while it lives.
class CXalStandIn {
 public:
  CXalStandIn() : class_(kXalServer, kClosingExchangeProgId, "C:\\Zelko\\xalexchange.dll") {}

  CXalComponent& Component() { return class_.Get(); }
  int Created() const { return class_.Created(); }

 private:
  static constexpr ServerClassRegistration kXalServer{
      {0x7A1E0C22, 0x3D41, 0x4A77, {0x91, 0x0B, 0x5E, 0x12, 0x44, 0x6C, 0x20, 0x19}}, "XALExchangeObj", "", "", "Both"};
  CStandInClass<CXalComponent> class_;
};
