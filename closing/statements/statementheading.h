#pragma once
// The heading block of a statement print: the caption, "Belopp i" with the unit, and the year columns' period
// texts above a rule; and the small routines that print a text of several lines at a column. Positions are per
// cent of the print width; texts at a column are right-aligned so that they end there.

#include <cstdint>
#include <vector>

#include "platform/base/cstring.h"

class CPrintData;

// Mode flag of the heading: embedded in the annual report (the report's unit and a note column).
inline constexpr int kStatementHeadingReportMode = 4;

// The caption in the report's heading font, a rule, the unit caption and the period of each year's column (this
// year's ending at 81 and last year's at 98, or this year's alone at 98 without a previous year). With
// withoutExtraLines only the end dates, without the columns' extra lines.
void PrintStatementPeriodHeading(CPrintData& document, int flags, bool withoutExtraLines, const CString& caption);

// The text's lines (split at CR, a leading LF dropped) at x, left- or right-aligned, each followed by a line feed
// but for the last right-aligned one in RTF recording. The number of lines.
int PrintTextLines(CPrintData& document, const CString& text, int x, bool leftAligned);
// Two blocks of lines side by side, each right-aligned at its column; afterwards the print stands below the
// longer one.
void PrintTwoTextBlocks(CPrintData& document, const CString& first, int x1, const CString& second, int x2);

// The numbers of the annual report's notes bound to a statement row id; none without the report.
std::vector<uint32_t> GetStatementNoteNumbers(int rowId);
// "3,4", or " (not 3,4)" unless bare; empty for no numbers.
CString FormatNoteNumbers(const std::vector<uint32_t>& numbers, bool bare);

// The face, heading size and looks of the annual report's headings and the table face and size of its amounts.
struct CStatementFonts {
  CString headingFace;
  int headingSize = 14;
  bool headingBold = true;
  bool headingItalic = false;
  CString tableFace;
  int tableSize = 10;
};
CStatementFonts GetStatementFonts();
// The faces a print gives the statements it holds, so that one face runs through it (the annual report sets its
// own table and heading faces while a statement prints in it); an empty face leaves the program's setting. The
// faces before.
struct CStatementFaces {
  CString table;
  CString heading;
};
CStatementFaces SetStatementFaces(CStatementFaces faces);
// Whether the program writes column headings of a calendar year as the year alone ("KortRRRubrik").
bool UsesShortYearHeadings();
// The program's totals emphasis (its settings loaded): bold sum rows and an italic unit caption.
bool UsesTotalsEmphasis();
// The text of a zero amount in a rounded statement: "0" for a K2 closing filed electronically, else the program's
// setting ("-" unless changed).
CString GetZeroBalanceText();
