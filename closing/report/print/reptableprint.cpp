// The tables of the printed annual report: visible columns and their widths, the bottom-aligned column headings,
// the rows that print, sum rules and the "Inga" rows; and the two signature documents.

#include <algorithm>

#include "closing/document/data/basebokfdata.h"
#include "closing/report/data/saldofromradid.h"
#include "closing/report/model/arformat.h"
#include "closing/report/model/repeval.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/repnotman.h"
#include "closing/report/model/reportregime.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/reptablecalc.h"
#include "closing/report/model/signingfields.h"
#include "closing/report/print/repvisitorprint.h"
#include "closing/statements/statementheading.h"

namespace {

constexpr const char* kTablePrintWholeYearTuples[] = {
    "RedovisningsprinciperImmateriellaAnlaggningstillgangarTuple",
    "RedovisningsprinciperMateriellaAnlaggningstillgangarTuple",
    "ForandringEgetKapitalBFNTuple",
    "ForandringIngaendeEgetKapitalKorrigeringOvergangK2Abstract",
    "UpplysningAktiekapitalTuple",
};
constexpr char kTablePrintOtherLiabilitiesTuple[] = "OvrigaAnsvarsforbindelserTuple";
// The statement row id whose notes the other-liabilities table names beside its first row.
constexpr int kTablePrintLiabilitiesRowId = 1000;
// The lines a pair of signers takes, kept on one page: from the line before the caption to the names, the titles
// below them where a signer has one, and for auditors the lead auditor's line. A caption at a page's foot would leave the
// signature it asks for on the next page.
constexpr int kBoardPairLines = 6;
constexpr int kAuditorPairLines = 8;

bool TablePrintIsNumberKind(int kind) {
  return kind == kRepKindTal || kind == kRepKindTalSumma || kind == kRepKindBelopp ||
         kind == kRepKindBeloppSumma || kind == kRepKindTal0 || kind == kRepKindTal1 || kind == kRepKindTal2 ||
         kind == kRepKindTalText;
}

// The lines of a text separated by CR LF; an empty last line is not counted.
std::vector<CString> TablePrintSplitLines(const CString& text) {
  std::vector<CString> lines;
  int start = 0;
  for (int at; (at = text.Find("\r\n", start)) >= 0; start = at + 2) lines.push_back(text.Mid(start, at - start));
  if (start < text.GetLength()) lines.push_back(text.Mid(start));
  return lines;
}

bool TablePrintColumnHasText(const CRepTabell& table, int col) {
  for (int row = 0; row < table.GetRadCount(); ++row) {
    CString text = table.GetCellText(col, row);
    text.Trim();
    if (!text.IsEmpty()) return true;
  }
  return false;
}

// The unit code of the closing: 0 kronor, 1 thousands, 2 millions, 3 SEK.
int TablePrintUnitCode() {
  if (const CBaseBokfData* closing = GetClosingData()) return closing->amountUnit;
  const int factor = GetReportRegime().amountUnit;
  return factor == 1000 ? 1 : factor == 1000000 ? 2 : 0;
}

const char* TablePrintUnitText(int code) {
  switch (code) {
    case 1: return " i kkr";
    case 2: return " i Mkr";
    case 3: return " i SEK";
    default: return " i kr";
  }
}

// Keeps the largest font of a line, so that the line feed that ends it takes that font's height.
class CLineFontTracker {
 public:
  explicit CLineFontTracker(CPrintData& print) : print_(print) {}
  void Track(const CArTextFormat& format) {
    if (format.size <= size_) return;
    size_ = format.size;
    face_ = format.fontName;
    bold_ = format.bold == 1;
    italic_ = format.italic == 1;
  }
  void Apply() const {
    if (size_ > 0) print_.SetFont(face_, 0, size_, bold_, italic_, false);
  }

 private:
  CPrintData& print_;
  CString face_;
  int size_ = -1;
  bool bold_ = false;
  bool italic_ = false;
};

void TablePrintEndLine(CPrintData& print, const CLineFontTracker& tracker, const CArTextFormat& last) {
  tracker.Apply();
  print.LineFeed(last.lineSpacing > 0 ? last.lineSpacing : 100);
}

// A pledged-assets table whose first row reads "Inga" in both amount columns: that row prints alone. The element
// name may carry its taxonomy prefix.
bool ReadsNoPledgedAssets(const CRepTabell& table) {
  const CRepTabellRad* first = table.GetRad(0);
  if (!first) return false;
  CString element = first->xbrlTax;
  if (const int colon = element.ReverseFind(':'); colon >= 0) element = element.Mid(colon + 1);
  return element == "StalldaSakerheter" && table.GetCellValue(1, 0) == "Inga" && table.GetCellValue(2, 0) == "Inga";
}

}  // namespace

void CRepVisitorPrint::VisitTabell(CRepTabell& table) {
  if (currentDocId.CompareNoCase("S4308") == 0) {
    PrintPendingRub(false, 2);
    PrintSignatures(table, 0);
    return;
  }
  if (currentDocId.CompareNoCase("S4307") == 0) {
    PrintPendingRub(false, 2);
    PrintSignatures(table, 1);
    return;
  }
  int split = -1;
  const bool equityDoc = currentDocId.CompareNoCase("S6022") == 0 || currentDocId.CompareNoCase("S4114") == 0;
  if (!equityDoc && table.GetKolCount() == 7 &&
      (table.xbrlTuple == "InnehavAndelarIntresseforetagTuple" ||
       table.xbrlTuple == "InnehavAndelarKoncernforetagTuple"))
    split = 5;
  if (equityDoc && table.GetKolCount() == 9) split = 6;
  if (split < 0) {
    PrintTable(table, true);
    return;
  }
  // A wide table prints as two: the first columns, then the label column with the rest.
  CRepTabell first(table);
  CRepTabell second(table);
  CalculateAsShown(Context(), nullptr, first);
  CalculateAsShown(Context(), nullptr, second);
  for (int col = first.GetKolCount() - 1; col >= split; --col) first.DeleteKol(col);
  for (int col = split - 1; col >= 1; --col) second.DeleteKol(col);
  second.xbrlPeriod.Empty();
  PrintTable(first, false);
  PrintTable(second, false);
}

bool CRepVisitorPrint::IsRowPrinted(const CRepTabell& table, int row, const std::vector<int>& visibleColumns) {
  const CRepTabellRad* rad = table.GetRad(row);
  if (!rad) return false;
  if (rad->subHeading == 1) return true;
  bool anyNumber = false;
  for (int col : visibleColumns) {
    const CRepTabellCell* cell = rad->GetCell(col);
    if (!cell) return false;
    const int kind = cell->kind != -1 ? cell->kind : table.GetKolKind(col);
    if (!TablePrintIsNumberKind(kind)) continue;
    anyNumber = true;
    CString text = cell->text;
    text.Trim();
    if (kind == kRepKindTalText && !text.IsEmpty()) return true;
    if (kind == kRepKindBelopp && text == "0") return true;
    if (text.CompareNoCase("#SUM#") == 0 || text.CompareNoCase("#DELSUM#") == 0) {
      if (SumHasPrintedTerm(table, col, row)) return true;
      continue;
    }
    if (kind == kRepKindTalText) continue;
    const CNum6 amount = EvaluateNumExpression(Expand(text, false));
    if (amount.IsValid() && amount.HasValue() && amount.GetRaw() != 0) return true;
  }
  return !anyNumber;
}

// A sum prints where one of the rows it adds prints: over counts nobody entered it would only say "-".
bool CRepVisitorPrint::SumHasPrintedTerm(const CRepTabell& table, int col, int row) {
  CString marker = table.GetCellText(col, row);
  marker.Trim();
  const bool partial = marker.CompareNoCase("#DELSUM#") == 0;
  for (int term = row - 1; term >= 0; --term) {
    const CRepTabellRad* rad = table.GetRad(term);
    CString text = table.GetCellText(col, term);
    text.Trim();
    const bool sum = text.CompareNoCase("#SUM#") == 0 || text.CompareNoCase("#DELSUM#") == 0;
    if (sum && partial) break;
    if (!sum && !text.IsEmpty() && rad->notInSum != 1 && IsRowPrinted(table, term, {col})) return true;
    if (rad->newSum == 1) break;
  }
  return false;
}

void CRepVisitorPrint::PrintSideNote(const CString& text) {
  const CArEgenskaper& settings = GetReportFontSettings();
  const int size = settings.tableSize > 7 ? settings.tableSize - 1 : settings.tableSize;
  SetFont(settings.tableFont.IsEmpty() ? CString("Arial") : settings.tableFont, 0, size, false, true, false);
  PrintRight(60, text, 0);
}

void CRepVisitorPrint::PrintTable(CRepTabell& table, bool compute) {
  const int columnCount = table.GetKolCount();
  if (columnCount == 0 || table.GetRadCount() == 0) return;
  if (compute) CalculateAsShown(Context(), printedRub, table);
  const CReportRegime regime = GetReportRegime();
  // Visible columns.
  std::vector<bool> hidden(size_t(columnCount), false);
  if (!regime.hasPreviousYear) {
    for (int col = 0; col < columnCount; ++col) {
      CString year = table.GetKolYearType(col);
      year.Trim();
      hidden[size_t(col)] = year.CompareNoCase("Föregående") == 0;
    }
  } else if (regime.IsK2WithoutElectronicFiling() && columnCount == 5) {
    // The older comparison years are left out when the template's columns for them are empty.
    if (table.GetKolHeading(4).CompareNoCase("#FFFgRäkår#") == 0) {
      if (!TablePrintColumnHasText(table, 4)) {
        hidden[4] = true;
        if (table.GetKolHeading(3).CompareNoCase("#FFgRäkår#") == 0 && !TablePrintColumnHasText(table, 3))
          hidden[3] = true;
      }
    } else if (table.GetKolHeading(3).CompareNoCase("#FFgRäkår#") == 0 && !TablePrintColumnHasText(table, 3)) {
      hidden[3] = true;
    }
  }
  std::vector<int> visible;
  for (int col = 0; col < columnCount; ++col)
    if (!hidden[size_t(col)]) visible.push_back(col);
  if (visible.empty()) return;
  // Widths: missing ones share what the given ones leave of the whole width.
  std::vector<int> widths(static_cast<size_t>(columnCount));
  int given = 0, missing = 0;
  for (int col = 0; col < columnCount; ++col) {
    widths[size_t(col)] = std::max(0, table.GetKolWidth(col));
    given += widths[size_t(col)];
    missing += widths[size_t(col)] == 0 ? 1 : 0;
  }
  if (missing > 0) {
    const int share = std::max(0, 100 - given) / missing;
    for (int& width : widths)
      if (width == 0) width = share;
  }
  std::vector<int> aligns(static_cast<size_t>(columnCount));
  for (int col = 0; col < columnCount; ++col) aligns[size_t(col)] = table.GetKolKind(col) == kRepKindText ? 0 : 2;
  if (!regime.hasPreviousYear) {
    int freed = 0;
    for (int col = 0; col < columnCount; ++col)
      if (hidden[size_t(col)]) freed += widths[size_t(col)];
    for (int col : visible)
      if (aligns[size_t(col)] == 0) {
        widths[size_t(col)] += freed;
        break;
      }
  }
  // Rows; a table with none prints no column headings and sets no table up.
  std::vector<int> printed;
  if (ReadsNoPledgedAssets(table)) {
    // "Inga" is no amount, so the row test would leave the one row out that is to print alone.
    printed.push_back(0);
  } else {
    for (int row = 0; row < table.GetRadCount(); ++row)
      if (IsRowPrinted(table, row, visible)) printed.push_back(row);
  }
  // Column headings over no rows say nothing: the heading prints alone.
  if (printed.empty()) {
    PrintPendingRub(false, 2);
    return;
  }
  // Left edges of the visible columns; x[k+1] closes column k.
  std::vector<int> x(visible.size() + 1, 0);
  std::vector<int> rtfAligns(visible.size());
  for (size_t k = 0; k < visible.size(); ++k) {
    x[k + 1] = x[k] + widths[size_t(visible[k])];
    rtfAligns[k] = aligns[size_t(visible[k])];
  }
  SetRtfTable(int(visible.size()), x.data(), rtfAligns.data());
  // Heading lines.
  std::vector<std::vector<CString>> headingLines(visible.size());
  size_t headingCount = 1;
  for (size_t k = 0; k < visible.size(); ++k) {
    CString heading = table.GetKolHeading(visible[k]);
    if (unitHeadingDocument && heading == "Belopp") heading += TablePrintUnitText(TablePrintUnitCode());
    if (InRtfMode() || !heading.IsEmpty()) headingLines[k] = TablePrintSplitLines(Expand(heading, true));
    headingCount = std::max(headingCount, headingLines[k].size());
  }
  // The date line names the table's period where no column heading does; year columns name theirs.
  bool headed = false;
  for (const std::vector<CString>& lines : headingLines)
    for (const CString& line : lines) headed = headed || !line.IsEmpty();
  const int periodLine = table.xbrlPeriod.IsEmpty() || headed ? 0 : 1;
  int keep = std::min(int(headingCount) + int(printed.size()) + periodLine, int(headingCount) + kNoteKeepLines - 2);
  if (pendingRub) {
    CString pendingText = pendingRub->GetHeadingText(0);
    pendingText.TrimLeft();
    if (!pendingText.IsEmpty()) keep += 2;
  }
  NeedsNewPage(keep);
  PrintPendingRub(false, keep);
  // Date line.
  if (periodLine) {
    bool wholeYear = false;
    for (const char* tuple : kTablePrintWholeYearTuples) wholeYear = wholeYear || table.xbrlTuple == tuple;
    SelectHeading1Font(10, false, true);
    PrintValue(0, GetPeriodText(table.xbrlPeriod, wholeYear), 0);
    LineFeed(100);
    LineFeed(100);
  }
  const CArEgenskaper& settings = GetReportFontSettings();
  const bool otherLiabilities = table.xbrlTuple == kTablePrintOtherLiabilitiesTuple;
  // Column headings, bottom-aligned: line counts from the bottom, so a heading of fewer lines prints on the
  // lowest ones.
  for (size_t line = headingCount; line >= 1; --line) {
    CLineFontTracker tracker(*this);
    CArTextFormat format;
    bool any = false;
    for (size_t k = 0; k < visible.size(); ++k) {
      const int col = visible[k];
      if (otherLiabilities && col == 1) PrintSideNote("Not");
      const std::vector<CString>& lines = headingLines[k];
      if (line > lines.size()) continue;
      CString text = lines[lines.size() - line];
      if (text.IsEmpty()) text = " ";
      settings.ResolveCellFormat(format, table, -1, col, GetRowFormatKind(table, -1), false);
      tracker.Track(format);
      format.PrintText(*this, text, x[k], x[k + 1] - 2, aligns[size_t(col)], false);
      any = true;
    }
    if (any) TablePrintEndLine(*this, tracker, format);
  }
  if (table.lines != 0) {
    PrintCellRtf(0, x.back(), 0);
    if (InRtfMode()) LineFeed(50);
  }
  // Rows.
  for (int row : printed) {
    bool ruled = false;
    for (size_t k = 0; k < visible.size(); ++k) {
      CString text = table.GetCellText(visible[k], row);
      text.Trim();
      if (text.CompareNoCase("#SUM#") == 0 || text.CompareNoCase("#DELSUM#") == 0) {
        DrawRule(x[k], x[k + 1] - 2, 0, 0);
        ruled = true;
      }
    }
    if (ruled) LineFeed(20);
    bool onlyRow = false;
    bool onlyFirstCell = false;
    if (row == 0 && ReadsNoPledgedAssets(table)) onlyRow = true;
    CLineFontTracker tracker(*this);
    CArTextFormat format;
    if (row == 0 && otherLiabilities) {
      if (noteMan) {
        const CString notes = FormatNoteNumbers(noteMan->GetNoteNumbers(kTablePrintLiabilitiesRowId), true);
        if (!notes.IsEmpty()) PrintSideNote(notes);
      }
      bool amount1 = false, amount2 = false;
      for (int later = 2; later < table.GetRadCount(); ++later) {
        if (table.GetCellValue(0, later).IsEmpty()) continue;
        amount1 = amount1 || !table.GetCellValue(1, later).IsEmpty();
        amount2 = amount2 || !table.GetCellValue(2, later).IsEmpty();
      }
      for (int col = 1; col <= 2; ++col) {
        if ((col == 1 ? amount1 : amount2)) continue;
        const auto at = std::find(visible.begin(), visible.end(), col);
        if (at == visible.end()) continue;
        const size_t k = size_t(at - visible.begin());
        settings.ResolveCellFormat(format, table, 0, 1, GetRowFormatKind(table, 0), false);
        tracker.Track(format);
        format.PrintText(*this, "Inga", x[k], x[k + 1] - 2, 2, false);
      }
      onlyFirstCell = !amount1 && !amount2;
    }
    for (size_t k = 0; k < visible.size(); ++k) {
      const int col = visible[k];
      CString text = table.GetCellValue(col, row);
      settings.ResolveCellFormat(format, table, row, col, GetRowFormatKind(table, row), false);
      tracker.Track(format);
      if (text.IsEmpty() && InRtfMode()) text = " ";
      if (!text.IsEmpty()) format.PrintText(*this, text, x[k], x[k + 1] - 2, aligns[size_t(col)], true);
      if (onlyFirstCell) break;
    }
    TablePrintEndLine(*this, tracker, format);
    if (onlyRow || onlyFirstCell) break;
  }
  LineFeed(100);
  SetRtfTable(-1, nullptr, nullptr);
}

void CRepVisitorPrint::PrintSignerPairs(const std::vector<CReportSigner>& signers, const char* caption,
                                        bool auditors) {
  for (size_t first = 0; first < signers.size(); first += 2) {
    const size_t count = std::min<size_t>(2, signers.size() - first);
    const auto at = [](size_t i) { return i == 0 ? 0 : 45; };
    const bool titled = std::any_of(signers.begin() + first, signers.begin() + first + count,
                                    [](const CReportSigner& signer) { return !signer.role.IsEmpty(); });
    NeedsNewPage(auditors ? kAuditorPairLines : kBoardPairLines + (titled ? 1 : 0));
    LineFeed(100);
    CArTextFormat body;
    GetReportFontSettings().ApplyDefaults(body, kArFormatBody);
    const CString face = body.fontName.IsEmpty() ? CString("Arial") : body.fontName;
    SetFont(face, 0, body.size, false, true, false);
    for (size_t i = 0; i < count; ++i) PrintValue(at(i), caption, 0);
    SetFont(face, 0, body.size, false, false, false);
    for (int i = 0; i < 4; ++i) LineFeed(100);
    for (size_t i = 0; i < count; ++i) {
      CString name;
      name.Format("%s %s", signers[first + i].firstName.c_str(), signers[first + i].lastName.c_str());
      PrintValue(at(i), name, 0);
    }
    LineFeed(100);
    if (auditors || titled) {
      for (size_t i = 0; i < count; ++i) PrintValue(at(i), signers[first + i].role, 0);
      LineFeed(100);
      if (auditors && signers[first].leadAuditor == "1" && signers.size() > 1)
        PrintValue(0, "Huvudansvarig revisor", 0);
    }
    LineFeed(100);
    LineFeed(100);
  }
}

void CRepVisitorPrint::PrintSignatures(const CRepTabell& table, int mode) {
  CArTextFormat body;
  GetReportFontSettings().ApplyDefaults(body, kArFormatBody);
  body.ApplyFont(*this);
  const CSigningFields fields = ReadSigningFields(table);
  CString place = fields.place, date = fields.date;
  if (mode == 1) {
    place.Empty();
    date.Empty();
    for (int row = 0; row < table.GetRadCount(); ++row) {
      const CString key = table.GetCellText(0, row);
      if (key.CompareNoCase("RevisionensAvslutandeOrt") == 0) place = table.GetCellText(1, row);
      if (key.CompareNoCase("RevisionensAvslutandeDatum") == 0) date = table.GetCellText(1, row);
    }
  }
  // Not yet filled in, the place is the board's seat and the date a line to write on, as on a printed report.
  if (place.IsEmpty()) place = Expand("#Styrelsens s\xe4te#", false).Trim();
  if (place.IsEmpty()) place = "____________";
  if (date.IsEmpty()) date = "den ____________";
  CString placeAndDate;
  placeAndDate.Format("%s %s", place.c_str(), date.c_str());
  PrintValue(0, placeAndDate, 0);
  LineFeed(100);
  const CReportPrintFacts facts = GetReportPrintFacts();
  if (mode == 0) {
    PrintSignerPairs(facts.board, "Underskriven av:", false);
    for (int i = 0; i < 3; ++i) LineFeed(100);
    if (!fields.auditReportDate.IsEmpty()) {
      // The auditor's endorsement goes to a page with the first auditors it names: the line, the feeds and the
      // audit firm below it, and their pair.
      NeedsNewPage(2 + (fields.auditFirm.IsEmpty() ? 0 : 1) + 3 + kAuditorPairLines);
      SetFont(body.fontName, 0, body.size, false, true, false);
      CString endorsement;
      endorsement.Format(fields.standardForm == 1 ? "Min (vår) revisionsberättelse har lämnats %s"
                                                  : "Min (vår) revisionsberättelse avviker från standardutformningen %s",
                         fields.auditReportDate.c_str());
      PrintValue(0, endorsement, 0);
      LineFeed(100);
      if (!fields.deviationNote.IsEmpty()) {
        PrintText(fields.deviationNote, body.fontName, body.size, 0, 100, false, false, false);
        LineFeed(100);
      }
      body.ApplyFont(*this);
    }
  }
  if (!fields.auditFirm.IsEmpty()) {
    CString firm;
    firm.Format("Valt revisionsbolag: %s", fields.auditFirm.c_str());
    PrintValue(0, firm, 0);
  }
  for (int i = 0; i < 3; ++i) LineFeed(100);
  PrintSignerPairs(facts.auditors, "Påtecknad av:", true);
}
