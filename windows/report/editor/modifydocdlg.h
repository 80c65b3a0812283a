#pragma once
// CModifyDocDlg: "Skapa dokument" / "Ändra dokument", where the user creates an own document of the annual report
// or changes the current one: its lead text, the document it is placed under, the parts it consists of (text
// before, a table with its columns, text after), the print properties of a top-level document and, for a note,
// the statement rows it is linked to. It edits the controller's heading manager and document-parts record only;
// the controller applies both after OK. In restricted mode only the page break can be changed.

#include <memory>
#include <vector>

#include "framework/controls/pcheckbutton.h"
#include "framework/controls/pcombo.h"
#include "framework/controls/pedit.h"
#include "platform/ui/messages.h"
#include "windows/dialogs/fjolmarbasedialog.h"

class CArCtrl;
class CArDefAltGrid;
class CArFieldMan;
class CArRubMan;
class CArTreeItem;
class CArTreeItemList;
class CPMScroll;
struct CArDocParts;

inline constexpr UINT IDD_AR_MODIFY_DOCUMENT = 821;
inline constexpr int IDC_MDD_NOTE_GROUP = 1015;
inline constexpr int IDC_MDD_LINK_NOTE = 1005;
inline constexpr int IDC_MDD_NOTE_LINKS = 1006;
inline constexpr int IDC_MDD_TREE_GROUP = 1017;
inline constexpr int IDC_MDD_LEAD_LABEL = 1016;
inline constexpr int IDC_MDD_LEAD_TEXT = 1261;
inline constexpr int IDC_MDD_PLACE_LABEL = 1014;
inline constexpr int IDC_MDD_PLACEMENT = 9712;
inline constexpr int IDC_MDD_PARTS_GROUP = 1018;
inline constexpr int IDC_MDD_TEXT_BEFORE = 1265;
inline constexpr int IDC_MDD_TABLE = 9600;
inline constexpr int IDC_MDD_COLUMNS_LABEL = 1019;
inline constexpr int IDC_MDD_COLUMNS = 9601;
inline constexpr int IDC_MDD_HEADING_LINE = 9605;
inline constexpr int IDC_MDD_GRID = 1164;
inline constexpr int IDC_MDD_TEXT_AFTER = 9603;
inline constexpr int IDC_MDD_PAGE_HEADER = 9715;
inline constexpr int IDC_MDD_PAGE_BREAK = 9716;
inline constexpr int IDC_MDD_PAGE_NUMBERS = 9717;
inline constexpr int IDC_MDD_NEW_NUMBERING = 9517;
inline constexpr int IDC_MDD_OK = 1000;
inline constexpr int IDC_MDD_HELP = 57670;

// The documents that may be placed anywhere, and the top-level parents allowed, in the K2 regime without
// electronic filing.
inline constexpr const char* kArPlacementFreeDocs[] = {"S0010", "S0040", "S1880", "S1890", "S1900",
                                                       "S1990", "S2012", "S1930", "S2611"};
inline constexpr const char* kArK2TopParents[] = {"S0010", "S0040", "S0720", "S0740", "S1000", "S2010", "S1880",
                                                  "S1890", "S1990", "S1900", "S2611", "S2012", "S1930"};

// One entry of the placement list.
struct CArPlacementEntry {
  CString text;
  CArTreeItem* item = nullptr;
};

struct CArPlacementList {
  std::vector<CArPlacementEntry> entries;
  int selected = -1;  // the entry to select; -1 none
};

// The documents the edited one may be placed under, in tree order, and the one to select: the preferred note
// parent for a note, else the manager's target.
CArPlacementList ArPlacementList(const CArRubMan& manager, bool note, bool k2WithoutFiling);
// The preset column headings the report's fields know, each "#name#\tcurrent text".
std::vector<CString> ArPresetHeadingRows(const CArFieldMan& fields);
// The statement rows a note refers to, as the note-link field shows them.
CString ArNoteLinkText(const CArRubMan& manager);

class CModifyDocDlg : public CFjolmarBaseDialog {
  DECLARE_DYNAMIC(CModifyDocDlg)
 public:
  static constexpr const char* kPresetTitles = "Förinställda kolumnrubriker\tGranskningstext";
  static constexpr const char* kNoPlacement = "Du måste ange var dokumentet ska ligga.";
  static constexpr const char* kOwnPlacement = "Får ej koppla dokumentet till sig själv eller till dess underrubriker";
  static constexpr const char* kNameNotUnique = "Du måste ange en ledtext som är unik under kopplat dokument.";
  static constexpr const char* kWidthsTooLarge = "Summan av kolumnbredderna (%d) får inte vara större än 100.";

  CModifyDocDlg(CArCtrl& ctrl, bool isNew, bool note, bool restricted, CWnd* parent = nullptr);
  ~CModifyDocDlg() override;

  BOOL OnInitDialog() override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  // The heading drop-down of the column grid.
  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  void GetComboDialogHeader(CString& header, int id) override;
  const ColumnDef* GetComboDialogColumns(int id) override;
  void FillPresetHeadings(CPComboDialogList* list);
  static CString GetPresetTitles() { return kPresetTitles; }
  static const ColumnDef* GetPresetLayout();

  void FillPlacementList();
  void ShowNoteLinks();
  CArDefAltGrid* GetGrid() const { return grid_.get(); }

  CPEdit leadEdit;
  CPCombo placementCombo;
  CPCheckButton textBeforeCheck;
  CPCheckButton tableCheck;
  CPCheckButton headingLineCheck;
  CPCheckButton textAfterCheck;
  CPEdit columnCountEdit;
  CPCheckButton pageHeaderCheck;
  CPCheckButton pageBreakCheck;
  CPCheckButton pageNumbersCheck;
  CPCheckButton newNumberingCheck;
  CPEdit noteLinksEdit;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnLinkNote();
  // The help of the dialog's context, as F1 asks for it.
  void OnHelp() { SendMessage(WM_COMMANDHELP, 0, 0); }
  void OnColumnCountCommitted();
  void OnPlacementCommitted();
  CArTreeItem* SelectedPlacement();
  // The chosen parent is the document's root row: only then are the print properties of a top-level one shown.
  void ShowPrintProperties(bool placed);
  void Restrict();
  void StoreParts();
  bool Refuse(const char* message, int focusId);

  CArCtrl& ctrl_;
  CArRubMan& manager_;
  CArDocParts& parts_;
  bool isNew_;
  bool note_;
  bool restricted_;
  std::unique_ptr<CArDefAltGrid> grid_;
  std::vector<CArTreeItem*> placementItems_;

  DECLARE_MESSAGE_MAP()
};

// The editor's create or change of a document: the dialog on the controller's prepared heading manager and parts
// record. True when the user confirmed (the controller then applies both).
bool EditDocumentDialog(CWnd* parent, CArCtrl& ctrl, bool isNew, bool note, bool restricted);
