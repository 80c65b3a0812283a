#pragma once
// The automation object on a scratch data folder: companies with readable and damaged closings, a registry and
// a socket folder of the test's own, the class registered as the program registers it at start-up, and calls
// made as a client makes them, through the dispatch interface by ProgID.

#include <sys/stat.h>

#include <string>

#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "framework/filesystem/tempfiles.h"
#include "platform/automation/bstr.h"
#include "platform/automation/dispatchdriver.h"
#include "platform/automation/localserver.h"
#include "tests/platform/automation/scratchregistry.h"
#include "tests/support/closingbytes.h"
#include "tests/windows/opening/openingfixture.h"
#include "windows/exchange/automation/automationapplication.h"
#include "windows/exchange/automation/automationexports.h"
#include "windows/exchange/automation/automationregistration.h"

class AutomationTest : public OpeningTest {
 protected:
  void SetUp() override {
    OpeningTest::SetUp();
    for (int section = int(EClosingSection::kAccounts); section <= int(EClosingSection::kDoneMarks); ++section)
      RegisterClosingSection(EClosingSection(section), nullptr);
    const std::string closing = ClosingBytes(ClosingFixture());
    tree.Write("Auto/5560360793/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n#COMPANYTYPE 1\r\n");
    tree.Write("Auto/5560360793/2011/BIN/BlkData.bin", closing);
    tree.Write("Auto/5560360793/2012/BIN/BlkData.bin", closing);
    tree.Write("Auto/5560360793/Dokument/a.txt");  // no closing
    tree.Write("Auto/5566778899/BOLAG.BIN", "#BOLAG \"Beta HB\"\r\n#COMPANYTYPE 3\r\n");
    tree.Write("Auto/5566778899/2011/BIN/BlkData.bin", "skadad");
    tree.Write("Auto/Gamma/BOLAG.BIN", "#BOLAG \"Gamma\"\r\n");
    tree.Write("Auto/Delta/BOLAG.BIN", "#BOLAG \"Delta KB\"\r\n");
    tree.Write("Auto/Delta/2013/BIN/BLKDATA.BIN", closing);
    tree.MakeFolder("Auto/Gamma/Tom/BIN");
    tree.Write("Kunder/K1/fjolmar/2011/BIN/BlkData.bin", closing);
    sockets_ = tree.Root() + "/sockets";
    ::mkdir(sockets_.c_str(), 0700);
    SetLocalServerFolder(sockets_);
    RegisterAutomationServer(true, "C:\\Program\\Fjolmar\\fjolmar");
    classObject_ = std::make_unique<CAutomationClassObject>();
  }
  void TearDown() override {
    classObject_.reset();
    SetLocalServerFolder("");
    SetAutomationExportRunners({});
    OpeningTest::TearDown();
  }

  // A new object made as a client makes it: by ProgID through the class registry.
  static std::unique_ptr<COleDispatchDriver> NewObject() {
    auto object = std::make_unique<COleDispatchDriver>();
    EXPECT_TRUE(object->CreateDispatch(kAutomationProgId));
    return object;
  }
  // The reply of a call: 1 the version, 2 the company list, 3 an export.
  static std::string Call(COleDispatchDriver& object, DISPID method, const char* request = nullptr) {
    CBstr reply;
    if (method == 1) {
      object.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_PBSTR), &reply);
    } else {
      object.InvokeHelper(method, DISPATCH_METHOD, VT_EMPTY, nullptr,
                          reinterpret_cast<const BYTE*>(VTS_BSTR VTS_PBSTR), request, &reply);
    }
    return std::string(reply.Ansi().c_str());
  }
  static std::string InfoRequest(const std::string& attributes) {
    return "<KAXOFjolmarCOM><Info " + attributes + "/></KAXOFjolmarCOM>";
  }
  // The reply's part after its header.
  static std::string Body(const std::string& reply) {
    const size_t header = reply.find("'>");
    return header == std::string::npos ? reply : reply.substr(header + 2);
  }

  CBokfData doc;
  CScratchRegistry registry;
  std::string sockets_;
  std::unique_ptr<CAutomationClassObject> classObject_;
};
