#pragma once
// CAtgardsDlg: the actions of one main closing appendix, worked through on a private copy of the appendix list:
// ticked off, dated and signed, commented, added from the standard actions (CStandardAtgardsDlg) or typed in the
// empty row, removed, and printed (the list, or the grid as it stands, which also goes to a text file); with the
// note for the whole item (the appendix's comment). Only OK hands the rows back to the program's list; Cancel
// leaves it as it was. A locked closing changes nothing here, without an offer to unlock.

#include "closing/transactions/atgardhanterare.h"
#include "framework/gridwindows/pgrid.h"
#include "windows/checks/atgardsgriddata.h"
#include "windows/dialogs/fjolmarbasedialog.h"

class CBilageNodeInfo;
class CBlk000;

inline constexpr UINT IDD_ATGARDER = 136, IDD_STANDARDATGARDER = 142;
// The main window's "Åtgärder balans- och resultatkonton, Reko" (Ctrl+Å).
inline constexpr unsigned kCmdAccountActions = 33053;
enum AtgardsControl : int {
  IDC_AT_GRID = 1164,
  IDC_AT_NOTE_LABEL = 1815,
  IDC_AT_NOTE = 1665,
  IDC_AT_MORE = 1952,
  IDC_AT_DELETE = 1667,
  IDC_AT_PRINT = 1004,
  IDC_AT_OK = 1000,
};
inline constexpr char kNoActionTemplates[] =
    "Det är inte möjligt att välja åtgärder för huvudbilagan då det inte finns några konton kopplade till bilagan.";

class CAtgardsDlg : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CAtgardsDlg)
 public:
  // The main closing appendix's unique id; its rows are copied from the program's list.
  CAtgardsDlg(CWnd* parent, int appendixId);
  ~CAtgardsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;
  void OnMore();
  void OnDelete();
  void OnPrint();
  // The grid itself through the grid layer's print, in the modal preview.
  void OnPrintGrid();
  // The grid itself through the grid layer's export, as a tab-separated text file the user names.
  void OnExportGrid();
  void OnOkButton() { OnOK(); }

  CBilageAtgardHanterare& GetRows() { return rows_; }
  CAtgardsGridData& GetGridData() { return data_; }
  CPGrid& GetGrid() { return grid_; }

 private:
  CBlk000* Appendix() const;
  bool MayChange() const { return !IsLocked(); }
  void Redraw();

  int appendixId_;
  CBilageAtgardHanterare rows_;
  CAtgardsGridData data_;
  CPGrid grid_;

  DECLARE_MESSAGE_MAP()
};

// The chooser of standard actions whose accounts match the appendix's.
class CStandardAtgardsDlg : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CStandardAtgardsDlg)
 public:
  CStandardAtgardsDlg(CWnd* parent, CBilageAtgardHanterare& rows, int appendixId);
  ~CStandardAtgardsDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  CAllaBilageAtgardsGridData& GetGridData() { return data_; }

 private:
  CBilageAtgardHanterare& rows_;
  int appendixId_;
  CAllaBilageAtgardsGridData data_;
  CPGrid grid_;
};

// The templates whose intervals hold a base account of the appendix's accounts take the appendix's id.
void PlaceActionTemplates(CBilageAtgardHanterare& rows, int appendixId);
// The main window's "Åtgärder": the main closing appendix of the node (the node itself or the nearest above it of
// that kind), its dialog run modally; the closing is changed on OK. Nothing without such an appendix.
void RunAppendixActions(CWnd* parent, CBilageNodeInfo* node);