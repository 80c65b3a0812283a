#pragma once
// A closing of Exempel AB filed electronically under K2, without the program's windows: the start state with the
// company, its signing board member (also the filing's coordinator), its signing auditor and the customer page's
// login kept for the user, an annual report that holds the audit report, the closing document, writers
// that write small instance documents of the company into the filing's files, the scripted filing service, and a
// modal script that answers the message boxes and closes the message list, keeping what each showed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/xbrl/xbrlinstance.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "closing/settings/styrelsekontakt.h"
#include "closing/settings/wholefile.h"
#include "framework/dialogs/longtextdlg.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/values/date.h"
#include "platform/appfw/wnd.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/platform/automation/scratchregistry.h"
#include "tests/support/closingfixture.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/support/scriptedfilingservice.h"
#include "windows/report/filing/annualreportfiling.h"

inline constexpr char kFilingCompany[] = "Exempel AB 556677-8899";

// A small instance document of the company: one context, one unit, two facts.
inline std::string FilingInstance(const std::string& identifier = "556677-8899", const std::string& name = "Exempel AB",
                                  const std::string& context = "RES0") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xbrli:xbrl xmlns:xbrli='http://www.xbrl.org/2003/instance' "
         "xmlns:iso4217='http://www.xbrl.org/2003/iso4217' xmlns:se='http://www.example.se/se'>\r\n"
         "<xbrli:context id='RES0'>\r\n<xbrli:entity>\r\n<xbrli:identifier scheme='http://www.bolagsverket.se'>" +
         identifier +
         "</xbrli:identifier>\r\n</xbrli:entity>\r\n<xbrli:period>\r\n<xbrli:startDate>2012-01-01</xbrli:startDate>\r\n"
         "<xbrli:endDate>2012-12-31</xbrli:endDate>\r\n</xbrli:period>\r\n</xbrli:context>\r\n"
         "<xbrli:unit id='valuta'>\r\n<xbrli:measure>iso4217:SEK</xbrli:measure>\r\n</xbrli:unit>\r\n"
         "<se:Firma contextRef='" + context + "'>" + name + "</se:Firma>\r\n"
         "<se:Nettoomsattning contextRef='RES0' unitRef='valuta' decimals='INF'>100</se:Nettoomsattning>\r\n"
         "</xbrli:xbrl>\r\n";
}

// Keeps what a message list would print: its text.
class CFilingTextPrinter : public CLongTextPrinter {
 public:
  void PrintText(const char* printed, const char*, int, int, int) override { text += printed; }
  void NewPage() override {}
  std::string text;
};

class FilingTest : public ClosingTest {
 protected:
  // One modal window the run showed: a message box ("box") or the message list ("list", with its title).
  struct Shown {
    std::string kind;
    std::string title;
    std::string text;
  };

  void SetUp() override {
    ClosingTest::SetUp();
    SetStandaloneStart(true);
    state.live.dataFolder = "C:\\Data\\5566778899\\2012\\";
    tree.MakeFolder("Data/5566778899/2012");
    state.live.companyName = "Exempel AB";
    state.live.orgNumber.SetText("556677-8899", true);
    state.live.signature = "EVA";
    state.live.productName = "Zelko Ombudsnav";
    auto signer = std::make_unique<CStyrelseKontakt>();
    signer->firstName = "Per";
    signer->lastName = "Lind";
    signer->SetRole(kRoleReviewsAndSigns, true);
    signer->SetRole(kRoleFilingCoordinator, true);
    state.live.board.Add(std::move(signer));
    auto auditor = std::make_unique<CStyrelseKontakt>();
    auditor->firstName = "Nils";
    auditor->lastName = "Berg";
    auditor->SetRole(kRoleSigningAuditor, true);
    state.live.board.Add(std::move(auditor));
    report.doc = std::make_unique<CReportDoc>("Rapport");
    report.doc->AddRub(MakeBenchRub("Revisionsberättelse", 1, "S4300"));
    doc.loadedState = 1;
    doc.k2 = CInt(1);
    doc.electronicFiling = CInt(1);
    doc.closingKind = kClosingKindAnnual;
    doc.fiscalYearStart = CPDate(2012, 1, 1);
    doc.fiscalYearEnd = CPDate(2012, 12, 31);
    doc.periodEnd = CPDate(2012, 12, 31);
    SetTidvyEmail("eva@exempel.se");
    SetTidvyCompanyGuid("kund-17");
    for (std::string& document : documents) document = FilingInstance();
    programWriters = SetXbrlInstanceWriters({Writer(0), Writer(1), Writer(2)});
  }
  void TearDown() override {
    SetXbrlInstanceWriters(programWriters);
    EXPECT_FALSE(script.StepsLeft()) << "a modal window that was expected did not show";
    ClosingTest::TearDown();
  }

  // The next modal window: a box is answered with its button of that number, the message list is closed.
  void Answer(int button = 1) {
    script.Then([this, button](HWND window) {
      if (auto* list = dynamic_cast<CMLTextDlg*>(CWnd::FromHandlePermanent(window))) {
        CFilingTextPrinter printer;
        list->PrintWithContext(printer);
        shown.push_back({"list", list->GetPrintTitle().c_str(), printer.text});
        driver.ClickDialogItem(window, IDC_LONGTEXT_OK);
        return;
      }
      char text[4096] = {};
      GetWindowText(GetDlgItem(window, kMessageBoxTextId), text, sizeof text);
      shown.push_back({"box", "", text});
      driver.ClickDialogItem(window, MessageBoxButtonId(button));
    });
  }
  // The texts of the boxes shown, in order.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const Shown& window : shown)
      if (window.kind == "box") texts.push_back(window.text);
    return texts;
  }
  static CString FilingPath(const char* name) { return CString("C:\\Data\\5566778899\\2012\\tmpxbrl\\") + name; }
  // The file's bytes through the program's own file layer; "<none>" when it cannot be read.
  static std::string FileText(const CString& path) {
    CString text;
    return ReadFileBytes(path, text) ? std::string(text.c_str(), size_t(text.GetLength())) : "<none>";
  }
  std::string Stamp() const {
    return std::string(doc.statusTexts[kStatusFilingDate].GetString().c_str()) + " " +
           doc.statusTexts[kStatusFilingDate + 1].GetString().c_str();
  }
  static std::string Today() { return CPDate::Today().GetTextFullYear('-').c_str(); }

  CScratchRegistry registry;
  CBokfData doc;
  CReportBench report;
  CScriptedFilingService service;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<Shown> shown;
  // What each writer writes (0 the annual report, 1 the audit report, 2 the participants), whether it writes at
  // all, and what it answers.
  std::string documents[3];
  bool writes[3] = {true, true, true};
  bool answers[3] = {true, true, true};
  std::vector<std::string> written;  // the paths given to the writers
  CXbrlInstanceWriters programWriters;  // the report's XBRL room's, which the program uses

 private:
  std::function<bool(const CString&)> Writer(int index) {
    return [this, index](const CString& path) {
      written.emplace_back(path.c_str());
      if (writes[index]) WriteFileBytes(path, CString(documents[index].c_str()));
      return answers[index];
    };
  }
};
