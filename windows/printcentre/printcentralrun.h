#pragma once
// The print run of the print centre: the chosen lists become one print job in a fixed order, each document with
// its page header, and the job goes to the printer, the modal preview, a PDF file or an e-mail. Where the job goes
// is IPrintCentralOutput, so that a test can take the finished job instead.

#include <memory>
#include <vector>

#include "framework/print/printdata.h"

class CBlkData;
class CPrintHandler;
class CPrintCentralSettings;
class CBilagePrintInfoData;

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

// The page range a run asks the job for: all pages as 1 to the largest page number, a range without its end as
// ending there, so that nothing the layout makes is left out. A range the job does not take (no start, or an end
// before it) leaves the job its own, 1 to 10000. A run whose job records fewer pages of the range than it laid out
// says so and sends nothing out.
void ChoosePrintRange(const CPrintCentralSettings& settings, int& firstPage, int& lastPage);

// The appendix list for the closing's appendix tree: every appendix (all), or those its print test takes and the
// closing appendices in use. Every chosen mark starts clear.
void BuildAppendixList(CBilagePrintInfoData& appendices, bool all);

// What a filled job holds.
struct CPrintCentralJobContents {
  bool something = false;
  bool ole = false;
  // "Årsredovisning" was chosen, but the closing has no annual report to print.
  bool noAnnualReport = false;
  // A line for each list that was chosen without any of its choices, and so prints nothing: what is missing.
  std::vector<CString> withoutChoice;
};
CPrintCentralJobContents FillPrintCentralJob(CPrintHandler& job, CPrintCentralSettings& settings);

// The whole run to the output kind given.
void RunPrintCentral(CPrintCentralSettings& settings, int output, IPrintCentralOutput& to);
