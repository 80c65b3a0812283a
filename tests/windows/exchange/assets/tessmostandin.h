#pragma once
// The fixed-asset register's export object as an object of the test's own process, registered under its ProgID
// in a registry of the test's own: it records every command document and answers each with what the test's
// script gives.

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/bstr.h"
#include "tests/support/standinclass.h"
#include "windows/exchange/assets/tessmofetch.h"

class CTessmoExportObject final : public CStandInDispatch {
 public:
  // The reply to a command; the polls are counted from 1 after each building command.
  std::function<std::string(const std::string& command, int poll)> answer;
  std::vector<std::string> commands;

  HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    if (member != kTessmoCommandId || params->cArgs != 1 || params->rgvarg[0].vt != VT_BSTR)
      return DISP_E_MEMBERNOTFOUND;
    const std::string command = AnsiFromBstr(params->rgvarg[0].bstrVal).c_str();
    commands.push_back(command);
    polls_ = command.find("HÄMTA") != std::string::npos ? polls_ + 1 : 0;
    const std::string reply = answer ? answer(command, polls_) : std::string();
    if (result) {
      result->vt = VT_BSTR;
      result->bstrVal = SysAllocStringFromAnsi(reply.c_str());
    }
    return S_OK;
  }

 private:
  int polls_ = 0;
};

class CTessmoStandIn {
 public:
  CTessmoStandIn() : class_(kServer, kTessmoProgId, "C:\\Zelko\\Tessmo\\vakmoexport.dll") {}
  CTessmoExportObject& Object() { return class_.Get(); }

 private:
  static constexpr ServerClassRegistration kServer{
      {0x7A4D2E10, 0x3C21, 0x4F0B, {0x9A, 0x11, 0x42, 0x10, 0x77, 0x0C, 0x5E, 0x61}}, "Tillgångsexport", "", "", "Both"};
  CStandInClass<CTessmoExportObject> class_;
};
