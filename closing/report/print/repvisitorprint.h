#pragma once
// CRepVisitorPrint: the annual report printed, previewed, written to PDF and exported to RTF by one object. It walks
// the report's headings, texts and tables and emits print primitives as it goes; the line printer lays them out
// into pages, and in RTF mode the same calls are recorded as RTF. A heading with contents is held back until its
// first text or table prints, so that it never stands alone at the foot of a page. A few documents are known by
// title or document id: the cover page, the statements, the signatures.

#include <memory>
#include <vector>

#include "closing/report/model/arfieldexpand.h"
#include "closing/report/model/repvisitor.h"
#include "framework/print/printcommand.h"
#include "framework/print/printdatartf.h"

class CARSel;
class CArFieldMan;
class CArTextFormat;
class CKontoBuf;
class CLinePrint;
class CRepNotMan;
class CSaldoFromRadID;

// A recorded mark of where a heading starts on a page; it draws nothing.
class CRepPrintPlaceHolderPrintCommand : public CPlaceHolderPrintCommand {
 public:
  explicit CRepPrintPlaceHolderPrintCommand(CReportRub* heading) : rub(heading) {}
  void Play(CDC*, int) override {}
  void MoveUp(int distance) override { y -= distance; }

  CReportRub* rub = nullptr;
};

// One heading found on the recorded pages.
struct CRepPlaceHolderInfo {
  int page = 0;
  int y = 0;  // device units
  CString title;
  CReportRub* rub = nullptr;
};

// A board member or auditor as the signatures print them; leadAuditor "1" marks the lead auditor.
struct CReportSigner {
  CString firstName;
  CString lastName;
  CString role;  // the title printed under the name: an auditor's, or a board signer's beyond a member's
  CString leadAuditor;
};

// What the printing asks of the closing beyond the report's regime: its signers and the statement variants chosen
// (balance sheet 2 abbreviated; income statement 1 function-divided, 2 abbreviated).
struct CReportPrintFacts {
  std::vector<CReportSigner> board;
  std::vector<CReportSigner> auditors;
  int balanceSheetVariant = 0;
  int incomeStatementVariant = 0;
};
// The open closing's board contacts as signers and its statement variants; no signers and no variants without a
// closing.
CReportPrintFacts GetReportPrintFacts();

// Special documents by title, in this order; the position is the document's index.
enum ReportSpecialDoc : int {
  kSpecialCover = 0, kSpecialIncome = 1, kSpecialBalance = 2, kSpecialIncomeByFunction = 3,
  kSpecialAbbreviatedIncome = 7, kSpecialAbbreviatedBalance = 12, kSpecialNone = -1,
};
int FindSpecialDocIndex(const CString& title);

class CRepVisitorPrint : public CRepVisitorAllData, public CPrintDataRTF {
 public:
  static constexpr int kRubKeepLines = 10;
  static constexpr int kNoteKeepLines = 8;

  CRepVisitorPrint();
  ~CRepVisitorPrint() override;

  int Print(uint32_t option) override;
  int OnNewPageEx(uint32_t option, int pageIndex) override;
  bool EndPrinting() override;
  // The base document's cursor: the page header goes back to a remembered line.
  void GetPrintPosition(int* x, int* y, int* page) override { CPrintData::GetPrintPosition(x, y, page); }
  void SetPrintPosition(int x, int y, int page) override { CPrintData::SetPrintPosition(x, y, page); }

  void VisitRub(CReportRub& rub) override;
  void VisitTabell(CRepTabell& table) override;
  void VisitText(CRepText& text) override;

  // Whether a table row prints: a sub-heading row always, a row of number cells only when one holds an amount
  // other than zero, "0" of an amount kind, or a sum marker over a row that prints.
  bool IsRowPrinted(const CRepTabell& table, int row, const std::vector<int>& visibleColumns);
  // Whether one of the rows that the sum marker in that cell adds prints in its column.
  bool SumHasPrintedTerm(const CRepTabell& table, int col, int row);
  // The headings recorded on the first pageCount pages of the line printer, y in device units at the scale.
  static void CollectPlaceHolders(CLinePrint& linePrint, int pageCount, std::vector<CRepPlaceHolderInfo>& out,
                                  int twipsPerDeviceUnit = 1);
  // "YYYY-MM-DD - YYYY-MM-DD" of the fiscal year (period "0") or the previous one, or its last day alone.
  static CString GetPeriodText(const CString& period, bool wholeYear);

  IReportCtrl* ctrl = nullptr;
  CReportRub* singleRub = nullptr;
  int orgNoX = 22;
  CARSel* selection = nullptr;

  // Program-wide: set while a report prints.
  static bool reportPrinting;

  // The fields of the last print that no source knew, as written ("#Styrelsens säte#"), each once.
  const std::vector<CString>& GetUnresolvedFields() const { return unresolvedFields; }
  // The texts of the last print that still hold a bracket placeholder of the template, as printed, each with the
  // title of the heading it stands under.
  struct CPrintedPlaceholder {
    CString heading;
    CString text;
  };
  const std::vector<CPrintedPlaceholder>& GetPrintedPlaceholders() const { return printedPlaceholders; }

 protected:
  void PrintRub(CReportRub& rub);
  // The special-document index by title, the closing's statement variants applied.
  static int SpecialDocIndexByVariant(CReportRub& rub);
  // Whether the document prints from the closing alone (the cover page, a statement with its template), its
  // alternative's texts and tables left out.
  static bool StandsAlone(CReportRub& rub);
  void PrintOrdinaryRub(CReportRub& rub);
  void PrintCoverPage();
  void PrintStatement(CReportRub& rub, int index);
  void PrintFunctionDivided(CReportRub& rub);
  void PrintTable(CRepTabell& table, bool compute);
  void PrintSideNote(const CString& text);
  void PrintSignatures(const CRepTabell& table, int mode);
  void PrintSignerPairs(const std::vector<CReportSigner>& signers, const char* caption, bool auditors);
  void PrintPendingRub(bool beforeText, int keepLines);
  CString Expand(const CString& text, bool keepLineBreaks);
  // The text with a line to write on in place of each field that a signer completes by hand when the report holds
  // no value for it.
  CString WithHandFilledLines(const CString& text);
  void SelectHeading1Font(int size, bool bold, bool italic);
  CRepCalcContext Context();

  bool printingStatement = false;
  bool suppressPageNumber = false;
  bool suppressPageHeader = false;
  std::unique_ptr<CSaldoFromRadID> saldo;
  // The closing's balances behind the report's balance expressions, loaded on first use in each print.
  std::unique_ptr<CKontoBuf> kontoBuf;
  std::vector<CString> unresolvedFields;
  std::vector<CPrintedPlaceholder> printedPlaceholders;
  CArFieldMan* fieldMan = nullptr;
  CRepNotMan* noteMan = nullptr;
  // The heading whose alternative prints, for the note whose table shows its statement rows' amounts.
  CReportRub* printedRub = nullptr;

  int rubCounter = -1;
  CReportRub* pendingRub = nullptr;
  bool deferredRubPrinting = false;
  CString currentDocId;
  bool unitHeadingDocument = false;
  int rubKeepLines = kRubKeepLines;
  // The statement whose heading block repeats on later pages, and whether it is the income statement.
  CPrintDataRTF* statementList = nullptr;
  bool statementIsIncome = false;
  CString statementHeading;
};

// The program's report as a print document that can also write RTF; null while no closing has a report.
std::unique_ptr<CPrintDataRTF> NewAnnualReportPrint();

// The annual report (or one heading of it) printed into the preview's pages; false when there is no report.
class CPrintHandler;
class CReportCtrl;
bool RenderReportPreview(CPrintHandler& job, CReportCtrl* ctrl, CReportRub* singleRub);
