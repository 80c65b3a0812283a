// A report of 30 pages through the print job to a PDF file, and to the virtual printer: the pages laid out and
// recorded as metafiles, then converted and written. Each page has a heading, a paragraph of text lines, rules and
// a table of 20 rows by 4 cells with amounts in solid or dotted frames; the texts are made from the page and row
// numbers, the same on every run.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/controls/appsupport.h"
#include "framework/print/printdata.h"
#include "framework/print/printhandler.h"
#include "framework/messages/appmessages.h"
#include "platform/appfw/winapp.h"
#include "platform/base/drives.h"
#include "platform/base/resources.h"
#include "platform/gdi/gdidefs.h"
#include "platform/printer/printdlg.h"
#include "platform/printer/printers.h"

namespace {

constexpr int kPages = 30;
constexpr int kTableRows = 20;

class CReportDocument : public CPrintData {
 public:
  // The edge style of the table's frames: 0 solid, 1 dotted.
  explicit CReportDocument(int frame) : frame_(frame) {}
  int Print(uint32_t) override {
    for (int page = 0; page < kPages; ++page) {
      if (page) NewPage();
      PrintPage(page);
    }
    return 0;
  }
  int PrintWithContext(CPrintInfoStruct*) override { return Print(0); }

 private:
  void PrintPage(int page) {
    SetTextStyle(3);
    PrintValue(0, ("Not " + std::to_string(page + 1) + " Materiella anläggningstillgångar").c_str(), 1);
    SetTextStyle(0);
    for (int line = 0; line < 8; ++line)
      PrintValue(0, ("Rad " + std::to_string(line + 1) + ": avskrivning enligt plan på byggnader och mark, "
                     "beräknad på anskaffningsvärdet " + std::to_string(page * 1000 + line) + " kr")
                        .c_str(),
                 1);
    DrawRule(0, 100, 0, RGB(0, 0, 0));
    LineFeed(100);
    static const int edges[] = {0, 40, 60, 80, 100};
    for (int row = 0; row < kTableRows; ++row) {
      const int amount = (page * 7919 + row * 104729) % 10000000;
      const std::string cells[4] = {"Konto " + std::to_string(1000 + row * 10), std::to_string(amount / 100) + ",00",
                                    std::to_string(amount / 7) + ",50", std::to_string(amount / 3) + ",25"};
      for (int col = 0; col < 4; ++col)
        PrintCell(edges[col], edges[col + 1], frame_, frame_, frame_, frame_, col ? DT_RIGHT : DT_LEFT, cells[col].c_str(),
                  row == 0 ? RGB(230, 230, 230) : kNoFill, 1, false);
      LineFeed(100);
    }
    DrawRule(0, 100, 0, RGB(0, 0, 0));
  }

  int frame_;
};

constexpr StringResource kStrings[] = {{4, "KAXO Fjolmar"}, {57344, "Zelko Fjolmar"}};

class CBenchAppSupport : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return 4; }
  UINT GetProductNameId() override { return 6; }
  UINT GetAppTitleId() override { return 57344; }
};

// C: and the virtual printer's spool folder in a scratch folder, warnings collected instead of shown.
class CPrintSurroundings {
 public:
  CPrintSurroundings()
      : root_(std::filesystem::temp_directory_path() / ("printpdf_bench_" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_ / "spool"), root_.string())}) {
    AddStringTable(GetProgramModule(), kStrings);
    SetVirtualPrinterFolder((root_ / "spool").string());
    ClearPrintDialogAnswers();
    StartMessageCollection();
  }
  ~CPrintSurroundings() {
    StopMessageCollection();
    SetVirtualPrinterFolder("");
    RemoveStringTable(GetProgramModule(), kStrings);
    std::filesystem::remove_all(root_);
  }
  std::uintmax_t PdfSize() const { return std::filesystem::file_size(root_ / "rapport.pdf"); }

 private:
  std::filesystem::path root_;
  CDriveMappingOverride drive_;
  CWinApp app_{"Fjolmar"};
  CBenchAppSupport support_;
};

void PrintReportToPdf(benchmark::State& state, int frame) {
  CPrintSurroundings surroundings;
  CReportDocument document(frame);
  int pages = 0;
  for (auto _ : state) {
    CPrintHandler job;
    job.showPrintDialog = false;
    job.Add(&document, 0);
    CString target = "C:\\rapport.pdf";
    if (!job.RecordPages(0, 0) || !job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, ""))
      return state.SkipWithError("the report was not written");
    pages = job.GetStore().GetPageCount();
  }
  if (pages != kPages) state.SkipWithError(("the report has " + std::to_string(pages) + " pages").c_str());
  state.counters["pages"] = pages;
  state.counters["kB"] = double(surroundings.PdfSize()) / 1024;
}
// The same report laid out, recorded and played to the virtual printer, which writes its document as a PDF file.
void PrintReportToPrinter(benchmark::State& state, int frame) {
  CPrintSurroundings surroundings;
  CReportDocument document(frame);
  int sent = 0;
  for (auto _ : state) {
    CPrintHandler job;
    job.showPrintDialog = false;
    job.Add(&document, 0);
    if (!job.RecordPages(0, 0)) return state.SkipWithError("the report was not laid out");
    sent = job.GetStore().PrintPages(false, nullptr);
  }
  if (sent != kPages) state.SkipWithError(("the printer took " + std::to_string(sent) + " pages").c_str());
  state.counters["pages"] = sent;
}

// The goal for each: 30 pages in under 0.3 s, dotted frames as well as solid ones.
BENCHMARK_CAPTURE(PrintReportToPdf, solid_frames, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrintReportToPdf, dotted_frames, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrintReportToPrinter, dotted_frames, 1)->Unit(benchmark::kMillisecond);

}  // namespace
