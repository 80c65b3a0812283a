// Drives "KAXOFjolmar.Application" from a program of its own: one object made by ProgID, then each argument one
// call ("1" the version, "2:<request>" the company list, "3:<request>" an export), each reply printed on a line.
// Exit code 0, or 2 when the object could not be made.

#include <cstdio>
#include <string>

#include "platform/automation/bstr.h"
#include "platform/automation/dispatchdriver.h"

int main(int argc, char** argv) {
  COleDispatchDriver object;
  COleException failure;
  if (!object.CreateDispatch("KAXOFjolmar.Application", &failure)) {
    std::printf("CreateDispatch %08X\n", unsigned(failure.m_sc));
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string call = argv[i];
    const DISPID method = call.empty() ? 0 : call[0] - '0';
    const std::string request = call.size() > 2 ? call.substr(2) : std::string();
    CBstr reply;
    try {
      if (method == 1)
        object.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_PBSTR), &reply);
      else
        object.InvokeHelper(method, DISPATCH_METHOD, VT_EMPTY, nullptr,
                            reinterpret_cast<const BYTE*>(VTS_BSTR VTS_PBSTR), request.c_str(), &reply);
    } catch (const COleException& error) {
      std::printf("Invoke %08X\n", unsigned(error.m_sc));
      continue;
    } catch (const COleDispatchException& error) {
      std::printf("Invoke %08X\n", unsigned(error.m_scError));
      continue;
    }
    std::printf("%s\n", reply.Ansi().c_str());
  }
  object.ReleaseDispatch();
  return 0;
}
