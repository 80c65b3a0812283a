// The print centre's run against a recording output: the documents a job gets for the chosen lists, in order and
// with their option words; nothing to print; an OLE appendix and PDF; the appendix choices against OLE; the page
// range; and the appendix list rebuilt after every run. Real jobs show that "Alla sidor" prints every page of a print
// past a thousand, and that a job cut short is told and not sent out.

#include "windows/printcentre/printcentralrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/tree/bilageforteckning.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/report/print/repvisitorprint.h"
#include "closing/settings/startstate.h"
#include "closing/statements/resultatanalys.h"
#include "closing/statements/rrfunkdata.h"
#include "closing/transactions/trans.h"
#include "closing/transactions/transhanterare.h"
#include "closing/transactions/atgardprint.h"
#include "framework/print/printdata.h"
#include "framework/print/printhandler.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/pdftools.h"
#include "tests/support/statementfixtures.h"
#include "windows/accounts/mappingtable/kontopr.h"
#include "windows/accounts/mappingtable/kopplingpr.h"
#include "windows/accounts/mappingtable/kopplingprbasnummer.h"
#include "windows/accounts/mappingtable/srupr.h"
#include "windows/accounts/pages/huvudbok.h"
#include "windows/checks/checkdeklprint.h"
#include "windows/printcentre/printcentralsettings.h"
#include "windows/printcentre/verifikationslista.h"
#include "windows/statements/brrrtreelist.h"

namespace {

// Takes the finished job instead of the printer, the preview or a file.
class CRecordingOutput : public IPrintCentralOutput {
 public:
  bool MakePages(CPrintHandler&, int firstPage, int lastPage) override {
    range = {firstPage, lastPage};
    return makes;
  }
  void Preview(std::unique_ptr<CPrintHandler> job, int, int, int copies) override {
    outputs.push_back("preview " + std::to_string(copies));
    previewed = std::move(job);
  }
  void ToPdf(CPrintHandler&, bool mail) override { outputs.push_back(mail ? "mail" : "pdf"); }
  void ToPrinter(CPrintHandler&, int copies) override { outputs.push_back("printer " + std::to_string(copies)); }

  bool makes = true;
  std::pair<int, int> range{0, 0};
  std::vector<std::string> outputs;
  std::unique_ptr<CPrintHandler> previewed;
};

class CRunForm : public CBlkData {
 public:
  explicit CRunForm(int type) { SetFormType(type); }
};

// An entry of the appendix list for a form, picked.
CBlkSelEntry Picked(CBlkData& form) {
  CBlkSelEntry entry;
  entry.form = &form;
  entry.formType = form.GetFormType();
  entry.chosen = true;
  return entry;
}

class PrintCentralRunTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    settings.ResetAll();
  }

  // The job's documents in order as "name:option"; a page header as "H(name):option", an empty one as "-".
  std::vector<std::string> Documents(CPrintHandler& job) {
    std::vector<std::string> names;
    for (int i = 0; i < job.GetDocumentCount(); ++i) {
      CPrintData* document = job.GetDocument(i);
      const std::string option = ":" + std::to_string(job.GetOptionWord(i));
      if (auto* header = dynamic_cast<CHeader*>(document)) {
        names.push_back(header->document ? "H(" + Name(header->document) + "):" + std::to_string(header->option)
                                         : "-");
      } else {
        names.push_back(Name(document) + option);
      }
    }
    return names;
  }
  std::string Name(CPrintData* document) {
    if (auto* analysis = dynamic_cast<CResultatAnalys*>(document))
      return analysis->WithBudget() ? "analys+budget" : "analys";
    if (auto* actions = dynamic_cast<CResAtgardsPrint*>(document))
      return (actions->GetKind() == CResAtgardsPrint::kAnnualReport ? "atgAR" : "atg") +
             std::to_string(actions->GetSelection());
    if (auto* statementTemplate = dynamic_cast<CBrRrTreeList*>(document))
      return std::string(statementTemplate->IsBalanceSheet() ? "brmall" : "rrmall") +
             (statementTemplate->IsUsedRowsOnly() ? "-anv" : "");
    if (dynamic_cast<CRepVisitorPrint*>(document)) return "ar";
    if (dynamic_cast<CCheckDeklPrint*>(document)) return "kontroll";
    if (document == &closing.brTree) return "br";
    if (document == &closing.rrTree) return "rr";
    if (auto* form = dynamic_cast<CBlkData*>(document)) return "form" + std::to_string(form->GetFormType());
    static const std::map<std::string, std::string> kKinds = {
        {typeid(CVerifikationsLista).name(), "ver"}, {typeid(CHuvudBok).name(), "huvudbok"},
        {typeid(CBilageForteckning).name(), "forteckning"}, {typeid(CKontoPr).name(), "konto"},
        {typeid(CKopplingPr).name(), "koppling"}, {typeid(CKopplingPrBasNummer).name(), "bas"},
        {typeid(CSRUPr).name(), "sru"}, {typeid(CRRFunkData).name(), "funk"}};
    const auto kind = kKinds.find(typeid(*document).name());
    return kind == kKinds.end() ? "?" : kind->second;
  }
  std::vector<std::string> Run(int output = kOutputPreview) {
    RunPrintCentral(settings, output, to);
    return to.previewed ? Documents(*to.previewed) : std::vector<std::string>{};
  }

  CBokfData closing;
  CBoxScript prompts;
  CRecordingOutput to;
  CPrintCentralSettings settings;
};

TEST_F(PrintCentralRunTest, AFullSelectionFillsTheJobInItsFixedOrder) {
  CReportBench report;  // an annual report of two documents
  report.doc = std::make_unique<CReportDoc>("Rapport");
  report.doc->AddRub(MakeBenchRub("Förvaltningsberättelse", 1, "S0260"));
  report.doc->AddRub(MakeBenchRub("Noter", 1, "S1000"));
  for (CPrintListRecord* record : settings.Records()) record->Vald = CInt(1);
  settings.transaktioner.Urval = CInt(2);
  settings.huvudbok.EndastBok = CInt(1);
  settings.rapport.BalansR = CInt(1);
  settings.rapport.ResultatR = CInt(1);
  settings.rapport.MedKonton = CInt(0);
  settings.rapport.FunkResultatR = CInt(1);
  settings.rapport.ResultatAnalys = CInt(1);
  settings.rapport.RABudget = CInt(1);
  settings.rapport.BalansRMall = CInt(1);
  settings.rapport.ResultatRMall = CInt(1);
  settings.rapport.MallEndastAnv = CInt(1);
  settings.atgarder.Urval = CInt(7);  // an unknown selection counts as all
  settings.atgarderAr.Urval = CInt(1);
  settings.bilage.BilageForteckning = CInt(1);
  settings.bilage.BilageForteckningMedUnder = CInt(1);
  settings.arsRedovisning.Documents.resize(2);
  settings.kopplingsTabell.Kopplingstabell = CInt(1);
  settings.kopplingsTabell.KopplingstabellBasNummer = CInt(1);
  settings.kopplingsTabell.SRURak = CInt(1);
  settings.kopplingsTabell.SRUHuv = CInt(1);
  settings.konto.BaraAnvanda = CInt(1);
  settings.Copies = CInt(3);
  EXPECT_EQ(Run(), (std::vector<std::string>{
                       "H(ver):0", "ver:0",
                       "H(huvudbok):1", "huvudbok:0",
                       "H(analys+budget):0", "analys+budget:0",
                       "H(br):2", "br:2", "H(rr):3", "rr:3",
                       "H(funk):0", "funk:0",
                       "H(brmall-anv):0", "brmall-anv:0", "H(rrmall-anv):1", "rrmall-anv:1",
                       "H(atg0):0", "atg0:0", "H(atgAR1):0", "atgAR1:0",
                       "H(forteckning):1", "forteckning:1",
                       "H(ar):0", "ar:0",
                       "H(koppling):0", "koppling:0", "H(bas):0", "bas:0", "H(sru):1", "sru:1", "H(sru):0", "sru:0",
                       "H(kontroll):0", "kontroll:0",
                       "H(konto):1", "konto:1",
                   }));
  EXPECT_EQ(to.outputs, (std::vector<std::string>{"preview 3"}));
  EXPECT_EQ(to.range, std::make_pair(1, INT32_MAX));
  for (int i = 0; i < to.previewed->GetDocumentCount(); ++i) {
    auto* header = dynamic_cast<CHeader*>(to.previewed->GetDocument(i));
    if (header && header->document) {
      EXPECT_TRUE(header->ownPages) << "each list starts its own pages: " << Name(header->document);
    }
  }
}

TEST_F(PrintCentralRunTest, NothingToPrintIsToldAndNothingGoesOut) {
  settings.kopplingsTabell.Vald = CInt(1);  // none of its four lists
  settings.arsRedovisning.Vald = CInt(1);
  settings.rapport.Vald = CInt(1);  // no report ticked
  for (int output : {kOutputPrinter, kOutputPreview, kOutputPdf, kOutputMail}) {
    prompts.Answer(1);
    Run(output);
  }
  EXPECT_TRUE(to.outputs.empty());
  ASSERT_EQ(prompts.Asked().size(), 4u);
  // The message says why: the lists chosen without any of their choices.
  EXPECT_EQ(prompts.Asked()[0],
            "Det fanns inga uppgifter att skriva ut.\n\n"
            "'Balans-/Resultatrapporter' skrivs inte ut: ingen rapport är vald.\n"
            "'Kopplingstabell' skrivs inte ut: ingen av dess tabeller är vald.");
}

// "Bilagor" or "Kopplingstabell" chosen without any of its choices, or "Utvalda bilagor" with none picked, beside a
// list that prints: the run says which list does not print and why, then prints the other.
TEST_F(PrintCentralRunTest, AListChosenWithoutItsChoicesIsToldWhileTheOthersPrint) {
  const struct {
    const char* name;
    CPrintListRecord& record;
    bool picking;
    const char* said;
  } cases[] = {
      {"appendices", settings.bilage, false,
       "'Bilagor' skrivs inte ut: varken Bilageförteckning eller Bilagor är vald."},
      {"mapping table", settings.kopplingsTabell, false,
       "'Kopplingstabell' skrivs inte ut: ingen av dess tabeller är vald."},
      {"no appendix picked", settings.bilage, true,
       "'Bilagor' skrivs inte ut: ingen bilaga är utvald under 'Utvalda bilagor'."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.ResetAll();
    settings.konto.Vald = CInt(1);
    c.record.Vald = CInt(1);
    if (c.picking) {
      settings.bilage.Bilagor = CInt(1);
      settings.bilage.BlkUrval = CInt(kAppendixPicked);
      settings.bilage.AppendixList.clear();
    }
    prompts.Answer(1);
    to.outputs.clear();
    const size_t asked = prompts.Asked().size();
    Run(kOutputPdf);
    ASSERT_EQ(prompts.Asked().size(), asked + 1);
    EXPECT_EQ(prompts.Asked().back(), c.said);
    EXPECT_EQ(to.outputs, std::vector<std::string>{"pdf"}) << "the account list prints";
  }
}

TEST_F(PrintCentralRunTest, EachOutputGetsTheJobAndAFailedLayoutGoesNowhere) {
  settings.konto.Vald = CInt(1);
  settings.Copies = CInt(2);
  Run(kOutputPrinter);
  Run(kOutputPdf);
  Run(kOutputMail);
  EXPECT_EQ(to.outputs, (std::vector<std::string>{"printer 2", "pdf", "mail"}));
  to.makes = false;
  Run(kOutputPrinter);
  EXPECT_EQ(to.outputs.size(), 3u);
}

TEST_F(PrintCentralRunTest, AppendixChoicesAndOle) {
  CRunForm main(kMainAppendixType), ole(kOleAppendixType), other(kMainAppendixType + 10);
  settings.bilage.Vald = CInt(1);
  settings.bilage.Bilagor = CInt(1);
  settings.bilage.BilagorUtanAtg = CInt(1);
  settings.bilage.BilagorMedAtg = CInt(1);
  settings.bilage.BlkUrval = CInt(kAppendixPicked);
  settings.bilage.AppendixList = {Picked(main), Picked(ole), Picked(other)};
  // Hand-picked appendices print OLE ones too; the closing appendix comes twice, without and with its actions.
  EXPECT_EQ(Run(), (std::vector<std::string>{"-", "H(form1):0", "form1:0", "form1:1", "-", "form70:1", "form11:1"}));
  EXPECT_TRUE(to.previewed->keepDocuments) << "a job with an OLE appendix";

  // Every run rebuilds the list (here from an empty appendix tree): a second run has no picked appendix left.
  EXPECT_TRUE(settings.bilage.AppendixList.empty());
  prompts.Answer(1);
  to.previewed.reset();
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(prompts.Asked().back(), "Det fanns inga uppgifter att skriva ut.\n\n"
                                    "'Bilagor' skrivs inte ut: ingen bilaga är utvald under 'Utvalda bilagor'.");

  // Only an OLE appendix, to a PDF file: the file is refused.
  settings.bilage.AppendixList = {Picked(ole)};
  settings.bilage.MedSignOchDatum = CInt(0);
  Run(kOutputPdf);
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(boxes.Boxes().back().text, "Programmet kan ej skapa PDF-filer från ole-bilagor.\r\nSkapandet avbröts.");
  EXPECT_TRUE(to.outputs.empty() || to.outputs.back() != "pdf");
  EXPECT_TRUE(PrintWithoutSignature()) << "kept after a run that printed an OLE appendix";
  SetPrintWithoutSignature(false);
}

TEST_F(PrintCentralRunTest, TheCurrentAppendixAndTheSignatureSwitch) {
  // The current appendix is the closing's form of the remembered type and index.
  settings.bilage.Vald = CInt(1);
  settings.bilage.Bilagor = CInt(1);
  settings.bilage.BlkUrval = CInt(kAppendixCurrent);
  settings.bilage.CurrentFormType = kOleAppendixType;
  settings.bilage.CurrentFormIndex = 0;
  prompts.Answer(1);
  EXPECT_TRUE(Run().empty()) << "no such form in the closing";
  settings.bilage.MedSignOchDatum = CInt(0);
  settings.bilage.BilageForteckning = CInt(1);
  EXPECT_EQ(Run(), (std::vector<std::string>{"H(forteckning):0", "forteckning:0", "-"}));
  EXPECT_FALSE(PrintWithoutSignature()) << "cleared after a run without an OLE appendix";
}

TEST_F(PrintCentralRunTest, ThePageRangeRules) {
  struct Case {
    int allPages, from, to;
    std::pair<int, int> expected;
  } cases[] = {
      {1, 5, 7, {1, INT32_MAX}},  // all pages
      {0, 3, 0, {3, INT32_MAX}},  // no end
      {0, 3, 8, {3, 8}},
      {0, 0, 8, {0, 8}},  // no start: the job keeps its own 1-10000
      {0, 9, 8, {9, 8}},  // backwards: the same
  };
  for (const Case& c : cases) {
    settings.AllPages = CInt(c.allPages);
    settings.FromPage = CInt(c.from);
    settings.ToPage = CInt(c.to);
    int first = -1, last = -1;
    ChoosePrintRange(settings, first, last);
    EXPECT_EQ(std::make_pair(first, last), c.expected) << c.allPages << " " << c.from << "-" << c.to;
  }
  // The job takes a usable range only.
  CPrintHandler job;
  job.RecordPages(0, 8);
  EXPECT_EQ(std::make_pair(job.GetFirstPage(), job.GetLastPage()), std::make_pair(1, 10000));
  job.RecordPages(9, 8);
  EXPECT_EQ(std::make_pair(job.GetFirstPage(), job.GetLastPage()), std::make_pair(1, 10000));
}

// Real jobs through the virtual printer, to a PDF file on C: instead of the save dialog.
class CFileOutput : public IPrintCentralOutput {
 public:
  explicit CFileOutput(int cutAt = 0) : cutAt_(cutAt) {}
  // A job that stops at cutAt whatever it is asked for stands for a print cut short.
  bool MakePages(CPrintHandler& job, int firstPage, int lastPage) override {
    return IPrintCentralOutput::MakePages(job, firstPage, cutAt_ > 0 ? std::min(lastPage, cutAt_) : lastPage);
  }
  void ToPdf(CPrintHandler& job, bool) override {
    CString target = "C:\\centre.pdf";
    written = job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, "");
  }
  bool written = false;

 private:
  int cutAt_;
};

class PrintCentralPagesTest : public PrintCentralRunTest {
 protected:
  void SetUp() override {
    PrintCentralRunTest::SetUp();
    tree.MakeFolder("spool");
    closing.fiscalYearStart.Parse("2012-01-01");
    closing.fiscalYearEnd.Parse("2012-12-31");
    // The transactions one a page: a page for each voucher.
    settings.transaktioner.Vald = CInt(1);
    settings.transaktioner.EnPerSida = CInt(1);
  }
  void TearDown() override {
    GetTransHanterare().Clear();
    GetKontoHanterare().DeleteAllAccounts();
    PrintCentralRunTest::TearDown();
  }
  void AddVouchers(int count, const char* text = "Ränta", const char* debit = "1") {
    for (int number = 1; number <= count; ++number) {
      auto transaction = std::make_unique<CTrans>();
      transaction->Id = number;
      transaction->Datum.Parse("2012-12-31");
      transaction->Text = text;
      transaction->VerNrBokas = number;
      transaction->Stored = 1;
      CTransRad line;
      line.TransId = number;
      line.Konto = 1930;
      line.Debet.SetText(debit, ',', 0);
      transaction->Rows.push_back(line);
      GetTransHanterare().Append(std::move(transaction));
    }
  }
  // Five accounts from the first, with the long name of a real export and balances of millions.
  static void AddLongNamedAccounts(int first) {
    for (int number = first; number < first + 5; ++number) {
      CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
      account->name = "Ackumulerade avskrivningar på maskiner och andra tekniska anläggningar samt inventarier";
      account->baseAccount = 1219;
      account->bookedBalance = CNum2(CNum(-12345678));
      account->previousYearBalance = CNum2(CNum(-9876543));
    }
    GetKontoHanterare().SortAccounts();
  }
  // The run to a PDF file, its first page kept as the picture named; the words of its pages.
  std::vector<pdftools::Word> PrintedWords(const char* png) {
    CFileOutput file;
    RunPrintCentral(settings, kOutputPdf, file);
    EXPECT_TRUE(file.written);
    pdftools::Render(tree.Host("centre.pdf"), 1, (std::filesystem::current_path() / png).string());
    return pdftools::Words(tree.Host("centre.pdf"));
  }
  int PdfPages() { return pdftools::PageCount(tree.Host("centre.pdf")); }

  CWinApp app{"Fjolmar"};
  printtest::CJobAppSupport support;
  printtest::CJobSurroundings surroundings{tree.Host("spool")};
};

// 1,230 pages, as all appendices of a thousand forms make: "Alla sidor" and a range without its end both write
// every page, and a range with its end the pages it names.
TEST_F(PrintCentralPagesTest, AllPagesOfAPrintPastAThousandAreWritten) {
  AddVouchers(1230);
  struct Case {
    int allPages, from, to, pages;
  } cases[] = {{1, 0, 0, 1230}, {0, 1001, 0, 230}, {0, 2, 4, 3}};
  for (const Case& c : cases) {
    settings.AllPages = CInt(c.allPages);
    settings.FromPage = CInt(c.from);
    settings.ToPage = CInt(c.to);
    CFileOutput file;
    RunPrintCentral(settings, kOutputPdf, file);
    EXPECT_TRUE(file.written) << c.allPages << " " << c.from << "-" << c.to;
    EXPECT_EQ(PdfPages(), c.pages) << c.allPages << " " << c.from << "-" << c.to;
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

// A job that records fewer pages than its layout made is told with the numbers, and neither a file nor the
// printer gets the part as if it were the whole.
TEST_F(PrintCentralPagesTest, APrintCutShortIsToldAndNotSentOut) {
  AddVouchers(5);
  settings.AllPages = CInt(1);
  const size_t spooled = GetSpooledFiles().size();
  for (int output : {kOutputPdf, kOutputPrinter}) {
    prompts.Answer(1);
    CFileOutput cut(3);
    RunPrintCentral(settings, output, cut);
    EXPECT_FALSE(cut.written);
  }
  EXPECT_FALSE(std::filesystem::exists(tree.Host("centre.pdf")));
  ASSERT_EQ(prompts.Asked().size(), 2u);
  EXPECT_EQ(prompts.Asked()[0], "Utskriften avbröts: bara 3 av 5 sidor kunde göras. Inget har skrivits ut.");
  EXPECT_EQ(GetSpooledFiles().size(), spooled) << "nothing reached the printer";
}

// The lists printed together are reports of their own: the balance report, the income statement, the closing check
// and the account list each start on a page of their own under their own header, numbered from "Sida: 1", after
// two voucher pages.
TEST_F(PrintCentralPagesTest, EachReportStartsOnItsOwnPageNumberedFromOne) {
  AddVouchers(2);
  for (const auto& [number, balance] : {std::pair{1930, 1500}, {2440, -1500}, {3010, -4000}, {5010, 4000}}) {
    CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
    account->baseAccount = number;
    account->bookedBalance = CNum2(CNum(balance));
  }
  GetKontoHanterare().SortAccounts();
  FillStatementRows(closing.brTree, {{kTemplateRowTopHeading, 0, 10, "TILLGÅNGAR"},
                                     {kTemplateRowHeading, 1, 11, "Kassa och bank"},
                                     {kTemplateRowAccount, 2, 12, "1930 Bank"},
                                     {kTemplateRowTopHeading, 0, 20, "SKULDER"},
                                     {kTemplateRowHeading, 1, 21, "Leverantörsskulder"},
                                     {kTemplateRowAccount, 2, 22, "2440 Leverantörer"},
                                     {kTemplateRowEnd, -1, 0, ""}});
  FillStatementRows(closing.rrTree, {{kTemplateRowTopHeading, 0, 30, "RESULTATRÄKNING"},
                                     {kTemplateRowHeading, 1, 31, "Nettoomsättning"},
                                     {kTemplateRowAccount, 2, 32, "3010 Försäljning"},
                                     {kTemplateRowHeading, 1, 33, "Lokalkostnader"},
                                     {kTemplateRowAccount, 2, 34, "5010 Lokalhyra"},
                                     {kTemplateRowEnd, -1, 0, ""}});
  closing.brTree.GetRow(0)->assetSide = 1;
  settings.rapport.Vald = CInt(1);
  settings.rapport.BalansR = CInt(1);
  settings.rapport.ResultatR = CInt(1);
  settings.rapport.MedKonton = CInt(1);
  settings.konto.Vald = CInt(1);
  settings.kontroll.Vald = CInt(1);
  CFileOutput file;
  RunPrintCentral(settings, kOutputPdf, file);
  ASSERT_TRUE(file.written);
  std::vector<std::string> pages;
  const std::string text = pdftools::Text(tree.Host("centre.pdf"));
  for (size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  // Each report's first page, found by its header, follows the report before it.
  const struct {
    const char* header;
    const char* row;
    const char* notOnIt;
  } reports[] = {{"Balansrapport", "1930", "Nettooms\xC3\xA4ttning"},
                 {"Resultatrapport", "Nettooms\xC3\xA4ttning", "Kassa och bank"},
                 {"Fjolmarskontroll", "Referens", "Lokalkostnader"},
                 {"Kontolista", "1930", "Fjolmarskontroll"}};
  size_t previous = 1;  // the second voucher page
  for (const auto& report : reports) {
    const auto first = std::find_if(pages.begin(), pages.end(), [&](const std::string& page) {
      return page.find(report.header) != std::string::npos;
    });
    ASSERT_NE(first, pages.end()) << report.header << " is missing\n" << text;
    const size_t index = size_t(first - pages.begin());
    EXPECT_GT(index, previous) << report.header << " begins on the page before\n" << text;
    previous = index;
    EXPECT_NE(first->find(report.row), std::string::npos) << report.header << "\n" << *first;
    EXPECT_EQ(first->find(report.notOnIt), std::string::npos) << report.header << "\n" << *first;
    EXPECT_NE(first->find("Sida: 1"), std::string::npos) << report.header << "\n" << *first;
  }
}

// "Årsredovisning" chosen for a closing without an annual report is told while the other lists print; with
// nothing else chosen, the run says that there was nothing to print.
TEST_F(PrintCentralPagesTest, AnAnnualReportThatIsNotThereIsTold) {
  AddVouchers(1);
  settings.arsRedovisning.Vald = CInt(1);
  prompts.Answer(1);
  CFileOutput file;
  RunPrintCentral(settings, kOutputPdf, file);
  EXPECT_TRUE(file.written) << "the vouchers print";
  settings.transaktioner.Vald = CInt(0);
  prompts.Answer(1);
  RunPrintCentral(settings, kOutputPdf, file);
  EXPECT_EQ(prompts.Asked(), (std::vector<std::string>{"Det finns ingen årsredovisning att skriva ut.",
                                                       "Det fanns inga uppgifter att skriva ut."}));
}

}  // namespace

// The account list of accounts with long names and balances of millions, through the print centre to a PDF file:
// each name is cut in its own column, so that no text of the page lies over a balance (the page kept as
// "account_list_long_names.png" beside the test).
TEST_F(PrintCentralPagesTest, TheAccountListCutsALongNameBeforeTheBalances) {
  settings.transaktioner.Vald = CInt(0);
  settings.konto.Vald = CInt(1);
  AddLongNamedAccounts(1219);
  const std::vector<pdftools::Word> words = PrintedWords("account_list_long_names");
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(pdftools::OverlappingWords(words), std::vector<std::string>{});
}

// The vouchers, the general ledger and the four mapping-table lists of accounts with long names, a voucher text
// longer than its line and amounts of millions, through the print centre to a PDF file: no text of a page lies over
// another, and the voucher list's column titles stand below its date (its page kept as "voucher_list_long_texts.png").
TEST_F(PrintCentralPagesTest, TheOtherListsOfLongNamesPrintNoTextOverAnother) {
  settings.transaktioner.EnPerSida = CInt(0);
  settings.huvudbok.Vald = CInt(1);
  settings.kopplingsTabell.Vald = CInt(1);
  settings.kopplingsTabell.Kopplingstabell = CInt(1);
  settings.kopplingsTabell.KopplingstabellBasNummer = CInt(1);
  settings.kopplingsTabell.SRURak = CInt(1);
  settings.kopplingsTabell.SRUHuv = CInt(1);
  AddLongNamedAccounts(1930);
  AddVouchers(3, "Avskrivning enligt plan för året på maskiner och andra tekniska anläggningar samt inventarier",
              "12345678,90");
  const std::vector<pdftools::Word> words = PrintedWords("voucher_list_long_texts");
  ASSERT_GE(pdftools::PageCount(tree.Host("centre.pdf")), 6) << "the vouchers, the ledger and four tables";
  EXPECT_EQ(pdftools::OverlappingWords(words), std::vector<std::string>{});
  // The voucher's text keeps inside the page: no word ends right of "Kredit", the title that ends at the margin.
  const auto onPage = std::find_if(words.begin(), words.end(), [](const pdftools::Word& w) { return w.text == "Kredit"; });
  ASSERT_NE(onPage, words.end());
  for (const pdftools::Word& word : words) {
    if (word.page == 1) {
      EXPECT_LE(word.right, onPage->right + 0.5) << word.text << " runs past the right margin";
    }
  }
}
