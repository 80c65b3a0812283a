// The automation object driven as a client drives it: the lock of one caller at a time, the company list of a
// data folder with and without the fiscal years, the bad requests of both methods, and the exports with their
// file names, folders and errors.

#include "windows/exchange/automation/automationapplication.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/tempfiles.h"
#include "platform/base/drives.h"
#include "tests/framework/controls/appsupport_testkit.h"
#include "tests/support/secondprogram.h"
#include "tests/windows/exchange/automation/automationfixture.h"

namespace {

constexpr char kOkInfo[] = "<Info Status='OK' ErrorText=''></Info></KAXOFjolmarCOM>";
constexpr char kBadInfo[] = "<Info Status='FEL' ErrorText='Felaktiga inparametrar.'></Info></KAXOFjolmarCOM>";
constexpr char kBadExportInfo[] =
    "<Info Path='' Status='FEL' ErrorText='Felaktiga inparametrar.'></Info></KAXOFjolmarCOM>";
constexpr char kRefused[] =
    "<Info Status='FEL' ErrorText='Zelko Fjolmar kan bara anropas av ett program i taget.'></Info></KAXOFjolmarCOM>";

using AutomationApplicationTest = AutomationTest;

TEST_F(AutomationApplicationTest, OneCallerAtATimeAndOneObjectServesVersionThenExport) {
  auto first = NewObject();
  const std::string version = Call(*first, 1);
  EXPECT_EQ(version.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><KAXOFjolmarCOM Program=\"Zelko Fjolmar\" "
                          "Version='",
                          0),
            0u)
      << version;
  EXPECT_EQ(Body(version), kOkInfo);
  EXPECT_EQ(version.find('\n'), std::string::npos) << "one line";

  auto second = NewObject();
  EXPECT_EQ(Body(Call(*second, 1)), kRefused);
  EXPECT_EQ(Body(Call(*second, 2, InfoRequest("Path='C:\\Auto\\'").c_str())), kRefused);
  EXPECT_EQ(Body(Call(*second, 3, "<x/>")), kRefused);

  // The first object goes on: it holds the lock from its first call.
  const std::string exported = Call(*first, 3, InfoRequest("Path='C:\\Auto\\5560360793\\2011' Export='SIE'").c_str());
  EXPECT_NE(exported.find("Status='OK'"), std::string::npos) << exported;

  first.reset();  // the lock goes with the object
  EXPECT_EQ(Body(Call(*second, 1)), kOkInfo);
}

// Another program that holds the lock keeps this one out.
TEST_F(AutomationApplicationTest, AnotherProgramsLockRefusesTheCall) {
  CSecondProgram other([] {
    static IUnknown* held = CAutomationApplication::Create(GetAutomationModule());
    return static_cast<CAutomationApplication*>(static_cast<IDispatch*>(held))->LockSingleCaller();
  });
  ASSERT_TRUE(other.Started());
  ASSERT_TRUE(other.Run());
  auto object = NewObject();
  EXPECT_EQ(Body(Call(*object, 1)), kRefused);
}

TEST_F(AutomationApplicationTest, BadRequestsOfBothMethods) {
  struct Case {
    const char* request;
    DISPID method;
  };
  const Case cases[] = {
      {"<KAXOFjolmarCOM><Annat Path='C:\\Auto\\'/></KAXOFjolmarCOM>", 2},
      {"inte xml", 2},
      {"<KAXOFjolmarCOM><Info KundNr='K1'/></KAXOFjolmarCOM>", 2},
      {"<KAXOFjolmarCOM><Info Path='C:\\Kunder\\' KundNr='..'/></KAXOFjolmarCOM>", 2},
      {"<KAXOFjolmarCOM><Info Path='C:\\' KundNr='Kunder\\K1'/></KAXOFjolmarCOM>", 2},
      {"<KAXOFjolmarCOM><Info Path='C:\\' KundNr='a&#x1;b'/></KAXOFjolmarCOM>", 2},
      {"<!DOCTYPE d [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><KAXOFjolmarCOM><Info Path='&e;'/></KAXOFjolmarCOM>",
       2},
      {"<KAXOFjolmarCOM><Annat Path='C:\\Auto\\5560360793\\2011' Export='SIE'/></KAXOFjolmarCOM>", 3},
      {"<KAXOFjolmarCOM><Info Path='C:\\Auto\\5560360793\\2011' Export=''/></KAXOFjolmarCOM>", 3},
      {"<KAXOFjolmarCOM><Info Export='SIE'/></KAXOFjolmarCOM>", 3},
      {"<KAXOFjolmarCOM><Info Path='C:\\Auto\\5560360793\\2011' Export='Trans SIE'/></KAXOFjolmarCOM>", 3},
      {"<KAXOFjolmarCOM><Info Path='C:\\Auto\\5560360793\\2011' Export='PDF'/></KAXOFjolmarCOM>", 3},
      {"<!DOCTYPE d [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><KAXOFjolmarCOM><Info Path='C:\\Auto\\5560360793\\2011' "
       "Export='SIE' KundNr='&e;'/></KAXOFjolmarCOM>",
       3},
  };
  auto object = NewObject();
  for (const Case& c : cases) {
    const std::string reply = Call(*object, c.method, c.request);
    EXPECT_EQ(Body(reply), c.method == 2 ? kBadInfo : kBadExportInfo) << c.request;
  }
  // An unknown kind leaves the closing it opened loaded.
  EXPECT_TRUE(doc.IsClosingLoaded());
}

TEST_F(AutomationApplicationTest, TheCompanyListOfADataFolder) {
  // A closing being received or restored, one set aside and the start guide's new closing are no closings.
  for (const char* work : {"~PBNEW~2013", "~PBOLD~2011", "~tmp #1"})
    tree.Write(std::string("Auto/5560360793/") + work + "/BIN/BlkData.bin");
  tree.Write("Auto/Gamma/~PBNEW~2011/BIN/BlkData.bin");
  auto object = NewObject();
  EXPECT_EQ(Body(Call(*object, 2, InfoRequest("Path='C:\\Auto'").c_str())),
            std::string("<Companies Path='C:\\Auto\\'><Company Directory='5560360793' Name='Alfa AB'>"
                        "<Fjolmar Directory='2011'/><Fjolmar Directory='2012'/></Company>"
                        "<Company Directory='5566778899' Name='Beta HB'><Fjolmar Directory='2011'/></Company>"
                        "<Company Directory='Delta' Name='Delta KB'><Fjolmar Directory='2013'/></Company>"
                        "</Companies>") +
                kOkInfo)
      << "Gamma has no closing";
  EXPECT_FALSE(doc.IsClosingLoaded());
  EXPECT_EQ(std::string(GetCurrentCompanyData().dataFolder.GetString()), "C:\\");
}

TEST_F(AutomationApplicationTest, TheFiscalYearsAreReadAndAnUnreadableClosingIsCounted) {
  auto object = NewObject();
  const std::string reply = Call(*object, 2, InfoRequest("Path='C:\\Auto\\' RakenskapsAr='ja'").c_str());
  const std::string years = "RakenskapsArStart='2010-01-01' RakenskapsArSlut='2011-06-30' DelarsSlutDatum='2010-12-31'";
  EXPECT_EQ(Body(reply),
            "<Companies Path='C:\\Auto\\'><Company Directory='5560360793' Name='Alfa AB'>"
            "<Fjolmar Directory='2011' " + years + "/><Fjolmar Directory='2012' " + years + "/></Company>"
            "<Company Directory='5566778899' Name='Beta HB'><Fjolmar Directory='2011'/></Company>"
            "<Company Directory='Delta' Name='Delta KB'><Fjolmar Directory='2013' " + years + "/></Company></Companies>"
            "<Info Status='VARNING' ErrorText='Kan inte komma åt Fjolmarsdata i 1 fjolmar. Eventuellt används filerna "
            "redan av andra användare.'></Info></KAXOFjolmarCOM>");
  EXPECT_FALSE(doc.IsClosingLoaded()) << "every closing opened is emptied again";
}

TEST_F(AutomationApplicationTest, TheFiltersAndTheCustomersFolder) {
  struct Case {
    const char* attributes;
    const char* companies;
  };
  const Case cases[] = {
      {"Path='C:\\Auto\\' OrgNr='556036-0793'",
       "<Companies Path='C:\\Auto\\'><Company Directory='5560360793' Name='Alfa AB'><Fjolmar Directory='2011'/>"
       "<Fjolmar Directory='2012'/></Company></Companies>"},
      {"Path='C:\\Auto\\' OrgNr='beta'", "<Companies Path='C:\\Auto\\'></Companies>"},
      {"Path='C:\\Auto\\' OrgNr='dELTA'",
       "<Companies Path='C:\\Auto\\'><Company Directory='Delta' Name='Delta KB'><Fjolmar Directory='2013'/>"
       "</Company></Companies>"},
      {"Path='C:\\Auto\\' OrgNr='5566778899'",
       "<Companies Path='C:\\Auto\\'><Company Directory='5566778899' Name='Beta HB'><Fjolmar Directory='2011'/>"
       "</Company></Companies>"},
      {"Path='C:\\Kunder' KundNr='K1'",
       "<Companies Path='C:\\Kunder\\K1\\fjolmar\\'><Company Directory='K1'><Fjolmar Directory='2011'/></Company>"
       "</Companies>"},
  };
  auto object = NewObject();
  for (const Case& c : cases)
    EXPECT_EQ(Body(Call(*object, 2, InfoRequest(c.attributes).c_str())), std::string(c.companies) + kOkInfo)
        << c.attributes;
  EXPECT_EQ(std::string(GetCurrentCompanyData().signature.GetString()), "K1");
}

// The export kinds on stand-ins of the program's exports: each file's fixed name in its own numbered folder.
class AutomationExportTest : public AutomationTest {
 protected:
  void SetUp() override {
    AutomationTest::SetUp();
    CAutomationExportRunners runners;
    runners.xml = [this](const CString& path) { return Write(path, "xml"); };
    runners.sie = [this](const CString& path, bool orders) { return Write(path, orders ? "orders" : "balances"); };
    runners.auditPackage = [this](const CString& path) {
      signatureAtAudit = GetCurrentCompanyData().signature.GetString();
      return Write(path, "ktr");
    };
    runners.statementTemplates = [this](const CString& path) { return Write(path, "mall"); };
    runners.reportText = [this](const CString& path, CString& error) {
      error = reportError;
      return Write(path, "rtf");
    };
    runners.reportLoaded = [this] { return reportLoaded; };
    runners.reportData = [this](const CString& path) { return Write(path, "usr"); };
    SetAutomationExportRunners(runners);
    object = NewObject();
  }
  bool Write(const CString& path, const char* what) {
    written = what;
    if (failing) return false;
    if (leaveNoFile) return true;
    std::string host;
    WindowsPathToHost(path, host);
    std::ofstream(host) << what;
    return true;
  }
  std::string Export(const char* kind) {
    return Body(Call(*object, 3,
                     InfoRequest(std::string("Path='C:\\Auto\\5560360793\\2011' Export='") + kind + "'").c_str()));
  }
  std::string TempPath(const std::string& below) const { return std::string(GetTempFolder().c_str()) + below; }

  std::unique_ptr<COleDispatchDriver> object;
  std::string written;
  std::string signatureAtAudit;
  CString reportError;
  bool failing = false;
  bool leaveNoFile = false;
  bool reportLoaded = true;
};

TEST_F(AutomationExportTest, EachKindWritesItsFileInANewNumberedFolder) {
  struct Case {
    const char* kind;
    const char* file;
    const char* what;
  };
  const Case cases[] = {
      {"XML", "FJMCOMXMLExport.xml", "xml"},          {"sie", "FJMCOMSieExport.se", "balances"},
      {"TRANSSIE", "FJMCOMSieExport.se", "orders"},   {"KTR", "FJMCOMREVExport_1.ktr", "ktr"},
      {"BrRrMall", "FJMCOMBrRrMallExport.mal", "mall"}, {"ArsRedoText", "FJMCOMArsRedoTextExport.rtf", "rtf"},
      {"ArsRedoData", "FJMCOMArsRedoDataExport.usr", "usr"},
  };
  int folder = 0;
  for (const Case& c : cases) {
    const std::string path = TempPath("KAXOFjolmarComTemp" + std::to_string(folder++) + "\\" + c.file);
    EXPECT_EQ(Export(c.kind), "<Info Path='" + path + "' Status='OK' ErrorText=''></Info></KAXOFjolmarCOM>")
        << c.kind;
    EXPECT_EQ(written, c.what) << c.kind;
    EXPECT_FALSE(doc.IsClosingLoaded()) << c.kind;
  }
  EXPECT_EQ(signatureAtAudit, "COM") << "the audit package is signed by the caller when no customer is named";
}

TEST_F(AutomationExportTest, FailuresAreAnsweredWithTheirKindsText) {
  struct Case {
    const char* kind;
    const char* error;
  };
  failing = true;
  const Case cases[] = {
      {"XML", "Exporten misslyckades. Fil kunde ej skapas."},
      {"SIE", "Exporten avbröts"},
      {"TransSIE", "Exporten avbröts"},
      {"KTR", "Exporten till Zelko Kortemo misslyckades."},
      {"BrRrMall", "Ingen fil kunde skapas. Exporten avbröts"},
      {"ArsRedoText", "Kunde inte genomföra exporten."},
      {"ArsRedoData", "Export av datafil misslyckades."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Export(c.kind), std::string("<Info Path='' Status='FEL' ErrorText='") + c.error +
                                  "'></Info></KAXOFjolmarCOM>")
        << c.kind;
  reportError = "Kan ej skapa filen.";
  EXPECT_EQ(Export("ArsRedoText"), "<Info Path='' Status='FEL' ErrorText='Kan ej skapa filen.'></Info></KAXOFjolmarCOM>");
  reportLoaded = false;
  EXPECT_EQ(Export("ArsRedoData"), "<Info Path='' Status='FEL' ErrorText='Årsredovisningshandlingarna har inte "
                                   "skapats i detta företag ännu.'></Info></KAXOFjolmarCOM>");
}

// An audit package that is not where the reply would send the caller is no success.
TEST_F(AutomationExportTest, APackageThatIsNotThereIsAnError) {
  leaveNoFile = true;
  EXPECT_EQ(Export("KTR"),
            "<Info Path='' Status='FEL' ErrorText='Exporten till Zelko Kortemo misslyckades.'></Info></KAXOFjolmarCOM>");
  EXPECT_EQ(Export("XML"),
            "<Info Path='' Status='FEL' ErrorText='Exporten misslyckades. Fil kunde ej skapas.'></Info></KAXOFjolmarCOM>");
}

TEST_F(AutomationExportTest, AClosingThatCannotBeReadAndAFolderInTheWay) {
  EXPECT_EQ(Body(Call(*object, 3, InfoRequest("Path='C:\\Auto\\5566778899\\2011' Export='SIE'").c_str())),
            "<Info Path='' Status='FEL' ErrorText='Felaktig datafil.'></Info></KAXOFjolmarCOM>");
  // A closing that is not there is said to be missing, never to be in another user's hands; the windowless
  // program, whose open says nothing, answers the same.
  const std::string missing = "<Info Path='' Status='FEL' ErrorText='Kan inte komma åt Fjolmarsdata. Mappen &#x27;" +
                              std::string(PathAsUserKnowsIt("C:\\Auto\\Saknas\\")) +
                              "&#x27; finns inte.'></Info></KAXOFjolmarCOM>";
  EXPECT_EQ(Body(Call(*object, 3, InfoRequest("Path='C:\\Auto\\Saknas' Export='SIE'").c_str())), missing);
  {
    CTestAppSupport windowless;
    windowless.silent = true;
    EXPECT_EQ(Body(Call(*object, 3, InfoRequest("Path='C:\\Auto\\Saknas' Export='SIE'").c_str())), missing);
  }
  EXPECT_FALSE(doc.IsClosingLoaded());
  // A name taken by a file is passed over as a folder would be.
  std::ofstream(tree.Root() + "/temp/KAXOFjolmarComTemp0") << "i vägen";
  EXPECT_EQ(Export("SIE"), "<Info Path='" + TempPath("KAXOFjolmarComTemp1\\FJMCOMSieExport.se") +
                               "' Status='OK' ErrorText=''></Info></KAXOFjolmarCOM>");
}

// The windowless program shows no box: a warning the export would show becomes the reply's error, and the export's
// folder goes with its failure. A successful reply's folder is the caller's until it releases the object.
TEST_F(AutomationExportTest, AWarningBecomesTheRepliesErrorAndNoFolderIsLeft) {
  CAutomationExportRunners runners;
  runners.xml = [this](const CString& path) {
    Write(path, "xml");
    PMessageBoxInfo("Exporten är klar", "OK");  // a notice is no failure
    return true;
  };
  runners.sie = [this](const CString& path, bool) {
    Write(path, "sie");
    return PMessageBoxWarning("Kan inte läsa 'C:\\Auto\\5560360793\\2011\\BIN\\Fjm2KonBr.bin'.", "OK") == 1;
  };
  SetAutomationExportRunners(runners);
  const std::string failed = Export("SIE");
  EXPECT_EQ(failed.rfind("<Info Path='' Status='FEL' ErrorText='Kan inte l", 0), 0u) << failed;
  EXPECT_NE(failed.find("Fjm2KonBr.bin"), std::string::npos) << failed;
  EXPECT_FALSE(std::filesystem::exists(tree.Root() + "/temp/KAXOFjolmarComTemp0"));
  const std::string path = TempPath("KAXOFjolmarComTemp0\\FJMCOMXMLExport.xml");
  EXPECT_EQ(Export("XML"), "<Info Path='" + path + "' Status='OK' ErrorText=''></Info></KAXOFjolmarCOM>");
  EXPECT_TRUE(std::filesystem::exists(tree.Root() + "/temp/KAXOFjolmarComTemp0/FJMCOMXMLExport.xml"));
  object.reset();
  EXPECT_FALSE(std::filesystem::exists(tree.Root() + "/temp/KAXOFjolmarComTemp0"))
      << "the released object's reply folders go with it";
}

// A folder that does not exist holds no companies: the caller is told so rather than given an empty list.
TEST_F(AutomationApplicationTest, TheCompanyListOfAFolderThatDoesNotExistIsAnError) {
  auto object = NewObject();
  const std::string reply = Body(Call(*object, 2, InfoRequest("Path='C:\\Saknas'").c_str()));
  EXPECT_EQ(reply.rfind("<Info Status='FEL' ErrorText='Katalogen ", 0), 0u) << reply;
  EXPECT_NE(reply.find("Saknas"), std::string::npos) << reply;
  EXPECT_EQ(reply.find("<Companies"), std::string::npos) << reply;
}

// The program's own SIE export on the fixture's closing: a file an SIE reader takes.
TEST_F(AutomationApplicationTest, TheProgramsSieExportWritesTheFile) {
  auto object = NewObject();
  const std::string reply =
      Body(Call(*object, 3, InfoRequest("Path='C:\\Auto\\5560360793\\2011\\' Export='SIE'").c_str()));
  ASSERT_EQ(reply.rfind("<Info Path='", 0), 0u) << reply;
  ASSERT_NE(reply.find("Status='OK'"), std::string::npos) << reply;
  std::ifstream file(tree.Root() + "/temp/KAXOFjolmarComTemp0/FJMCOMSieExport.se", std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_EQ(content.str().rfind("#FLAGGA 0\r\n", 0), 0u) << content.str().substr(0, 200);
  EXPECT_NE(content.str().find("#SIETYP 1\r\n"), std::string::npos);
}


// Opens a writer on the pipe should the test still wait on it after a while, so that a reader that waits ends the
// test with a failure rather than hanging it.
class CPipeRescue {
 public:
  explicit CPipeRescue(std::string pipe)
      : pipe_(std::move(pipe)), thread_([this] {
          std::unique_lock lock(mutex_);
          if (answered_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) return;
          const int writer = open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);
          if (writer >= 0) close(writer);
        }) {}
  ~CPipeRescue() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    answered_.notify_one();
    thread_.join();
  }
  CPipeRescue(const CPipeRescue&) = delete;
  CPipeRescue& operator=(const CPipeRescue&) = delete;

 private:
  std::string pipe_;
  std::mutex mutex_;
  std::condition_variable answered_;
  bool done_ = false;
  std::thread thread_;
};

// A company file that is a pipe does not hold the company list: the company is listed without its name.
TEST_F(AutomationExportTest, ACompanyFileThatIsAPipeDoesNotHoldTheList) {
  const std::string pipe = tree.Host("Auto/5566778899/BOLAG.BIN");
  std::filesystem::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  std::string listed;
  {
    const CPipeRescue rescue(pipe);
    listed = Body(Call(*object, 2, InfoRequest("Path='C:\\Auto\\'").c_str()));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_NE(listed.find("<Company Directory='5560360793' Name='Alfa AB'>"), std::string::npos) << listed;
  EXPECT_NE(listed.find("<Company Directory='5566778899' Name=''>"), std::string::npos) << listed;
}

// A closing whose file is a pipe is answered at once, and the closing's lock goes with the answer: the open never
// waits for a writer that does not come. Should it wait all the same, a writer comes after a while so that the
// test ends with a failure rather than hanging.
TEST_F(AutomationExportTest, AClosingFileThatIsAPipeIsAnsweredAtOnce) {
  const std::string pipe = tree.Host("Auto/5560360793/2013/BIN/BlkData.bin");
  std::filesystem::create_directories(std::filesystem::path(pipe).parent_path());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  std::thread rescue([&] {
    std::unique_lock lock(mutex);
    if (answered.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) return;
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
  });
  const auto start = std::chrono::steady_clock::now();
  const std::string reply =
      Body(Call(*object, 3, InfoRequest("Path='C:\\Auto\\5560360793\\2013' Export='SIE'").c_str()));
  const auto took = std::chrono::steady_clock::now() - start;
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  answered.notify_one();
  rescue.join();
  EXPECT_EQ(reply, "<Info Path='' Status='FEL' ErrorText='Kan inte öppna &#x27;" +
                       std::string(PathAsUserKnowsIt("C:\\Auto\\5560360793\\2013\\BIN\\BlkData.bin")) +
                       "&#x27;. Det är ingen vanlig fil.'></Info></KAXOFjolmarCOM>");
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_FALSE(doc.IsClosingLoaded());
  EXPECT_EQ(written, "") << "nothing was exported";
  // The company list with the fiscal years reads past it as past any closing it cannot read.
  const std::string listed = Body(Call(*object, 2, InfoRequest("Path='C:\\Auto\\' RakenskapsAr='ja'").c_str()));
  EXPECT_NE(listed.find("<Fjolmar Directory='2013'/>"), std::string::npos) << listed;
  EXPECT_NE(listed.find("Fjolmarsdata i 2 fjolmar"), std::string::npos) << listed;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // The closing's lock went with the answer: the next closing is served.
  EXPECT_EQ(Export("SIE"), "<Info Path='" + TempPath("KAXOFjolmarComTemp0\\FJMCOMSieExport.se") +
                               "' Status='OK' ErrorText=''></Info></KAXOFjolmarCOM>");
}

}  // namespace
