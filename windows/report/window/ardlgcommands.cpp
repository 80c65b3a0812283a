// The commands of the annual-report editor page: its buttons, the keys and menus of the main window that reach it,
// formatting, properties, fields, table rows and the preview.

#include <cstdio>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportregime.h"
#include "closing/report/model/reportrub.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/pmessagebox.h"
#include "platform/appfw/windowdcs.h"
#include "platform/gdi/units.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/report/editor/arfielddlg.h"
#include "windows/report/editor/arhelpdlg.h"
#include "windows/report/window/ardlg.h"

namespace {

constexpr int kArBalanceTemplatePage = 11005, kArIncomeTemplatePage = 11006, kArFunctionIncomePage = 11007,
              kArAppendicesPage = 12002, kArAccountSummaryPage = 12006;
constexpr int kArFieldClosed = 1, kArFieldCancelled = 2;

bool ArIsTextPane(int id) { return id == IDC_AR_TEXT_BEFORE || id == IDC_AR_TEXT_AFTER; }

}  // namespace

void CArDlg::OnCancelCommand() {
  const HWND focus = ::GetFocus();
  const bool inText = focus && (focus == textBefore_.m_hWnd || focus == textAfter_.m_hWnd || focus == headingField_.m_hWnd);
  if (!inText || !tree_.m_hWnd) return CBaseDialog2::OnCancelCommand();
  if (focus == headingField_.m_hWnd) headingField_.RevertEdit();
  GotoDlgCtrl(&tree_);
}

BOOL CArDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(DWORD(wParam));
  const UINT code = HIWORD(DWORD(wParam));
  if (id == IDC_AR_TREE) {
    if (code == LBN_SELCHANGE) SelectCurrentDocument();
    else if (code == LBN_DBLCLK) OnToggleReview();
    return TRUE;
  }
  if (code != 0 && code != BN_CLICKED) return CBaseDialog2::OnCommand(wParam, lParam);
  if (!IsCommandEnabled(id)) return TRUE;
  switch (id) {
    case IDC_AR_EXPAND_ALL: ExpandAll(); return TRUE;
    case IDC_AR_COLLAPSE_ALL: CollapseAll(); return TRUE;
    case IDC_AR_EXPAND_BRANCH: ExpandBranch(); return TRUE;
    case IDC_AR_BALANCE_TEMPLATE:
    case IDC_AR_INCOME_TEMPLATE:
    case IDC_AR_APPENDICES:
    case IDC_AR_ACCOUNT_SUMMARY: OnOpenPage(id); return TRUE;
    case ID_ARW_EDIT_UNCHECKED:
      if (BeginEditReport()) EditDocument(false, false, false);
      return TRUE;
    case ID_ARW_NEW_BUTTON: OnNewDocument(); return TRUE;
    case ID_ARW_NEW_DOCUMENT:
    case ID_ARW_NEW_ALIAS:
      if (BeginEditReport()) OnNewDocument();
      return TRUE;
    case ID_ARW_CHANGE_BUTTON:
    case ID_ARW_CHANGE:
    case ID_ARW_CHANGE_DOCUMENT: OnChangeDocument(); return TRUE;
    case IDC_AR_HELP_WINDOW:
    case ID_ARW_HELP: OpenDescriptionWindow(true); return TRUE;
    case IDC_AR_FIELDS:
    case ID_ARW_FIELD_COMMAND:
    case ID_ARW_FETCH_FIELDS: OnFieldCommand(); return TRUE;
    case ID_ARW_CONSUMED:
    case ID_ARW_NOTHING: return TRUE;
    case IDC_AR_PRINT_PREVIEW: OnPreview(); return TRUE;
    case ID_ARW_DELETE:
      if (BeginEditReport()) OnDeleteDocument();
      return TRUE;
    case ID_ARW_DELETE_DOCUMENT: SendMessage(WM_COMMAND, ID_ARW_DELETE, 0); return TRUE;
    case IDC_AR_DOWN: OnMoveDocument(true); return TRUE;
    case IDC_AR_UP: OnMoveDocument(false); return TRUE;
    case ID_ARW_DONE: OnToggleDone(); return TRUE;
    case ID_ARW_FIRST:
    case ID_ARW_PREVIOUS:
    case ID_ARW_NEXT:
    case ID_ARW_LAST: OnNavigate(id); return TRUE;
    case ID_ARW_DELETE_ROW_KEY:
      if (IsWindowVisible()) SendMessage(PWM_AR_DELETE_ROW);
      return TRUE;
    case ID_ARW_INSERT_ROW_KEY:
      if (IsWindowVisible()) SendMessage(PWM_AR_INSERT_ROW);
      return TRUE;
    case ID_ARW_LINE_BREAK: OnInsertLineBreak(); return TRUE;
    case ID_ARW_ROW_PROPERTIES:
    case ID_ARW_CELL_PROPERTIES:
    case ID_ARW_TEXT_PROPERTIES:
    case ID_ARW_HEADING_PROPERTIES: OnProperties(id); return TRUE;
    case ID_ARW_PROPERTIES: OnPropertiesByFocus(); return TRUE;
    case ID_ARW_BOLD:
    case ID_ARW_ITALIC:
    case ID_ARW_UNDERLINE:
    case ID_ARW_BOLD_BUTTON:
    case ID_ARW_ITALIC_BUTTON:
    case ID_ARW_SUPERSCRIPT: OnFormat(id); return TRUE;
    case ID_ARW_REVIEW: OnToggleReview(); return TRUE;
    case ID_ARW_MAP_REFERENCES:
    case ID_ARW_TRACE_ACCOUNTS: OnGridPart(id); return TRUE;
    default: return CBaseDialog2::OnCommand(wParam, lParam);
  }
}

// A command whose part is not installed stays disabled; so does moving what may not be changed.
bool CArDlg::IsCommandEnabled(UINT command) {
  const CArWindowParts& parts = GetArWindowParts();
  switch (command) {
    case IDC_AR_DOWN:
    case IDC_AR_UP: return CanEditCurrent();
    case ID_ARW_FIRST:
    case ID_ARW_PREVIOUS: return CanNavigate(ID_ARW_FIRST);
    case ID_ARW_NEXT:
    case ID_ARW_LAST: return CanNavigate(ID_ARW_LAST);
    case ID_ARW_ROW_PROPERTIES:
    case ID_ARW_CELL_PROPERTIES:
    case ID_ARW_TEXT_PROPERTIES:
    case ID_ARW_HEADING_PROPERTIES:
    case ID_ARW_PROPERTIES: return bool(parts.properties);
    case ID_ARW_MAP_REFERENCES: return bool(parts.mapReferences) && gridShown_;
    case ID_ARW_TRACE_ACCOUNTS: return bool(parts.traceAccounts) && gridShown_;
    case ID_ARW_DELETE_ROW_KEY:
    case ID_ARW_INSERT_ROW_KEY:
    case ID_ARW_LINE_BREAK: return grid_ != nullptr;
    case IDC_AR_PRINT_PREVIEW: return bool(parts.previewReport);
    case ID_ARW_EDIT_UNCHECKED: return bool(parts.modifyDocument);
    default: return true;
  }
}

void CArDlg::OnUpdateCommand(CCmdUI* ui) { ui->Enable(IsCommandEnabled(ui->m_nID)); }

void CArDlg::OnNavigate(UINT command) {
  if (!CanNavigate(command)) return;
  const int count = tree_.GetCount(), selected = tree_.GetCurSel();
  const int row = command == ID_ARW_FIRST      ? 0
                  : command == ID_ARW_PREVIOUS ? selected - 1
                  : command == ID_ARW_NEXT     ? selected + 1
                                              : count - 1;
  tree_.SetFocus();
  SelectRow(row);
}

void CArDlg::OnOpenPage(UINT control) {
  int page = kArAccountSummaryPage;
  if (control == IDC_AR_BALANCE_TEMPLATE) page = kArBalanceTemplatePage;
  else if (control == IDC_AR_APPENDICES) page = kArAppendicesPage;
  else if (control == IDC_AR_INCOME_TEMPLATE) {
    const CBokfData* closing = GetBokfData();
    page = closing && int(closing->incomeStatementKind) == 1 ? kArFunctionIncomePage : kArIncomeTemplatePage;
  }
  NavigateToPage(page, true);
}

void CArDlg::OnPreview() {
  if (grid_) grid_->StorePending();
  if (textsChanged_) StoreTexts();
  const CArWindowParts& parts = GetArWindowParts();
  if (parts.previewReport) parts.previewReport(ctrl_, ctrl_.GetTopHeading());
}

void CArDlg::OnGridPart(UINT command) {
  const CArWindowParts& parts = GetArWindowParts();
  if (grid_) grid_->StorePending();
  if (command == ID_ARW_MAP_REFERENCES && parts.mapReferences) parts.mapReferences(ctrl_, grid_.get(), this);
  if (command == ID_ARW_TRACE_ACCOUNTS && parts.traceAccounts) parts.traceAccounts(ctrl_, grid_.get(), this);
  LayoutPanes();
}

// Bold, italic, underline (and superscript for a text pane) of what the last focused control edits.
void CArDlg::OnFormat(UINT command) {
  if (!CanEditCurrent()) return;
  const int style = command == ID_ARW_BOLD || command == ID_ARW_BOLD_BUTTON       ? 0
                    : command == ID_ARW_ITALIC || command == ID_ARW_ITALIC_BUTTON ? 1
                    : command == ID_ARW_UNDERLINE                                ? 2
                                                                                : 3;
  const int control = style == 3 ? formatTarget_ : lastFocused_;
  if (style != 3 && !OnBeginModify(control)) return;
  if (!BeginEditReport()) return;
  if (style != 3 && control == IDC_AR_HEADING) {
    ApplyHeadingStyle(style);
    return;
  }
  if (style != 3 && control == IDC_AR_GRID) {
    if (grid_) grid_->ToggleCellStyle(style);
    return;
  }
  if (!formatTarget_) return;
  RichTextAdapter& adapter = formatTarget_ == IDC_AR_TEXT_AFTER ? afterAdapter_ : beforeAdapter_;
  switch (style) {
    case 0: adapter.ToggleBold(); break;
    case 1: adapter.ToggleItalic(); break;
    case 2: adapter.ToggleUnderline(); break;
    default: adapter.ToggleSuperscript(); break;
  }
}

// The heading's own flag becomes the opposite of its effective value (the level's setting combined with it).
void CArDlg::ApplyHeadingStyle(int style) {
  CReportRub* heading = ctrl_.GetCurrentHeading();
  if (!heading) return;
  CArHeadingStyle effective = ArHeadingStyleOf(*heading);
  bool& flipped = style == 0 ? effective.bold : style == 1 ? effective.italic : effective.underline;
  flipped = !flipped;
  (style == 0 ? heading->bold : style == 1 ? heading->italic : heading->underline) = flipped ? 1 : 0;
  heading->SetModified();
  SetHeadingFont(effective.bold, effective.italic, effective.underline);
  LayoutPanes();
}

void CArDlg::SetHeadingFont(bool bold, bool italic, bool underline) {
  if (!headingField_.m_hWnd) return;
  CClientDC dc(this);
  LOGFONTA font{};
  font.lfHeight = -MulDiv(8, dc.GetDeviceCaps(LOGPIXELSX), 72);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = italic ? 1 : 0;
  font.lfUnderline = underline ? 1 : 0;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "MS Sans Serif");
  headingFont_.DeleteObject();
  headingFont_.CreateFontIndirect(&font);
  headingField_.SetFont(HFONT(headingFont_));
}

void CArDlg::OnPropertiesByFocus() {
  if (ArIsTextPane(lastFocused_)) OnProperties(ID_ARW_TEXT_PROPERTIES);
  else if (lastFocused_ == IDC_AR_GRID) OnProperties(ID_ARW_CELL_PROPERTIES);
  else if (lastFocused_ == IDC_AR_HEADING) OnProperties(ID_ARW_HEADING_PROPERTIES);
  else if (lastFocused_ == IDC_AR_TREE) OnChangeDocument();
}

void CArDlg::OnProperties(UINT command) {
  const CArWindowParts& parts = GetArWindowParts();
  if (!parts.properties) return;
  const bool readOnly = !CanEditCurrent();
  if (command == ID_ARW_HEADING_PROPERTIES && !BeginEditReport()) return;
  if ((command == ID_ARW_CELL_PROPERTIES || command == ID_ARW_ROW_PROPERTIES) &&
      (!OnBeginModify(IDC_AR_GRID) || (command == ID_ARW_ROW_PROPERTIES && readOnly)))
    return;
  if (command == ID_ARW_TEXT_PROPERTIES && (readOnly || !BeginEditReport() || !ArIsTextPane(lastFocused_))) return;
  const int textItem = lastFocused_ == IDC_AR_TEXT_AFTER ? afterItem_ : beforeItem_;
  if (!parts.properties(command, ctrl_, grid_.get(), textItem, readOnly, this)) return;
  if (command == ID_ARW_HEADING_PROPERTIES) {
    FillHeadingField();
    LayoutPanes();
    return;
  }
  StoreTexts();
  FillAlternatives();
  LayoutPanes();
}

// "#" + name + "#" in place of the remembered selection; a selection of the whole text is collapsed to its end
// first, so that the field is added rather than replacing the text.
void CArDlg::OnFieldCommand() {
  const int target = lastFocused_;
  CPRichEditCtrl* pane = ArIsTextPane(target) ? &GetPane(target == IDC_AR_TEXT_AFTER) : nullptr;
  CHARRANGE selection{};
  if (pane) pane->GetSel(selection);
  CString cellText;
  int cellStart = 0, cellEnd = 0;
  const bool cell = target == IDC_AR_GRID && grid_ && grid_->GetCellEdit(cellText, cellStart, cellEnd);
  CArFieldDlg dialog(ctrl_, review_, this);
  const int result = int(dialog.DoModal());
  if (result != kArFieldClosed && result != kArFieldCancelled && !OnBeginModify(IDC_AR_FIELDS)) return;
  if (pane) pane->SetSel(selection.cpMin, selection.cpMax);
  if (result != kArFieldCancelled && report_) report_->StoreFieldsInDoc();
  if (result != IDC_ARF_TRANSFER) return;
  const CString field = "#" + dialog.GetChosenName() + "#";
  if (pane) {
    const LONG length = LONG(pane->GetWindowTextLength());
    if (selection.cpMin == 0 && selection.cpMax >= length && length > 0) pane->SetSel(length, length);
    pane->ReplaceSel(field.c_str(), TRUE);
  } else if (cell) {
    if (cellStart == 0 && cellEnd >= cellText.GetLength()) cellStart = cellEnd = cellText.GetLength();
    grid_->SetCellText(cellText.Left(cellStart) + field + cellText.Mid(cellEnd));
  } else {
    return;
  }
  textsChanged_ = true;
  if (!ctrl_.IsChosenAltModified()) {
    StoreTexts();
    textsChanged_ = false;
    FillAlternatives();
  }
}

bool CArDlg::MayChangeRows() {
  if (!grid_ || !gridShown_) return false;
  if (!CanEditCurrent() && !grid_->ChangesAnyway()) return false;
  if (!OnBeginModify(IDC_AR_GRID) || !BeginEditReport()) return false;
  return !(GetReportRegime().IsK2WithoutElectronicFiling() && grid_->IsCurrentRowK2Locked());
}

void CArDlg::AfterRowChange() {
  grid_->ShowItem(gridItem_);
  StoreTexts();
  FillAlternatives();
}

void CArDlg::OnDeleteRow() {
  if (!MayChangeRows() || !grid_->CanDeleteRow()) return;
  if (PMessageBoxQuestion("Ska aktuell rad tas bort?", "&Ja;&Nej", 2, 2) != 1) return;
  if (grid_->DeleteCurrentRow()) AfterRowChange();
}

void CArDlg::OnInsertRow() {
  if (!MayChangeRows() || !grid_->CanInsertRow()) return;
  if (grid_->InsertRowAtCurrent()) AfterRowChange();
}

void CArDlg::OnInsertLineBreak() {
  if (!grid_ || !gridShown_ || !CanEditCurrent() || !OnBeginModify(IDC_AR_GRID) || !BeginEditReport()) return;
  CString text;
  int start = 0, end = 0;
  if (!grid_->GetCellEdit(text, start, end)) return;
  grid_->SetCellText(ArTextWithLineBreak(text, start, end));
}
