// The client's exchanges with the service: the command documents it sends, how it reads every shape of reply, and
// what the user and the debug log get when something fails.

#include "closing/accounts/chart/kopplingstabell.h"

#include <array>
#include <functional>

#include "tests/closing/accounts/chart/mappingtestkit.h"

namespace {

using Lines = std::vector<std::string>;

class KopplingsTabellTest : public MappingTest {
 protected:
  CScriptedMappingService service;
};

const char* const kHeadOfCommand = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><document version='1'>\r\n";

struct CommandCase {
  const char* what;
  bool standalone;
  std::function<void(CKopplingsTabell&)> run;
  std::string expected;
};

TEST_F(KopplingsTabellTest, CommandDocumentsAreSentByteForByte) {
  const std::string request =
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n"
      "<Accounts chartOfAccountsType='BAS95'>\r\n<Account>\r\n<Id>1910</Id>\r\n</Account>\r\n</Accounts>\r\n"
      "</Accounting>\r\n";
  const std::string saved = std::string(kHeadOfCommand) +
                            "<field type='Kommando'>\r\n<parameter name='Namn'>SparaKopplingstabell</parameter>\r\n"
                            "<parameter name='Filnamn'>C:\\Delad\\Kopplingstabell_5560360793_20120101-20121231.IKT"
                            "</parameter>\r\n</field>\r\n<field type='Data'>\r\n"
                            "<parameter name='Kopplingstabell'><![CDATA[<Accounting/>]]></parameter>\r\n</field>\r\n"
                            "</document>\r\n";
  std::string savedByClient = saved;
  savedByClient.replace(savedByClient.find("_5560360793"), 11, "");
  const CommandCase cases[] = {
      {"base accounts", true, [](CKopplingsTabell& t) { t.LoadBaseAccounts(); },
       std::string(kHeadOfCommand) +
           "<field type='Kommando'>\r\n<parameter name='Namn'>HämtaBaskonton</parameter>\r\n</field>\r\n"
           "</document>\r\n"},
      {"chart template of the closing's type", true, [](CKopplingsTabell& t) { t.LoadKontoplan(); },
       std::string(kHeadOfCommand) +
           "<field type='Kommando'>\r\n<parameter name='Namn'>HämtaKontoplan</parameter>\r\n"
           "<parameter name='Kontoplanstyp'>EUBAS</parameter>\r\n</field>\r\n</document>\r\n"},
      {"mapping request of the fixed chart type", true,
       [](CKopplingsTabell& t) {
         t.UseBas95ChartType();
         const std::array<int32_t, 1> accounts = {1910};
         t.LoadKopplaKonto(accounts);
       },
       std::string(kHeadOfCommand) +
           "<field type='Kommando'>\r\n<parameter name='Namn'>KopplaKonton</parameter>\r\n</field>\r\n"
           "<field type='Data'>\r\n<parameter name='Konton'><![CDATA[" + request + "]]></parameter>\r\n</field>\r\n"
           "</document>\r\n"},
      {"stored table, name unchanged", true,
       [](CKopplingsTabell& t) {
         CString data;
         t.LoadIKT("C:\\Delad\\Tabell & <x>.IKT", data);
       },
       std::string(kHeadOfCommand) +
           "<field type='Kommando'>\r\n<parameter name='Namn'>LaddaKopplingstabell</parameter>\r\n"
           "<parameter name='Filnamn'>C:\\Delad\\Tabell &amp; &lt;x&gt;.IKT</parameter>\r\n</field>\r\n</document>\r\n"},
      {"saved table, folder without backslash", true,
       [](CKopplingsTabell& t) { t.SaveIKT("C:\\Delad", "5560360793", "20120101-20121231", "<Accounting/>"); },
       saved},
      {"saved table, folder with backslash", true,
       [](CKopplingsTabell& t) { t.SaveIKT("C:\\Delad\\", "5560360793", "20120101-20121231", "<Accounting/>"); },
       saved},
      {"saved table of a client-handler start", false,
       [](CKopplingsTabell& t) { t.SaveIKT("C:\\Delad", "5560360793", "20120101-20121231", "<Accounting/>"); },
       savedByClient},
  };
  const CTestClosing closing(kChartTypeEuBas);
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetStandaloneStart(c.standalone);
    service.Script("");
    CKopplingsTabell table(true);
    c.run(table);
    const Lines commands = service.Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], c.expected);
  }
}

TEST_F(KopplingsTabellTest, EmptyMappingRequestSendsNothing) {
  CKopplingsTabell table(true);
  ASSERT_TRUE(table.ParseKopplaKonto("<Accounting><Accounts><Account><Id>1</Id><BaseId>2</BaseId></Account>"
                                     "</Accounts></Accounting>"));
  EXPECT_FALSE(table.LoadKopplaKonto({}));
  EXPECT_TRUE(service.Commands().empty());
  EXPECT_EQ(table.GetProposedDebitBaseAccount(1), -1) << "the proposal table is emptied all the same";
}

const char* const kCheckStart[] = {"CheckIKTStatus DOM skapad ok"};
const char* const kNameOk = "CheckIKTStatus /document/field/parameter[@name = 'Namn'] ok";
const char* const kStatusOk = "CheckIKTStatus /document/field/parameter[@name = 'Status'] ok";

struct ReplyCase {
  const char* what;
  std::string reply;
  HRESULT result;
  bool loaded;
  std::string data;  // what LoadIKT's data holds afterwards; it starts as "förut"
  Lines boxes;
  Lines log;
};

TEST_F(KopplingsTabellTest, EveryReplyShapeGivesItsResultMessageAndLogLines) {
  const std::string document = "<Accounting><Accounts chartOfAccountsType='EUBAS'/></Accounting>";
  const std::string badReplyLog = "Status: -1\tFelaktigt svar från KAXOBokf";
  const ReplyCase cases[] = {
      {"good, command and status in other letter case", ServiceReply("laddaKOPPLINGSTABELL", "ok", document), S_OK,
       true, document, {},
       {kCheckStart[0], kNameOk, kStatusOk, "CheckIKTStatus StrEq(Node.GetText(), _T(\"OK\")) ok"}},
      {"good without data", ServiceReply("LaddaKopplingstabell", "OK"), S_OK, true, "förut", {},
       {kCheckStart[0], kNameOk, kStatusOk, "CheckIKTStatus StrEq(Node.GetText(), _T(\"OK\")) ok"}},
      {"no command name", "<document><field type='Kommando'><parameter name='Status'>OK</parameter></field></document>",
       S_OK, false, "-1\tFelaktigt svar från KAXOBokf", {"Felaktigt svar från KAXOBokf\n()"},
       {kCheckStart[0], "CheckIKTStatus Node != NULL", "::LoadIKT", badReplyLog}},
      {"not XML", "Internal Server Error", S_OK, false, "-1\tFelaktigt svar från KAXOBokf",
       {"Felaktigt svar från KAXOBokf\n()"},
       {kCheckStart[0], "CheckIKTStatus Node != NULL", "::LoadIKT", badReplyLog}},
      {"another command", ServiceReply("HämtaBaskonton", "OK", document), S_OK, false,
       "-1\tFelaktigt svar från KAXOBokf", {"Felaktigt svar från KAXOBokf\n()"},
       {kCheckStart[0], "CheckIKTStatus StrEq(Node.GetText(), Command)", "::LoadIKT", badReplyLog}},
      {"no status", ServiceReply("LaddaKopplingstabell", "", document), S_OK, false,
       "-1\tFelaktigt svar från KAXOBokf", {"Felaktigt svar från KAXOBokf\n()"},
       {kCheckStart[0], kNameOk,
        "CheckIKTStatus Dom.selectSingleNode(_T(\"/document/field/parameter[@name = 'Status']\")", "::LoadIKT",
        badReplyLog}},
      {"error 12 with a text and no details",
       ServiceReply("LaddaKopplingstabell", "Fel", "",
                    "<parameter name='Felnr'>12</parameter>\r\n<parameter name='Feltext'>Text</parameter>\r\n"),
       S_OK, false, "12\tText\t", {"Text\n()"},
       {kCheckStart[0], kNameOk, kStatusOk, "CheckIKTStatus StrEq(Node.GetText(), _T(\"OK\"))", "::LoadIKT",
        "Status: 12\tText\t"}},
      {"error without a number",
       ServiceReply("LaddaKopplingstabell", "Fel", "",
                    "<parameter name='Feltext'>Filen finns inte</parameter>\r\n"
                    "<parameter name='Feldetaljer'>C:\\x.IKT</parameter>\r\n"),
       S_OK, false, "-1\tFilen finns inte\tC:\\x.IKT", {"Filen finns inte\n(C:\\x.IKT)"},
       {kCheckStart[0], kNameOk, kStatusOk, "CheckIKTStatus StrEq(Node.GetText(), _T(\"OK\"))", "::LoadIKT",
        "Status: -1\tFilen finns inte\tC:\\x.IKT"}},
      {"the method fails", ServiceReply("LaddaKopplingstabell", "OK", document), E_FAIL, false, "förut", {}, {}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetDebugLog();
    const size_t shownBefore = boxes.Boxes().size();
    service.Script(c.reply, c.result);
    CKopplingsTabell table(true);
    CString data = "förut";
    EXPECT_EQ(table.LoadIKT("C:\\Delad\\x.IKT", data), c.loaded);
    EXPECT_EQ(std::string(data.c_str()), c.data);
    const Lines all = BoxTexts();
    const Lines shown(all.begin() + long(shownBefore), all.end());
    EXPECT_EQ(shown, c.boxes);
    EXPECT_EQ(DebugLogLines(), c.log);
  }
}

TEST_F(KopplingsTabellTest, LoadingCommandsParseTheirDataAndKeepTablesOnFailure) {
  service.Script(ServiceReply("HämtaBaskonton", "OK",
                              "<Accounting><Accounts><Account><Id>1930</Id><Name>Bank</Name>"
                              "<SRU corporation='7281'/></Account></Accounts></Accounting>"));
  CKopplingsTabell table(true);
  ASSERT_TRUE(table.LoadBaseAccounts());
  CKopplingsKontoInfo record;
  ASSERT_TRUE(table.GetBaseAccountAt(0, &record));
  EXPECT_EQ(record.number, 1930);
  EXPECT_EQ(record.fieldCode1, 7281);

  service.Script("", E_FAIL);
  EXPECT_FALSE(table.LoadBaseAccounts());
  EXPECT_TRUE(table.GetBaseAccountAt(0, &record)) << "a failed exchange leaves the table";

  service.Script(ServiceReply("HämtaBaskonton", "OK"));
  EXPECT_TRUE(table.LoadBaseAccounts());
  EXPECT_FALSE(table.GetBaseAccountAt(0, &record)) << "a good reply without accounts empties it";
}

TEST_F(KopplingsTabellTest, ObjectWithoutTheInterfaceIsAnInvalidPointer) {
  service.Script(ServiceReply("HämtaBaskonton", "OK"), S_OK, false);
  CKopplingsTabell table(true);
  EXPECT_FALSE(table.LoadBaseAccounts());
  EXPECT_EQ(BoxTexts(), Lines({"80004003: Ogiltig pekare."}));
  EXPECT_TRUE(service.Commands().empty());
}

TEST_F(MappingTest, UnregisteredServiceWarnsOncePerCommandOfTheConstructor) {
  const CKopplingsTabell table;
  EXPECT_EQ(BoxTexts(), Lines(2, "80040154: Klassen är inte registrerad."));
  CKopplingsKontoInfo record;
  EXPECT_FALSE(table.GetBaseAccountAt(0, &record));
  EXPECT_FALSE(table.GetChartTemplateAccountAt(0, &record));
}

}  // namespace
