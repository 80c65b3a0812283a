// The fixed-asset import's windows as the user meets them (pictures looked at): the source question with and
// without the register, the choice of appendices with its ticks, the register's company choice, the fetch
// against a scripted register (ready, failed, polling until cancelled), and the main window's command from the
// source question to the imported file.

#include <gtest/gtest.h>

#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "framework/commands/framecommands.h"
#include "framework/dialogs/abortdlg.h"
#include "framework/dialogs/longtextdlg.h"
#include "framework/lists/plist.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "tests/closing/assetimport/assetimportbench.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/exchange/assets/textcapture.h"
#include "tests/windows/exchange/assets/tessmostandin.h"
#include "windows/exchange/assets/assetimportcommand.h"
#include "windows/exchange/assets/importtavixdlg.h"
#include "windows/exchange/assets/tessmocompanydlg.h"
#include "windows/sie/fileopendlg.h"
#include "windows/sie/importchoicedlg.h"

namespace {

constexpr char kOwnOrgNo[] = "556677-8899";
constexpr char kReadyCompanies[] =
    "<ROOT><STATUS>OK</STATUS><STATUS>FEL</STATUS><RETURTYP>KLAR</RETURTYP>"
    "<FÖRETAG FÖRETAGSID='7' NAMN='Testab' ORGNR='5566778899'/>"
    "<FÖRETAG FÖRETAGSID='8' NAMN='Testab &amp;#38; Son' ORGNR='556677-8899'/>"
    "<FÖRETAG FÖRETAGSID='9' NAMN='Fel kontrollsiffra' ORGNR='556677-8898'/>"
    "<FÖRETAG FÖRETAGSID='10' NAMN='Utan nummer' ORGNR=''/>"
    "<FÖRETAG FÖRETAGSID='11' NAMN='Annat bolag' ORGNR='556123-4567'/></ROOT>";

std::string ItemText(HWND dialog, int id) {
  char text[512] = {};
  GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
  return text;
}

class AssetImportWindowsTest : public AssetImportBench {
 protected:
  void SetUp() override {
    AssetImportBench::SetUp();
    GetCurrentCompanyData().orgNumber.SetText(kOwnOrgNo, true);
  }
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    AssetImportBench::TearDown();
  }

  // The selection dialog's items as "[x] text" or "[ ] text".
  static std::vector<std::string> Items(HWND dialog) {
    CAppendixCheckList& list = Selection(dialog).GetList();
    std::vector<std::string> items;
    for (int i = 0; i < list.GetItemCount(); ++i)
      items.push_back(std::string(list.IsChecked(i) ? "[x] " : "[ ] ") + list.GetItemText(i).str());
    return items;
  }
  static CImportTavixDlg& Selection(HWND dialog) {
    return *dynamic_cast<CImportTavixDlg*>(CWnd::FromHandlePermanent(dialog));
  }
  // The company dialog's rows as shown.
  static std::vector<std::string> CompanyRows(HWND dialog) {
    std::vector<std::string> rows;
    const HWND list = GetDlgItem(dialog, IDC_TESSMO_COMPANY_LIST);
    const int count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
      rows.push_back(text);
    }
    return rows;
  }

  // An earlier import whose appendix a new one replaces.
  void ImportAcceptingForCommand() {
    script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_IMPORT_TAVIX_OK); });
    AnswerBox();
    RunFixedAssetImport(CString(Document(Asset("K1", "Markanläggningar", "2011-02-01"))), true);
    asked.clear();
  }

  static std::string AssetReply() {
    std::string document = Document(Asset("R1", "Markanläggningar", "2011-04-01"));
    document.insert(document.find("<FÖRETAG"), "<STATUS>OK</STATUS>");
    return document;
  }
};

TEST_F(AssetImportWindowsTest, SourceQuestionOpensTheRegisterOnlyWhenItsExportObjectIsThere) {
  script.Then([this](HWND dialog) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_CHOICE_SECOND)));
    driver.ClickDialogItem(dialog, IDCANCEL);
  });
  EXPECT_EQ(ImportFixedAssetsFromTessmo(nullptr), kAssetSourceCancelled);
  CTessmoStandIn standIn;
  script.Then([this](HWND dialog) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_CHOICE_SECOND)));
    const CWindowPicture picture(dialog, "asset_import_source.png");
    EXPECT_TRUE(picture.Written());
    EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog, IDC_IMPORT_CHOICE_TEXT)));
    EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog, IDC_IMPORT_CHOICE_SECOND))) << "the register's button is live";
    driver.ClickDialogItem(dialog, IDC_IMPORT_CHOICE_SECOND);
  });
  EXPECT_EQ(ImportFixedAssetsFromTessmo(nullptr), kAssetSourceRegister);
  script.Then([this](HWND) { driver.PressKey(VK_RETURN); });  // the default button: the exported file
  EXPECT_EQ(ImportFixedAssetsFromTessmo(nullptr), kAssetSourceFile);
  EXPECT_EQ(standIn.Object().commands.size(), 0u);  // only created and released
}

TEST_F(AssetImportWindowsTest, SelectionOffersGroupsAndSummariesWithTotalApart) {
  const std::string text = Document(
      Asset("K1", "Markanläggningar", "2011-02-01") + Asset("X1", "Markanläggningar", "2011-03-01", "", "", 1229) +
      "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP='Total'/><SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP='Patent mm'/>"
      "<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP='Maskiner/Inventarier'/>");
  // Looked at, ticked about, then cancelled: nothing changes.
  script.Then([this](HWND dialog) {
    const std::vector<std::string> offered = {
        "[x] 'Årets inköp' Konto 1220 'Inventarier'", "[ ] 'Årets inköp' Konto 1229 saknas i kontoplanen",
        "[x] 'Skattemässiga avskrivningar maskiner & inventarier'", "[x] 'Skattemässiga avskrivningar patent'",
        "[ ] 'Skattemässiga avskrivningar'"};
    EXPECT_EQ(Items(dialog), offered);
    {
      const CWindowPicture picture(dialog, "asset_import_selection.png");
      EXPECT_TRUE(picture.Written());
      EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog, IDC_IMPORT_TAVIX_LIST)));
    }
    CAppendixCheckList& list = Selection(dialog).GetList();
    list.SetCurSel(4);
    list.ToggleByUser(4);  // Total unticks both partial summaries
    EXPECT_EQ(Items(dialog)[2], "[ ] 'Skattemässiga avskrivningar maskiner & inventarier'");
    EXPECT_EQ(Items(dialog)[3], "[ ] 'Skattemässiga avskrivningar patent'");
    list.SetCurSel(3);
    list.ToggleByUser(3);  // a partial summary unticks Total
    EXPECT_EQ(Items(dialog)[4], "[ ] 'Skattemässiga avskrivningar'");
    driver.PressKey(VK_ESCAPE);
  });
  RunFixedAssetImport(CString(text), true);
  EXPECT_TRUE(ImportedNodes().empty());
  EXPECT_TRUE(asked.empty());
  // Total alone, chosen with the space bar, then OK.
  script.Then([this](HWND dialog) {
    CAppendixCheckList& list = Selection(dialog).GetList();
    list.ToggleByUser(0);
    list.SetFocus();
    list.SetCurSel(4);
    driver.PressKey(VK_SPACE);
    driver.ClickDialogItem(dialog, IDC_IMPORT_TAVIX_OK);
  });
  AnswerBox();
  RunFixedAssetImport(CString(text), true);
  const std::vector<std::string> created = {
      "Obeskattade reserver>Över-/Underavskrivningar specifikation 040",
      "Över-/Underavskrivningar specifikation>Skattemässiga avskrivningar 020 * 'Skattemässiga avskrivningar'"};
  EXPECT_EQ(ImportedNodes(), created);
  // OK with nothing ticked still removes what the last import made.
  script.Then([this](HWND dialog) {
    CAppendixCheckList& list = Selection(dialog).GetList();
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetChecked(i, false);
    driver.ClickDialogItem(dialog, IDC_IMPORT_TAVIX_OK);
  });
  AnswerBox();
  RunFixedAssetImport(CString(text), true);
  EXPECT_EQ(ImportedNodes(), std::vector<std::string>{created[0]});
  EXPECT_EQ(asked.back(), "Import från Zelko Tessmo klar");
}

TEST_F(AssetImportWindowsTest, FetchImportsTheChosenCompanysAssetData) {
  CTessmoStandIn standIn;
  std::string progressText;
  std::string building;
  standIn.Object().answer = [&](const std::string& command, int poll) -> std::string {
    if (command.find("HÄMTA") == std::string::npos) {
      building = command;
      return "<ROOT><STATUS>ARBETAR</STATUS></ROOT>";
    }
    if (poll == 1) {
      progressText = ItemText(GetActiveWindow(), IDC_ABORT_MESSAGE);
      return "<ROOT><STATUS>ARBETAR</STATUS></ROOT>";
    }
    return building.find("FÖRETAGSLISTA") != std::string::npos ? kReadyCompanies : AssetReply();
  };
  script.Then([this](HWND dialog) {
    EXPECT_EQ(CompanyRows(dialog), (std::vector<std::string>{"5566778899\tTestab", "556677-8899\tTestab & Son"}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_TESSMO_COMPANY_OK)));
    {
      const CWindowPicture picture(dialog, "asset_import_company.png");
      EXPECT_TRUE(picture.Written());
      EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog, IDC_TESSMO_COMPANY_LIST)));
    }
    driver.ClickListItem(GetDlgItem(dialog, IDC_TESSMO_COMPANY_LIST), 1);
    driver.ClickDialogItem(dialog, IDC_TESSMO_COMPANY_OK);
  });
  script.Then([this](HWND dialog) {
    EXPECT_EQ(Items(dialog), std::vector<std::string>{"[x] 'Årets inköp' Konto 1220 'Inventarier'"});
    driver.PressKey(VK_RETURN);
  });
  AnswerBox();
  std::vector<CForetagsInfo> companies;
  FetchFromTessmo(companies);
  EXPECT_EQ(progressText, "Import från Zelko Tessmo...");
  ASSERT_EQ(companies.size(), 5u);
  EXPECT_EQ(companies[1].name, "Testab & Son");
  const std::vector<std::string> sent = {
      "<ROOT><KOMMANDO>SKAPAFÖRETAGSLISTA</KOMMANDO><KUNDNR></KUNDNR></ROOT>",
      "<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>",
      "<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>",
      "<ROOT><KOMMANDO>SKAPATILLGÅNGSDATA</KOMMANDO><FÖRETAGSID>8</FÖRETAGSID><TILLOCHMED>2011-12-31</TILLOCHMED>"
      "</ROOT>",
      "<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>",
      "<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>"};
  EXPECT_EQ(standIn.Object().commands, sent);
  EXPECT_EQ(ImportedNodes(), std::vector<std::string>{"Inventarier>Årets inköp 017 * R1"});
  EXPECT_EQ(asked, std::vector<std::string>{"Import från Zelko Tessmo klar"});
}

TEST_F(AssetImportWindowsTest, FetchStopsWithTheRegistersMessages) {
  struct Case {
    const char* name;
    std::string companyList;  // the ready or failed reply to the company list's poll
    std::vector<std::string> messages;
  } const cases[] = {
      {"returtyp ok", "<ROOT><STATUS>OK</STATUS><RETURTYP>ok</RETURTYP><FÖRETAG FÖRETAGSID='7' ORGNR=''/></ROOT>",
       {"Hämtningen misslyckades."}},
      {"failure with text", "<ROOT><STATUS>FEL</STATUS><FELTEXT>Databasen är låst &amp;#38; upptagen</FELTEXT></ROOT>",
       {"Hämtningen misslyckades.\n\nMeddelande från Zelko Tessmo:\nDatabasen är låst & upptagen"}},
      {"failure without text", "<ROOT><STATUS>FEL</STATUS></ROOT>", {"Hämtningen misslyckades."}},
      {"failure without ROOT", "<SVAR><STATUS>FEL</STATUS></SVAR>",
       {"Hämtningen misslyckades.", "Hämtningen misslyckades."}},
      {"no company", "<ROOT><STATUS>OK</STATUS></ROOT>", {"Inget företag kunde hittas."}},
      {"not XML", "<STATUS>OK</STATUS><ROOT>", {"Hämtningen misslyckades."}},
  };
  CTessmoStandIn standIn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standIn.Object().answer = [&c](const std::string& command, int) {
      return command.find("HÄMTA") == std::string::npos ? std::string() : c.companyList;
    };
    const size_t before = asked.size();
    for (size_t i = 0; i < c.messages.size(); ++i) AnswerBox();
    std::vector<CForetagsInfo> companies;
    FetchFromTessmo(companies);
    EXPECT_EQ(std::vector<std::string>(asked.begin() + long(before), asked.end()), c.messages);
  }
  // A failure while waiting for the asset data ends the fetch as well.
  int lists = 0;
  standIn.Object().answer = [&lists](const std::string& command, int) -> std::string {
    if (command.find("SKAPAFÖRETAGSLISTA") != std::string::npos) lists = 1;
    if (command.find("SKAPATILLGÅNGSDATA") != std::string::npos) lists = 2;
    if (command.find("HÄMTA") == std::string::npos) return "";
    return lists == 1 ? kReadyCompanies : "<ROOT><STATUS>FEL</STATUS><FELTEXT>Avbrutet</FELTEXT></ROOT>";
  };
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_TESSMO_COMPANY_OK); });
  AnswerBox();
  std::vector<CForetagsInfo> companies;
  FetchFromTessmo(companies);
  EXPECT_EQ(asked.back(), "Hämtningen misslyckades.\n\nMeddelande från Zelko Tessmo:\nAvbrutet");
  EXPECT_TRUE(ImportedNodes().empty());
}

TEST_F(AssetImportWindowsTest, LowerCaseStatusKeepsPollingUntilTheUserCancels) {
  CTessmoStandIn standIn;
  standIn.Object().answer = [](const std::string& command, int poll) -> std::string {
    if (command.find("HÄMTA") == std::string::npos) return "";
    if (poll == 5) PostMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    return "<ROOT><status>OK</status><Status>FEL</Status></ROOT>";
  };
  AnswerBox();
  std::vector<CForetagsInfo> companies;
  FetchFromTessmo(companies);
  EXPECT_EQ(asked, std::vector<std::string>{"Hämtningen avbröts."});
  EXPECT_GE(standIn.Object().commands.size(), 6u);
  EXPECT_TRUE(companies.empty());
}

TEST_F(AssetImportWindowsTest, CompanyChoiceKeepsTheClosingsCompanyAndCancelIsSilent) {
  struct Case {
    const char* own;
    std::vector<std::string> rows;
  } const cases[] = {
      {kOwnOrgNo, {"5566778899\tTestab", "556677-8899\tTestab & Son"}},
      {"", {"\tUtan nummer"}},
  };
  CTessmoStandIn standIn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own);
    GetCurrentCompanyData().orgNumber.SetText(c.own, true);
    standIn.Object().answer = [](const std::string& command, int) {
      return command.find("HÄMTA") == std::string::npos ? std::string() : std::string(kReadyCompanies);
    };
    script.Then([this, &c](HWND dialog) {
      EXPECT_EQ(CompanyRows(dialog), c.rows);
      driver.PressKey(VK_ESCAPE);
    });
    std::vector<CForetagsInfo> companies;
    FetchFromTessmo(companies);
    EXPECT_EQ(standIn.Object().commands.back(), "<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>");
  }
  // A closing whose number none of the register's companies has: an empty list and OK closed.
  GetCurrentCompanyData().orgNumber.SetText("212000-0142", true);
  script.Then([this](HWND dialog) {
    EXPECT_TRUE(CompanyRows(dialog).empty());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_TESSMO_COMPANY_OK)));
    driver.ClickDialogItem(dialog, IDCANCEL);
  });
  std::vector<CForetagsInfo> companies;
  FetchFromTessmo(companies);
  EXPECT_TRUE(asked.empty());
}

TEST_F(AssetImportWindowsTest, FetchWithoutTheRegisterSaysWhatItNeeds) {
  AnswerBox();
  std::vector<CForetagsInfo> companies;
  FetchFromTessmo(companies);
  EXPECT_EQ(asked, std::vector<std::string>{"Funktionen kräver att Zelko Tessmo 2003 eller senare är installerad."});
}

TEST_F(AssetImportWindowsTest, CommandListsWhatItReplacesAndImportsTheChosenFile) {
  // A program of its own: the SIE store is the data drive's C:\SIE.
  const bool wasStandalone = IsStandaloneStart();
  SetStandaloneStart(true);
  ImportAcceptingForCommand();
  tree.Write("SIE/tessmo.ALE", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n" +
                                   Document(Asset("F2", "Markanläggningar", "2011-05-05")));
  // The list of appendices to replace, declined: nothing changes.
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_IMPORT_CHOICE_FIRST); });
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_LONGTEXT_CANCEL); });
  OnImportFixedAssets(nullptr);
  EXPECT_EQ(ImportedNodes(), std::vector<std::string>{"Inventarier>Årets inköp 017 * K1"});
  // Accepted: the file is chosen and imported.
  std::string listed;
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_IMPORT_CHOICE_FIRST); });
  script.Then([this, &listed](HWND dialog) {
    CTextCapture capture;
    dynamic_cast<CMLTextDlg*>(CWnd::FromHandlePermanent(dialog))->PrintWithContext(capture);
    listed = capture.text;
    const CWindowPicture picture(dialog, "asset_import_replaced.png");
    EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog, IDC_LONGTEXT_TEXT)));
    driver.ClickDialogItem(dialog, IDC_LONGTEXT_OK);
  });
  // The store's export files by name; the only one picked and imported.
  script.Then([this](HWND dialog) { driver.ClickListItem(GetDlgItem(dialog, IDC_FILEOPEN_LIST), 0); });
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_FILEOPEN_OK); });
  script.Then([this](HWND dialog) { driver.ClickDialogItem(dialog, IDC_IMPORT_TAVIX_OK); });
  AnswerBox();
  OnImportFixedAssets(nullptr);
  EXPECT_NE(listed.find("Bilagor som kommer att tas bort vid import från Zelko Tessmo"), std::string::npos) << listed;
  EXPECT_NE(listed.find("Årets inköp"), std::string::npos) << listed;
  EXPECT_EQ(ImportedNodes(), std::vector<std::string>{"Inventarier>Årets inköp 017 * F2"});
  SetStandaloneStart(wasStandalone);
}

TEST_F(AssetImportWindowsTest, CommandIsOfferedOnceTheFormsItFillsAreThere) {
  CFrameCommandTable table;
  RegisterFixedAssetImportCommands(table);
  const CFrameCommand* command = table.Find(kCmdImportFixedAssets);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->rule, uint32_t(kRuleLoadedUnlocked));
  ASSERT_TRUE(command->offered);
  EXPECT_TRUE(command->offered());
  const CRuntimeClass* previous = SetFormClass(kImportForm040, nullptr);
  EXPECT_FALSE(command->offered());
  SetFormClass(kImportForm040, previous);
}

}  // namespace
