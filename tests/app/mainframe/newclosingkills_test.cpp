// The start guide killed at each call by which it changes the disk, then the program started again: the guide's
// closing is whole and listed, or nothing the guide made is left.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "closing/document/folders/closinglist.h"
#include "closing/document/folders/closingopen.h"
#include "tests/app/mainframe/guidefixture.h"
#include "tests/support/syscallkills.h"
#include "windows/sie/siefilelistdlg.h"
#include "windows/startguide/guidejournal.h"
#include "windows/startguide/startguide1.h"
#include "windows/startguide/startguidebolag.h"

namespace {

constexpr char kSie[] =
    "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 4\r\n#PROGRAM \"Prov\" \"1.0\"\r\n#GEN 20120301\r\n"
    "#FNAMN \"Alfa AB\"\r\n#ORGNR 556036-0793\r\n#RAR 0 20110101 20111231\r\n#RAR -1 20100101 20101231\r\n"
    "#KPTYP EUBAS97\r\n#KONTO 1930 \"Företagskonto\"\r\n#KONTO 2081 \"Aktiekapital\"\r\n"
    "#IB 0 1930 50000.00\r\n#UB 0 1930 50000.00\r\n#IB 0 2081 -50000.00\r\n#UB 0 2081 -50000.00\r\n";

// The calls that make, rename or remove a name, and every write.
constexpr const char* kGuideSyscalls[] = {"mkdir", "rename", "renameat2", "unlink", "unlinkat", "rmdir", "write"};

class NewClosingKillTest : public GuideTest {
 protected:
  // A new company's closing from the SIE file to the end, as a user walks it.
  void WalkNewCompany() {
    On("Nytt Fjolmar - Välj företag", Click(IDC_BOLAG_NEW));
    On("Nytt Fjolmar - Välj företag", [this](HWND dialog) {
      SetDlgItemText(dialog, IDC_BOLAG_ORGNR, "556036-0793");
      SetDlgItemText(dialog, IDC_BOLAG_NAME, "Alfa AB");
      SendMessage(GetDlgItem(dialog, IDC_BOLAG_TYPE), CB_SETCURSEL, 1, 0);
      driver.ClickDialogItem(dialog, IDC_GUIDE_NEXT);
    });
    On("Nytt Fjolmar - steg 1: Grunduppgifter", Click(IDC_GUIDE_NEXT));
    On("Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen", Click(IDC_GUIDE_NEXT));
    On("Nytt Fjolmar - steg 3: Välj SIE-fil", [this](HWND dialog) {
      driver.ClickListItem(GetDlgItem(dialog, IDC_SIELIST_LIST), 0);
    });
    On("Nytt Fjolmar - steg 3: Välj SIE-fil", Click(IDC_SIELIST_OK));
    On("Nytt Fjolmar - steg 4: Kontrollera kontoplan", Click(IDC_GUIDE_NEXT));
    On("Kopplingstabell: 2011-01-01-2011-12-31 (EUBAS97)", Click(1000));
    On("Nytt Fjolmar - steg 5: Kopplingstabell", ClickAndFinish(IDC_GUIDE_NEXT));
  }
  bool GuideRun() {
    WalkNewCompany();
    StopForSyscallKill();
    RunCommand();
    return finished && HostExists("Data/556036-0793/2011-12-31/BIN/BlkData.bin");
  }
  std::vector<std::string> EntriesBelow(const std::string& folder) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Host(folder)))
      found.push_back(entry.path().lexically_relative(tree.Host(folder)).string());
    return found;
  }
  // The closing the guide made, as the program lists and opens it.
  void ExpectWholeAndListed() {
    const std::vector<CString> listed = ListClosings("C:\\Data\\556036-0793\\");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(std::string(listed[0].c_str()), "2011-12-31");
    app.bokfData.Clear();
    app.bokfData.UnlockDataFiles();
    COpenRequest request;
    request.folder = "C:\\Data\\556036-0793\\2011-12-31\\";
    request.companyFolder = "C:\\Data\\556036-0793\\";
    ASSERT_TRUE(DoFileOpen(request));
    EXPECT_EQ(std::string(app.bokfData.closingName.GetString().c_str()), "2011-12-31");
    app.bokfData.Clear();
    app.bokfData.UnlockDataFiles();
    for (const std::string& entry : EntriesBelow("Data/556036-0793"))
      EXPECT_EQ(entry.find("~tmp #"), std::string::npos) << entry;
  }
};

}  // namespace

// Killed at every call, one a run, each run from the same empty data folder; then the start's finishing. A run
// killed before its closing was saved under its name leaves nothing in the data folder, no company and no journal;
// one killed after has its closing whole, listed and opened, and no work folder.
TEST_F(NewClosingKillTest, AGuideKilledAtAnyCallLeavesItsClosingWholeAndListedOrNothingOfItself) {
  tree.Write("SIE/alfa.se", kSie);
  int kills = 0, whole = 0;
  for (const char* syscall : kGuideSyscalls) {
    for (int call = 1;; ++call) {
      SCOPED_TRACE(testing::Message() << syscall << " " << call);
      std::filesystem::remove_all(tree.Host("Data"));
      tree.MakeFolder("Data");
      // The company's mapping table, which the guide makes only where there is none, is made by every run.
      std::filesystem::remove_all(tree.Host("ProgramData/KAXOData/Kopplingstabell"));
      const EKilledRun run = RunKilledAtSyscall(syscall, call, [this] { return GuideRun(); });
      ASSERT_NE(run, EKilledRun::kFailed);
      FinishInterruptedGuides("C:\\Data");
      if (HostExists("Data/556036-0793/2011-12-31/BIN/BlkData.bin")) {
        ++whole;
        ExpectWholeAndListed();
      } else {
        EXPECT_EQ(EntriesBelow("Data"), std::vector<std::string>{}) << "something of the guide was left";
      }
      if (run == EKilledRun::kFinished) break;
      ++kills;
      if (testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(kills, 40);
  EXPECT_GT(whole, 0) << "no kill came after the closing was saved";
  EXPECT_LT(whole, kills) << "no kill came before";
}
