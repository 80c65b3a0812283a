#pragma once
// The bureau product's client handler as an object of the test's own process: its class factory is registered
// under the handler's ProgID in a registry of the test's own, so that the program reaches it through the
// automation layer exactly as it would reach the installed server. It keeps a client's status and records each
// call with its arguments.

#include <map>
#include <string>
#include <vector>

#include "platform/automation/bstr.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/refcounted.h"
#include "platform/automation/registration.h"
#include "tests/support/standinclass.h"
#include "windows/programlinks/norvanglink.h"

struct CNorvangCall {
  DISPID member = 0;
  std::vector<std::string> texts;  // the text arguments in the caller's order
  std::vector<LONG> numbers;       // the number arguments in the caller's order
};

class CNorvangHandler final : public CStandInDispatch {
 public:
  CNorvangHandler() = default;

  LONG status = 0;
  std::string statusText = "1\tPåbörjad";
  bool offersStatusText = true;
  LONG paramFileNumber = 7;
  bool paramFileRaises = false;
  LONG accessResult = 0;
  LONG accessFirst = 1;
  LONG accessSecond = 0;
  LONG getStatusResult = S_OK;  // the result code of every status read
  std::vector<CNorvangCall> calls;

  const CNorvangCall* Last(DISPID member) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->member == member) return &*it;
    return nullptr;
  }

  HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                 UINT*) override {
    CNorvangCall call{member, {}, {}};
    std::vector<VARIANT*> outs;
    for (UINT i = params->cArgs; i-- > 0;) {
      VARIANT& argument = params->rgvarg[i];
      if (argument.vt == VT_BSTR) call.texts.emplace_back(AnsiFromBstr(argument.bstrVal).c_str());
      else if (argument.vt == VT_I4) call.numbers.push_back(argument.lVal);
      else if (argument.vt & VT_BYREF) outs.push_back(&argument);
    }
    calls.push_back(call);
    LONG code = S_OK;
    switch (member) {
      case 2: *outs.at(0)->plVal = status; code = getStatusResult; break;
      case 3: status = call.numbers.at(0); break;
      case 8:
        if (!offersStatusText) return Raise(exception, E_NOTIMPL);
        *outs.at(0)->pbstrVal = SysAllocStringFromAnsi(statusText.c_str());
        break;
      case 9:
        if (paramFileRaises) return Raise(exception, E_FAIL);
        *outs.at(0)->plVal = paramFileNumber;
        break;
      case 10:
        *outs.at(0)->plVal = accessFirst;
        *outs.at(1)->plVal = accessSecond;
        code = accessResult;
        break;
      default: break;
    }
    if (result) {
      result->vt = VT_I4;
      result->lVal = code;
    }
    return S_OK;
  }

 private:
  static HRESULT Raise(EXCEPINFO* exception, HRESULT code) {
    if (exception) exception->scode = code;
    return DISP_E_EXCEPTION;
  }
};

// Registers the handler under progId while it lives (the standard ProgID unless told otherwise).
class CNorvangStandIn {
 public:
  explicit CNorvangStandIn(const char* progId = kNorvangProgId)
      : class_(kNorvangServer, progId, "C:\\Zelko\\norvang.dll") {}

  CNorvangHandler& Handler() { return class_.Get(); }

 private:
  static constexpr ServerClassRegistration kNorvangServer{
      {0x5A1C0A11, 0x0F11, 0x4B10, {0x80, 0x45, 0x00, 0x33, 0x08, 0x80, 0x33, 0x23}}, "Norvanghanterare", "", "", "Both"};
  CStandInClass<CNorvangHandler> class_;
};
