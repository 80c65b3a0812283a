// The command "Nytt fjolmar..." from the main window on a temporary data root: a new company with an SIE file
// walked to the end, and cancels at several pages that leave nothing behind.

#include "startguide/newclosing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backups/backupdlg.h"
#include "closingdata/closingfileversion.h"
#include "closingdocument/bokfdata.h"
#include "closingfiles/closingopen.h"
#include "sie/dialogs/siefilelistdlg.h"
#include "startguide/startguide1.h"
#include "startguide/startguidebolag.h"
#include "startguide/startguide0.h"
#include "startguide/startguidebpl.h"
#include "transactions/atgardhanterare.h"
#include "transactions/transhanterare.h"
#include "tests/startguide/guidefixture.h"

namespace {

constexpr char kNewClosingSie[] =
    "#FLAGGA 0\r\n#FORMAT PC8\r\n#SIETYP 4\r\n#PROGRAM \"Prov\" \"1.0\"\r\n#GEN 20120301\r\n"
    "#FNAMN \"Alfa AB\"\r\n#ORGNR 556036-0793\r\n#RAR 0 20110101 20111231\r\n#RAR -1 20100101 20101231\r\n"
    "#KPTYP EUBAS97\r\n"
    "#KONTO 1930 \"Företagskonto\"\r\n#KONTO 2081 \"Aktiekapital\"\r\n#KONTO 3010 \"Försäljning\"\r\n"
    "#KONTO 2099 \"Årets resultat\"\r\n"
    "#IB 0 1930 50000.00\r\n#UB 0 1930 80000.00\r\n#IB 0 2081 -50000.00\r\n#UB 0 2081 -50000.00\r\n"
    "#RES 0 3010 -30000.00\r\n";

class NewClosingTest : public GuideTest {
 protected:
  // The company page's "new company" with its number, name and the limited-company form.
  void NewCompanyOnPage() {
    On("Nytt Fjolmar - Välj företag", Click(IDC_BOLAG_NEW));
    On("Nytt Fjolmar - Välj företag", [this](HWND dialog) {
      SetDlgItemText(dialog, IDC_BOLAG_ORGNR, "556036-0793");
      SetDlgItemText(dialog, IDC_BOLAG_NAME, "Alfa AB");
      SendMessage(GetDlgItem(dialog, IDC_BOLAG_TYPE), CB_SETCURSEL, 1, 0);
      driver.ClickDialogItem(dialog, IDC_GUIDE_NEXT);
    });
  }
  void CancelOpenDialog() { On("Zelko Fjolmar - Öppna", ClickAndFinish(IDCANCEL)); }
  // From the chart-source page on: the SIE file of the store folder, the chart looked over, the mapping saved.
  void SieFileToTheEnd(const char* mappingCaption, bool finishOnLastPage = true) {
    On("Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen", Click(IDC_GUIDE_NEXT));
    On("Nytt Fjolmar - steg 3: Välj SIE-fil", [this](HWND dialog) {
      driver.ClickListItem(GetDlgItem(dialog, IDC_SIELIST_LIST), 0);
    });
    On("Nytt Fjolmar - steg 3: Välj SIE-fil", Click(IDC_SIELIST_OK));
    On("Nytt Fjolmar - steg 4: Kontrollera kontoplan", Click(IDC_GUIDE_NEXT));
    On(mappingCaption, Click(1000));
    On("Nytt Fjolmar - steg 5: Kopplingstabell",
       finishOnLastPage ? ClickAndFinish(IDC_GUIDE_NEXT) : Click(IDC_GUIDE_NEXT));
  }
  // The closing file as the program reads it back from the disk.
  void Reopen(const char* folder) {
    app.bokfData.Clear();
    app.bokfData.UnlockDataFiles();
    COpenRequest request;
    request.folder = folder;
    request.companyFolder = "C:\\Data\\556036-0793\\";
    ASSERT_TRUE(DoFileOpen(request));
  }
  int accountsInChartDialog = 0;
  bool AnyWorkFolder(const std::string& company) const {
    if (!HostExists(company)) return false;
    for (const auto& entry : std::filesystem::directory_iterator(tree.Host(company)))
      if (entry.path().filename().string().rfind("~tmp #", 0) == 0) return true;
    return false;
  }
};

}  // namespace

TEST_F(NewClosingTest, ANewCompanyWithAnSieFileEndsInASavedClosingUnderItsName) {
  tree.Write("SIE/alfa.se", kNewClosingSie);
  NewCompanyOnPage();
  On("Nytt Fjolmar - steg 1: Grunduppgifter", [this](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, IDC_GUIDE1_NAME), "2011-12-31") << "today 2012-03-15: last year's closing";
    EXPECT_EQ(ItemText(dialog, IDC_GUIDE1_START), "2011-01-01");
    EXPECT_EQ(ItemText(dialog, IDC_GUIDE1_PREV_END), "2010-12-31");
    EXPECT_TRUE(HostExists("Data/556036-0793/~tmp #1/BIN")) << "the work folder is made before the guide";
    driver.ClickDialogItem(dialog, IDC_GUIDE_NEXT);
  });
  On("Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - steg 3: Välj SIE-fil", [this](HWND dialog) {
    driver.ClickListItem(GetDlgItem(dialog, IDC_SIELIST_LIST), 0);
  });
  On("Nytt Fjolmar - steg 3: Välj SIE-fil", Click(IDC_SIELIST_OK));
  On("Nytt Fjolmar - steg 4: Kontrollera kontoplan", Click(IDC_GUIDE_NEXT));
  // An account with a balance has no base account: the mapping dialog opens with the page, and saving it
  // writes the company's mapping-table file.
  On("Kopplingstabell: 2011-01-01-2011-12-31 (EUBAS97)", Click(1000));
  On("Nytt Fjolmar - steg 5: Kopplingstabell", ClickAndFinish(IDC_GUIDE_NEXT));
  RunCommand();
  EXPECT_TRUE(finished) << "seen: " << ::testing::PrintToString(seen) << " asked: " << ::testing::PrintToString(asked);
  EXPECT_TRUE(asked.empty()) << "the file names the company's number: " << ::testing::PrintToString(asked);
  EXPECT_TRUE(HostExists("Data/556036-0793/BOLAG.BIN"));
  EXPECT_TRUE(HostExists("Data/556036-0793/2011-12-31/BIN/BlkData.bin"));
  EXPECT_FALSE(AnyWorkFolder("Data/556036-0793"));
  const CBokfData& closing = app.bokfData;
  EXPECT_EQ(std::string(closing.closingName.GetString().c_str()), "2011-12-31");
  EXPECT_EQ(closing.reportingLaw, 2);
  EXPECT_EQ(closing.closingKind, kClosingKindAnnual);
  EXPECT_EQ(std::string(CPDate(closing.fiscalYearStart).GetTextFullYear('-').c_str()), "2011-01-01");
  EXPECT_EQ(std::string(closing.extraText3.c_str()), "C:\\SIE\\alfa.se");
  EXPECT_GT(GetKontoHanterare().GetAccountCount(), 0);
  CString company, name;
  GetLastOpened(company, name);
  EXPECT_EQ(std::string(company.c_str()), "556036-0793");
  EXPECT_EQ(std::string(name.c_str()), "2011-12-31");
  EXPECT_EQ(newClosingCompanyType, 0) << "the company-type override is given back";
}

TEST_F(NewClosingTest, CancelOnTheCompanyPageShowsTheOpenDialogAndMakesNothing) {
  On("Nytt Fjolmar - Välj företag", Click(IDCANCEL));
  CancelOpenDialog();
  RunCommand();
  EXPECT_TRUE(finished);
  EXPECT_TRUE(std::filesystem::is_empty(tree.Host("Data")));
}

TEST_F(NewClosingTest, CancelLaterRemovesTheWorkFolderAndTheCompanyMadeInTheRun) {
  struct Row {
    const char* page;
    int pagesBefore;  // 0 the basic-data page, 1 also the chart-source page
  };
  for (const Row row : {Row{"basic", 0}, Row{"chart source", 1}, Row{"sie", 2}}) {
    SCOPED_TRACE(row.page);
    finished = false;
    actions.clear();
    tree.Write("SIE/alfa.se", kNewClosingSie);
    NewCompanyOnPage();
    const char* const pages[] = {"Nytt Fjolmar - steg 1: Grunduppgifter",
                                 "Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen",
                                 "Nytt Fjolmar - steg 3: Välj SIE-fil"};
    for (int i = 0; i < row.pagesBefore; ++i) On(pages[i], Click(IDC_GUIDE_NEXT));
    On(pages[row.pagesBefore], Click(IDCANCEL));
    AnswerBox(2);  // "&Nej": the same page again
    On(pages[row.pagesBefore], Click(IDCANCEL));
    AnswerBox(1);
    CancelOpenDialog();
    asked.clear();
    RunCommand();
    EXPECT_TRUE(finished) << ::testing::PrintToString(seen);
    EXPECT_EQ(asked, (std::vector<std::string>{"Vill du avbryta skapandet av Fjolmaret?",
                                               "Vill du avbryta skapandet av Fjolmaret?"}));
    EXPECT_FALSE(HostExists("Data/556036-0793")) << "the company made in this run goes as well";
    EXPECT_EQ(newClosingCompanyType, 0);
  }
}

TEST_F(NewClosingTest, CancelForAnExistingCompanyWritesItsAskedTypeBackAsNone) {
  tree.Write("Data/5566778899/BOLAG.BIN", "#BOLAG \"Beta HB\"\r\n");
  tree.Write("Data/5566778899/2010/BIN/BlkData.bin");
  On("Nytt Fjolmar - Välj företag", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - Välj företagsform", [this](HWND dialog) { driver.ClickDialogItem(dialog, 8114); });
  On("Nytt Fjolmar - Välj företagsform", Click(1000));
  On("Nytt Fjolmar - Välj källa för fjolmar", Click(IDCANCEL));
  AnswerBox(1);
  CancelOpenDialog();
  RunCommand();
  EXPECT_TRUE(finished) << ::testing::PrintToString(seen);
  EXPECT_TRUE(HostExists("Data/5566778899/2010/BIN/BlkData.bin")) << "an existing company stays";
  EXPECT_FALSE(AnyWorkFolder("Data/5566778899"));
  EXPECT_NE(ReadHost("Data/5566778899/BOLAG.BIN").find("COMPANYTYPE 0"), std::string::npos)
      << ReadHost("Data/5566778899/BOLAG.BIN");
}

TEST_F(NewClosingTest, AnOrganisationNumberThatIsNoFolderNameIsRefusedOnTheCompanyPage) {
  for (const char* number : {"..", "55/60"}) {
    SCOPED_TRACE(number);
    finished = false;
    actions.clear();
    asked.clear();
    On("Nytt Fjolmar - Välj företag", Click(IDC_BOLAG_NEW));
    On("Nytt Fjolmar - Välj företag", [this, number](HWND dialog) {
      SetDlgItemText(dialog, IDC_BOLAG_ORGNR, number);
      SendMessage(GetDlgItem(dialog, IDC_BOLAG_TYPE), CB_SETCURSEL, 1, 0);
      driver.ClickDialogItem(dialog, IDC_GUIDE_NEXT);
    });
    On("Nytt Fjolmar - Välj företag", Click(IDCANCEL));
    CancelOpenDialog();
    RunCommand();
    EXPECT_TRUE(finished) << ::testing::PrintToString(seen);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(tree.Host("Data")));
  }
  EXPECT_EQ(asked[0], "Organisationsnumret '55/60' kan inte vara namn på en datakatalog.");
}

TEST_F(NewClosingTest, TheSavedFileHoldsTheReportTypeTemplateGenerationAndSekUnderElectronicFiling) {
  tree.Write("SIE/alfa.se", kNewClosingSie);
  NewCompanyOnPage();
  On("Nytt Fjolmar - steg 1: Grunduppgifter", [this](HWND dialog) {
    driver.ClickDialogItem(dialog, IDC_GUIDE1_K2);
  });
  On("Nytt Fjolmar - steg 1: Grunduppgifter", [this](HWND dialog) {
    EXPECT_TRUE(Enabled(dialog, IDC_GUIDE1_EFILING)) << "a limited company with K2 may file";
    driver.ClickDialogItem(dialog, IDC_GUIDE1_EFILING);
  });
  On("Nytt Fjolmar - steg 1: Grunduppgifter", Click(IDC_GUIDE_NEXT));
  SieFileToTheEnd("Kopplingstabell: 2011-01-01-2011-12-31 (EUBAS97)");
  RunCommand();
  ASSERT_TRUE(finished) << ::testing::PrintToString(seen) << ::testing::PrintToString(asked);
  ASSERT_EQ(asked.size(), 1u) << "electronic filing is confirmed once: " << ::testing::PrintToString(asked);
  EXPECT_EQ(asked[0].rfind("Du har valt att upprätta din årsredovisning för att kunna lämna in den elektroniskt", 0), 0u);
  Reopen("C:\\Data\\556036-0793\\2011-12-31\\");
  EXPECT_EQ(app.bokfData.reportingLaw, 2) << "template generation";
  EXPECT_EQ(app.bokfData.closingKind, kClosingKindAnnual);
  EXPECT_TRUE(app.bokfData.IsElectronicK2Filing());
  EXPECT_EQ(app.bokfData.amountUnit, kAmountUnitSek);
  EXPECT_EQ(std::string(CPDate(app.bokfData.prevFiscalYearEnd).GetTextFullYear('-').c_str()), "2010-12-31");
}

TEST_F(NewClosingTest, AManualChartWithProposedAccountsStartsFromTheBaseChart) {
  NewCompanyOnPage();
  On("Nytt Fjolmar - steg 1: Grunduppgifter", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen", Click(IDC_GUIDE_MANUAL));
  On("Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - steg 3: Ange baskontoplan", [this](HWND dialog) {
    EXPECT_TRUE(Checked(dialog, IDC_BPL_PROPOSE)) << "\"Föreslå konto\" is ticked";
    EXPECT_TRUE(Checked(dialog, IDC_BPL_BAS2012));
    driver.ClickDialogItem(dialog, IDC_GUIDE_NEXT);
  });
  On("Nytt Fjolmar - Kontoplan", [this](HWND dialog) {
    accountsInChartDialog = GetKontoHanterare().GetAccountCount();
    driver.ClickDialogItem(dialog, 1000);
  });
  On("Nytt Fjolmar - steg 5: Kopplingstabell", ClickAndFinish(IDC_GUIDE_NEXT));
  RunCommand();
  ASSERT_TRUE(finished) << ::testing::PrintToString(seen) << ::testing::PrintToString(asked);
  EXPECT_GT(accountsInChartDialog, 10) << "the base chart's accounts are proposed";
  EXPECT_EQ(std::string(app.bokfData.extraText3.c_str()), "(EUBAS)");
  EXPECT_EQ(app.bokfData.GetChartType(), 2);
  EXPECT_TRUE(HostExists("Data/556036-0793/2011-12-31/BIN/BlkData.bin"));
}

TEST_F(NewClosingTest, TheChartDialogsBackButtonAsksAndNoReturnsToTheBaseChartPage) {
  NewCompanyOnPage();
  On("Nytt Fjolmar - steg 1: Grunduppgifter", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen", Click(IDC_GUIDE_MANUAL));
  On("Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - steg 3: Ange baskontoplan", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - Kontoplan", Click(IDCANCEL));
  AnswerBox(2);
  On("Nytt Fjolmar - steg 3: Ange baskontoplan", Click(IDCANCEL));
  AnswerBox(1);
  CancelOpenDialog();
  RunCommand();
  EXPECT_TRUE(finished) << ::testing::PrintToString(seen);
  EXPECT_EQ(seen, (std::vector<std::string>{"Nytt Fjolmar - Välj företag", "Nytt Fjolmar - Välj företag",
                                            "Nytt Fjolmar - steg 1: Grunduppgifter",
                                            "Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen",
                                            "Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen",
                                            "Nytt Fjolmar - steg 3: Ange baskontoplan", "Nytt Fjolmar - Kontoplan",
                                            "Nytt Fjolmar - steg 3: Ange baskontoplan", "Zelko Fjolmar - Öppna"}));
  EXPECT_FALSE(HostExists("Data/556036-0793"));
}

TEST_F(NewClosingTest, ASaveThatFailsMayBeTriedAgainAndGivingUpLeavesNothing) {
  CNewClosingHooks hooks = SetNewClosingHooks({});
  CNewClosingHooks failing = hooks;
  int attempts = 0;
  failing.saveClosing = [&attempts] {
    ++attempts;
    return false;
  };
  SetNewClosingHooks(failing);
  tree.Write("SIE/alfa.se", kNewClosingSie);
  NewCompanyOnPage();
  On("Nytt Fjolmar - steg 1: Grunduppgifter", Click(IDC_GUIDE_NEXT));
  SieFileToTheEnd("Kopplingstabell: 2011-01-01-2011-12-31 (EUBAS97)", false);
  AnswerBox(1);  // "Försök igen"
  AnswerBox(2);  // "Avbryt"
  CancelOpenDialog();
  RunCommand();
  SetNewClosingHooks(hooks);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(asked, (std::vector<std::string>{"Kan ej skapa fjolmar!", "Kan ej skapa fjolmar!"}));
  EXPECT_FALSE(HostExists("Data/556036-0793")) << "neither the closing under its name nor the company stays";
}

TEST_F(NewClosingTest, AClosingBasedOnThePreviousOneRollsItsDatesAndClearsItsTransactions) {
  tree.Write("SIE/alfa.se", kNewClosingSie);
  NewCompanyOnPage();
  On("Nytt Fjolmar - steg 1: Grunduppgifter", Click(IDC_GUIDE_NEXT));
  SieFileToTheEnd("Kopplingstabell: 2011-01-01-2011-12-31 (EUBAS97)");
  RunCommand();
  ASSERT_TRUE(finished) << ::testing::PrintToString(seen);
  // The first closing gets a closing transaction, saved with it when the second run begins.
  GetTransHanterare().NewTransaction();
  SetClosingModified();
  finished = false;
  actions.clear();
  seen.clear();
  asked.clear();
  On("Nytt Fjolmar - Välj företag", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - Välj källa för fjolmar", Click(IDC_GUIDE0_BASED));
  On("Nytt Fjolmar - Välj källa för fjolmar", [this](HWND dialog) {
    driver.ClickListItem(GetDlgItem(dialog, IDC_GUIDE0_LIST), 0);
  });
  On("Nytt Fjolmar - Välj källa för fjolmar", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - steg 1: Grunduppgifter", [this](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, IDC_GUIDE1_START), "2012-01-01");
    EXPECT_EQ(ItemText(dialog, IDC_GUIDE1_END), "2012-12-31");
    EXPECT_EQ(ItemText(dialog, IDC_GUIDE1_PREV_START), "2011-01-01");
    EXPECT_EQ(ItemText(dialog, IDC_GUIDE1_PREV_END), "2011-12-31");
    EXPECT_EQ(ItemText(dialog, IDC_GUIDE1_NAME), "2012-12-31");
    driver.ClickDialogItem(dialog, IDC_GUIDE_NEXT);
  });
  On("Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen", Click(IDC_GUIDE_MANUAL));
  On("Nytt Fjolmar - steg 2: Kontoplan enligt bokföringen", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - steg 3: Ange baskontoplan", Click(IDC_GUIDE_NEXT));
  On("Nytt Fjolmar - Kontoplan", Click(1000));
  On("Kopplingstabell: 2012-01-01-2012-12-31 (EUBAS97)", Click(1000));
  On("Nytt Fjolmar - steg 5: Kopplingstabell", ClickAndFinish(IDC_GUIDE_NEXT));
  RunCommand();
  ASSERT_TRUE(finished) << ::testing::PrintToString(seen) << ::testing::PrintToString(asked);
  EXPECT_TRUE(HostExists("Data/556036-0793/2011-12-31/BIN/BlkData.bin")) << "the previous closing stays";
  EXPECT_TRUE(HostExists("Data/556036-0793/2012-12-31/BIN/BlkData.bin"));
  EXPECT_FALSE(AnyWorkFolder("Data/556036-0793"));
  EXPECT_EQ(GetTransHanterare().GetTransCount(), 0);
  Reopen("C:\\Data\\556036-0793\\2012-12-31\\");
  EXPECT_EQ(std::string(CPDate(app.bokfData.fiscalYearStart).GetTextFullYear('-').c_str()), "2012-01-01");
  EXPECT_EQ(std::string(CPDate(app.bokfData.prevFiscalYearStart).GetTextFullYear('-').c_str()), "2011-01-01");
  EXPECT_EQ(std::string(app.bokfData.closingName.GetString().c_str()), "2012-12-31");
  EXPECT_GT(GetKontoHanterare().GetAccountCount(), 0) << "the chart came along";
}
