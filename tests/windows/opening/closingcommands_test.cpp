// The commands as the main window runs them: the welcome dialog's last closing and "Öppna ..." open the chosen
// closing and remember it, the company's missing type is asked once, the open dialog's cancel changes nothing, and
// the deletion dialog's close gives the company data its folder back.

#include "platform/appfw/frame.h"
#include "platform/base/drives.h"
#include "windows/opening/closingcommands.h"

#include <fstream>
#include <sstream>

#include "closing/accounts/chart/accountclosingsection.h"
#include "closing/accounts/chart/companytype.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/data/closingattachments.h"
#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closingopen.h"
#include "closing/report/model/closingreport.h"
#include "closing/settings/companyfiles.h"
#include "closing/settings/settings.h"
#include "framework/markup/markupstatic.h"
#include "testpaths.h"
#include "tests/support/closingbytes.h"
#include "tests/windows/opening/openingfixture.h"
#include "windows/backups/backup.h"
#include "windows/backups/deletedlg.h"
#include "windows/opening/opendlg.h"
#include "windows/opening/selectcompanytypedlg.h"
#include "windows/opening/welcomedlg.h"

namespace {

class ClosingCommandsTest : public OpeningTest {
 protected:
  void SetUp() override {
    OpeningTest::SetUp();
    for (int section = int(EClosingSection::kAccounts); section <= int(EClosingSection::kDoneMarks); ++section)
      RegisterClosingSection(EClosingSection(section), nullptr);
    ClosingFixture fixture;
    tree.Write("Data/5566778899/2011.2/BIN/BlkData.bin", ClosingBytes(fixture));
    GetCurrentCompanyData().signature = "Eva";
    SetDataFolderSetting("C:\\Data\\");  // the data folder the start read, as "DataFiler" keeps it
  }
  void ClickLastClosingLink() {
    script.Then([this](HWND dialog) {
      const auto* text = dynamic_cast<CPText*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, IDC_WELCOME_LAST)));
      ASSERT_NE(text, nullptr);
      driver.ClickDialogItem(dialog, text->GetLinkButtonId(0));
    });
  }

  CBokfData doc;
};

TEST_F(ClosingCommandsTest, TheWelcomeLinkOpensTheLastClosingAndRemembersIt) {
  SetLastOpened("5566778899", "2011.2");
  ClickLastClosingLink();
  OnWelcome(nullptr);
  EXPECT_TRUE(doc.IsClosingLoaded());
  EXPECT_EQ(std::string(doc.closingName.GetString()), "2011.2");
  EXPECT_EQ(std::string(GetCurrentCompanyData().dataFolder.GetString()), "C:\\Data\\5566778899\\2011.2\\");
  EXPECT_EQ(int(GetCurrentCompanyData().customerType), 3);
  EXPECT_TRUE(tree.Exists("Data/5566778899/2011.2/LastFileOpened/BlkData.bin"));
  CString company, closing;
  GetRecentClosing(company, closing);
  EXPECT_EQ(std::string(company), "5566778899");
  EXPECT_EQ(std::string(closing), "2011.2");
}

TEST_F(ClosingCommandsTest, OpeningFromTheWelcomeDialogGoesThroughTheOpenDialog) {
  SetLastOpened("5566778899", "2011.2");
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_WELCOME_OPEN); });
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_OPEN_OPEN); });
  OnWelcome(nullptr);
  EXPECT_TRUE(doc.IsClosingLoaded());
  EXPECT_EQ(std::string(doc.closingName.GetString()), "2011.2");
  EXPECT_EQ(std::string(GetDataFolderSetting()), "C:\\Data\\");
}

TEST_F(ClosingCommandsTest, ACompanyWithoutATypeIsAskedForItOnce) {
  tree.Write("Data/5566778899/BOLAG.BIN", "#BOLAG \"Beta HB\"\r\n#COMPANYTYPE 0\r\n");
  SetLastOpened("5566778899", "2011.2");
  ClickLastClosingLink();
  script.Then([this](HWND dialog) {
    driver.ClickDialogItem(dialog, IDC_TYPE_SOLE_TRADER);
    driver.ClickDialogItem(dialog, IDC_TYPE_NEXT);
  });
  OnWelcome(nullptr);
  EXPECT_TRUE(doc.IsClosingLoaded());
  EXPECT_EQ(std::string(ReadCompanyType("C:\\Data\\5566778899\\")), "4");
  EXPECT_EQ(int(GetCurrentCompanyData().customerType), 4);
}

TEST_F(ClosingCommandsTest, CancellingTheOpenDialogKeepsTheCompanyDataFolder) {
  GetCurrentCompanyData().dataFolder = "C:\\Data\\5560360793\\";
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
  OnFileOpen(nullptr);
  EXPECT_FALSE(doc.IsClosingLoaded());
  EXPECT_EQ(std::string(GetCurrentCompanyData().dataFolder.GetString()), "C:\\Data\\5560360793\\");
}

TEST_F(ClosingCommandsTest, ClosingTheDeletionDialogGivesTheOpenClosingItsFolderBack) {
  SetLastOpened("5566778899", "2011.2");
  ClickLastClosingLink();
  OnWelcome(nullptr);
  ASSERT_TRUE(doc.IsClosingLoaded());
  std::vector<std::string> rows;
  script.Then([&](HWND dialog) {
    rows = ListRows(GetDlgItem(dialog, IDC_DELETE_LIST));
    driver.ClickDialogItem(dialog, IDC_DELETE_CLOSE);
  });
  OnDeleteClosing(nullptr);
  EXPECT_EQ(rows, (std::vector<std::string>{"2010", "2011", "2011.2"}));  // whole names, in folder order
  EXPECT_TRUE(doc.IsClosingLoaded());
  EXPECT_EQ(std::string(GetCurrentCompanyData().dataFolder.GetString()), "C:\\Data\\5566778899\\2011.2\\");
}

// While the open dialog lists the data folder, a changed closing is saved once, into its own folder, and a save
// made meanwhile (the autosave's) goes there too: nothing lands beside the companies.
TEST_F(ClosingCommandsTest, OpeningAnotherClosingAfterAChangeWritesOnlyIntoTheClosingsFolders) {
  ClosingFixture fixture;
  tree.Write("Data/5566778899/2011/BIN/BlkData.bin", ClosingBytes(fixture));
  InstallClosingCommands(nullptr);
  SetLastOpened("5566778899", "2011.2");
  ClickLastClosingLink();
  OnWelcome(nullptr);
  ASSERT_TRUE(doc.IsClosingLoaded());
  doc.extraText1 = "Ändrad";
  doc.SetModified();
  bool savedInDialog = false;
  script.Then([&](HWND dialog) {
    EXPECT_FALSE(doc.IsModified()) << "the save before the dialog left the closing marked as changed";
    doc.SetModified();
    savedInDialog = doc.Save();
    ClickRow(GetDlgItem(dialog, IDC_OPEN_LIST), 1);  // "2011"
    driver.ClickDialogItem(dialog, IDC_OPEN_OPEN);
  });
  OnFileOpen(nullptr);
  RemoveClosingCommands();
  EXPECT_TRUE(savedInDialog);
  EXPECT_TRUE(doc.IsClosingLoaded());
  EXPECT_EQ(std::string(doc.closingName.GetString()), "2011");
  const auto inAClosingsFolder = [](const std::string& file) {
    for (const char* closing : {"5566778899/2010/", "5566778899/2011/", "5566778899/2011.2/"})
      if (file.starts_with(closing)) return true;
    return file == "5560360793/BOLAG.BIN" || file == "5566778899/BOLAG.BIN";
  };
  for (const std::string& file : CScratchTree::FilesBelow(tree.Host("Data")))
    EXPECT_TRUE(inAClosingsFolder(file)) << file << " lies outside the closings' folders";
  EXPECT_FALSE(tree.Exists("Data/bin"));
  COpenRequest again;
  again.folder = "C:\\Data\\5566778899\\2011.2\\";
  ASSERT_TRUE(DoFileOpen(again));
  EXPECT_EQ(std::string(doc.extraText1.GetString()), "Ändrad") << "the change was not saved in its closing";
}

TEST_F(ClosingCommandsTest, AFolderOnTheCommandLineWithoutAClosingIsSaid) {
  Answer(1);
  EXPECT_FALSE(OpenClosingFromCommandLine("C:\\Data\\5566778899\\Saknas"));
  EXPECT_EQ(asked, std::vector<std::string>{"Det finns inget fjolmar i mappen '" + std::string(PathAsUserKnowsIt("C:\\Data\\5566778899\\Saknas\\")) + "'."});
  EXPECT_TRUE(OpenClosingFromCommandLine("\"C:\\Data\\5566778899\\2011.2\""));
  EXPECT_TRUE(doc.IsClosingLoaded());
}

// A closing given on the command line takes its company's type as one opened through the dialog does, and a type
// left unset is read from the company above the closing: a limited company's result not yet booked goes into
// equity's "Årets resultat" (2099), and the balance sheet balances before the result is booked.
TEST_F(ClosingCommandsTest, AClosingOnTheCommandLineCarriesItsUnbookedResultIntoEquity) {
  RegisterAccountSection();
  const auto shipped = [](const char* name) {
    std::ifstream file(std::string(FJOLMAR_TEST_DATA "/../../closing/statements/data/") + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  };
  tree.Write("Data/5560360793/2011/BIN/BlkData.bin", UnbookedTradingClosingBytes());
  tree.Write("Data/5560360793/2011/BIN/Br.bin", shipped("Brxbrl.Mal"));
  tree.Write("Data/5560360793/2011/BIN/Rr.bin", shipped("Rrxbrl.Mal"));
  ASSERT_TRUE(OpenClosingFromCommandLine("C:\\Data\\5560360793\\2011"));
  ASSERT_TRUE(doc.IsClosingLoaded());
  EXPECT_EQ(int(GetCurrentCompanyData().customerType), 1);
  GetCurrentCompanyData().customerType = CInt(0);
  EXPECT_EQ(GetMappingCompanyType(), 1) << "the type of the company above the open closing";

  ASSERT_TRUE(doc.brTree.RecalcAll(CBrRrTreeNodePtrList::kRecalcRounded));
  const CBrRrMallNodeInfo* result = doc.brTree.FindRowById(110);
  ASSERT_NE(result, nullptr);
  // In the closing's unit, thousands.
  EXPECT_EQ(result->amount.GetRaw() / 1000000, 60) << "the unbooked result in equity";
  const CBrRrMallNodeInfo* assets = doc.brTree.FindAssetTotalRow();
  const CBrRrMallNodeInfo* liabilities = doc.brTree.FindLiabilityTotalRow();
  ASSERT_TRUE(assets && liabilities);
  EXPECT_EQ(assets->amount.GetRaw() / 1000000, 190);
  EXPECT_EQ(liabilities->amount.GetRaw(), assets->amount.GetRaw());
  ASSERT_TRUE(doc.rrTree.RecalcAll(CBrRrTreeNodePtrList::kRecalcIncome | CBrRrTreeNodePtrList::kRecalcRounded));
  const CBrRrMallNodeInfo* yearResult = doc.rrTree.FindRowById(350);
  ASSERT_NE(yearResult, nullptr);
  EXPECT_EQ(yearResult->amount.GetRaw() / 1000000, 60) << "the income statement's result";
}

// Each closing a restore brings back is marked with the layout it now lives in, while the commands are installed;
// a restored file that is no closing is said.
TEST_F(ClosingCommandsTest, ARestoredClosingIsMarkedWithItsLayout) {
  const auto installedReader = [] {
    const RestoredClosingReader reader = SetRestoredClosingReader(nullptr);
    SetRestoredClosingReader(reader);
    return reader;
  };
  InstallClosingCommands(nullptr);
  const RestoredClosingReader reader = installedReader();
  ASSERT_NE(reader, nullptr);
  const char* kFile = "Data/5566778899/2011.2/BIN/BlkData.bin";
  for (const bool own : {false, true}) {
    reader("C:\\Data\\5566778899\\2011.2\\", own);
    const std::string bytes = ReadHost(kFile);
    ASSERT_GT(bytes.size(), 10u);
    EXPECT_EQ(bytes[10], own ? 1 : 0);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
  tree.Write(kFile, "inte ett fjolmar");
  reader("C:\\Data\\5566778899\\2011.2\\", true);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(std::string(boxes.Boxes()[0].text), "Felaktig datafil.");
  RemoveClosingCommands();
  EXPECT_EQ(installedReader(), nullptr);
}

// The closing is closed before the question; "Avbryt" opens it again, and nothing is restored.
TEST_F(ClosingCommandsTest, AvbrytInTheRestoreQuestionReopensTheClosingAndRestoresNothing) {
  SetLastOpened("5566778899", "2011.2");
  ClickLastClosingLink();
  OnWelcome(nullptr);
  ASSERT_TRUE(doc.IsClosingLoaded());
  Answer(3);  // "Avbryt"
  OnRestoreBackup(nullptr);
  EXPECT_TRUE(doc.IsClosingLoaded()) << "the cancelled restore left the closing closed";
  EXPECT_EQ(std::string(doc.closingName.GetString()), "2011.2");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("Ska alla företag/fjolmar från säkerhetskopian återställas", 0), 0u);
  EXPECT_TRUE(tree.Exists("Data/5566778899/2011.2/BIN/BlkData.bin"));
}

// The main window's caption as the commands refresh it: whether a closing was open at each refresh.
class CCaptionFrame : public CFrameWnd {
 public:
  explicit CCaptionFrame(const CBokfData& closing) : closing_(closing) {}
  void OnUpdateFrameTitle(BOOL) override { refreshedWithClosing.push_back(closing_.IsClosingLoaded()); }
  std::vector<bool> refreshedWithClosing;

 private:
  const CBokfData& closing_;
};

// The backup closes the closing and opens it again: the caption is refreshed last with the closing open, so that
// it names the company again.
TEST_F(ClosingCommandsTest, AfterTheBackupTheCaptionNamesTheClosingOpenedAgain) {
  SetLastOpened("5566778899", "2011.2");
  ClickLastClosingLink();
  OnWelcome(nullptr);
  ASSERT_TRUE(doc.IsClosingLoaded());
  CCaptionFrame frame(doc);
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });  // "Säkerhetskopiering"
  OnBackup(&frame);
  EXPECT_TRUE(doc.IsClosingLoaded());
  ASSERT_FALSE(frame.refreshedWithClosing.empty()) << "the caption was not refreshed";
  EXPECT_TRUE(frame.refreshedWithClosing.back());
}

TEST_F(ClosingCommandsTest, TheAnnualReportIsDeletedAfterTheQuestionWithAnRtfPathOnlyWhenFilingChanged) {
  // The shipped annual-report template, which an opened report reads.
  std::ifstream shipped(FJOLMAR_TEST_DATA "/../../closing/report/model/data/ArDok.mal", std::ios::binary);
  std::stringstream reportTemplate;
  reportTemplate << shipped.rdbuf();
  tree.Write("Program/Fjolmar/mall/ArDok.mal", reportTemplate.str());
  GetCurrentCompanyData().dataFolder = "C:\\Data\\5566778899\\2011.2\\";
  tree.Write("Data/5566778899/2011.2/BIN/ArDok.bin",
             "\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"AB\"\r\n"
             "\\RUB1 \"Noter\" \\ALT* \"Egna noter\" \\BRÖDTEXT Vår not\\TEXTSLUT\r\n");
  ASSERT_TRUE(WithClosingReport({}).load());
  EXPECT_FALSE(CanDeleteAnnualReport()) << "no deletion is installed";
  bool changed = false;
  std::vector<std::string> deleted;
  CAnnualReportDeletion deletion;
  deletion.stoppedElectronicK2Filing = [&] { return changed; };
  deletion.deleteReport = [&](const CString& path) { deleted.push_back(std::string(path)); };
  SetAnnualReportDeletion(deletion);
  ASSERT_TRUE(CanDeleteAnnualReport());
  Answer(2);  // "Avbryt"
  OnDeleteAnnualReport(nullptr);
  EXPECT_TRUE(deleted.empty());
  Answer(1);  // "OK"
  OnDeleteAnnualReport(nullptr);
  changed = true;
  Answer(1);
  OnDeleteAnnualReport(nullptr);
  // The organisation number is the closing's free text: the copy stays in "Dokument" whatever it reads.
  ASSERT_TRUE(GetCurrentCompanyData().orgNumber.CPOrgNoEx::SetText("\\..\\..\\BOLAG", true));
  Answer(1);
  OnDeleteAnnualReport(nullptr);
  CloseClosingReportCtrl();
  EXPECT_FALSE(CanDeleteAnnualReport()) << "no annual report is loaded";
  SetAnnualReportDeletion(CAnnualReportDeletion());
  ASSERT_EQ(deleted.size(), 3u);
  const std::string hostile = deleted[2];
  const size_t name = hostile.rfind('\\');
  ASSERT_NE(name, std::string::npos);
  EXPECT_EQ(hostile.substr(0, name + 1), deleted[1].substr(0, deleted[1].rfind('\\') + 1));
  EXPECT_EQ(hostile.substr(name + 1, 24), "Årsredovisning ....BOLAG") << hostile;
  EXPECT_EQ(deleted[0], "");
  EXPECT_NE(deleted[1].find("Dokument\\Årsredovisning "), std::string::npos) << deleted[1];
  EXPECT_NE(deleted[1].find(" Elektronisk inlämning.rtf"), std::string::npos) << deleted[1];
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0], "Hela årsredovisningen kommer att tas bort. Fortsätt ändå?");
  EXPECT_NE(asked[2].find("sparar automatiskt Årsredovisningen som en rtf-fil"), std::string::npos);
}

}  // namespace
