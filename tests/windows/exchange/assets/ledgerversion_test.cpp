// Whether the desktop accounting program can give its ledgers: the variant its interface library reports and the
// version of the program file, taken from the installed program in a standalone start and from the program the
// client-handler product names in a start of its own.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "closing/settings/nvappdata.h"
#include "framework/files/vendrohost.h"
#include "platform/base/registry.h"
#include "platform/base/versionres.h"
#include "tests/framework/files/vendrotestkit.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "testpaths.h"
#include "tests/windows/programlinks/apppaths.h"
#include "windows/exchange/assets/ledgerimportcommand.h"

namespace {

constexpr char kVariantRefusal[] =
    "Funktionen import av kund- och levreskontra från Zelko Vendra stöds inte av Zelko Vendra 200.";
constexpr char kVersionRefusal[] =
    "Funktionen kund- och levreskontra från Zelko Vendra kräver version 4.4 eller senare av Zelko Vendra.";

// A program file that carries the version resource of the given file version.
class CVersionedProgram {
 public:
  CVersionedProgram(const char* moduleName, const char* windowsPath, const char* fileVersion)
      : module_(GetModuleByName(moduleName)), strings_{{"FileVersion", fileVersion}} {
    resource_.fixed.dwSignature = VS_FFI_SIGNATURE;
    resource_.language = 0x041D;
    resource_.codePage = 0x04B0;
    resource_.tables = tables_;
    SetModuleFileNameOverride(module_, windowsPath);
    SetModuleVersionResource(module_, &resource_);
  }
  ~CVersionedProgram() {
    SetModuleVersionResource(module_, nullptr);
    SetModuleFileNameOverride(module_, "");
  }
  CVersionedProgram(const CVersionedProgram&) = delete;
  CVersionedProgram& operator=(const CVersionedProgram&) = delete;

 private:
  HINSTANCE module_;
  VersionString strings_[1];
  VersionStringTable tables_[1] = {{"041d04b0", strings_}};
  VersionResource resource_;
};

class LedgerVersionTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    state.standaloneStart = true;
    tree.MakeFolder("Gemensamt");
    tree.MakeFolder("Vendra");
    tree.Write("Vendra/zelkovnd.exe", "MZ");
    SetAppPath("zelkovnd.exe", "Path", "C:\\Vendra\\");
    SetAppPath("KaxoVnd.exe", "CommonFiles", "C:\\Gemensamt");
    std::filesystem::copy_file(FJOLMAR_ULK_STANDIN, tree.Host("Gemensamt/ulk.dll"));
    tree.Write("Gemensamt/vnd_info.ini", "[Info]\n");
    standin.handle = dlopen(tree.Host("Gemensamt/ulk.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(standin.handle, nullptr) << dlerror();
    standin.Reset();
  }
  void TearDown() override {
    if (standin.handle) dlclose(standin.handle);
    RemoveVendraAppPaths();
    ClosingTest::TearDown();
  }
  CStandin standin;
};

TEST_F(LedgerVersionTest, TheVariantWithoutLedgersIsRefusedBeforeTheVersion) {
  struct Case {
    int variant;
    const char* version;
    bool supported;
    const char* shown;
  };
  const Case cases[] = {
      {1, "4.4.0.12", true, ""},
      {1, "5.0", true, ""},
      {1, "4.3.9", false, kVersionRefusal},
      {1, "", false, kVersionRefusal},
      {5, "5.0", false, kVariantRefusal},
      {5, "4.3", false, kVariantRefusal},
  };
  for (const Case& c : cases) {
    CBoxScript boxes;
    if (*c.shown) boxes.Answer(1);
    CVersionedProgram program("zelkovnd", "C:\\Vendra\\zelkovnd.exe", c.version);
    standin.SetVariant(c.variant);
    EXPECT_EQ(CheckVendraLedgerVersion(), c.supported) << c.variant << " " << c.version;
    EXPECT_EQ(boxes.Asked(), *c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{})
        << c.variant << " " << c.version;
    EXPECT_FALSE(boxes.AnswersLeft());
  }
}

TEST_F(LedgerVersionTest, AClientHandlerStartChecksTheProgramItsParametersName) {
  state.standaloneStart = false;
  standin.SetVariant(1);
  CVersionedProgram installed("zelkovnd", "C:\\Vendra\\zelkovnd.exe", "4.3");
  CVersionedProgram named("kundvnd", "C:\\Kund\\zelkovnd.exe", "5.0");
  state.live.accountingExe = "C:\\Kund\\zelkovnd.exe";
  CBoxScript boxes;
  EXPECT_TRUE(CheckVendraLedgerVersion()) << "the named program's 5.0, not the installed 4.3";
  EXPECT_TRUE(boxes.Asked().empty());

  state.standaloneStart = true;
  boxes.Answer(1);
  EXPECT_FALSE(CheckVendraLedgerVersion()) << "on its own the program checks the installed one";
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{kVersionRefusal});
}

// The program the client-handler product names in its parameter file ("BokforingExe") is the one whose variant is
// asked: the variant without ledgers is refused there too, before its version, whatever the installed one is.
TEST_F(LedgerVersionTest, AClientHandlerStartRefusesTheVariantWithoutLedgersOfTheProgramItNames) {
  state.standaloneStart = false;
  tree.Write("Klient/@Param.ini",
             "[Norvang]\r\nStartParam=K1\r\nNorvangExe=C:\\Norvang\\Norvang.exe\r\nKundNr=1\r\nKundTyp=A\r\n"
             "BokforingExe=C:\\Kund\\zelkovnd.exe\r\n");
  CString commandLine = "-k K1 \"C:\\Klient\\\"";
  ASSERT_EQ(state.live.ReadStartParametersEx(commandLine), StartParamResult::kGo);
  ASSERT_EQ(std::string(state.live.accountingExe.GetString()), "C:\\Kund\\zelkovnd.exe");
  CVersionedProgram installed("zelkovnd", "C:\\Vendra\\zelkovnd.exe", "4.4");
  CVersionedProgram named("kundvnd", "C:\\Kund\\zelkovnd.exe", "5.0");
  standin.SetVariant(5);
  CBoxScript boxes;
  boxes.Answer(1);
  EXPECT_FALSE(CheckVendraLedgerVersion());
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{kVariantRefusal});
  EXPECT_FALSE(boxes.AnswersLeft());
}

}  // namespace
