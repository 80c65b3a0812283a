#pragma once
// Validation gathering. A dialog's or page's checks report their findings (CDlgCheck: an error, a warning or a
// notice, its text and what it is about) to a CErrorWarningHandler instead of each showing a box. The handler
// shows them all at once as one numbered warning box, marks the offending edit controls (error paint state, the
// message as tool tip) and, when the user does not go on, puts the focus on the first culprit: a
// control, a bound field's control or a grid cell. Hosts with pages override the page hooks.

#include <memory>
#include <set>
#include <vector>

#include "framework/dialogs/treenodepath.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CPCtrlConnector;
class CPDialog2;
class CPEdit;
class CWnd;

inline constexpr int kSeverityError = 0;
inline constexpr int kSeverityWarning = 1;
inline constexpr int kSeverityNotice = 2;

// A finding with this text makes the box silent: the caller cancels without a message.
inline constexpr const char* kCancelSilentlyText = "V\xE4lj avbryt!";

// A grid cell a finding is about; rows and columns count from 0. Cells with the skip flag do not take the focus.
struct CCheckCell {
  int row = 0;
  int column = 0;
  BYTE skip = 0;
};

class CCheckCellList {
 public:
  void Add(int row, int column, BYTE skip = 0) { cells_.push_back({row, column, skip}); }
  void Clear() { cells_.clear(); }
  bool Contains(int row, int column) const;
  // The same count and pairwise the same rows and columns.
  bool Equals(const CCheckCellList& other) const;
  bool ContainsAll(const CCheckCellList& other) const;
  int GetCount() const { return int(cells_.size()); }
  bool IsEmpty() const { return cells_.empty(); }
  const CCheckCell& GetAt(int index) const { return cells_[size_t(index)]; }

 private:
  std::vector<CCheckCell> cells_;
};

// An object a caller hangs on a finding; each finding keeps a copy of its own.
class CDlgCheckAttachment {
 public:
  virtual ~CDlgCheckAttachment() = default;
  virtual std::unique_ptr<CDlgCheckAttachment> Clone() const = 0;
};

class CDlgCheck {
 public:
  CDlgCheck() = default;
  // About a bound field.
  CDlgCheck(const CTreeNodePath& path, int page, int severity, const char* text, CPCtrlConnector* field,
            const CDlgCheckAttachment* attachment);
  // About a control, one of its cells or a list of its cells.
  CDlgCheck(const CTreeNodePath& path, int page, int severity, const char* text, int controlId,
            const CDlgCheckAttachment* attachment);
  CDlgCheck(const CTreeNodePath& path, int page, int severity, const char* text, int controlId, int row, int column,
            const CDlgCheckAttachment* attachment);
  CDlgCheck(const CTreeNodePath& path, int page, int severity, const char* text, int controlId,
            const CCheckCellList& cells, const CDlgCheckAttachment* attachment);
  // The same without a path.
  CDlgCheck(int page, int severity, const char* text, int controlId, const CDlgCheckAttachment* attachment);
  CDlgCheck(int page, int severity, const char* text, int controlId, int row, int column,
            const CDlgCheckAttachment* attachment);
  CDlgCheck(int page, int severity, const char* text, int controlId, const CCheckCellList& cells,
            const CDlgCheckAttachment* attachment);
  CDlgCheck(const CDlgCheck& other);
  CDlgCheck& operator=(const CDlgCheck& other);
  virtual ~CDlgCheck();

  int severity = kSeverityError;
  CString text;
  CPCtrlConnector* field = nullptr;  // not owned
  int controlId = -1;
  CCheckCellList cells;
  CTreeNodePath path;
  int page = -1;
  BYTE pageOnly = 0;
  std::unique_ptr<CDlgCheckAttachment> attachment;
};

// A set of texts, compared exactly.
class CSetHandler {
 public:
  virtual ~CSetHandler();
  void Add(const CString& text);
  bool Contains(const CString& text) const;
  void Clear();

 private:
  std::set<CString> texts_;
};

class CErrorWarningHandler {
 public:
  CErrorWarningHandler();
  CErrorWarningHandler(const CErrorWarningHandler&) = delete;
  CErrorWarningHandler& operator=(const CErrorWarningHandler&) = delete;
  // Removes the findings; the marks stay (the host's controls may be gone already).
  virtual ~CErrorWarningHandler();

  // Hooks of hosts with pages; the defaults know no pages.
  virtual CWnd* GetPageToolTip(int page);
  virtual CWnd* GetToolTip();
  virtual CPDialog2* GetPageDialog(int page);
  virtual CPDialog2* GetDialog();
  virtual void SetDialog(CPDialog2* dialog);
  virtual void FocusFirstCheck(const CDlgCheck& check);
  virtual void OnMessagesAccepted();
  // Stores the dialog and its tool-tip control.
  virtual void AttachDialog(CPDialog2* dialog);
  // Shows the findings in one box; true when the caller may go on. Blocking errors and okOnly give only "OK".
  virtual bool ShowMessages(bool errorsBlock, bool okOnly);
  virtual void FocusCulprit(CPDialog2* dialog, const CDlgCheck& check);
  virtual void MarkPageControl(const CTreeNodePath& path, int page, int controlId, const char* text);
  virtual void UnmarkPageControl(const CTreeNodePath& path, int page, int controlId);
  virtual CPDialog2* GetCheckDialog(CPDialog2* dialog, const CDlgCheck& check);
  // Whether warnings mark their controls as errors do.
  virtual bool MarksWarnings();

  // The two cores: false when an equal finding is there already. Row and column -1 mean no cell; cells may be
  // null.
  bool AddEntry(const CTreeNodePath& path, int page, int severity, const char* text, CPCtrlConnector* field,
                int controlId, int row, int column, const CCheckCellList* cells,
                const CDlgCheckAttachment* attachment);
  bool AddPageEntry(int page, int severity, const char* text, int controlId, int row, int column,
                    const CCheckCellList* cells, const CDlgCheckAttachment* attachment);

  // A bound field, marked when added (warnings only when MarksWarnings). The id forms join the first text, a
  // blank and the second (second id 0: the first text alone).
  bool AddFieldError(const CTreeNodePath& path, CPCtrlConnector* field, const char* text, int page = -1,
                     const CDlgCheckAttachment* attachment = nullptr);
  bool AddFieldError(const CTreeNodePath& path, CPCtrlConnector* field, UINT textId, UINT secondTextId = 0,
                     int page = -1, const CDlgCheckAttachment* attachment = nullptr);
  bool AddFieldWarning(const CTreeNodePath& path, CPCtrlConnector* field, const char* text, int page = -1,
                       const CDlgCheckAttachment* attachment = nullptr);
  bool AddFieldWarning(const CTreeNodePath& path, CPCtrlConnector* field, UINT textId, UINT secondTextId = 0,
                       int page = -1, const CDlgCheckAttachment* attachment = nullptr);
  // A page as a whole: appended without the duplicate test, never marked.
  void AddPathError(const CTreeNodePath& path, const char* text);
  void AddPathError(const CTreeNodePath& path, UINT textId);
  void AddPathWarning(const CTreeNodePath& path, const char* text);
  void AddPathWarning(const CTreeNodePath& path, UINT textId);
  bool AddNotice(const char* text);
  bool AddNotice(UINT textId);
  // A control of a page named by its path; errors are marked through MarkPageControl.
  bool AddPathControlError(const CTreeNodePath& path, int page, int controlId, const char* text);
  bool AddPathControlError(const CTreeNodePath& path, int page, int controlId, UINT textId);
  bool AddPathControlWarning(const CTreeNodePath& path, int controlId, const char* text, int page = -1);
  bool AddPathControlWarning(const CTreeNodePath& path, int controlId, UINT textId, int page = -1);
  bool AddPathCellError(const CTreeNodePath& path, int controlId, int row, int column, const char* text,
                        int page = -1);
  bool AddPathCellError(const CTreeNodePath& path, int controlId, const CCheckCellList& cells, const char* text,
                        int page = -1);
  bool AddPathCellWarning(const CTreeNodePath& path, int controlId, int row, int column, const char* text,
                          int page = -1);
  bool AddPathCellWarning(const CTreeNodePath& path, int controlId, const CCheckCellList& cells,
                          const char* text, int page = -1);
  // A control of the current dialog, marked when added (warnings only when MarksWarnings).
  bool AddControlError(int controlId, const char* text);
  bool AddControlError(int controlId, UINT textId);
  bool AddControlWarning(int controlId, const char* text);
  bool AddControlWarning(int controlId, UINT textId);
  bool AddPageControlError(int page, int controlId, const char* text);
  bool AddPageControlError(int page, int controlId, UINT textId);
  bool AddPageControlWarning(int page, int controlId, const char* text);
  bool AddPageControlWarning(int page, int controlId, UINT textId);
  // Cells of a grid control; never marked (the grid asks FindErrorText and FindWarningText).
  bool AddCellError(int controlId, int row, int column, const char* text);
  bool AddCellError(int controlId, const CCheckCellList& cells, const char* text);
  bool AddCellWarning(int controlId, int row, int column, const char* text);
  bool AddPageCellError(int page, int controlId, int row, int column, const char* text);
  bool AddPageCellError(int page, int controlId, const CCheckCellList& cells, const char* text);
  bool AddPageCellWarning(int page, int controlId, int row, int column, const char* text);
  bool AddPageCellWarning(int page, int controlId, const CCheckCellList& cells, const char* text);

  // Removes the findings of a control id (every finding for -1) and takes their marks away.
  void RemoveChecks(int controlId);
  // Removes every finding; the marks stay.
  void RemoveAllEntries();
  bool IsEmpty() const { return checks_.empty(); }
  int GetCount() const { return int(checks_.size()); }
  const CDlgCheck& GetCheck(int index) const { return *checks_[size_t(index)]; }

  // The text of the first error (warning) about the control whose cells hold the cell; false and empty if none.
  bool FindErrorText(int controlId, int row, int column, CString& text) const;
  bool FindWarningText(int controlId, int row, int column, CString& text) const;

  // The message of the box: the distinct texts in order, numbered "1. ", "2. " ... when there are several, one
  // a line (with an empty line between them for double spacing). Empty when a finding says kCancelSilentlyText;
  // "#" when no finding has a text.
  CString BuildMessageText(bool doubleSpacing, bool* hasError = nullptr, bool* allNotices = nullptr) const;

  // The text shown above the messages.
  void SetHeaderText(const char* text) { headerText_ = text; }
  const CString& GetHeaderText() const { return headerText_; }

  // The marking primitives: the error paint state and the text as the control's tool tip, and back.
  // Marks a framework edit or combo box (error colours, the text as its tool tip), and takes the mark away.
  void MarkWindow(CWnd* control, const char* text, int page);
  void UnmarkWindow(CWnd* control, int page);

 private:
  bool AddTexts(const CTreeNodePath& path, CPCtrlConnector* field, UINT textId, UINT secondTextId, int page,
                const CDlgCheckAttachment* attachment, int severity);
  void FocusFirstCell(CPDialog2* dialog, const CDlgCheck& check);
  bool FindText(int severity, int controlId, int row, int column, CString& text) const;
  bool IsDuplicate(int severity, const char* text, CPCtrlConnector* field, bool compareField, int controlId,
                   int row, int column, const CCheckCellList* cells) const;
  void Append(std::unique_ptr<CDlgCheck> check) { checks_.push_back(std::move(check)); }
  void RemoveMatching(int controlId, bool unmark);
  // Marking of the controls behind findings.
  CWnd* ToolTipOf(int page);
  void MarkField(CPCtrlConnector* field, const char* text, int page);
  void UnmarkField(CPCtrlConnector* field);
  void MarkControl(int page, int controlId, const char* text);
  void UnmarkControl(int page, int controlId);
  void SetToolTipText(CWnd* toolTip, CWnd* control, const char* text);
  void RemoveToolTipText(CWnd* toolTip, CWnd* control);

  std::vector<std::unique_ptr<CDlgCheck>> checks_;
  CString headerText_;
  CPDialog2* dialog_ = nullptr;      // not owned
  CWnd* toolTip_ = nullptr;  // not owned
  int savedToolTipWidth_ = -1;  // -1 is also the tip's own "no limit"
  bool toolTipWidthSaved_ = false;
};
