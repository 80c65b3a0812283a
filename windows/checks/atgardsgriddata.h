#pragma once
// The grids of the action lists. The appendix dialog's grid shows one main closing appendix's rows of the appendix
// list, a page's grid the rows of the general or the annual-report list; both end with an empty row in which
// typing makes a new action, and their columns are the check, done, date, signature, comment and reference with
// last year's comment and reference beside them. The choosers show the template entries with "Ingår" ticked for
// those chosen or already in the list (which cannot be unticked). All behaviour is here; the windows bind them.

#include <cstdint>
#include <functional>

#include "framework/gridwindows/pgriddata.h"

class CBilageAtgardHanterare;
class CStandardAtgardHanterare;
struct CAtgardPost;

// Light grey: the comment and reference a new year carried over untouched, and templates already in the list.
inline constexpr COLORREF kActionGreyColor = RGB(192, 192, 192);

// What an action row's grid shares: the columns and the storing of a typed text into a row.
class CActionRowsGridData : public CPGridData {
 public:
  // Asked before a cell changes (the dialog's edit permission); unset: always.
  void SetEditPermission(std::function<bool()> mayChange) { mayChange_ = std::move(mayChange); }

  int GetRowCount() override { return CountRows() + 1; }
  int GetColCount() override { return 8; }
  CString GetCellText(int row, int col) override;
  bool StoreCellText(int row, int col, const char* text) override;
  bool HasColumnHeaders() override { return true; }
  CString GetColumnTitle(int col) override;
  int GetColumnWidth(int col) override;
  bool IsCellEditable(int, int col) override { return col >= 0 && col < 6; }
  int GetCellControlId(int row, int col) override;
  bool IsCellWrapped(int row, int col) override;
  bool ShowsTitleTip(int row, int col) override;
  COLORREF GetEditableCellColor(int row, int col) override;
  COLORREF GetReadOnlyCellColor(int row, int col) override;

 protected:
  virtual int CountRows() const = 0;
  virtual CAtgardPost* RowAt(int row) const = 0;
  // A new row at the end, typed into the empty row; null when none can be made.
  virtual CAtgardPost* AppendRow() = 0;
  virtual void OnRowChanged() {}
  virtual bool WrapsTextColumns() const = 0;
  virtual const int* ColumnWidths() const = 0;

 private:
  bool GreyCell(int row, int col) const;
  std::function<bool()> mayChange_;
};

// The commands of the cell menu's rows, sent to the grid's owner: the grid through the grid layer's print, and
// through its export to a text file.
inline constexpr UINT kCmdPrintActionGrid = 1005;
inline constexpr UINT kCmdExportActionGrid = 1006;
inline constexpr char kPrintActionGridItem[] = "Skriv ut tabellen";
inline constexpr char kExportActionGridItem[] = "Exportera tabellen till fil ...";
// The page header's title of the printed grid.
inline constexpr char kActionGridPrintTitle[] = "Åtgärder balans - och resultatkonton";

// One main closing appendix's rows in a private copy of the appendix list.
class CAtgardsGridData : public CActionRowsGridData {
 public:
  void SetHandler(CBilageAtgardHanterare* handler, int appendixId) {
    handler_ = handler;
    appendixId_ = appendixId;
  }
  // Printed through the grid layer, every page starts with the closing's page header, a line, and the grid
  // layer's own start of a page: the column titles and the document's title.
  int OnNewPageEx(uint32_t option, int pageIndex) override;
  // A cell's right-button menu offers the grid's print and export to the grid's owner.
  void OnCellContextMenu(int row, int col) override;

 protected:
  int CountRows() const override;
  CAtgardPost* RowAt(int row) const override;
  CAtgardPost* AppendRow() override;
  bool WrapsTextColumns() const override { return false; }
  const int* ColumnWidths() const override;

 private:
  CBilageAtgardHanterare* handler_ = nullptr;
  int appendixId_ = 0;
};

// A standard list's rows on its page; a changed row marks the closing changed.
class CResAtgardsGridData : public CActionRowsGridData {
 public:
  void SetHandler(CStandardAtgardHanterare* handler) { handler_ = handler; }

 protected:
  int CountRows() const override;
  CAtgardPost* RowAt(int row) const override;
  CAtgardPost* AppendRow() override;
  void OnRowChanged() override;
  bool WrapsTextColumns() const override { return true; }
  const int* ColumnWidths() const override;

 private:
  CStandardAtgardHanterare* handler_ = nullptr;
};

// The template entries of a chooser: "Ingår" and the check's text.
class CTemplateChoiceGridData : public CPGridData {
 public:
  int GetColCount() override { return 2; }
  CString GetCellText(int row, int col) override;
  bool StoreCellText(int row, int col, const char* text) override;
  bool HasColumnHeaders() override { return true; }
  CString GetColumnTitle(int col) override;
  int GetColumnWidth(int col) override { return col == 0 ? 10 : col == 1 ? 90 : 0; }
  // The check's text takes what "Ingår" leaves of the width.
  int GetColumnSizing() override { return 1; }
  int GetStretchColumn() override { return 1; }
  // Below the entries the list's white, as in the action grids.
  COLORREF GetBackgroundColor() override;
  bool IsCellEditable(int row, int col) override;
  int GetCellControlId(int row, int col) override;
  bool IsCellWrapped(int, int col) override { return col == 1; }
  COLORREF GetEditableCellColor(int row, int col) override;
  COLORREF GetReadOnlyCellColor(int row, int col) override;

 protected:
  // The entry's Ingar, and its text; false past the entries.
  virtual bool Entry(int row, int32_t*& ingar, CString& text) const = 0;

 private:
  bool InList(int row) const;
};

class CAllaBilageAtgardsGridData : public CTemplateChoiceGridData {
 public:
  void SetHandler(CBilageAtgardHanterare* handler, int appendixId) {
    handler_ = handler;
    appendixId_ = appendixId;
  }
  int GetRowCount() override;

 protected:
  bool Entry(int row, int32_t*& ingar, CString& text) const override;

 private:
  CBilageAtgardHanterare* handler_ = nullptr;
  int appendixId_ = 0;
};

class CResStandardAtgardsGridData : public CTemplateChoiceGridData {
 public:
  void SetHandler(CStandardAtgardHanterare* handler) { handler_ = handler; }
  int GetRowCount() override;

 protected:
  bool Entry(int row, int32_t*& ingar, CString& text) const override;

 private:
  CStandardAtgardHanterare* handler_ = nullptr;
};

// A typed text into an action row's column: the done mark ("1" ticks it and fills an empty date with today and
// an empty signature with the user's), date, signature, comment and reference; last year's columns take nothing.
// The row is no longer as the new year left it.
void StoreActionRowText(CAtgardPost& row, int col, const char* text);
