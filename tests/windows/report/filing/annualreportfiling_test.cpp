// The electronic filing against the scripted service: the texts of every status and message type, the technical
// lines once a document, the prerequisites in their order, the files kept or removed by the ini key, the offline
// service's message, the standalone and bureau roads, and the mends: a document file that cannot be written stops
// the filing, a failed copy on a bureau start is no transfer, and amounts in millions are refused like thousands.

#include "windows/report/filing/annualreportfiling.h"

#include "framework/filesystem/appprofile.h"
#include "framework/filesystem/inifile.h"
#include "framework/filesystem/paths.h"
#include "framework/services/versioninfo.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "tests/windows/report/filing/filingfixture.h"
#include "windows/report/filing/annualreportservice.h"

namespace {

constexpr char kTechnical[] = "Tekniskt fel för Exempel AB 556677-8899:";
constexpr char kContactSupport[] = "Vänligen kontakta Zelko Kaxo supportavdelning.";
constexpr char kErrorsHeading[] = "Fel för Exempel AB 556677-8899:";
constexpr char kRedo[] = "Åtgärda problemen i Zelko Fjolmar och generera nya årsredovisningsfiler.";
constexpr char kCheckDenied[] = "Kontroll av årsredovisningen för Exempel AB 556677-8899 nekades.";
constexpr char kLoginAdvice[] =
    "För att kunna skicka årsredovisningen till Bolagsverket måste du vara inloggad på Min sida.\nKlicka på Min "
    "sida i navigeringsträdet och klicka på länken Logga in.\nFör ytterligare information kontakta Zelko Kaxo "
    "supportavdelning.";
constexpr char kSubmitDenied[] = "Ingivning av årsredovisningen för Exempel AB 556677-8899 nekades.";
constexpr char kSupportAdvice[] = "Vänligen kontakta Zelko Kaxo supportavdelning för ytterligare information.";
constexpr char kWarningsHeading[] = "Varningar för Exempel AB 556677-8899:";
constexpr char kReceipt[] = "Ingivning av årsredovisningen för Exempel AB 556677-8899 är klar.";
constexpr char kFailed[] = "Inlämning till Bolagsverket kunde inte göras.";
constexpr char kFiled[] =
    "Överföring till Bolagsverket av årsredovisningshandlingar för Exempel AB, 556677-8899 är slutförd.";
constexpr char kLockQuestion[] =
    "Vill du låsa Fjolmaret och Årsredovisningen?\n\nOm du ångrar dig kan du låsa upp Fjolmaret och "
    "Årsredovisningen under Färdigställ - Lås & Exportera.";

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

const CFilingMessage kTechnicalMessage{kFilingMessageTechnical, "Schemafel", "Årsredovisning", "E17"};
const CFilingMessage kErrorMessage{kFilingMessageError, "Belopp saknas", "Årsredovisning", ""};
const CFilingMessage kWarningMessage{kFilingMessageWarning, "Kontrollera noten", "Revisionsberättelse", ""};

class FilingRequestTest : public FilingTest {
 protected:
  void SetUp() override {
    FilingTest::SetUp();
    tree.MakeFolder("Data/5566778899/2012/tmpxbrl");
    for (int i = 0; i < 3; ++i) WriteFileBytes(Path(i), CString(documents[i].c_str()));
  }
  static CString Path(int i) {
    const char* names[] = {kAnnualReportXbrlFile, kAuditReportXbrlFile, kParticipantXbrlFile};
    return FilingPath(names[i]);
  }
  bool Check(CString& errors, CString& warnings) { return CheckAnnualReport(Path(0), Path(1), Path(2), errors, warnings); }
  bool Submit(CString& errors, CString& receipt) { return SubmitAnnualReport(Path(0), Path(1), Path(2), errors, receipt); }
};

}  // namespace

TEST_F(FilingRequestTest, EachStatusAndMessageTypeGivesItsTexts) {
  struct Case {
    bool submit;
    int32_t status;
    int messageType;  // -1: no message
    bool accepted;
    std::string errors;
    std::string second;  // the check's warnings, the submission's receipt
  };
  const CFilingMessage messages[] = {kTechnicalMessage, kErrorMessage, kWarningMessage};
  const std::string technical = Lines({kTechnical, "Fel i Årsredovisning.", kContactSupport});
  const std::string errors = Lines({kErrorsHeading, "Belopp saknas (Årsredovisning)", kRedo});
  const std::string warnings = Lines({kWarningsHeading, "Kontrollera noten (Revisionsberättelse)"});
  const Case cases[] = {
      {false, 2, 0, false, technical, ""},
      {false, 2, 1, false, errors, ""},
      {false, 2, 2, false, "", warnings},
      {false, 3, 0, false, technical, ""},
      {false, 3, 1, false, Lines({kCheckDenied, " ", kLoginAdvice}), ""},
      {false, 3, 2, false, "", warnings},
      {false, 3, -1, false, Lines({kCheckDenied, kLoginAdvice}), ""},
      {false, 0, 0, true, technical, ""},
      {false, 0, 1, true, errors, ""},
      {false, 0, 2, true, "", warnings},
      {false, 5, -1, true, "", ""},
      {true, 2, 0, false, technical, ""},
      {true, 2, 1, false, errors, ""},
      {true, 2, 2, false, warnings, ""},
      {true, 3, 0, false, technical, ""},
      {true, 3, 1, false, Lines({kSubmitDenied, " ", kSupportAdvice}), ""},
      {true, 3, 2, false, warnings, ""},
      {true, 3, -1, false, Lines({kSubmitDenied, kSupportAdvice}), ""},
      {true, 0, 0, true, "", kReceipt},
      {true, 0, 1, true, "", kReceipt},
      {true, 0, 2, true, "", kReceipt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.submit ? "submit" : "check") + ", status " + std::to_string(c.status) +
                 ", message type " + std::to_string(c.messageType));
    CScriptedFilingService::Answer& answer = c.submit ? service.submit : service.check;
    answer = {0, c.status, {}};
    if (c.messageType >= 0) answer.messages.push_back(messages[c.messageType]);
    CString errorText = "gammalt", second = "gammalt";
    const bool accepted = c.submit ? Submit(errorText, second) : Check(errorText, second);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(std::string(errorText.c_str()), c.errors);
    EXPECT_EQ(std::string(second.c_str()), c.second);
  }
  ASSERT_EQ(service.requests.size(), std::size(cases));
  const CScriptedFilingService::Request& submitted = service.requests.back();
  EXPECT_TRUE(submitted.submit);
  EXPECT_TRUE(submitted.checkFirst);
  EXPECT_FALSE(service.requests.front().checkFirst);
  EXPECT_EQ(std::string(submitted.culture.c_str()), "sv-SE");
  EXPECT_EQ(std::string(submitted.bureauReference.c_str()), "kund-17");
  EXPECT_EQ(std::string(submitted.companyReference.c_str()), kFilingCompany);
  EXPECT_EQ(std::string(submitted.documents[1].c_str()), documents[1]) << "the files' whole texts are sent";
}

TEST_F(FilingRequestTest, TechnicalErrorsGiveOneLineADocumentAndDenialReasonsOneBlankEach) {
  service.check = {0, 2, {kTechnicalMessage, kTechnicalMessage, kTechnicalMessage}};
  service.check.messages[1].errorCode = "E18";
  CString errors, warnings;
  EXPECT_FALSE(Check(errors, warnings));
  EXPECT_EQ(std::string(errors.c_str()), Lines({kTechnical, "Fel i Årsredovisning.", kContactSupport}));
  service.check.messages[2].documentType = "Deltagarinformation";
  EXPECT_FALSE(Check(errors, warnings));
  EXPECT_EQ(std::string(errors.c_str()),
            Lines({kTechnical, "Fel i Årsredovisning.", "Fel i Deltagarinformation.", kContactSupport}));
  // A denial's reasons are not shown: one blank a reason stands between the denial and the login advice.
  service.check = {0, 3, {{kFilingMessageError, "Saknar behörighet", "", ""}, {kFilingMessageError, "Utgången", "", ""},
                          {kFilingMessageError, "Spärrad", "", ""}}};
  EXPECT_FALSE(Check(errors, warnings));
  EXPECT_EQ(std::string(errors.c_str()), Lines({kCheckDenied, "   ", kLoginAdvice}));
}

TEST_F(FilingRequestTest, WithoutACompanyIdNothingIsSentAndTheLoginIsAskedFor) {
  SetTidvyCompanyGuid("");
  SetTidvyEmail("");
  CString errors, second;
  EXPECT_FALSE(Check(errors, second));
  EXPECT_EQ(std::string(errors.c_str()),
            "Uppgifter för inloggning till Zelkos internettjänster saknas. Ställ in dessa under Arkiv - "
            "Programinställningar - Min sida.");
  EXPECT_FALSE(Submit(errors, second));
  EXPECT_EQ(std::string(errors.c_str()), "OnlineId saknas.");
  SetStandaloneStart(false);
  state.live.bureauGuid = "";
  EXPECT_FALSE(Check(errors, second));
  EXPECT_NE(std::string(errors.c_str()).find("Aktivera koppling till Zelkos internettjänster i Zelko Ombudsnav"),
            std::string::npos);
  state.live.bureauGuid = "byra-9";
  EXPECT_TRUE(Check(errors, second));
  EXPECT_FALSE(Submit(errors, second)) << "a bureau start never submits";
  ASSERT_EQ(service.requests.size(), 1u);
  EXPECT_EQ(std::string(service.requests[0].bureauReference.c_str()), "byra-9");
}

TEST_F(FilingRequestTest, TheStandInRefusesDocumentsTheServiceWouldRefuse) {
  struct Case {
    const char* name;
    std::string document;
    const char* problem;
  };
  const Case cases[] = {
      {"a byte that is no UTF-8", FilingInstance("556677-8899", "\xC5keri AB"), "not well-formed XML"},
      {"an undeclared context", FilingInstance("556677-8899", "Exempel AB", "RES-2"), "context RES-2 not declared"},
      {"another company's number", FilingInstance("556036-0793"), "identifier 556036-0793 is not 556677-8899"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(Path(0), CString(c.document.c_str()));
    CString errors, warnings;
    EXPECT_FALSE(Check(errors, warnings));
    EXPECT_NE(std::string(errors.c_str()).find(c.problem), std::string::npos) << errors.c_str();
  }
  WriteFileBytes(Path(0), CString(FilingInstance().c_str()));
  CString errors, warnings;
  EXPECT_TRUE(Check(errors, warnings)) << errors.c_str();
}

TEST_F(FilingTest, ThePrerequisitesAreCheckedInTheirOrderAndWhatTheBoardAndReportLackIsShownAtOnce) {
  struct Case {
    const char* name;
    int amountUnit;
    bool badOrgNo;
    bool outdatedTemplates;
    bool signer;
    std::string shownStart;  // the whole text where it ends with a full stop
    int answer;  // OK of a warning, Nej to the templates' import
  };
  const Case cases[] = {
      {"all wrong: thousands first", kAmountUnitThousands, true, true, false,
       "Du har valt att Visa belopp i KSEK i Grunduppgifter årsredovisning. Programmet stödjer inte inlämning "
       "elektroniskt till Bolagsverket i KSEK. För att kunna fortsätta inlämning elektroniskt måste du ändra "
       "inställning till SEK under Visa bolopp i årsredovisningen i Grunduppgifter årsredovisning.",
       1},
      {"millions are refused too", kAmountUnitMillions, true, true, false, "Du har valt att Visa belopp i MSEK", 1},
      {"then the organisation number", kAmountUnitKronor, true, true, false,
       "Organisationsnummret i grunduppgifter är inte ett svenskt organisationsnummer! För att du ska kunna lämna in "
       "Årsredovisningen till Bolagsverkets tjänst för elektronisk inlämning måste företaget ha ett svenskt "
       "organisationsnummer.",
       1},
      {"then the templates", kAmountUnitSek, false, true, false, "Det finns uppdaterade mallar", 2},
      {"then the reviewing board member", kAmountUnitKronor, false, false, false,
       "En person i styrelsen måste vara markerad för att granska och lämna in ÅR", 1},
  };
  tree.Write("Program/Fjolmar/mall/Brxbrl.Mal", "#VERSION 4\r\n#FILSLUT\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.amountUnit = c.amountUnit;
    state.live.orgNumber.SetText(c.badOrgNo ? "Ltd 12345" : "556677-8899", true);
    doc.brTree.version = c.outdatedTemplates ? 3 : 4;
    state.live.board.GetAt(0)->SetRole(kRoleReviewsAndSigns, c.signer);
    shown.clear();
    Answer(c.answer);
    EXPECT_FALSE(CheckFilingPrerequisites());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind(c.shownStart, 0), 0u) << Boxes()[0];
    if (c.shownStart.back() == '.') {
      EXPECT_EQ(Boxes()[0], c.shownStart) << "a warning of the filing is said whole, in its own words";
    }
  }
  state.live.board.GetAt(0)->SetRole(kRoleReviewsAndSigns, true);
  shown.clear();
  EXPECT_TRUE(CheckFilingPrerequisites());
  EXPECT_TRUE(shown.empty());
  // The reviewing board member is warned of alone; what else the board and the report lack then comes in one
  // message, each with where it is set.
  state.live.board.GetAt(0)->SetRole(kRoleReviewsAndSigns, false);
  state.live.board.GetAt(0)->SetRole(kRoleFilingCoordinator, false);
  state.live.board.GetAt(1)->SetRole(kRoleSigningAuditor, false);
  report.doc = std::make_unique<CReportDoc>("Rapport");
  Answer(1);
  EXPECT_FALSE(CheckFilingPrerequisites());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "En person i styrelsen måste vara markerad för att granska och lämna in ÅR");
  state.live.board.GetAt(0)->SetRole(kRoleReviewsAndSigns, true);
  shown.clear();
  Answer(1);
  EXPECT_FALSE(CheckFilingPrerequisites());
  ASSERT_EQ(Boxes().size(), 1u);
  const std::string where = "under Start - Grunduppgifter årsredovisning, Styrelse/Kontakter (knappen Ändra)";
  EXPECT_EQ(Boxes()[0],
            "Följande saknas för inlämningen till Bolagsverket:\n"
            "\n- En Revisionsberättelse i årsredovisningen: skapa dokumentet Revisionsberättelse under "
            "Årsredovisning - Årsredovisning."
            "\n- En samordnare av elektronisk inlämning: markera \"Samordnare elektronisk inlämning\" på personen " +
                where + "."
            "\n- En påskrivande revisor: markera \"Påskrivande revisor\" på revisorn " + where + ".");
  state.live.board.GetAt(0)->SetRole(kRoleFilingCoordinator, true);
  state.live.board.GetAt(1)->SetRole(kRoleSigningAuditor, true);
  report.doc->AddRub(MakeBenchRub("Revisionsberättelse", 1, "S4300"));
  shown.clear();
  EXPECT_TRUE(CheckFilingPrerequisites());
  EXPECT_TRUE(shown.empty());
  doc.electronicFiling = CInt(0);
  EXPECT_FALSE(CheckFilingPrerequisites()) << "not filed electronically";
  EXPECT_TRUE(shown.empty()) << "without a message";
}

// A template's bracket placeholder left in a text the filing gives stops the filing before its documents are
// written, the heading and the text named; the text the user wrote goes on.
TEST_F(FilingTest, APlaceholderLeftInAFiledTextStopsTheFilingAndIsNamed) {
  tree.Write("Program/Fjolmar/mall/Brxbrl.Mal", "#VERSION 4\r\n#FILSLUT\r\n");
  doc.brTree.version = 4;
  auto rub = MakeBenchRub("Allmänt om verksamheten", 2, "S1998");
  rub->AddAlt(MakeBenchAlt("K2", true, true, "Bolaget bedriver [beskriv verksamheten] med säte i Visby."));
  rub->ChooseAlt(0);
  CRepText* text = rub->GetActiveAlt()->IsText(0);
  text->xbrlTax = "se-gen-base:AllmantVerksamheten";
  report.doc->AddRub(std::move(rub));
  Answer(1);
  EXPECT_FALSE(CheckFilingPrerequisites());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0],
            "Årsredovisningen innehåller text från mallen som ska ersättas innan den lämnas in till Bolagsverket:\n\n"
            "Rubrik: Allmänt om verksamheten\nText: Bolaget bedriver [beskriv verksamheten] med säte i Visby.\n\n"
            "Skriv den egna texten i fältet under Start - Grunduppgifter årsredovisning, Övriga fält (från "
            "årsredovisningen: högerklicka och välj Hämta grunduppgifter), eller välj ett annat alternativ.");

  text->text = "Bolaget bedriver bygg- och anläggningsarbeten med säte i Visby.";
  shown.clear();
  EXPECT_TRUE(CheckFilingPrerequisites());
  EXPECT_TRUE(shown.empty());
}

TEST_F(FilingTest, KeepXbrlFilesOneKeepsTheFilesAfterAnyOutcomeAndEveryOtherValueRemovesThem) {
  struct Case {
    const char* value;  // null: no key
    bool accepted;
    bool kept;
  };
  const Case cases[] = {
      {"1", true, true}, {"1", false, true},  {"0", true, false},  {"0", false, false},
      {"2", true, false}, {"ja", false, false}, {nullptr, true, false}, {nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value ? c.value : "no key") + (c.accepted ? ", filed" : ", refused"));
    WriteProgramSetting("KeepXBRLFiles", c.value);
    service.check = {0, c.accepted ? 0 : 2, {}};
    shown.clear();
    if (c.accepted) {
      Answer();   // the receipt
      Answer();   // the transfer is done
      Answer(2);  // no lock
    } else {
      Answer();  // the check's message list
    }
    FileAnnualReport();
    for (const char* name : {kAnnualReportXbrlFile, kAuditReportXbrlFile, kParticipantXbrlFile})
      EXPECT_EQ(FileText(FilingPath(name)) != "<none>", c.kept) << name;
    EXPECT_EQ(PathExists("C:\\Data\\5566778899\\2012\\tmpxbrl"), c.kept);
  }
}

TEST_F(FilingTest, TheOfflineServiceEndsTheFilingWithTheCommunicationMessage) {
  COfflineAnnualReportService offline;
  SetAnnualReportService(&offline);
  Answer();
  FileAnnualReport();
  SetAnnualReportService(&service);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, "list");
  EXPECT_EQ(shown[0].title, "Inlämningskontroll");
  const std::string& text = shown[0].text;
  for (const char* part :
       {"Inlämningskontroll", "Inlämningskontrollen har upptäckt följande:",
        "Det gick inte att kontrollera årsredovisningen för Exempel AB 556677-8899 på grund av problem med "
        "kommunikationen med Bolagsverket. Vänligen försök igen lite senare. Om problemen kvarstår, kontakta Zelko "
        "Kaxo supportavdelning.",
        "Årsredovisningen kan inte skickas till Bolagsverket."})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(Stamp(), " ");
  EXPECT_FALSE(PathExists("C:\\Data\\5566778899\\2012\\tmpxbrl"));
}

TEST_F(FilingTest, AStandaloneFilingWithoutWarningsSubmitsStampsAndLocks) {
  Answer();   // the receipt
  Answer();   // the transfer is done
  Answer(1);  // lock: Ja
  FileAnnualReport();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kReceipt, kFiled, kLockQuestion}));
  ASSERT_EQ(service.requests.size(), 2u);
  EXPECT_FALSE(service.requests[0].submit);
  EXPECT_TRUE(service.requests[1].submit);
  // The user agent ends with the program's file version up to its first blank.
  std::string version = GetOwnVersionString("FileVersion").c_str();
  version = version.substr(0, version.find(' '));
  const std::string agent = service.requests[1].userAgent.c_str();
  EXPECT_EQ(agent.substr(agent.rfind(' ') + 1), version) << agent;
  EXPECT_EQ(Stamp(), Today() + " EVA");
  EXPECT_EQ(int(doc.closingLocked), 1);
  EXPECT_EQ(int(doc.reportLocked), 1);
  EXPECT_EQ(std::string(doc.statusTexts[kStatusReportLockedDate + 1].GetString()), "EVA");
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(FilingTest, WarningsAreShownAndNejEndsTheRunWithNothingSubmitted) {
  service.check = {0, 0, {kWarningMessage}};
  Answer();   // the warnings' list
  Answer(2);  // "Vill du fortsätta med inlämningen?": Nej
  FileAnnualReport();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, "list");
  EXPECT_NE(shown[0].text.find("Kontrollera noten (Revisionsberättelse)"), std::string::npos);
  EXPECT_EQ(shown[0].text.find("Årsredovisningen kan inte skickas"), std::string::npos) << "no closing text";
  EXPECT_EQ(shown[1].text, "Vill du fortsätta med inlämningen?");
  EXPECT_EQ(service.requests.size(), 1u) << "nothing submitted";
  EXPECT_EQ(Stamp(), " ");
}

TEST_F(FilingTest, AnAlreadyLockedReportIsStampedWithoutTheLockQuestion) {
  doc.closingLocked = CInt(1);
  doc.reportLocked = CInt(1);
  doc.statusTexts[kStatusClosingLockedDate] = "2013-01-02";
  Answer();
  Answer();
  FileAnnualReport();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kReceipt, kFiled}));
  EXPECT_EQ(Stamp(), Today() + " EVA");
  EXPECT_EQ(std::string(doc.statusTexts[kStatusClosingLockedDate].GetString()), "2013-01-02");
}

TEST_F(FilingTest, ADocumentFileThatCannotBeWrittenStopsTheFiling) {
  // An earlier run kept its files; the writer now answers true but writes nothing, as it does when it cannot
  // open its file.
  WriteProgramSetting("KeepXBRLFiles", "1");
  tree.MakeFolder("Data/5566778899/2012/tmpxbrl");
  WriteFileBytes(FilingPath(kAuditReportXbrlFile), "gammal revisionsberättelse");
  writes[1] = false;
  Answer();  // "Kan ej skapa"
  Answer();  // the filing could not be made
  FileAnnualReport();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Kan ej skapa '" +
                                                   std::string(PathAsUserKnowsIt(FilingPath(kAuditReportXbrlFile))) +
                                                   "'.",
                                               kFailed}));
  EXPECT_TRUE(service.requests.empty()) << "no empty or stale document was sent";
  EXPECT_EQ(written.size(), 2u) << "the participants were not written";
  EXPECT_EQ(Stamp(), " ");
}

TEST_F(FilingTest, ARefusedDocumentStopsTheChainBeforeTheNextIsWritten) {
  answers[0] = false;
  Answer();
  FileAnnualReport();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kFailed}));
  EXPECT_EQ(written.size(), 1u);
  EXPECT_TRUE(service.requests.empty());
}

TEST_F(FilingTest, ABureauStartCopiesTheDocumentsToTheClientsFolder) {
  SetStandaloneStart(false);
  state.live.bureauGuid = "byra-9";
  state.live.customerNumber = "4711";
  Answer(2);  // the client's status: Nej
  Answer();   // the transfer is done
  Answer(2);  // no lock
  FileAnnualReport();
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[0], "Vill du ändra fjolmarstatus i Zelko Ombudsnav till \"Klar för export\"?");
  EXPECT_EQ(Boxes()[1],
            "Överföring till Zelko Ombudsnav av årsredovisningshandlingar för Exempel AB, 556677-8899 är slutförd. "
            "Inlämning till Bolagsverket gör du i Zelko Ombudsnav.");
  ASSERT_EQ(service.requests.size(), 1u) << "checked, never submitted";
  EXPECT_EQ(FileText("C:\\Data\\5566778899\\2012\\XBRL\\2012-12-31\\Revisionsberättelse.xbrl"), documents[1]);
  EXPECT_EQ(Stamp(), Today() + " EVA");
}

TEST_F(FilingTest, AFailedCopyOnABureauStartIsNoTransfer) {
  SetStandaloneStart(false);
  state.live.bureauGuid = "byra-9";
  // A file where the client's XBRL folder should be: neither the folder nor the copy can be made.
  tree.Write("Data/5566778899/2012/XBRL", "en fil");
  Answer();  // the folder cannot be made
  FileAnnualReport();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("Kan ej skapa", 0), 0u) << Boxes()[0];
  EXPECT_EQ(Stamp(), " ") << "no stamp";
  EXPECT_EQ(int(doc.closingLocked), 0) << "no lock offered";
}

TEST_F(FilingTest, TheProgramsOwnWritersWriteTheDocumentsTheFilingSends) {
  SetXbrlInstanceWriters(programWriters);
  Answer();   // the receipt
  Answer();   // the transfer is done
  Answer(2);  // Nej to the lock
  FileAnnualReport();
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[1].rfind("Överföring till Bolagsverket", 0), 0u) << Boxes()[1];
  EXPECT_FALSE(service.requests.empty()) << "the service read what the writers wrote";
  EXPECT_EQ(Stamp(), Today() + " EVA");
  // Without a coordinator the filing stops before any document is written, saying what is missing.
  state.live.board.GetAt(0)->SetRole(kRoleFilingCoordinator, false);
  shown.clear();
  written.clear();
  Answer();  // what is missing
  Answer();  // the filing could not be made
  FileAnnualReport();
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_NE(Boxes()[0].find("En samordnare av elektronisk inlämning"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(Boxes()[1], kFailed);
}

TEST(FilingLocalAddress, IsADottedAddressOrEmpty) {
  const std::string address = GetLocalIPAddress().c_str();
  if (address.empty()) return;
  int dots = 0;
  for (char c : address) {
    EXPECT_TRUE(c == '.' || (c >= '0' && c <= '9')) << address;
    dots += c == '.';
  }
  EXPECT_EQ(dots, 3) << address;
}
