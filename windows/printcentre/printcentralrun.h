#pragma once
// The print run of the print centre: the chosen lists become one print job in a fixed order, each document with
// its page header, and the job goes to the printer, the modal preview, a PDF file or an e-mail. The lists whose
// print documents belong to rooms above this one (or still to come) are asked for through IPrintCentralSources;
// where the job goes is IPrintCentralOutput, so that a test can take the finished job instead.

#include <memory>
#include <vector>

#include "framework/print/printdata.h"

class CBlkData;
class CPrintHandler;
class CPrintCentralSettings;
class CBilagePrintInfoData;
struct CArDocumentEntry;

enum EPrintOutput : int { kOutputPrinter = 1, kOutputPreview = 2, kOutputPdf = 3, kOutputMail = 4 };

class IPrintCentralOutput {
 public:
  virtual ~IPrintCentralOutput() = default;
  // Lays the pages of the range out; false when none could be made (the job has told why).
  virtual bool MakePages(CPrintHandler& job, int firstPage, int lastPage);
  // The modal preview takes the job over.
  virtual void Preview(std::unique_ptr<CPrintHandler> job, int firstPage, int lastPage, int copies);
  virtual void ToPdf(CPrintHandler& job, bool mail);
  virtual void ToPrinter(CPrintHandler& job, int copies);
};

// The lists whose documents other rooms make. Each answers a new document the job then owns, or null while the
// room that makes it is not there; a list without a document adds nothing to the job.
class IPrintCentralSources {
 public:
  virtual ~IPrintCentralSources() = default;
  virtual std::unique_ptr<CPrintData> NewResultAnalysis(bool /*withBudget*/) { return nullptr; }
  virtual std::unique_ptr<CPrintData> NewFunctionDividedStatement() { return nullptr; }
  // A statement template's rows (only the used ones when asked); the source keeps it.
  virtual CPrintData* GetStatementTemplate(bool /*balanceSheet*/, bool /*usedRowsOnly*/) { return nullptr; }
  // The general (false) or annual-report (true) action list with the selection 0 all, 1 not done, 2 done.
  virtual std::unique_ptr<CPrintData> NewActionList(bool /*annualReport*/, int /*selection*/) { return nullptr; }
  virtual std::unique_ptr<CPrintData> NewAnnualReport(const std::vector<CArDocumentEntry>& /*documents*/) {
    return nullptr;
  }
  // The documents of the closing's annual report, each with its title.
  virtual void CollectAnnualReportDocuments(std::vector<CArDocumentEntry>& /*documents*/) {}
  // The whole closing check's findings.
  virtual std::unique_ptr<CPrintData> NewClosingCheck() { return nullptr; }
};
// Installs the sources (not owned; null for none) and answers the previous ones.
IPrintCentralSources* SetPrintCentralSources(IPrintCentralSources* sources);
IPrintCentralSources* GetPrintCentralSources();

// The page range a run asks the job for: all pages as 1 to 1000, a range without its end as ending at 1000. A
// range the job does not take (no start, or an end before it) leaves the job its own, 1 to 10000.
void ChoosePrintRange(const CPrintCentralSettings& settings, int& firstPage, int& lastPage);

// The appendix list for the closing's appendix tree: every appendix (all), or those its print test takes and the
// closing appendices in use. Every chosen mark starts clear.
void BuildAppendixList(CBilagePrintInfoData& appendices, bool all);

// What a filled job holds.
struct CPrintCentralJobContents {
  bool something = false;
  bool ole = false;
};
CPrintCentralJobContents FillPrintCentralJob(CPrintHandler& job, CPrintCentralSettings& settings);

// The whole run to the output kind given.
void RunPrintCentral(CPrintCentralSettings& settings, int output, IPrintCentralOutput& to);
