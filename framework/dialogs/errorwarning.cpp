/*
 * Collects the findings of dialog checks (errors, warnings and notices), shows them in one message
 * box and puts the focus on the first culprit. The Add methods funnel through AddEntry or
 * AddPageEntry, which drop duplicates, or append directly for findings about a path; some then
 * mark the control concerned. ShowMessages lets BuildMessageText turn the stored checks into one
 * text, asks the user, and reports whether the caller may go on. On refusal the first check is
 * handed to FocusFirstCheck, which finds the dialog and the field, control or grid cell. Removal
 * runs over the same list and can take the marks away again.
 */
#include "framework/dialogs/errorwarning.h"

#include <algorithm>

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/pctrl.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/connector.h"
#include "framework/text/frameworkstrings.h"
#include "framework/text/textres.h"

namespace {

// One removal at a time in the whole program: unmarking can make a control ask its dialog to check again.
bool g_removing = false;

// Holds g_removing for one scope, so that the flag is cleared on each way out, an exception
// included. It does not nest: the destructor sets false whatever the value was before, so create
// it only after testing that g_removing is false.
class CRemovalGuard {
 public:
  CRemovalGuard() { g_removing = true; }
  ~CRemovalGuard() { g_removing = false; }
  CRemovalGuard(const CRemovalGuard&) = delete;
  CRemovalGuard& operator=(const CRemovalGuard&) = delete;
};

// Gives each check an attachment of its own, so the caller keeps ownership of the one it passed
// in. Null stays null.
std::unique_ptr<CDlgCheckAttachment> CloneAttachment(const CDlgCheckAttachment* attachment) {
  return attachment ? attachment->Clone() : nullptr;
}

// The first text, a blank and the second; the second id 0 gives the first alone.
CString JoinTexts(UINT textId, UINT secondTextId) {
  CString text = LoadResString(textId);
  if (secondTextId != 0) text += " " + LoadResString(secondTextId);
  return text;
}

// Stands in for the path where a finding has none. The object is static because callers receive a
// reference, which must outlive the call.
const CTreeNodePath& NoPath() {
  static const CTreeNodePath none;
  return none;
}

}  // namespace

// CCheckCellList

bool CCheckCellList::Contains(int row, int column) const {
  return std::any_of(cells_.begin(), cells_.end(),
                     [&](const CCheckCell& cell) { return cell.row == row && cell.column == column; });
}

// Compares the lists position by position, so the same cells in another order are not equal. The
// skip flag of a cell is not compared.
bool CCheckCellList::Equals(const CCheckCellList& other) const {
  return std::equal(cells_.begin(), cells_.end(), other.cells_.begin(), other.cells_.end(),
                    [](const CCheckCell& a, const CCheckCell& b) { return a.row == b.row && a.column == b.column; });
}

// Order and repetitions do not matter here, and an empty other list is always contained.
bool CCheckCellList::ContainsAll(const CCheckCellList& other) const {
  return std::all_of(other.cells_.begin(), other.cells_.end(),
                     [&](const CCheckCell& cell) { return Contains(cell.row, cell.column); });
}

// CDlgCheck

CDlgCheck::CDlgCheck(const CTreeNodePath& path, int page, int severity, const char* text, CPCtrlConnector* field,
                     const CDlgCheckAttachment* attachment)
    : severity(severity), text(text), field(field), path(path), page(page), attachment(CloneAttachment(attachment)) {}

CDlgCheck::CDlgCheck(const CTreeNodePath& path, int page, int severity, const char* text, int controlId,
                     const CDlgCheckAttachment* attachment)
    : severity(severity), text(text), controlId(controlId), path(path), page(page),
      attachment(CloneAttachment(attachment)) {}

// A row of -1 means that the finding concerns the control as a whole, and the cell list then stays
// empty. The column is not tested.
CDlgCheck::CDlgCheck(const CTreeNodePath& path, int page, int severity, const char* text, int controlId, int row,
                     int column, const CDlgCheckAttachment* attachment)
    : CDlgCheck(path, page, severity, text, controlId, attachment) {
  if (row != -1) cells.Add(row, column);
}

CDlgCheck::CDlgCheck(const CTreeNodePath& path, int page, int severity, const char* text, int controlId,
                     const CCheckCellList& cells, const CDlgCheckAttachment* attachment)
    : CDlgCheck(path, page, severity, text, controlId, attachment) {
  // The parameter hides the member of the same name, hence the explicit this.
  this->cells = cells;
}

CDlgCheck::CDlgCheck(int page, int severity, const char* text, int controlId, const CDlgCheckAttachment* attachment)
    : CDlgCheck(NoPath(), page, severity, text, controlId, attachment) {}

CDlgCheck::CDlgCheck(int page, int severity, const char* text, int controlId, int row, int column,
                     const CDlgCheckAttachment* attachment)
    : CDlgCheck(NoPath(), page, severity, text, controlId, row, column, attachment) {}

CDlgCheck::CDlgCheck(int page, int severity, const char* text, int controlId, const CCheckCellList& cells,
                     const CDlgCheckAttachment* attachment)
    : CDlgCheck(NoPath(), page, severity, text, controlId, cells, attachment) {}

// Members are first set up by their defaults and then assigned, so the copying rules stand in one
// place, operator=. A new member has to be added there, or copies will lose it.
CDlgCheck::CDlgCheck(const CDlgCheck& other) { *this = other; }

CDlgCheck& CDlgCheck::operator=(const CDlgCheck& other) {
  if (this == &other) return *this;
  severity = other.severity;
  text = other.text;
  field = other.field;
  controlId = other.controlId;
  cells = other.cells;
  path = other.path;
  page = other.page;
  pageOnly = other.pageOnly;
  // The attachment is held by a unique pointer and cannot be shared, so the copy gets its own
  // clone.
  attachment = CloneAttachment(other.attachment.get());
  return *this;
}

CDlgCheck::~CDlgCheck() = default;

// CSetHandler

CSetHandler::~CSetHandler() = default;

void CSetHandler::Add(const CString& text) { texts_.insert(text); }

bool CSetHandler::Contains(const CString& text) const { return texts_.count(text) != 0; }

void CSetHandler::Clear() { texts_.clear(); }

// CErrorWarningHandler: hooks

CErrorWarningHandler::CErrorWarningHandler() { RegisterFrameworkStrings(); }

CErrorWarningHandler::~CErrorWarningHandler() { checks_.clear(); }

CWnd* CErrorWarningHandler::GetPageToolTip(int) { return nullptr; }
CWnd* CErrorWarningHandler::GetToolTip() { return toolTip_; }
// By default there are no page dialogs. A finding with a page number then falls back to the dialog
// of GetDialog when FocusCulprit looks for its target.
CPDialog2* CErrorWarningHandler::GetPageDialog(int) { return nullptr; }
CPDialog2* CErrorWarningHandler::GetDialog() { return dialog_; }
void CErrorWarningHandler::SetDialog(CPDialog2* dialog) { dialog_ = dialog; }

// The default moves the focus within the handler's own dialog; without a dialog nothing happens.
void CErrorWarningHandler::FocusFirstCheck(const CDlgCheck& check) {
  if (GetDialog()) FocusCulprit(GetDialog(), check);
}

// Empty by default: ShowMessages calls it only after the user has agreed to go on.
void CErrorWarningHandler::OnMessagesAccepted() {}
void CErrorWarningHandler::MarkPageControl(const CTreeNodePath&, int, int, const char*) {}

// Page -1 means that the finding belongs to no page. Null is a valid answer, on which FocusCulprit
// takes GetDialog instead. The default ignores the dialog passed in.
CPDialog2* CErrorWarningHandler::GetCheckDialog(CPDialog2*, const CDlgCheck& check) {
  return check.page == -1 ? nullptr : GetPageDialog(check.page);
}

// With this default, field and control warnings appear in the box but leave no mark at the
// control; an override returning true has them marked like errors.
bool CErrorWarningHandler::MarksWarnings() { return false; }


// Adding

bool CErrorWarningHandler::IsDuplicate(int severity, const char* text, CPCtrlConnector* field, bool compareField,
                                       int controlId, int row, int column, const CCheckCellList* cells) const {
  // Severity, control and text must agree, the text without regard to case. Path and page take no
  // part, so the same finding reported for another path or page counts as already present.
  return std::any_of(checks_.begin(), checks_.end(), [&](const std::unique_ptr<CDlgCheck>& check) {
    if (check->severity != severity || check->text.CompareNoCase(text) != 0 || check->controlId != controlId) {
      return false;
    }
    // AddPageEntry has no field to compare and switches this test off; AddEntry switches it on, so
    // that two fields may each carry the same text.
    if (compareField && check->field != field) return false;
    // A new list is a duplicate only if one stored check covers all of it. With (2,1) and (3,1)
    // stored, a new (3,1) is dropped, while (3,1) with (4,1) is added.
    if (cells) return check->cells.ContainsAll(*cells);
    // A stored check without cells speaks for the whole control and so covers any single cell. The
    // reverse does not hold: a finding for the whole control, with row -1, is added beside one
    // stored for cell (2,1).
    return check->cells.IsEmpty() || check->cells.Contains(row, column);
  });
}

// Returns false, with nothing stored, when the finding is a duplicate. Callers rely on this to
// mark a control only for a new entry. A cell list takes precedence over row and column.
bool CErrorWarningHandler::AddEntry(const CTreeNodePath& path, int page, int severity, const char* text,
                                    CPCtrlConnector* field, int controlId, int row, int column,
                                    const CCheckCellList* cells, const CDlgCheckAttachment* attachment) {
  if (IsDuplicate(severity, text, field, true, controlId, row, column, cells)) return false;
  if (cells) {
    auto check = std::make_unique<CDlgCheck>(path, page, severity, text, controlId, *cells, attachment);
    // The constructor with cells takes no field, so the field is set before the check is handed
    // over.
    check->field = field;
    Append(std::move(check));
  } else if (row == -1 && field) {
    auto check = std::make_unique<CDlgCheck>(path, page, severity, text, field, attachment);
    check->controlId = controlId;
    Append(std::move(check));
  } else if (row != -1) {
    Append(std::make_unique<CDlgCheck>(path, page, severity, text, controlId, row, column, attachment));
  } else {
    Append(std::make_unique<CDlgCheck>(path, page, severity, text, controlId, attachment));
  }
  return true;
}

// The counterpart of AddEntry for findings without a path or field. Row -1 needs no branch of its
// own, because the constructor then leaves the cell list empty.
bool CErrorWarningHandler::AddPageEntry(int page, int severity, const char* text, int controlId, int row,
                                        int column, const CCheckCellList* cells,
                                        const CDlgCheckAttachment* attachment) {
  if (IsDuplicate(severity, text, nullptr, false, controlId, row, column, cells)) return false;
  if (cells) {
    Append(std::make_unique<CDlgCheck>(page, severity, text, controlId, *cells, attachment));
  } else {
    Append(std::make_unique<CDlgCheck>(page, severity, text, controlId, row, column, attachment));
  }
  return true;
}

bool CErrorWarningHandler::AddFieldError(const CTreeNodePath& path, CPCtrlConnector* field, const char* text,
                                         int page, const CDlgCheckAttachment* attachment) {
  if (!AddEntry(path, page, kSeverityError, text, field, -1, -1, -1, nullptr, attachment)) return false;
  // Marking follows the storing and is skipped for a duplicate, whose earlier entry already had
  // its turn.
  MarkField(field, text, page);
  return true;
}

bool CErrorWarningHandler::AddFieldWarning(const CTreeNodePath& path, CPCtrlConnector* field, const char* text,
                                           int page, const CDlgCheckAttachment* attachment) {
  if (!AddEntry(path, page, kSeverityWarning, text, field, -1, -1, -1, nullptr, attachment)) return false;
  // The warning is stored in either case; only the mark depends on the hook.
  if (MarksWarnings()) MarkField(field, text, page);
  return true;
}

bool CErrorWarningHandler::AddTexts(const CTreeNodePath& path, CPCtrlConnector* field, UINT textId,
                                    UINT secondTextId, int page, const CDlgCheckAttachment* attachment,
                                    int severity) {
  // The joined text is held in a local, because the calls below take a plain character pointer
  // that must stay valid until they return.
  const CString text = JoinTexts(textId, secondTextId);
  return severity == kSeverityError ? AddFieldError(path, field, text, page, attachment)
                                 : AddFieldWarning(path, field, text, page, attachment);
}

bool CErrorWarningHandler::AddFieldError(const CTreeNodePath& path, CPCtrlConnector* field, UINT textId,
                                         UINT secondTextId, int page, const CDlgCheckAttachment* attachment) {
  return AddTexts(path, field, textId, secondTextId, page, attachment, kSeverityError);
}

bool CErrorWarningHandler::AddFieldWarning(const CTreeNodePath& path, CPCtrlConnector* field, UINT textId,
                                           UINT secondTextId, int page, const CDlgCheckAttachment* attachment) {
  return AddTexts(path, field, textId, secondTextId, page, attachment, kSeverityWarning);
}

// Path findings are appended without the duplicate test. A repeated text still appears only once
// in the box, since BuildMessageText skips texts it has already taken.
void CErrorWarningHandler::AddPathError(const CTreeNodePath& path, const char* text) {
  auto check = std::make_unique<CDlgCheck>(path, -1, kSeverityError, text, -1, nullptr);
  check->pageOnly = 1;
  Append(std::move(check));
}

void CErrorWarningHandler::AddPathWarning(const CTreeNodePath& path, const char* text) {
  auto check = std::make_unique<CDlgCheck>(path, -1, kSeverityWarning, text, -1, nullptr);
  check->pageOnly = 1;
  Append(std::move(check));
}

void CErrorWarningHandler::AddPathError(const CTreeNodePath& path, UINT textId) {
  AddPathError(path, LoadResString(textId));
}

void CErrorWarningHandler::AddPathWarning(const CTreeNodePath& path, UINT textId) {
  AddPathWarning(path, LoadResString(textId));
}

// A notice has no path, page, field or control, so it marks nothing and is told apart from other
// notices by its text alone.
bool CErrorWarningHandler::AddNotice(const char* text) {
  return AddEntry(NoPath(), -1, kSeverityNotice, text, nullptr, -1, -1, -1, nullptr, nullptr);
}

bool CErrorWarningHandler::AddNotice(UINT textId) { return AddNotice(LoadResString(textId)); }

bool CErrorWarningHandler::AddPathControlError(const CTreeNodePath& path, int page, int controlId,
                                               const char* text) {
  if (!AddEntry(path, page, kSeverityError, text, nullptr, controlId, -1, -1, nullptr, nullptr)) return false;
  // This goes to the hook that receives the path, not to MarkControl. The hook does nothing by
  // default, so a handler that wants such marks has to override it.
  MarkPageControl(path, page, controlId, text);
  return true;
}

bool CErrorWarningHandler::AddPathControlError(const CTreeNodePath& path, int page, int controlId, UINT textId) {
  return AddPathControlError(path, page, controlId, LoadResString(textId));
}

// Unlike the page and field warnings, this one sets no mark even when MarksWarnings returns true.
bool CErrorWarningHandler::AddPathControlWarning(const CTreeNodePath& path, int controlId, const char* text,
                                                 int page) {
  return AddEntry(path, page, kSeverityWarning, text, nullptr, controlId, -1, -1, nullptr, nullptr);
}

bool CErrorWarningHandler::AddPathControlWarning(const CTreeNodePath& path, int controlId, UINT textId, int page) {
  return AddPathControlWarning(path, controlId, LoadResString(textId), page);
}

// Cell findings set no mark on the control. Their text can be looked up per cell through
// FindErrorText, or FindWarningText for warnings.
bool CErrorWarningHandler::AddPathCellError(const CTreeNodePath& path, int controlId, int row, int column,
                                            const char* text, int page) {
  return AddEntry(path, page, kSeverityError, text, nullptr, controlId, row, column, nullptr, nullptr);
}

bool CErrorWarningHandler::AddPathCellError(const CTreeNodePath& path, int controlId, const CCheckCellList& cells,
                                            const char* text, int page) {
  // Row and column are -1 because the list carries the cells; AddEntry looks at the list first.
  return AddEntry(path, page, kSeverityError, text, nullptr, controlId, -1, -1, &cells, nullptr);
}

bool CErrorWarningHandler::AddPathCellWarning(const CTreeNodePath& path, int controlId, int row, int column,
                                              const char* text, int page) {
  return AddEntry(path, page, kSeverityWarning, text, nullptr, controlId, row, column, nullptr, nullptr);
}

bool CErrorWarningHandler::AddPathCellWarning(const CTreeNodePath& path, int controlId,
                                              const CCheckCellList& cells, const char* text, int page) {
  return AddEntry(path, page, kSeverityWarning, text, nullptr, controlId, -1, -1, &cells, nullptr);
}

// Page -1 stands for the handler's own dialog rather than one of its pages.
bool CErrorWarningHandler::AddControlError(int controlId, const char* text) {
  return AddPageControlError(-1, controlId, text);
}

bool CErrorWarningHandler::AddControlError(int controlId, UINT textId) {
  return AddControlError(controlId, LoadResString(textId));
}

bool CErrorWarningHandler::AddControlWarning(int controlId, const char* text) {
  return AddPageControlWarning(-1, controlId, text);
}

bool CErrorWarningHandler::AddControlWarning(int controlId, UINT textId) {
  return AddControlWarning(controlId, LoadResString(textId));
}

bool CErrorWarningHandler::AddPageControlError(int page, int controlId, const char* text) {
  if (!AddPageEntry(page, kSeverityError, text, controlId, -1, -1, nullptr, nullptr)) return false;
  // Reached only for a new entry, so a repeated check of the same control does not mark it again.
  MarkControl(page, controlId, text);
  return true;
}

bool CErrorWarningHandler::AddPageControlError(int page, int controlId, UINT textId) {
  return AddPageControlError(page, controlId, LoadResString(textId));
}

bool CErrorWarningHandler::AddPageControlWarning(int page, int controlId, const char* text) {
  if (!AddPageEntry(page, kSeverityWarning, text, controlId, -1, -1, nullptr, nullptr)) return false;
  if (MarksWarnings()) MarkControl(page, controlId, text);
  return true;
}

bool CErrorWarningHandler::AddPageControlWarning(int page, int controlId, UINT textId) {
  return AddPageControlWarning(page, controlId, LoadResString(textId));
}

bool CErrorWarningHandler::AddCellError(int controlId, int row, int column, const char* text) {
  return AddPageEntry(-1, kSeverityError, text, controlId, row, column, nullptr, nullptr);
}

bool CErrorWarningHandler::AddCellError(int controlId, const CCheckCellList& cells, const char* text) {
  return AddPageEntry(-1, kSeverityError, text, controlId, -1, -1, &cells, nullptr);
}

bool CErrorWarningHandler::AddCellWarning(int controlId, int row, int column, const char* text) {
  return AddPageEntry(-1, kSeverityWarning, text, controlId, row, column, nullptr, nullptr);
}

bool CErrorWarningHandler::AddPageCellError(int page, int controlId, int row, int column, const char* text) {
  return AddPageEntry(page, kSeverityError, text, controlId, row, column, nullptr, nullptr);
}

bool CErrorWarningHandler::AddPageCellError(int page, int controlId, const CCheckCellList& cells,
                                            const char* text) {
  return AddPageEntry(page, kSeverityError, text, controlId, -1, -1, &cells, nullptr);
}

bool CErrorWarningHandler::AddPageCellWarning(int page, int controlId, int row, int column, const char* text) {
  return AddPageEntry(page, kSeverityWarning, text, controlId, row, column, nullptr, nullptr);
}

bool CErrorWarningHandler::AddPageCellWarning(int page, int controlId, const CCheckCellList& cells,
                                              const char* text) {
  return AddPageEntry(page, kSeverityWarning, text, controlId, -1, -1, &cells, nullptr);
}

// Removing

void CErrorWarningHandler::RemoveMatching(int controlId, bool unmark) {
  // Unmarking below can lead back here through the dialog. The inner call must do nothing, or it
  // would erase entries while the outer loop still holds an index and a reference into the list.
  if (g_removing) return;
  CRemovalGuard guard;
  // Runs from the back so that erasing does not shift entries still to be visited: after index 1
  // of three is erased, the former index 2 moves to 1, but it was already handled. Testing before
  // the decrement ends the loop at 0 although the index is unsigned.
  for (size_t index = checks_.size(); index-- > 0;) {
    const CDlgCheck& check = *checks_[index];
    // Control id -1 selects all entries, including those that belong to no control.
    if (controlId != -1 && check.controlId != controlId) continue;
    if (unmark) {
      // A field takes precedence over the control id, mirroring the Add methods, which mark either
      // the field or the control.
      if (check.field) {
        UnmarkField(check.field);
      } else if (check.controlId != -1) {
        UnmarkControl(check.page, check.controlId);
      }
      // Marks set through MarkPageControl are taken back separately, in addition to the step
      // above. This needs both a page and a control, and cell findings are left out because they
      // never set such a mark.
      if (check.page != -1 && check.controlId != -1 && check.cells.IsEmpty()) {
        UnmarkPageControl(check.path, check.page, check.controlId);
      }
    }
    // Erasing destroys the check, so it has to come after the last use of the reference.
    checks_.erase(checks_.begin() + std::ptrdiff_t(index));
  }
}

// Removes the findings of one control together with their marks; -1 does so for all findings.
void CErrorWarningHandler::RemoveChecks(int controlId) { RemoveMatching(controlId, true); }

// Empties the list but leaves the marks on the controls. Use RemoveChecks(-1) when they should go
// as well.
void CErrorWarningHandler::RemoveAllEntries() { RemoveMatching(-1, false); }

// Finding texts

bool CErrorWarningHandler::FindText(int severity, int controlId, int row, int column, CString& text) const {
  for (const auto& check : checks_) {
    // Only checks that list the cell can match. One stored for the whole control has an empty list
    // and is not found here, not even with row and column -1. The first match in order of adding
    // wins.
    if (check->severity == severity && check->controlId == controlId && check->cells.Contains(row, column)) {
      text = check->text;
      return true;
    }
  }
  // Clears the caller's string, so that no text from an earlier lookup remains after a miss.
  text.Empty();
  return false;
}

bool CErrorWarningHandler::FindErrorText(int controlId, int row, int column, CString& text) const {
  return FindText(kSeverityError, controlId, row, column, text);
}

bool CErrorWarningHandler::FindWarningText(int controlId, int row, int column, CString& text) const {
  return FindText(kSeverityWarning, controlId, row, column, text);
}

// The box

CString CErrorWarningHandler::BuildMessageText(bool doubleSpacing, bool* hasError, bool* allNotices) const {
  // A first pass counts the different texts, since the numbering must be decided before the first
  // line is written. Two different texts, one of them stored twice, give "1. A" and "2. B"; a
  // single text gets no number.
  CSetHandler distinct;
  int distinctCount = 0;
  for (const auto& check : checks_) {
    if (check->text.IsEmpty() || distinct.Contains(check->text)) continue;
    distinct.Add(check->text);
    ++distinctCount;
  }
  bool errorSeen = false;
  bool onlyNotices = true;
  CSetHandler taken;
  CString message;
  int number = 0;
  const char* separator = doubleSpacing ? "\n\n" : "\n";
  for (const auto& check : checks_) {
    if (check->text.IsEmpty() || taken.Contains(check->text)) continue;
    // This special text calls the whole box off: the result is empty, whatever was collected
    // before it, and ShowMessages then returns false without asking. The flags cover only the
    // checks before this one.
    if (check->text.CompareNoCase(kCancelSilentlyText) == 0) {
      message.Empty();
      if (hasError) *hasError = errorSeen;
      if (allNotices) *allNotices = onlyNotices;
      return message;
    }
    taken.Add(check->text);
    if (distinctCount > 1) {
      CString prefix;
      prefix.Format("%d. ", ++number);
      message += prefix;
    }
    message += check->text;
    message += separator;
    if (check->severity != kSeverityNotice) onlyNotices = false;
    if (check->severity == kSeverityError) errorSeen = true;
  }
  if (hasError) *hasError = errorSeen;
  if (allNotices) *allNotices = onlyNotices;
  // Tells "nothing to show", when all texts are empty, apart from the empty string, which means a
  // silent cancel. ShowMessages lets the caller go on in this case.
  if (message.IsEmpty()) return "#";
  // Each text was followed by a separator, so the last one is cut off: two characters with double
  // spacing, otherwise one.
  return message.Left(message.GetLength() - int(std::char_traits<char>::length(separator)));
}

// Returns whether the caller may continue. No findings, or only empty texts, count as consent
// without a box.
bool CErrorWarningHandler::ShowMessages(bool errorsBlock, bool okOnly) {
  if (checks_.empty()) return true;
  bool hasError = false;
  bool allNotices = true;
  CString message = BuildMessageText(true, &hasError, &allNotices);
  if (message.IsEmpty()) return false;
  if (message == "#") return true;
  // Taken as a copy, so the focus can still be set if the list changes while the box is open. The
  // list is known not to be empty here.
  const CDlgCheck first = *checks_.front();
  // A single button is offered where there is nothing to choose: only notices, an error that
  // blocks, or a caller that asks for it. Otherwise the user may continue or cancel.
  const bool single = allNotices || (errorsBlock && hasError) || okOnly;
  const CString labels = LoadResString(single ? IDS_MESSAGE_OK : IDS_CONTINUE_ANYWAY_OR_CANCEL);
  const int buttons = int(SplitButtonLabels(labels).size());
  // The header is added only after the tests for the empty text and "#", which it would otherwise
  // defeat.
  if (!headerText_.IsEmpty()) message = headerText_ + "\r\n\r\n" + message;
  const int answer = PMessageBoxWarning(message, labels, buttons, buttons, 0);
  // Answer 1 is the first button. With a blocking error that is the lone OK, and pressing it must
  // still return false; with notices only, the same answer returns true.
  if (answer != 1 || (errorsBlock && hasError)) {
    FocusFirstCheck(first);
    return false;
  }
  OnMessagesAccepted();
  return true;
}

// Focus

void CErrorWarningHandler::FocusCulprit(CPDialog2* dialog, const CDlgCheck& check) {
  CPDialog2* target = GetCheckDialog(dialog, check);
  // The page's dialog is preferred, then the handler's own; without either there is nowhere to put
  // the focus.
  if (!target) target = GetDialog();
  if (!target) return;
  if (check.field) {
    // A field leads to its control directly. If that is not a CPCtrl, the focus stays where it is,
    // and the control id is not tried instead.
    if (auto* control = dynamic_cast<CPCtrl*>(check.field->GetControl())) control->SetFocusToControl(false);
    return;
  }
  if (!check.cells.IsEmpty()) {
    FocusFirstCell(target, check);
    return;
  }
  target->GotoControl(check.controlId);
}

// The grid's current cell moves to the first cell that may take the focus; the grid counts its title row and
// column as 0, the findings count data cells from 0.
void CErrorWarningHandler::FocusFirstCell(CPDialog2* dialog, const CDlgCheck& check) {
  const HWND grid = ::GetDlgItem(dialog->m_hWnd, check.controlId);
  if (!grid) return;
  for (int index = 0; index < check.cells.GetCount(); ++index) {
    const CCheckCell& cell = check.cells.GetAt(index);
    // Cells flagged this way are passed over. If that applies to all of them, neither the focus
    // nor the current cell changes.
    if (cell.skip) continue;
    // The grid gets the focus first and is then told the cell. Data cell (2,0) is sent as row 3,
    // column 1.
    dialog->GotoControl(check.controlId);
    ::SendMessage(grid, PWM_GRID_SETCELL, WPARAM(cell.row + 1), LPARAM(cell.column + 1));
    return;
  }
}
