#pragma once
// CArCtrl: between the annual-report editor window and the report model. It holds the editor's selection (the
// current tree row and the alternative shown for it) and makes every change the editor makes to the model:
// choosing alternatives, creating, moving and deleting headings, rebuilding a document's parts after the
// change-document dialog, the reads and writes of the alternatives grid, and the join of standard documents.
// "Index" of an alternative: 0 to n - 1 the heading's template alternatives, n the entry of its chosen one.

#include <vector>

#include "closing/report/editordata/arrubman.h"
#include "closing/report/editordata/arstree.h"
#include "closing/report/editordata/artreeitem.h"
#include "platform/base/cstring.h"

class CRepDiffDoc;
class CReportAlt;
class CReportCtrl;
class CReportRub;
class CRepTabell;
class CRepText;

// What the controller asks of the editor window; the window registers itself through Init.
class IArEditorWindow {
 public:
  virtual ~IArEditorWindow() = default;
  virtual void RefreshAll() = 0;
  virtual void RefreshHeadingField() = 0;
  virtual void LayoutPanes() = 0;
  virtual void RepaintTree() = 0;
  // The window rebuilds its tree from the document (through CArCtrl::RebuildTree).
  virtual void RebuildTree() = 0;
};

// One column of a table as the change-document dialog shows it.
struct CArColumnPart {
  CString heading;
  CString yearType;
  int kind = 0;
  int width = 0;
};

// What the change-document dialog shows and returns: the parts wanted and the parts present.
struct CArDocParts {
  bool wantTextBefore = false;
  bool wantTable = false;
  bool wantTextAfter = false;
  int wantLines = 1;
  bool hasTextBefore = false;
  bool hasTable = false;
  bool hasTextAfter = false;
  int hasLines = 0;
  std::vector<CArColumnPart> columns;
  bool changed = false;
};

class CArCtrl {
 public:
  static constexpr const char* kOwnDocumentAlt = "Eget dokument";
  static constexpr const char* kRootCaption = "Årsredovisning";

  CArCtrl() = default;
  virtual ~CArCtrl() = default;
  CArCtrl(const CArCtrl&) = delete;
  CArCtrl& operator=(const CArCtrl&) = delete;

  void Init(CReportCtrl* reportCtrl, IArEditorWindow* window);
  void SetNodeList(CArTreeItemList* list) { nodeList_ = list; }
  CReportCtrl* GetReportCtrl() const { return reportCtrl_; }

  // Selection and the shown alternative.
  void SelectItem(CArTreeItem* item, bool force);
  void SelectAlternative(int index, bool restore);
  void ChooseShownAlternative();
  CArTreeItem* GetCurrentItem() const { return current_; }
  CReportAlt* GetShownAlternative() const { return shown_; }
  bool HasHeading() const { return GetCurrentHeading() != nullptr; }
  CReportRub* GetCurrentHeading() const;
  bool HasShownAlternative() const { return shown_ != nullptr; }
  bool IsShownChosen() const;
  bool IsChosenAltModified() const;
  void MarkChosenAltModified();
  bool HasPreviousAlt() const;
  void DeletePreviousAlt();
  bool HasChosenAlt() const;
  CString GetChosenAltName() const;
  int GetAlternativeCount() const;
  CString GetAlternativeName(int index) const;
  bool IsXbrlAlt(int index) const;
  bool IsXbrlNoExport(int index) const;
  bool IsK2Alt(int index) const;
  bool IsK2Only(int index) const;
  CString GetShownAltName() const;
  bool IsShownXbrlNoExport() const;
  CString GetShownAltHelpText() const;
  CString GetHeadingHelpText() const;
  CString GetHeadingTitle() const;
  CString GetHeadingText() const;
  void SetHeadingText(const CString& text);
  CReportRub* GetTopHeading() const;
  CArTreeItem* GetParentItem(const CArTreeItem* item) const;
  int GetLevel() const { return current_ ? current_->level : -1; }
  bool IsS0540() const;
  bool HasDocument() const;

  // Items of the shown alternative, texts and tables mixed in order.
  int GetItemCount() const;
  bool IsTextItem(int i) const { return GetTextItem(i) != nullptr; }
  bool IsTableItem(int i) const { return GetTableItem(i) != nullptr; }
  CRepText* GetTextItem(int i) const;
  CString GetItemText(int i) const;
  void SetItemText(int i, const CString& text);
  CRepTabell* GetTableItem(int i) const;
  int GetTableRowCount(int i) const;
  int GetTableColumnCount(int i) const;
  void AppendTableRow(int i);
  bool DeleteTableRow(int i, int row);
  bool InsertTableRowAt(int i, int row);
  CString GetCellText(int i, int column, int row) const;
  void SetCellText(int i, int column, int row, const CString& text);
  CString GetColumnHeading(int i, int column) const;
  void SetColumnHeading(int i, int column, const CString& text);
  CString GetColumnYearType(int i, int column) const;
  int GetColumnValueType(int i, int column) const;
  void SetColumnValueType(int i, int column, int kind);
  int GetColumnWidth(int i, int column) const;
  void SetColumnWidth(int i, int column, int width);
  int GetCellValueType(int i, int column, int row) const;
  int GetTableWidth(int i) const;
  bool IsRowIndexValid(int i, int row) const;
  bool IsColumnIndexValid(int i, int column) const;

  // Changes of the document.
  CArTreeItemList* RebuildTree();
  void PrepareHeadingManager();
  CArRubMan& GetHeadingManager() { return rubMan_; }
  void FillDocumentParts(bool isNew);
  CArDocParts& GetDocumentParts() { return parts_; }
  CReportRub* ApplyHeadingPlacement();
  void ApplyDocumentParts();
  bool DeleteItem(CArTreeItem* item);
  CArTreeItem* DeleteCurrent();
  CArTreeItem* MoveHeadingDown(CArTreeItem* target);
  CArTreeItem* MoveHeadingUp(CArTreeItem* target);
  void UpdateRowReferenceMark();
  void StoreFields();
  CArSTree& GetStandardDocTree();
  // Joins the chosen standard documents; a document made only to list them goes again when nothing was chosen.
  bool ApplyChosenStandardDocuments();
  // The last heading the join inserted below the top level, for the window to select; forgotten once taken.
  CReportRub* TakeLastAddedHeading();

 private:
  CReportAlt* GetHeadingAlt(int index) const;
  bool IsExtraEntry(int index) const;
  CRepTabell* TableOf(int i) const { return GetTableItem(i); }
  // Takes the heading out of its parent row's heading, or out of the document; null when it is not there.
  std::unique_ptr<CReportRub> DetachHeading(CReportRub& heading, const CArTreeItem* parentRow);
  void AttachHeading(std::unique_ptr<CReportRub> heading, const CArTreeItem* parentRow);
  CArTreeItem* MoveHeading(CArTreeItem* target, bool down);
  void RenumberNotes();
  void RefreshAfterEdit();

  CArRubMan rubMan_;
  IArEditorWindow* window_ = nullptr;
  CArTreeItemList* nodeList_ = nullptr;
  CArSTree standardDocs_;
  CArDocParts parts_;
  CReportCtrl* reportCtrl_ = nullptr;
  CArTreeItem* current_ = nullptr;
  CReportAlt* shown_ = nullptr;
  bool docMadeForStandardDocs_ = false;
  // The report controller's comparison that the standard-document list was built from.
  CRepDiffDoc* diff_ = nullptr;
};
