/*
 * Works out the look of report text in layers and prints with it. ApplyDefaults lays down the
 * settings for a kind of text, and the looks of a heading, text, row or cell go over it, changing
 * font properties only where the element sets its own; the calls must therefore run from the
 * general to the particular. When labels are on, they tell where a property came from. The
 * settings are read from the ini file once and shared until forgotten, while electronic K2 reports
 * use a fixed set.
 */
#include "closing/report/model/arformat.h"

#include <memory>
#include <vector>

#include "closing/document/data/splittext.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reportregime.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/settings/settings.h"
#include "framework/print/printdatartf.h"
#include "platform/appfw/winapp.h"
#include "platform/base/privateprofile.h"
#include "platform/gdi/units.h"

namespace {

CString FormatFontOrArial(const CString& face) { return face.IsEmpty() ? CString("Arial") : face; }

// Every number setting with its ini key.
std::vector<std::pair<const char*, int*>> FormatIntKeys(CArEgenskaper& s) {
  // Read and Write both go through this table, so a setting added here is loaded and saved alike.
  // The pointers lead into s, which must outlive the result.
  return {{"ARSizeRubrik1", &s.rubrikSize[0]},    {"ARBoldRubrik1", &s.rubrikBold[0]},
          {"ARItalicRubrik1", &s.rubrikItalic[0]}, {"ARSizeRubrik2", &s.rubrikSize[1]},
          {"ARBoldRubrik2", &s.rubrikBold[1]},    {"ARItalicRubrik2", &s.rubrikItalic[1]},
          {"ARSizeRubrik3", &s.rubrikSize[2]},    {"ARBoldRubrik3", &s.rubrikBold[2]},
          {"ARItalicRubrik3", &s.rubrikItalic[2]}, {"ARSizeBody", &s.bodySize},
          {"ARBoldBody", &s.bodyBold},            {"ARItalicBody", &s.bodyItalic},
          {"ARSizeTabell", &s.tableSize},         {"ARBoldTabell", &s.tableBold},
          {"ARItalicTabell", &s.tableItalic},     {"ARBoldRubrikRadTabell", &s.tableHeadingBold},
          {"ARItalicRubrikRadTabell", &s.tableHeadingItalic}, {"ARBoldDelSumTabell", &s.tableDelSumBold},
          {"ARItalicDelSumTabell", &s.tableDelSumItalic},     {"ARBoldSumTabell", &s.tableSumBold},
          {"ARItalicSumTabell", &s.tableSumItalic},           {"ARRadAvstandBody", &s.bodyLineSpacing},
          {"ARRadAvstandTabell", &s.tableLineSpacing}};
}

std::vector<std::pair<const char*, CString*>> FormatFontKeys(CArEgenskaper& s) {
  return {{"ARFontRubrik", &s.rubrikFont}, {"ARFontBody", &s.bodyFont}, {"ARFontTabell", &s.tableFont}};
}

// The element's own looks over the format; what it takes loses its label.
bool FormatTakeLooks(CArTextFormat& format, const CRepTextFormat& own, bool withUnderline) {
  // Turns true as soon as the element has a look of its own, even one equal to what the format
  // already held. An empty text or -1 means that the element leaves the property to the layer
  // below.
  bool set = false;
  auto take = [&](auto& target, const auto& value, CString& label, bool has) {
    if (!has) return;
    target = value;
    label.Empty();
    set = true;
  };
  take(format.fontName, own.fontName, format.fontLabel, !own.fontName.IsEmpty());
  take(format.size, own.fontSize, format.sizeLabel, own.fontSize != -1);
  take(format.bold, own.bold, format.boldLabel, own.bold != -1);
  take(format.italic, own.italic, format.italicLabel, own.italic != -1);
  // Headings, texts, columns and cells can set underline; rows are the one caller that leaves it
  // out.
  if (withUnderline) take(format.underline, own.underline, format.underlineLabel, own.underline != -1);
  take(format.alignment, own.textPlacement, format.alignmentLabel, !own.textPlacement.IsEmpty());
  return set;
}

void FormatLabel(const CArTextFormat& format, CString& label, const char* text) {
  if (format.labels == 1) label = text;
}

}  // namespace

void CArTextFormat::ApplyFont(CPrintData& print) const {
  print.SetFont(fontName, 0, size, bold == 1, italic == 1, underline == 1);
}

// The result is 0 for left, 1 for centred and 2 for right, as PrintText expects. The word is put
// in capitals before the comparison, so the constants for centre and right must be in capitals
// too; a word that matches neither means left.
int CArTextFormat::GetAlignment(int defaultAlignment) const {
  if (alignment == kArAlignByKind) return defaultAlignment;
  CString upper = alignment;
  upper.MakeUpper();
  if (upper == kArAlignCentre) return 1;
  if (upper == kArAlignRight) return 2;
  return 0;
}

void CArTextFormat::PrintText(CPrintData& print, const CString& body, int left, int right, int defaultAlignment,
                              bool multiLine) const {
  ApplyFont(print);
  switch (GetAlignment(defaultAlignment)) {
    case 1: print.PrintCentred(left, right, body, 0); return;
    case 2: print.PrintRight(right, body, 0); return;
    default: break;
  }
  // Only left-aligned text is ever split into lines. In RTF mode even multi-line text goes out
  // whole, in a single call.
  const auto* rtf = dynamic_cast<const CPrintDataRTF*>(&print);
  if (multiLine && !(rtf && rtf->InRtfMode()))
    PrintLines(print, left, body);
  else
    print.PrintValue(left, body, 0);
}

void CArTextFormat::PrintLines(CPrintData& print, int left, const CString& body) const {
  const std::vector<CString> lines = SplitTextLines(body);
  print.NeedsNewPage(int(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    // The feed comes before each line but the first, so printing ends on the last line and the
    // caller makes the feed after it.
    if (i > 0) print.LineFeed(100);
    print.PrintValue(left, lines[i], 0);
  }
}

void CArEgenskaper::SetFixedDefaults() {
  rubrikFont = "Arial";
  for (int i = 0; i < 3; ++i) {
    // Gives sizes 12, 11 and 10 for heading levels 1 to 3.
    rubrikSize[i] = 12 - i;
    rubrikBold[i] = 1;
    rubrikItalic[i] = 0;
  }
  bodyFont = tableFont = "Times new Roman";
  bodySize = 9;
  tableSize = 8;
  bodyBold = bodyItalic = tableBold = tableItalic = 0;
  tableHeadingBold = 1;
  tableHeadingItalic = 0;
  tableDelSumBold = tableDelSumItalic = 0;
  tableSumBold = 1;
  tableSumItalic = 0;
  bodyLineSpacing = tableLineSpacing = 100;
}

void CArEgenskaper::Read(const char* section, const char* iniFile) {
  for (auto [key, member] : FormatIntKeys(*this)) {
    // A missing key leaves a setting at its present value, except for the two text sizes, which
    // then become 10 whatever they were before.
    const bool sizeOfText = member == &bodySize || member == &tableSize;
    *member = int(GetPrivateProfileIntA(section, key, sizeOfText ? 10 : *member, iniFile));
  }
  for (auto [key, member] : FormatFontKeys(*this)) {
    // Holds 50 characters and the ending zero, so a longer font name is cut. A key that is present
    // but blank gives an empty text, which FormatFontOrArial turns into Arial.
    char buffer[51] = {};
    GetPrivateProfileStringA(section, key, "Arial", buffer, sizeof buffer, iniFile);
    *member = FormatFontOrArial(buffer);
  }
}

void CArEgenskaper::Write(const char* section, const char* iniFile) const {
  // The key tables hand out writable pointers because Read needs them; here they must only be
  // read, or saving would change a const object.
  auto& self = const_cast<CArEgenskaper&>(*this);
  for (auto [key, member] : FormatIntKeys(self)) {
    CString value;
    value.Format("%d", *member);
    WritePrivateProfileStringA(section, key, value, iniFile);
  }
  for (auto [key, member] : FormatFontKeys(self)) WritePrivateProfileStringA(section, key, *member, iniFile);
}

int CArEgenskaper::GetRubrikFontSize(int level, int percent) const {
  // A level outside 1 to 3 takes the size of level 3, in line with GetHeadingFormatKind. MulDiv
  // rounds to the nearest whole number: size 11 at 50 percent gives 6, not 5.
  const int index = level >= 1 && level <= 3 ? level - 1 : 2;
  return MulDiv(rubrikSize[index], percent, 100);
}

void CArEgenskaper::ApplyDefaults(CArTextFormat& format, int kind) const {
  // The kinds serve as array indexes below, so their numbers matter: the heading kinds must be 0
  // to 2, and the four table kinds must follow one another in the order plain, heading, subtotal,
  // sum. A kind outside the range leaves the format untouched.
  if (kind < kArFormatRubrik1 || kind > kArFormatTableSum) return;
  if (kind <= kArFormatRubrik3) {
    format.fontName = FormatFontOrArial(rubrikFont);
    format.size = rubrikSize[kind];
    format.bold = rubrikBold[kind];
    format.italic = rubrikItalic[kind];
    format.alignment = kArAlignByKind;
  } else if (kind == kArFormatBody) {
    // Body text gets neither alignment nor line spacing here; both keep what the format held
    // before.
    format.fontName = FormatFontOrArial(bodyFont);
    format.size = bodySize;
    format.bold = bodyBold;
    format.italic = bodyItalic;
  } else {
    const int bolds[] = {tableBold, tableHeadingBold, tableDelSumBold, tableSumBold};
    const int italics[] = {tableItalic, tableHeadingItalic, tableDelSumItalic, tableSumItalic};
    format.fontName = FormatFontOrArial(tableFont);
    format.size = tableSize;
    format.bold = bolds[kind - kArFormatTable];
    format.italic = italics[kind - kArFormatTable];
    format.alignment = kArAlignByKind;
    format.lineSpacing = tableLineSpacing;
  }
  for (CString* label : {&format.fontLabel, &format.sizeLabel, &format.boldLabel, &format.italicLabel})
    FormatLabel(format, *label, kArLabelStandard);
  if (kind != kArFormatBody) FormatLabel(format, format.lineSpacingLabel, kArLabelStandard);
}

void CArEgenskaper::ApplyHeadingFormat(CArTextFormat& format) const {
  // The caller points heading at the element beforehand; without one the defaults stand.
  if (format.heading) FormatTakeLooks(format, *format.heading, true);
}

void CArEgenskaper::ApplyTextFormat(CArTextFormat& format) const {
  if (format.text) FormatTakeLooks(format, *format.text, true);
}

bool CArEgenskaper::ApplyRowFormat(CArTextFormat& format, const CRepTabell& table, int row) const {
  // Row -1 is the table's heading row, whose format the table itself keeps. A row that does not
  // exist leaves the format untouched.
  const CRepTabellRad* rad = row == -1 ? nullptr : table.GetRad(row);
  if (row != -1 && !rad) return false;
  const CRepRowFormat& own = rad ? static_cast<const CRepRowFormat&>(*rad) : table.GetHeaderFormat();
  bool set = FormatTakeLooks(format, own, false);
  // What the row gives is labelled as the row's.
  if (!own.fontName.IsEmpty()) FormatLabel(format, format.fontLabel, kArLabelRow);
  if (own.fontSize != -1) FormatLabel(format, format.sizeLabel, kArLabelRow);
  if (own.bold != -1) FormatLabel(format, format.boldLabel, kArLabelRow);
  if (own.italic != -1) FormatLabel(format, format.italicLabel, kArLabelRow);
  if (!own.textPlacement.IsEmpty()) FormatLabel(format, format.alignmentLabel, kArLabelRow);
  if (own.rowSpacing != -1) {
    format.lineSpacing = own.rowSpacing;
    FormatLabel(format, format.lineSpacingLabel, kArLabelRow);
    set = true;
  }
  // Unlike the looks, these three are copied even when the row leaves them unset, so nothing from
  // an earlier row lingers. Only a 1 counts as a format of the row's own in the answer.
  format.newSum = own.newSum;
  format.notInSum = own.notInSum;
  format.printWithoutAmount = own.subHeading;
  return set || own.newSum == 1 || own.notInSum == 1 || own.subHeading == 1;
}

bool CArEgenskaper::ApplyCellFormat(CArTextFormat& format, const CRepTabell& table, int row, int col) const {
  // In the heading row the column's looks take the place of a cell's, and the flags and the kind
  // below are not touched.
  if (row == -1) {
    const CRepTabellKol* column = table.GetKol(col);
    return column && FormatTakeLooks(format, *column, true);
  }
  const CRepTabellCell* cell = table.GetCell(col, row);
  if (!cell) return false;
  bool set = FormatTakeLooks(format, *cell, true);
  auto flag = [&](int& target, int value, CString& label) {
    // With -1 the flag keeps its value. A 0 does replace it and clears the label, but does not
    // count as a format of the cell's own in the answer.
    if (value == -1) return;
    target = value;
    label.Empty();
    set = set || value == 1;
  };
  flag(format.reconcileNote, cell->reconcileNote, format.reconcileNoteLabel);
  flag(format.reconcileNotePrev, cell->reconcileNotePrev, format.reconcileNotePrevLabel);
  flag(format.roundingCell, cell->roundingCell, format.roundingCellLabel);
  // Copied even when it is -1; the answer turns true only for a kind that is set and differs from
  // the column's.
  format.kind = cell->kind;
  if (cell->kind != -1 && cell->kind != table.GetKolKind(col)) set = true;
  return set;
}

bool CArEgenskaper::ResolveCellFormat(CArTextFormat& format, const CRepTabell& table, int row, int col, int kind,
                                      bool keep) const {
  if (!keep) {
    // The labels switch is carried over the reset because the layers that follow read it to decide
    // whether to write labels. With keep, whatever no layer sets, such as underline, stays from
    // before.
    const int labels = format.labels;
    format.Reset();
    format.labels = labels;
  }
  ApplyDefaults(format, kind);
  ApplyRowFormat(format, table, row);
  // The answer speaks of the cell alone (or of the column in the heading row): what the row gave
  // is applied but not reported.
  return ApplyCellFormat(format, table, row, col);
}

void CArEgenskaper::ResolveTextFormat(CArTextFormat& format, const CRepText& text) const {
  const int labels = format.labels;
  format.Reset();
  format.labels = labels;
  // The pointer stays in the format after the call, so the text must live as long as
  // ApplyTextFormat may be used on that format.
  format.text = &text;
  ApplyDefaults(format, kArFormatBody);
  ApplyTextFormat(format);
}

int GetHeadingFormatKind(int level) {
  if (level == 1) return kArFormatRubrik1;
  if (level == 2) return kArFormatRubrik2;
  return kArFormatRubrik3;
}

int GetRowFormatKind(const CRepTabell& table, int row) {
  if (row == -1) return kArFormatTableHeading;
  // The sum is tested before the subtotal, so a row that answers to both gets the look of a sum.
  if (table.IsSumRow(row)) return kArFormatTableSum;
  if (table.IsDelSumRow(row)) return kArFormatTableDelSum;
  return kArFormatTable;
}

namespace {

std::unique_ptr<CArEgenskaper>& FormatIniSet() {
  static std::unique_ptr<CArEgenskaper> settings;
  return settings;
}

}  // namespace

CArEgenskaper& GetReportFontSettings() {
  // The regime is asked at each call, so a change of it shows at the next one. Both sets are
  // shared objects: a change made through the returned reference is seen by all later callers.
  if (GetReportRegime().IsElectronicK2()) {
    static CArEgenskaper fixed = [] {
      CArEgenskaper set;
      set.SetFixedDefaults();
      return set;
    }();
    return fixed;
  }
  std::unique_ptr<CArEgenskaper>& settings = FormatIniSet();
  if (!settings) {
    settings = std::make_unique<CArEgenskaper>();
    // Without an application or a profile name nothing is read, and the values that a new
    // CArEgenskaper starts with stand.
    if (const CWinApp* app = AfxGetApp(); app && !app->m_pszProfileName.IsEmpty())
      settings->Read(kProgramSection, app->m_pszProfileName);
  }
  return *settings;
}

// Destroys the set read from the ini file, so a reference to it obtained earlier must not be used
// afterwards; the next GetReportFontSettings that needs it reads the file again. The fixed set is
// not affected.
void ForgetReportFontSettings() { FormatIniSet().reset(); }
