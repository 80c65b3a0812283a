// The started program joins its rooms: the pages of the account and appendix rooms in their views, the appendix
// services reaching the account dialogs, the OLE appendices offered while their documents can work and read with
// the closing, the main window's account-window commands, the form frame's appendix button bar, and an exit that
// closes the account windows and removes what start-up installed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/fjolmarapp.h"
#include "app/programservices.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/reportaccountcheck.h"
#include "closing/document/data/closingattachments.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closingopen.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/forms/tree/closingservices.h"
#include "closing/report/model/altgridvisitors.h"
#include "closing/report/model/arfieldman.h"
#include "closing/report/model/closingreport.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportdoc.h"
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/transhanterare.h"
#include "framework/controls/colorscheme.h"
#include "framework/files/cachefile.h"
#include "platform/appfw/filedialog.h"
#include "platform/appfw/frame.h"
#include "platform/appfw/view.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/app/closingprogramtest.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/filedialogscript.h"
#include "tests/support/windowpicture.h"
#include "windows/accounts/dialogs/kontoselectdlg.h"
#include "windows/accounts/pages/accountpageservices.h"
#include "windows/accounts/pages/kontodlg.h"
#include "windows/accounts/pages/kontosammandlg.h"
#include "windows/accounts/pages/kontostellningdlg.h"
#include "windows/dialogs/fjolmarcolor.h"
#include "windows/exchange/commands/reporttemplateexport.h"
#include "windows/exchange/commands/xbrlchecks.h"
#include "windows/forms/appendices/appendixseams.h"
#include "windows/forms/appendices/bilagaskapa.h"
#include "windows/forms/appendices/bilagedlg.h"
#include "windows/forms/appendices/bilageviewhelper.h"
#include "windows/forms/appendices/trackkontodlg.h"
#include "windows/forms/ole/oleexdoc.h"
#include "windows/forms/ole/olehandler.h"
#include "windows/forms/window/fjolmarmdichildwnd.h"
#include "windows/opening/closingcommands.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"

namespace {

// The pane of a form frame made without a document.
class CPlainPane : public CView {
  // The frame test at the end passes this class to LoadFrame as a runtime class, so the pane is
  // created from its class description and not by the test. That needs this declaration and its
  // IMPLEMENT_DYNCREATE partner below.
  DECLARE_DYNCREATE(CPlainPane)
 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainPane, CView)

using ProgramWiringTest = ClosingProgramTest;

}  // namespace

// Opens one page of each room and asks the view which page object it holds, then opens the account
// summary again with two accounts in the chart and checks its list both by count and by what is
// painted.
TEST_F(ProgramWiringTest, TheAccountAndAppendixRoomsBuildTheirPagesInTheirViews) {
  struct Case {
    int pageId;
    int view;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer. A
    // dynamic_cast of a null page gives null, so a view without a page fails the expectation
    // instead of crashing the test.
    bool (*isTheRoomsPage)(CBaseDialog2*);
  };
  const Case cases[] = {
      {12002, kViewBilageList, [](CBaseDialog2* page) { return dynamic_cast<CFjolMarBilDlg*>(page) != nullptr; }},
      {12006, kViewFjolmar, [](CBaseDialog2* page) { return dynamic_cast<CKontoSammandlg*>(page) != nullptr; }},
      {11004, kViewGrund, [](CBaseDialog2* page) { return dynamic_cast<CKontoDlg*>(page) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageId);
    ASSERT_TRUE(NavigateToPage(c.pageId, true));
    PumpWaitingMessages();
    EXPECT_TRUE(c.isTheRoomsPage(PageOf(c.view)));
  }
  // The balances are given as text with a point as the decimal sign. Account 1930 gets 4000 and
  // account 3010 gets -80000, a negative amount for the income account.
  for (const auto& [number, name, booked] : {std::tuple{1930, "Företagskonto", "4000"},
                                             std::tuple{3010, "Försäljning", "-80000"}}) {
    CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
    account->name = name;
    account->bookedBalance.SetText(booked, '.', 0);
  }
  // The loop above showed page 12006 before these accounts existed. Going by way of page 12001
  // means that the list checked below comes from a visit made after they were added.
  ASSERT_TRUE(NavigateToPage(12001, true));
  ASSERT_TRUE(NavigateToPage(12006, true));
  CBaseDialog2* summary = PageOf(kViewFjolmar);
  ASSERT_NE(summary, nullptr);
  // The picture is taken of the whole view, and the check below looks only at the list's area in
  // it. The count alone would also pass for a list that holds its rows but paints nothing.
  const CWindowPicture picture(GetPageViewTable().GetView(kViewFjolmar)->m_hWnd, "programwiring_kontosammanstallning.png");
  ASSERT_TRUE(picture.Written());
  CPKontoSammanList& list = dynamic_cast<CKontoSammandlg*>(summary)->GetList();
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_TRUE(picture.AnyDark(list.m_hWnd)) << "the summary lists the accounts";
}

// The closing appendix prints its action rows, and the accounts' balances read the transaction store.
TEST_F(ProgramWiringTest, TheActionRowsAndTheTransactionStoreReachTheRoomsBelow) {
  // Kod is the key the service looks up: the row with code 7 is counted for 7 and not for 8.
  // GetAction takes the code and then an index from zero among the rows of that code. Kontroll
  // comes back as check and Klar as done. The store takes over the row, so the pointer must not be
  // used after Add.
  auto row = std::make_unique<CAtgardPost>();
  row->Kontroll = "Avstäm bank";
  row->Kod = 7;
  row->Klar = 1;
  GetBilageAtgardHanterare().Add(std::move(row));
  IClosingAppendixServices& services = GetClosingAppendixServices();
  EXPECT_EQ(services.CountActions(7), 1);
  EXPECT_EQ(services.CountActions(8), 0);
  ASSERT_NE(services.GetAction(7, 0), nullptr);
  EXPECT_EQ(services.GetAction(7, 0)->check, "Avstäm bank");
  EXPECT_EQ(services.GetAction(7, 0)->done, 1);
  GetBilageAtgardHanterare().Clear();

  CKonto* account = GetKontoHanterare().FindOrAddAccount(1930);
  account->bookedBalance.SetText("100", '.', 0);
  // NewTransaction returns a reference to a transaction already in the store, so a row pushed onto
  // it counts at once. The account then shows its booked balance with the credit taken off: 100 -
  // 40 = 60.00.
  CTrans& transaction = GetTransHanterare().NewTransaction();
  CTransRad credit;
  credit.Konto = 1930;
  credit.Kredit.SetText("40", '.', 0);
  transaction.Rows.push_back(credit);
  EXPECT_EQ(account->GetBalance().GetText(kStylePlain, '.', 0), "60.00");
  GetTransHanterare().Clear();
}

TEST_F(ProgramWiringTest, AppendixServicesChooseAccountRunsTheChooseDialog) {
  std::string preset;
  bool offersCreate = false;
  // The step is queued before the call because ChooseAccount returns only when its dialog has
  // closed. What the step sees is copied into the locals above, since the dialog's controls are
  // gone by the time the expectations run.
  script.Then([&](HWND dialog) {
    char text[64] = {};
    GetWindowText(GetDlgItem(dialog, IDC_KS_ACCOUNT), text, sizeof text);
    preset = text;
    offersCreate = GetDlgItem(dialog, IDC_KS_CREATE) != nullptr;
    driver.ClickDialogItem(dialog, IDCANCEL);
  });
  // An empty result alone would not prove that the dialog ran, as the default service also answers
  // nullopt. The used-up script step and the preset text read from the dialog show that it did.
  EXPECT_EQ(GetAppendixServices().ChooseAccount("19"), std::nullopt);
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_EQ(preset, "19");
  EXPECT_TRUE(offersCreate) << "the form's choose dialog (template 159) can create an account";
}

TEST_F(ProgramWiringTest, TheOleChoiceIsOfferedWhileTheOleDocumentsWork) {
  ASSERT_TRUE(NavigateToPage(12002, true));
  auto* page = dynamic_cast<CFjolMarBilDlg*>(PageOf(kViewBilageList));
  ASSERT_NE(page, nullptr);
  // The working case must come first: Close shuts the OLE handler down and nothing here opens it
  // again. Each round makes a new dialog, so the button's state is worked out anew from the
  // handler.
  for (const bool works : {true, false}) {
    SCOPED_TRACE(works);
    if (!works) GetOleHandler().Close();
    CBilageNodeInfo* target = nullptr;
    CBilagaSkapa create(&page->GetTree(), &target, true, false, app.m_pMainWnd);
    ASSERT_TRUE(create.Create(IDD_APPENDIX_CREATE, app.m_pMainWnd));
    EXPECT_EQ(create.GetDlgItem(IDC_CREATE_OLE)->IsWindowEnabled() != FALSE, works);
    create.DestroyWindow();
  }
}

TEST_F(ProgramWiringTest, ADamagedOleFileFailsTheClosingsLoad) {
  // The save writes both the closing file and the OLE file that the cases below read back.
  ASSERT_TRUE(app.bokfData.Save());
  const std::string closingFile(GetProgramBinPath(kClosingFileName).str());
  const std::string oleFile(GetProgramBinPath(kOleFileName).str());
  struct Case {
    const char* oleBytes;  // null: the file as the save wrote it
    int result;
    bool warned;
  };
  // The intact case runs first because the second one overwrites the OLE file on disk. The closing
  // file itself is the same in both rounds, so the differing result comes from the OLE file alone.
  const Case cases[] = {{nullptr, kLoadOk, false}, {"inte en OLE-fil", kLoadFailed, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    if (c.oleBytes) {
      CFile damaged;
      ASSERT_TRUE(damaged.Open(oleFile.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
      damaged.Write(c.oleBytes, UINT(std::string(c.oleBytes).size()));
      damaged.Close();
    }
    // The box list keeps growing through the test, so only boxes from this index on belong to the
    // load of this round.
    const size_t shownBefore = boxes.Boxes().size();
    CPReadFile file;
    ASSERT_TRUE(file.Open(closingFile.c_str(), CFile::modeRead | CFile::typeBinary));
    EXPECT_EQ(app.bokfData.LoadFile(file, {}), c.result);
    file.Close();
    EXPECT_EQ(app.bokfData.IsClosingLoaded(), c.result == kLoadOk);
    bool warned = false;
    for (size_t i = shownBefore; i < boxes.Boxes().size(); ++i)
      warned |= boxes.Boxes()[i].text == "Inläsning av OLE-bilagor misslyckades.";
    EXPECT_EQ(warned, c.warned);
  }
}

// Returns the file's bytes unchanged, line ends included, and cuts the string to the number of
// bytes really read. A file that cannot be opened gives an empty string, just as an empty file
// does, so callers that must tell the two apart ask for the file's attributes.
std::string WiringFileText(const CString& path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return {};
  std::string text(size_t(file.GetLength()), '\0');
  text.resize(file.Read(text.data(), UINT(text.size())));
  return text;
}

// Replaces a file that is already there. Returns false only when the file cannot be opened.
bool WiringWriteFile(const CString& path, const std::string& bytes) {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return false;
  file.Write(bytes.data(), UINT(bytes.size()));
  return true;
}

// A saved report of one note heading.
const char kWiringNotesReport[] =
    "\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"AB\"\r\n"
    "\\RUB1 \"Noter\" \\ALT* \"Egna noter\" \\BRÖDTEXT Vår not\\TEXTSLUT\r\n";

// Loads the closing file from the program's bin folder, so a test must save the closing before it
// calls this. The report file beside it is read in the same load, which is why the tests write
// ArDok.bin between the save and this call.
bool WiringLoadClosing(CBokfData& closing) {
  CPReadFile file;
  if (!file.Open(GetProgramBinPath(kClosingFileName), CFile::modeRead | CFile::typeBinary)) return false;
  return closing.LoadFile(file, {}) == kLoadOk;
}

// Follows one report through load, unchanged save, edited save, emptying and a load without a
// report file. Each stage starts from the files the stage before left on disk, so their order
// matters.
TEST_F(ProgramWiringTest, AnOpenClosingHasItsAnnualReportWhichSavesAndGoesWithIt) {
  ASSERT_TRUE(app.bokfData.Save());
  const CString reportFile = app.bokfData.GetBinFolder() + "ArDok.bin";
  const std::string stored =
      "\\FORMATVERSION \"1\" \\DATAFIL \"1\" \"AB\"\r\n"
      "\\RUB1 \"Förvaltningsberättelse\" \\ALT* \"Eget\" \\BRÖDTEXT Vår text\\TEXTSLUT\r\n"
      "\\FÄLTDEF \"Eget fält\" \"eget värde\"\r\n";
  ASSERT_TRUE(WiringWriteFile(reportFile, stored));
  ASSERT_TRUE(WiringLoadClosing(app.bokfData));
  CReportCtrl* report = GetClosingReportCtrl();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(GetReportCtrl(), report);
  ASSERT_NE(report->GetDoc(), nullptr);
  EXPECT_EQ(GetClosingReport(), report->GetDoc());
  // Read and its fields stored: nothing the user changed, so neither the closing nor the file is touched.
  EXPECT_FALSE(app.bokfData.IsModified());
  // The bytes are taken after the load and not from the text written above, so the comparison asks
  // only whether the save leaves an unmodified report alone.
  const std::string afterLoad = WiringFileText(reportFile);
  ASSERT_TRUE(app.bokfData.Save());
  EXPECT_EQ(WiringFileText(reportFile), afterLoad);

  // An edit makes the closing modified and its save writes the report with the fields of the field manager.
  ASSERT_TRUE(report->GetFieldMan().AddDocField("Nytt", "1"));
  // The flag is set on the report document only, yet the closing answers that it is modified: its
  // own answer takes in the report's state. The save then clears both.
  report->GetDoc()->SetModified();
  EXPECT_TRUE(app.bokfData.IsModified());
  ASSERT_TRUE(app.bokfData.Save());
  const std::string saved = WiringFileText(reportFile);
  EXPECT_NE(saved.find("\\FÄLTDEF \"Eget fält\" \"eget värde\""), std::string::npos);
  EXPECT_NE(saved.find("\\FÄLTDEF \"Nytt\" \"1\""), std::string::npos);
  EXPECT_FALSE(app.bokfData.IsModified());

  // Emptying the closing drops its report; a closing without a report file opens with no document and writes none.
  app.bokfData.Clear();
  // Emptying removes the controller itself. This differs from a closing that is loaded without a
  // report file, further down, where the controller exists but its document is null. Code that
  // uses the report has to test for both.
  EXPECT_EQ(GetClosingReportCtrl(), nullptr);
  EXPECT_EQ(GetReportCtrl(), nullptr);
  EXPECT_EQ(GetClosingReport(), nullptr);
  // Clear emptied the memory only, so this load reads back the report saved above, with the added
  // field in it.
  ASSERT_TRUE(WiringLoadClosing(app.bokfData));
  ASSERT_NE(GetClosingReportCtrl(), nullptr);
  // Its own two fields, and the seven the template defines (the business description's and the certificate's day
  // of signing among them) joined to them.
  CArFieldMan& fields = GetClosingReportCtrl()->GetFieldMan();
  EXPECT_EQ(fields.GetDocFieldCount(), 9);
  EXPECT_TRUE(fields.HasDocField("Nytt") && fields.HasDocField("Verksamhet") && fields.HasDocField("Intygsdatum"));
  ASSERT_TRUE(DeleteFileA(reportFile));
  ASSERT_TRUE(WiringLoadClosing(app.bokfData));
  ASSERT_NE(GetClosingReportCtrl(), nullptr);
  EXPECT_EQ(GetClosingReportCtrl()->GetDoc(), nullptr);
  ASSERT_TRUE(app.bokfData.Save());
  EXPECT_EQ(GetFileAttributesA(reportFile), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ProgramWiringTest, TheFilingChecksSeeADuplicateChoiceInTheOpenClosingsReport) {
  // This script answers the message boxes of the filing checks and keeps their texts. An answer is
  // queued before the check that will show a box, because the check waits for it. Asked keeps
  // growing, so its size also shows when a check passed silently.
  CBoxScript filingBoxes;
  EXPECT_TRUE(CheckXbrlDuplicates()) << "no closing, no report";
  ASSERT_TRUE(app.bokfData.Save());
  ASSERT_TRUE(WiringWriteFile(app.bokfData.GetBinFolder() + "ArDok.bin", kWiringNotesReport));
  ASSERT_TRUE(WiringLoadClosing(app.bokfData));
  ASSERT_TRUE(GetClosingReportCtrl() && GetClosingReportCtrl()->GetDoc());
  GetClosingReportCtrl()->GetDoc()->AddRub(MakeBenchChoiceRub(
      "Aktiekapital", "S6001", {{kShareCapitalKindElement, "Nyemission"}, {kShareCapitalKindElement, "Fondemission"}}));
  EXPECT_TRUE(CheckXbrlDuplicates()) << "distinct choices";
  EXPECT_TRUE(filingBoxes.Asked().empty());

  // The two choices differ only in case, so the duplicate comparison ignores case: "Nyemission"
  // and "NYEMISSION" count as one choice, while "Nyemission" and "Fondemission" above did not.
  GetClosingReportCtrl()->GetDoc()->AddRub(MakeBenchChoiceRub(
      "Aktiekapital", "S6001", {{kShareCapitalKindElement, "Nyemission"}, {kShareCapitalKindElement, "NYEMISSION"}}));
  filingBoxes.Answer(1);
  EXPECT_FALSE(CheckXbrlDuplicates());
  ASSERT_EQ(filingBoxes.Asked().size(), 1u);
  EXPECT_NE(filingBoxes.Asked()[0].find("Rubrik: {b:Aktiekapital}\nAlt: {b:Alt A}\nDubblett: {b:NYEMISSION}"),
            std::string::npos)
      << filingBoxes.Asked()[0];

  // The alternatives check walks the same report: the chosen alternatives the template lacks refuse the filing.
  filingBoxes.Answer(1);
  bool foundAudit = true;
  EXPECT_FALSE(CheckXbrlAlternatives(false, foundAudit));
  ASSERT_EQ(filingBoxes.Asked().size(), 2u);
  EXPECT_NE(filingBoxes.Asked()[1].find("Alt A (borttagen)"), std::string::npos) << filingBoxes.Asked()[1];

  app.bokfData.Clear();
  EXPECT_TRUE(CheckXbrlDuplicates()) << "the emptied closing has no report";
  // Still two boxes, so the check on the emptied closing passed without showing one.
  EXPECT_EQ(filingBoxes.Asked().size(), 2u);
}

TEST_F(ProgramWiringTest, TheReportOfAnOlderClosingIsUpgradedAsItLoads) {
  // The conversion table is copied from the source tree into the test's program folder. It has to
  // be there before the older version is loaded, since the heading's new id is taken from it.
  std::ifstream shipped(FJOLMAR_TEST_DATA "/../../closing/report/model/data/ARKONVID.MAL", std::ios::binary);
  std::stringstream conversionTable;
  conversionTable << shipped.rdbuf();
  tree.Write("Program/Fjolmar/mall/ARKONVID.MAL", conversionTable.str());
  ASSERT_TRUE(app.bokfData.Save());
  const CString reportFile = app.bokfData.GetBinFolder() + "ArDok.bin";
  ASSERT_TRUE(WiringWriteFile(reportFile, kWiringNotesReport));
  // Loaded and saved once, so that the report holds its stored fields and reads back unchanged.
  ASSERT_TRUE(WiringLoadClosing(app.bokfData));
  ASSERT_TRUE(app.bokfData.Save());
  ASSERT_TRUE(WiringLoadClosing(app.bokfData));
  ASSERT_TRUE(GetClosingReportCtrl() && GetClosingReportCtrl()->GetDoc());
  EXPECT_EQ(GetClosingReportCtrl()->GetDoc()->GetRub(0)->docId, "") << "a current file is not converted";
  EXPECT_FALSE(app.bokfData.IsModified());

  // The closing's load reads the report while the file's version is known.
  loadingFileVersion = 55;
  const bool loaded = GetClosingAttachmentHooks().load();
  // Put back before the assertion, which would leave the test at once on failure and let version
  // 55 stay set for whatever runs next.
  loadingFileVersion = -1;
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(GetClosingReportCtrl() && GetClosingReportCtrl()->GetDoc());
  EXPECT_EQ(GetClosingReportCtrl()->GetDoc()->GetRub(0)->docId, "S1000") << "from the shipped table";
  EXPECT_TRUE(app.bokfData.IsModified()) << "the upgraded report is written with the closing";
  ASSERT_TRUE(app.bokfData.Save());
  EXPECT_NE(WiringFileText(reportFile).find("S1000"), std::string::npos);
}

TEST_F(ProgramWiringTest, TheReportTemplateExportChecksSavesAsksAndWritesTheChosenFile) {
  const auto answer = [this](int button) { AnswerBox(button); };
  const auto exportTemplate = [this] {
    OnExportArTemplate(app.m_pMainWnd);
    PumpWaitingMessages();
  };
  // No report yet: said, and nothing asked.
  answer(1);
  exportTemplate();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.back(), "Årsredovisningshandlingarna har inte skapats i detta företag ännu.");

  ASSERT_TRUE(app.bokfData.Save());
  const CString reportFile = app.bokfData.GetBinFolder() + "ArDok.bin";
  ASSERT_TRUE(WiringWriteFile(reportFile, kWiringNotesReport));
  ASSERT_TRUE(WiringLoadClosing(app.bokfData));
  CReportCtrl* report = GetClosingReportCtrl();
  ASSERT_TRUE(report && report->GetDoc());
  // Gives the export an unsaved change to write. The bytes kept below then serve two opposite
  // checks: the refused export must leave them as they are, and the cancelled one must have
  // changed them.
  report->GetDoc()->SetModified();
  const std::string beforeExport = WiringFileText(reportFile);

  // Electronic filing under K2 has no user templates: refused before the report is saved.
  app.bokfData.electronicFiling = CInt(1);
  app.bokfData.k2 = CInt(1);
  answer(1);
  exportTemplate();
  EXPECT_EQ(asked.back(), "Kan ej exportera årsredovisningsmall när elektronisk inlämning används.");
  EXPECT_EQ(WiringFileText(reportFile), beforeExport);
  app.bokfData.electronicFiling = CInt(0);
  app.bokfData.k2 = CInt(0);

  // The edited report is saved before the question; "Avbryt" writes no template.
  answer(2);
  exportTemplate();
  // Searching backwards from position 0 can match only at the start, so this tests that the box
  // text begins with these words.
  EXPECT_EQ(asked.back().rfind("Export av fil med text och tabeller", 0), 0u);
  EXPECT_NE(WiringFileText(reportFile), beforeExport);
  EXPECT_FALSE(report->GetDoc()->IsDocModified());

  // "Fortsätt...", a file chosen in the dialog: the data part is written there and the end is said.
  tree.MakeFolder("Ut");
  answer(1);
  std::string proposed;
  // The answers are queued in the order the export asks: the question, this file dialog, and then
  // the closing message. The proposed name is read before it is overwritten, and Enter accepts the
  // dialog.
  script.Then([this, &proposed](HWND dialog) {
    char text[MAX_PATH] = {};
    GetDlgItemText(dialog, CFileDialog::kFileNameEdit, text, sizeof text);
    proposed = text;
    SetDlgItemText(dialog, CFileDialog::kFileNameEdit, "C:\\Ut\\Mall.usr");
    driver.PressKey(VK_RETURN);
  });
  answer(1);
  exportTemplate();
  EXPECT_EQ(asked.back(), "Export av fil klar.");
  EXPECT_NE(ReadHost("Ut/Mall.usr").find("Vår not"), std::string::npos);
  EXPECT_NE(proposed.find("ArDok.usr"), std::string::npos) << proposed;
  // A name ending in "K2ArDok.usr" would also satisfy the check above, so the K2 form is ruled out
  // separately.
  EXPECT_EQ(proposed.find("K2ArDok"), std::string::npos) << proposed;
  EXPECT_FALSE(script.StepsLeft());
}

TEST_F(ProgramWiringTest, TheReportTemplateImportAsksBeforeReplacingAndStopsForAWindowThatStays) {
  ASSERT_TRUE(app.bokfData.Save());
  const CString reportFile = app.bokfData.GetBinFolder() + "ArDok.bin";
  ASSERT_TRUE(WiringWriteFile(reportFile, kWiringNotesReport));
  ASSERT_TRUE(WiringLoadClosing(app.bokfData));
  tree.MakeFolder("Ut");
  // The template to import is made by the export itself, from the report just loaded.
  ASSERT_TRUE(GetClosingReportCtrl()->ExportDataDoc("C:\\Ut\\Mall.usr"));
  const auto importTemplate = [this] {
    OnImportArTemplate(app.m_pMainWnd);
    PumpWaitingMessages();
  };
  // A window of the closing that stays open: nothing is asked and nothing replaced.
  const CClosingOpenHooks programHooks = GetClosingOpenHooks();
  // A copy of the program's hooks with one replaced, so the other hooks keep working. The checks
  // before the restore are EXPECTs, which let the test go on when they fail, so the program's own
  // hooks are put back in either case.
  CClosingOpenHooks staying = programHooks;
  staying.closeWindows = [] { return false; };
  SetClosingOpenHooks(staying);
  importTemplate();
  EXPECT_TRUE(asked.empty());
  SetClosingOpenHooks(programHooks);

  // The report exists: "Avbryt" to the replacement question opens no file dialog.
  AnswerBox(2);
  // No step is queued for a file dialog here, and the single box below shows that the import ended
  // at the question.
  importTemplate();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.back(), "Varning: Alla nuvarande årsredovisningshandlingar kommer att ersättas. Fortsätta?");

  // "OK", the template chosen: read and said.
  AnswerBox(1);
  std::string title;
  QueueFileDialogAnswer(script, driver, "C:\\Ut\\Mall.usr", nullptr, &title);
  AnswerBox(1);
  importTemplate();
  EXPECT_EQ(title, "Import av årsredovisningsmall");
  EXPECT_EQ(asked.back(), "Import av datafil är klar.");
  EXPECT_NE(GetClosingReportCtrl()->GetDoc(), nullptr);
  EXPECT_FALSE(script.StepsLeft());
}

TEST_F(ProgramWiringTest, DeletingTheAnnualReportAsksThenDropsTheDocumentAndItsFile) {
  // With no closing loaded there is no report to delete, so the command is not offered.
  EXPECT_FALSE(CanDeleteAnnualReport());
  ASSERT_TRUE(app.bokfData.Save());
  const CString reportFile = app.bokfData.GetBinFolder() + "ArDok.bin";
  ASSERT_TRUE(WiringWriteFile(reportFile, kWiringNotesReport));
  ASSERT_TRUE(WiringLoadClosing(app.bokfData));
  ASSERT_TRUE(CanDeleteAnnualReport());

  // "Avbryt" keeps everything; "OK" drops the document and its file and leaves the closing to be saved.
  AnswerBox(2);
  OnDeleteAnnualReport(app.m_pMainWnd);
  ASSERT_NE(GetClosingReportCtrl()->GetDoc(), nullptr);
  EXPECT_NE(GetFileAttributesA(reportFile), INVALID_FILE_ATTRIBUTES);
  AnswerBox(1);
  OnDeleteAnnualReport(app.m_pMainWnd);
  PumpWaitingMessages();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Hela årsredovisningen kommer att tas bort. Fortsätt ändå?");
  EXPECT_EQ(asked[1], asked[0]);
  // The controller stays with the open closing and only its document goes, so the report can be
  // asked for again without a new load.
  ASSERT_NE(GetClosingReportCtrl(), nullptr);
  EXPECT_EQ(GetClosingReportCtrl()->GetDoc(), nullptr);
  EXPECT_EQ(GetClosingReport(), nullptr);
  EXPECT_EQ(GetFileAttributesA(reportFile), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(app.bokfData.IsModified());
  EXPECT_FALSE(CanDeleteAnnualReport());
  // The closing's save writes no report again.
  ASSERT_TRUE(app.bokfData.Save());
  EXPECT_EQ(GetFileAttributesA(reportFile), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ProgramWiringTest, MainWindowCommandsOpenTheAccountWindowsAndExitClosesThem) {
  Command(kCmdShowAccount);
  EXPECT_NE(GetAccountTracker(), nullptr);
  Command(kCmdResultWindow);
  EXPECT_NE(GetResultWindow(), nullptr);
  // Both windows are open when the exit begins, so the null pointers below come from the exit
  // closing them. The messages are pumped first to let the windows finish closing.
  app.ExitInstance();
  PumpWaitingMessages();
  EXPECT_EQ(GetAccountTracker(), nullptr);
  EXPECT_EQ(GetResultWindow(), nullptr);
  EXPECT_FALSE(GetOleHandler().IsActive());
  // The defaults answer again: cancelled without a dialog, which the script would have to answer.
  EXPECT_EQ(GetAppendixServices().ChooseAccount("19"), std::nullopt);
  EXPECT_EQ(script.StallCount(), 0);
}

TEST_F(ProgramWiringTest, FormFrameCarriesTheAppendixButtonBarOnItsBand) {
  // Made with new and never deleted here: a frame window frees itself when its window is
  // destroyed, which DestroyWindow at the end brings about.
  auto* frame = new CFjolmarMDIChildWnd;
  CCreateContext pane;
  pane.m_pNewViewClass = RUNTIME_CLASS(CPlainPane);
  ASSERT_TRUE(frame->LoadFrame(0, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, app.m_pMainWnd, &pane));
  PumpWaitingMessages();
  ASSERT_NE(frame->GetButtonBar(), nullptr);
  CWnd* newButton = frame->GetButtonBar()->GetControl(40800);
  CWnd* changeButton = frame->GetButtonBar()->GetControl(40801);
  ASSERT_TRUE(newButton && newButton->m_hWnd && changeButton && changeButton->m_hWnd);
  // Gives a control's place in the frame's client coordinates, the ones the row start and band
  // height are measured in. GetWindowRect alone would answer in screen coordinates, which change
  // with where the frame stands.
  auto placeOf = [frame](CWnd* control) {
    RECT place{};
    control->GetWindowRect(&place);
    frame->ScreenToClient(&place);
    return place;
  };
  // Laid out as the frame was first sized, while it was not yet shown.
  const RECT first = placeOf(newButton), second = placeOf(changeButton);
  EXPECT_EQ(first.left, kBilageRowStart);
  EXPECT_EQ(second.left, first.right + 10) << "the buttons stand side by side";
  EXPECT_LE(first.bottom, kFormBandHeight + 2) << "the row lies on the band";
  const CWindowPicture picture(frame->m_hWnd, "programwiring_formframe.png");
  ASSERT_TRUE(picture.Written());
  // The band left of the row runs in the band's gradient, between its left and middle colours.
  const COLORREF band = picture.At(nullptr, 8, kFormBandHeight / 2);
  const CBandColours& colours = BandColours();
  // Each colour channel is compared on its own, since a whole COLORREF has no useful order. The
  // check relies on the middle colour being at least as bright as the left one in every channel.
  for (const auto channel : {GetRValue, GetGValue, GetBValue}) {
    EXPECT_GE(channel(band), channel(colours.left)) << "the band left of the row";
    EXPECT_LE(channel(band), channel(colours.middle)) << "the band left of the row";
  }
  EXPECT_TRUE(picture.AnyDark(newButton->m_hWnd)) << "the button shows its caption";
  frame->DestroyWindow();
}

// Ctrl+A in a page's text field selects its text, which the next key replaces: the main window's Ctrl+A
// ("Kontoplan och saldon") neither takes the key nor the focus, and the page stays.
TEST_F(ProgramWiringTest, CtrlAInAPagesTextFieldSelectsItsText) {
  ASSERT_TRUE(NavigateToPage(11002, true));
  PumpWaitingMessages();
  CBaseDialog2* page = PageOf(kViewGrund);
  ASSERT_NE(page, nullptr);
  HWND edit = nullptr;
  // Takes the first of the page's direct children that can really be typed into. A hidden or
  // disabled field could not be used by the keys below, and a read-only one would not take the
  // typed letter.
  for (HWND child = GetWindow(page->m_hWnd, GW_CHILD); child && !edit; child = GetWindow(child, GW_HWNDNEXT))
    if (ui::HasClass(child, "Edit") && IsWindowVisible(child) && IsWindowEnabled(child) &&
        !(GetWindowLong(child, GWL_STYLE) & ES_READONLY))
      edit = child;
  ASSERT_NE(edit, nullptr) << "the page has a text field";
  SetFocus(edit);
  SetWindowText(edit, "abc");
  driver.PressKeyWith(VK_CONTROL, 'A');
  driver.TypeText("x");
  PumpWaitingMessages();
  char text[64] = {};
  GetWindowText(edit, text, sizeof text);
  // Exactly "x" is left only if all of "abc" was selected when the letter came. Without the
  // selection the letter would have been added to the text, giving a result such as "xabc".
  EXPECT_EQ(std::string(text), "x");
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(PageOf(kViewGrund), page) << "the page stays";
}
