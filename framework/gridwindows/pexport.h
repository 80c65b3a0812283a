#pragma once
// CPExport: the writer a grid's data drives to export its table, row by row and cell by cell, as tab-separated
// lines ended by CR LF, into a text file (export type 0) or onto the clipboard as text (type 1). Cells are
// written by their cell type: texts as they are, amounts and whole numbers parsed with the program's number
// characters and written again with their type's decimals, the export's decimal character and no grouping.
// The spreadsheet steps of the interface answer true and do nothing; the spreadsheet type (2) cannot be opened.

#include "platform/base/cfile.h"
#include "platform/base/cstring.h"

class CWnd;

// What the grid data keeps of its export: where it goes, how, and whether the user is asked every time; the
// heading and sub-heading over the table, three pairs of header and footer texts, whether the file is opened
// afterwards and which columns are marked ("ALL", or column numbers separated by tabs).
struct CPExportSettings {
  CString path;
  int exportType = 0;
  bool alwaysAsk = false;
  CString title;
  CString heading;
  int headingValue = 0;
  CString subHeading;
  int subHeadingValue = 0;
  CString headerFooter[6];
  bool openAfterwards = false;
  CString columns;

  bool IsColumnSelected(int col) const;
};

class CPExport {
 public:
  static constexpr int kTextFile = 0;
  static constexpr int kClipboard = 1;
  static constexpr int kSpreadsheet = 2;

  CPExport() = default;
  virtual ~CPExport() = default;
  CPExport(const CPExport&) = delete;
  CPExport& operator=(const CPExport&) = delete;

  bool Begin(int exportType, int columnCount);
  // The settings' path when it names a file and asking is not demanded; else the save dialog (the pattern, such
  // as "*.txt", as default extension). An existing file of the chosen name is deleted.
  bool ChooseFile(CWnd* owner, CPExportSettings& settings, bool alwaysAsk, const char* pattern, const char* filter,
                  const char* title);
  bool Open(const CPExportSettings& settings, int value);
  bool WriteCell(const char* text, int cellType, bool separator);
  bool EndRow();
  bool Finish(const CPExportSettings& settings);

  bool BeginSheet(int, int, int, int, const char*) { return true; }
  bool SetColumnWidth(int, int) { return true; }
  bool FormatRange(int, int, int, int) { return true; }
  bool FormatHeaderCell(int, int) { return true; }
  bool SetRangeText(const char*, int, int, int, int, int) { return true; }
  bool SetColumnAlignment(int, int, int) { return true; }
  bool SetColumnFormat(int, int, int) { return true; }
  bool FinishColumn(int) { return true; }
  bool SetPageOption(int, int) { return true; }
  bool SetPageTexts(const char*, const char*, const char*) { return true; }

  const CString& GetText() const { return line_; }

 protected:
  bool AppendCell(const CString& text, bool separator);

  int exportType_ = kTextFile;
  int columnCount_ = 0;
  CFile file_;
  CString line_;
  char decimalChar_ = ',';
};

// The decimals a cell type is written with: -1 for a text written as it is, -2 for a type that is not written.
int ExportDecimals(int cellType);
// A sheet name without the characters a sheet name cannot hold (colon, backslash, slash, * ? [ ]), at most 31 characters long.
CString ExportSheetName(const char* name);
// After a spreadsheet export whose settings ask for it: offers to open the file or its folder.
void OfferExportedFile(const CPExportSettings& settings);
// An amount text (the program's number characters) again with decimals, decimalChar and no grouping; "#" when
// it is no amount, "" when it is empty.
CString ExportAmount(const char* text, int decimals, char decimalChar);
