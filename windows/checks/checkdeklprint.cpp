/*
 * Prints closing-check findings in two columns, references at the left and text at the right. A
 * page callback draws the title and column headings, while the body walks the list in order,
 * printing an element's text and then the references along its chain. The base class borrows its
 * list; a derived class owns one for the print that runs the check itself.
 */
#include "windows/checks/checkdeklprint.h"

#include "closing/checks/ccheck.h"
#include "closing/checks/checkdonemarks.h"
#include "closing/checks/checkgroups.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/statements/statementheading.h"
#include "framework/print/printcolumns.h"
#include "framework/values/tokens.h"

namespace {

constexpr int kReferenceEdge = 4, kTextEdge = 18;

// A print that keeps the findings it prints.
class COwningCheckDeklPrint : public CCheckDeklPrint {
 public:
  // The base is initialised before owned_, so the list is dereferenced while the pointer still
  // holds it; moving the pointer afterwards leaves the list at the same address.
  explicit COwningCheckDeklPrint(std::unique_ptr<CCheckList> findings)
      : CCheckDeklPrint(*findings), owned_(std::move(findings)) {}

 private:
  std::unique_ptr<CCheckList> owned_;
};

CString CheckPrintToken(const CString& text, int index) { return GetToken(text, index, '\t'); }

}  // namespace

int CCheckDeklPrint::OnNewPageEx(uint32_t, int pageIndex) {
  if (CBaseBokfData* closing = GetClosingData()) closing->PrintPageHeader(false, *this, "Fjolmarskontroll", pageIndex, 0);
  const CStatementFonts fonts = GetStatementFonts();
  SetFont(fonts.tableFace, 32, fonts.tableSize, true, false, false);
  PrintValue(0, "Referens", 0);
  PrintValue(kTextEdge, "Text", 0);
  LineFeed(100);
  DrawRule(0, 100, 0, 0);
  return 1;
}

int CCheckDeklPrint::Print(uint32_t) {
  const CStatementFonts fonts = GetStatementFonts();
  for (int i = 0; i < findings_.GetCount(); ++i) {
    const CCheck* element = findings_.GetAt(i);
    const bool heading = element->IsHeader();
    // An element with empty text gets no type or description line, but its chain's references
    // still print.
    if (!element->GetText().IsEmpty()) {
      LineFeed(heading ? 100 : 30);
      if (!heading) {
        SetFont(fonts.tableFace, 32, fonts.tableSize, true, false, false);
        PrintValue(0, element->kind == kCheckError ? "Typ: Fel" : "Typ: Varning", 0);
        LineFeed(100);
      }
      const CString description = CheckPrintToken(element->GetText(), heading ? 0 : 1);
      // Integer arithmetic rounds down: a table size of 9 gives a heading size of 1080 / 100 = 10.
      const int size = heading ? fonts.tableSize * 120 / 100 : fonts.tableSize;
      SetFont(fonts.tableFace, 32, size, heading || element->chainKey != -1, false, false);
      CPrintColumnRow(*this).Left(description, 0, 100).Print();
      LineFeed(100);
    }
    SetFont(fonts.tableFace, 32, fonts.tableSize, false, false, false);
    for (const CCheck* check = element; check; check = check->GetNext()) {
      const CString reference = check->GetReference();
      if (reference.IsEmpty()) continue;
      // A reference without a detail has the line to itself; with one, the detail takes the text column.
      const CString detail = CheckPrintToken(reference, 1);
      CPrintColumnRow row(*this);
      // Beside a detail the reference ends at 17, one short of the detail's edge at 18, so the
      // columns do not overlap.
      row.Left(CheckPrintToken(reference, 0), kReferenceEdge, detail.IsEmpty() ? 100 : kTextEdge - 1);
      if (!detail.IsEmpty()) row.Left(detail, kTextEdge, 100);
      row.Print();
      LineFeed(100);
    }
  }
  return 1;
}

std::unique_ptr<CPrintData> NewClosingCheckPrint() {
  auto findings = std::make_unique<CCheckList>();
  RunAllCheckGroups(*findings);
  ApplyCheckDoneMarks(*findings);
  return std::make_unique<COwningCheckDeklPrint>(std::move(findings));
}
