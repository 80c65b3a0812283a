#pragma once
// The annual report's looks in layers: the program-wide settings (CArEgenskaper: font, size, bold and italic per
// heading level, body text and table, the table's heading, part-sum and sum rows, the table line spacing), kept in
// the ini file, and on top of them whatever a heading, text, row, column heading or cell sets itself. A resolved
// CArTextFormat holds the effective values and, with labels on, where each came from: "Standard" for the settings,
// "Rad" for the row, empty for the element's own. A K2 report filed electronically prints with a fixed set instead.

#include "platform/base/cstring.h"

class CPrintData;
class CRepTabell;
class CRepText;
class CReportRub;

// The layers of the program-wide settings.
enum : int {
  kArFormatRubrik1 = 0, kArFormatRubrik2 = 1, kArFormatRubrik3 = 2, kArFormatBody = 3, kArFormatTable = 4,
  kArFormatTableHeading = 5, kArFormatTableDelSum = 6, kArFormatTableSum = 7,
};

// The alignment texts of the model; "Enligt kolumntyp" leaves it to the column's kind.
inline constexpr char kArAlignLeft[] = "VÄNSTER";
inline constexpr char kArAlignCentre[] = "CENTRERAD";
inline constexpr char kArAlignRight[] = "HÖGER";
inline constexpr char kArAlignByKind[] = "Enligt kolumntyp";
inline constexpr char kArLabelStandard[] = "Standard";
inline constexpr char kArLabelRow[] = "Rad";

// One element's resolved format; -1 and an empty text mean not set.
class CArTextFormat {
 public:
  void Reset() { *this = CArTextFormat(); }
  void ApplyFont(CPrintData& print) const;
  // 0 left, 1 centred, 2 right; "Enligt kolumntyp" gives the default.
  int GetAlignment(int defaultAlignment) const;
  // In the font, by the alignment between left and right; multi-line text line by line unless RTF is recorded.
  // None of it ends the line.
  void PrintText(CPrintData& print, const CString& text, int left, int right, int defaultAlignment,
                 bool multiLine) const;
  // Lines split at "\r" (a "\n" after it dropped), kept together on one page, a full line feed between them.
  void PrintLines(CPrintData& print, int left, const CString& text) const;

  CString fontName;
  int size = -1;
  int bold = -1;
  int italic = -1;
  int underline = -1;
  int reconcileNote = -1;
  int reconcileNotePrev = -1;
  int roundingCell = -1;
  CString alignment;
  int lineSpacing = -1;
  int newSum = -1;
  int notInSum = -1;
  int printWithoutAmount = -1;
  int kind = -1;
  const CRepText* text = nullptr;
  const CReportRub* heading = nullptr;

  int labels = 0;
  CString fontLabel, sizeLabel, boldLabel, italicLabel, underlineLabel, alignmentLabel, lineSpacingLabel;
  CString reconcileNoteLabel, reconcileNotePrevLabel, roundingCellLabel;
};

class CArEgenskaper {
 public:
  // The fixed set of a K2 report filed electronically.
  void SetFixedDefaults();
  // Every key read with the member's value as default ("ARSizeBody" and "ARSizeTabell" with 10); an empty font is
  // "Arial".
  void Read(const char* section, const char* iniFile);
  void Write(const char* section, const char* iniFile) const;

  // The heading level's size (levels beyond 3 take level 3's) times percent / 100, rounded.
  int GetRubrikFontSize(int level, int percent) const;
  void ApplyDefaults(CArTextFormat& format, int kind) const;
  void ApplyHeadingFormat(CArTextFormat& format) const;
  void ApplyTextFormat(CArTextFormat& format) const;
  // Row -1 is the column-heading row. Whether the row set anything (a row flag counts only when it is 1).
  bool ApplyRowFormat(CArTextFormat& format, const CRepTabell& table, int row) const;
  // Row -1 is the column's heading. Whether the cell set anything (a flag when 1, a kind other than the column's).
  bool ApplyCellFormat(CArTextFormat& format, const CRepTabell& table, int row, int col) const;
  bool ResolveCellFormat(CArTextFormat& format, const CRepTabell& table, int row, int col, int kind, bool keep) const;
  void ResolveTextFormat(CArTextFormat& format, const CRepText& text) const;

  CString rubrikFont;
  int rubrikSize[3] = {13, 12, 11};
  int rubrikBold[3] = {1, 1, 1};
  int rubrikItalic[3] = {0, 0, 1};
  CString bodyFont;
  int bodySize = 10;
  int bodyBold = 0;
  int bodyItalic = 0;
  CString tableFont;
  int tableSize = 10;
  int tableBold = 0;
  int tableItalic = 0;
  int tableHeadingBold = 0;
  int tableHeadingItalic = 1;
  int tableDelSumBold = 0;
  int tableDelSumItalic = 0;
  int tableSumBold = 1;
  int tableSumItalic = 0;
  int bodyLineSpacing = 100;
  int tableLineSpacing = 100;
};

// Heading level 1 is layer 0, 2 is 1, any other 2; a table row by its sum markers (-1 is the column headings).
int GetHeadingFormatKind(int level);
int GetRowFormatKind(const CRepTabell& table, int row);

// The settings the report prints with: the fixed set in a K2 report filed electronically, else the ini set, read
// from the program's ini file on first use.
CArEgenskaper& GetReportFontSettings();
// Drops the ini set, so that the next use reads the ini file again.
void ForgetReportFontSettings();
