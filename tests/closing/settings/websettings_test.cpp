// The web-service settings and login calls: "NQComm.ini" written or deleted, the login retry and cancel rules,
// the passwords kept for the run only, the single-use link and the related-customer look-up.

#include "closing/settings/websettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "closing/settings/settings.h"
#include "closing/settings/wholefile.h"
#include "framework/filesystem/fileops.h"
#include "framework/services/debuglog.h"
#include "tests/support/closingfixture.h"
#include "tests/support/scriptedwebservice.h"

namespace {

constexpr char kIniBelow[] = "Users/eva/AppData/KAXO/KAXO Fjolmar/NQComm.ini";
constexpr char kRejectedWarning[] =
    "Felaktig e-postadress, lösenord eller så är användaren inaktiverad på kaxo.example. Kontrollera uppgifterna "
    "och försök igen.\r\n\r\nObservera att det är ditt lösenord till kaxo.example som ska anges.";

class WebSettingsTest : public ClosingTest {
 protected:
  void TearDown() override {
    g_strWebBaseUrl.Empty();
    g_strWebOnlineUrl.Empty();
    ClosingTest::TearDown();
  }
  // True when some file below the scratch folder holds the text.
  bool AnyFileHolds(const std::string& text) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Root())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      if (bytes.str().find(text) != std::string::npos) return true;
    }
    return false;
  }

  CScriptedWebService service;
  CScriptedWebDialogs dialogs;
};

TEST_F(WebSettingsTest, AddressSettingWritesTheEndpointsFile) {
  WriteProgramSetting("ZelkoKaxoUrl", "https://prov.kaxo.example");
  WriteProgramSetting("LogNQComm", "1");
  InitWebServiceSettings();
  EXPECT_EQ(g_strWebBaseUrl, "https://prov.kaxo.example/");
  EXPECT_EQ(g_strWebOnlineUrl, "https://prov.kaxo.example/Online/");
  EXPECT_EQ(ReadHost(kIniBelow), Fixture("startparams/nqcomm.ini"));
  EXPECT_EQ(service.GetIniPath(), "C:\\Users\\eva\\AppData\\KAXO\\KAXO Fjolmar\\");
  EXPECT_EQ(service.GetLoggPath(), "C:\\Users\\eva\\AppData\\KAXO\\KAXO Fjolmar\\");
}

TEST_F(WebSettingsTest, OnlineSettingAloneKeepsTheBuiltInSite) {
  WriteProgramSetting("ZelkoOnlineUrl", "https://test.kaxo.example/Tjanst");
  InitWebServiceSettings();
  EXPECT_EQ(g_strWebBaseUrl, kBuiltInWebUrl);
  EXPECT_EQ(g_strWebOnlineUrl, "https://test.kaxo.example/Tjanst/");
  const std::string ini = ReadHost(kIniBelow);
  EXPECT_NE(ini.find("[NQCommDll]\r\nLogg=0\r\n"), std::string::npos);
  EXPECT_NE(ini.find("[Portal]\r\nEndpoint=https://test.kaxo.example/Tjanst/WS/Portal.asmx\r\n"), std::string::npos);
}

TEST_F(WebSettingsTest, WithoutSettingsTheEndpointsFileIsDeleted) {
  tree.Write(kIniBelow, "[AuthX2]\r\nEndpoint=https://gammal.example/\r\n");
  SetReadOnly("C:\\Users\\eva\\AppData\\KAXO\\KAXO Fjolmar\\NQComm.ini", true);
  InitWebServiceSettings();
  EXPECT_FALSE(tree.Exists(kIniBelow));
  EXPECT_EQ(g_strWebBaseUrl, kBuiltInWebUrl);
  EXPECT_EQ(g_strWebOnlineUrl, CString(kBuiltInWebUrl) + "Online/");
}

TEST_F(WebSettingsTest, RejectedLoginAsksAgainWarningFromTheSecondTime) {
  service.codes = {kWebLoginRejected997, kWebLoginRejected950, kWebLoginRejected, kWebServiceOk};
  dialogs.logins = {{true, "fel1", false}, {true, "fel2", false}, {true, "rätt", false}};
  CGetSingleUseLink request;
  int32_t code = -7;
  EXPECT_TRUE(CallWithLogin("eva@byra.example", request, true, code));
  EXPECT_EQ(code, kWebServiceOk);
  EXPECT_EQ(dialogs.loginUsers.size(), 3u);
  ASSERT_EQ(boxes.Boxes().size(), 2u);  // before the second and third dialog, not the first
  EXPECT_EQ(boxes.Boxes()[0].text, kRejectedWarning);
  ASSERT_EQ(service.logins.size(), 4u);
  EXPECT_EQ(service.logins[0].password, "");
  EXPECT_EQ(service.logins[3].password, "rätt");
  EXPECT_EQ(service.logins[3].user, "eva@byra.example");
}

TEST_F(WebSettingsTest, CancelledLoginForgetsThePasswordAndLogsNothing) {
  // A remembered password from an earlier login this run.
  dialogs.logins = {{true, "hemligt", true}};
  service.codes = {kWebLoginRejected, kWebServiceOk};
  CGetSingleUseLink first;
  int32_t code = 0;
  ASSERT_TRUE(CallWithLogin("eva@byra.example", first, true, code));

  service.codes = {kWebLoginRejected};
  dialogs.logins = {{false, "", false}};
  RestartDebugLog();
  EXPECT_EQ(GetSingleUseLink("K1", "eva@byra.example", "https://www.kaxo.example/Kund", true), "");
  EXPECT_EQ(service.logins.back().password, "hemligt");
  EXPECT_FALSE(AnyFileHolds("GetSingleUseLink failed"));
  EXPECT_FALSE(RemoveStoredPassword("eva@byra.example"));  // already forgotten

  CGetSingleUseLink next;
  service.codes = {kWebLoginRejected};
  EXPECT_FALSE(CallWithLogin("eva@byra.example", next, false, code));
  EXPECT_EQ(service.logins.back().password, "");
}

TEST_F(WebSettingsTest, RememberedPasswordServesThisRunAndIsNeverWritten) {
  service.codes = {kWebLoginRejected, kWebServiceOk};
  dialogs.logins = {{true, "Lösen-4711", true}};
  CGetSingleUseLink first;
  int32_t code = 0;
  ASSERT_TRUE(CallWithLogin("eva@byra.example", first, true, code));

  CGetSingleUseLink second;
  EXPECT_TRUE(CallWithLogin("eva@byra.example", second, false, code));
  EXPECT_EQ(service.logins.back().password, "Lösen-4711");
  EXPECT_TRUE(dialogs.logins.empty());
  EXPECT_FALSE(AnyFileHolds("Lösen-4711"));
}

TEST_F(WebSettingsTest, RejectionWithoutInteractionOrUserEndsAtOnce) {
  service.codes = {kWebLoginRejected997};
  CGetSingleUseLink request;
  int32_t code = 0;
  EXPECT_FALSE(CallWithLogin("eva@byra.example", request, false, code));
  EXPECT_EQ(code, kWebLoginRejected997);
  EXPECT_FALSE(CallWithLogin("", request, true, code));
  EXPECT_EQ(code, kWebLoginRejected);
  EXPECT_EQ(service.logins.size(), 1u);
  EXPECT_TRUE(dialogs.loginUsers.empty());
}

TEST_F(WebSettingsTest, SingleUseLinkOrALoggedFailure) {
  EXPECT_EQ(GetSingleUseLink("K1", "eva@byra.example", "https://www.kaxo.example/Kund", false),
            "https://www.kaxo.example/login?token=K1");
  service.codes = {503};
  RestartDebugLog();
  EXPECT_EQ(GetSingleUseLink("K1", "eva@byra.example", "https://www.kaxo.example/Kund", false), "");
  RestartDebugLog();  // closes the file
  CString log;
  ASSERT_TRUE(ReadFileBytes(GetDebugLogPath(), log));
  EXPECT_GE(log.Find("GetSingleUseLink failed with NQCOMM error code 503: Okänt fel (503)."), 0) << log.c_str();
}

TEST_F(WebSettingsTest, OfflineLibraryAnswersEveryRequestWithItsErrorCode) {
  CWebServiceLibrary* scripted = SetWebServiceLibrary(nullptr);
  CGetRelatedCustomersOrgNo customers;
  CGetSingleUseLink link;
  link.SetPassword("x", true);
  EXPECT_EQ(customers.Call(), kWebServiceUnavailable);
  EXPECT_EQ(link.Call(), kWebServiceUnavailable);
  EXPECT_FALSE(GetWebServiceLibrary().RemovePassword(""));
  EXPECT_EQ(GetRelatedCustomerGuid("5560360793", "eva@byra.example"), "");
  SetWebServiceLibrary(scripted);
}

TEST_F(WebSettingsTest, RelatedCustomerIsChosenAmongSeveral) {
  service.customers = {{"G0", "Bygg-Konsult AB", "556036-0793"},
                       {"G1", "Bygg-Konsult Väst AB", "556677-8899"},
                       {"G2", "Bygg-Konsult Öst AB", "556123-4567"}};
  dialogs.choice = 1;
  EXPECT_EQ(GetRelatedCustomerGuid("5560360793", "eva@byra.example"), "G1");
  ASSERT_EQ(dialogs.shownLines.size(), 3u);
  EXPECT_EQ(dialogs.shownLines[2], "Bygg-Konsult Öst AB\t556123-4567");

  dialogs.choice = -1;
  EXPECT_EQ(GetRelatedCustomerGuid("5560360793", "eva@byra.example"), "");
  dialogs.choice = 3;  // outside the list
  EXPECT_EQ(GetRelatedCustomerGuid("5560360793", "eva@byra.example"), "");

  service.customers.resize(1);
  EXPECT_EQ(GetRelatedCustomerGuid("5560360793", "eva@byra.example"), "G0");
  service.customers.clear();
  EXPECT_EQ(GetRelatedCustomerGuid("5560360793", "eva@byra.example"), "");
  EXPECT_EQ(dialogs.choices, 3);
}

TEST(WebServiceLibrary, UrlEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(CWebServiceLibrary::UrlEncode("https://a.example/s?x=1&y=Å ö"),
            "https%3A%2F%2Fa.example%2Fs%3Fx%3D1%26y%3D%C5%20%F6");
}

}  // namespace
