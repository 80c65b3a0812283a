/*
 * Lets the user tie the rows of a report table to row references read from an XML template. The
 * model works on a copy of the table, data_ presents it to the grid, and template_ supplies the
 * document, alternative and row choices along with the row names. Choosing a source reads a file
 * into template_, then fills the documents and, in the new layout, the alternatives; each list
 * depends on the one before. The choices are copied back to the heading and the table in CloseOK.
 */
#include "windows/report/editor/arkopplarefdlg.h"

#include <algorithm>
#include <utility>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/reportctrl.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/settings/appfolders.h"
#include "framework/dialogs/pfiledialog.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/gridwindows/griddialogcombo.h"
#include "framework/values/format.h"
#include "platform/base/hook.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/showstate.h"
#include "windows/report/editor/arsavequestion.h"

namespace {

constexpr DWORD kRefStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
constexpr DWORD kRefTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kRefLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kRefList = kRefTab | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr char kRefPrompt[] = "Välj mallfil från Zelko Lunvik";
constexpr char kRefDuplicate[] = "Referensen finns redan vald för annan rad. Vill du fortsätta?";

const DialogItemTemplate kRefItems[] = {
    {WC_STATIC, "&Dokument:", -1, 7, 9, 60, 8, kRefLabel},
    {WC_EDIT, "", IDC_AKR_TITLE, 70, 7, 250, 12, kRefTab | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {WC_BUTTON, "Koppling Zelko Lunvik", -1, 7, 24, 390, 62, WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "&Radreferenser hämtas från:", -1, 14, 37, 95, 8, kRefLabel},
    {WC_COMBOBOX, "", IDC_AKR_SOURCE, 110, 35, 160, 80, kRefList},
    {WC_BUTTON, "&Sökväg till mallfil ...", IDC_AKR_CHOOSE, 278, 34, 110, 14, kRefTab | BS_PUSHBUTTON},
    {WC_STATIC, "Dokumen&t:", -1, 14, 54, 95, 8, kRefLabel},
    {WC_COMBOBOX, "", IDC_AKR_DOCUMENT, 110, 52, 160, 120, kRefList},
    {WC_STATIC, "&Alt.:", -1, 14, 70, 95, 8, kRefLabel},
    {WC_COMBOBOX, "", IDC_AKR_ALTERNATIVE, 110, 68, 160, 120, kRefList},
    {"GXWND", "", IDC_AKR_GRID, 7, 92, 390, 150, kRefTab | WS_BORDER},
    {WC_BUTTON, "Ange referenser &på radnivå", IDC_AKR_ROWLEVEL, 7, 248, 110, 10, kRefTab | BS_AUTOCHECKBOX},
    {WC_BUTTON, "&Förhandsgranska ...", IDC_AKR_PREVIEW, 160, 246, 76, 14, kRefTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&OK", IDC_AKR_OK, 240, 246, 50, 14, kRefTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDC_AKR_CANCEL, 294, 246, 50, 14, kRefTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_AKR_HELP, 348, 246, 50, 14, kRefTab | BS_PUSHBUTTON},
};
const DialogTemplate kRefTemplate{int(IDD_AR_KOPPLAREF), kRefStyle, 0, 0, 0, 404, 266, "Koppla referenser",
                                  "MS Sans Serif", 8, kRefItems};
const CDialogTemplateRegistration kRefRegistration("Fjolmar2012", kRefTemplate);

// The grid follows the dialog's size.
const AnchorEntry kRefAnchors[] = {
    {IDC_AKR_GRID, 1, 1},      {IDC_AKR_ROWLEVEL, 0, -1}, {IDC_AKR_PREVIEW, -1, -1}, {IDC_AKR_OK, -1, -1},
    {IDC_AKR_CANCEL, -1, -1},  {IDC_AKR_HELP, -1, -1},    {-1, 0, 0},
};

using InstalledPreviewHooks = CHook<CKopplaRefPreviewHooks, struct InstalledPreviewHooksTag>;

CString RefFileName(const CString& path) {
  const int slash = path.ReverseFind('\\');
  return slash < 0 ? path : path.Mid(slash + 1);
}

// The counts of the whole report, the special table with its own flag.
CArKopplaRefModel RefMakeModel(CReportCtrl* report, CReportRub& heading, CRepTabell& table) {
  CRefCounts current, previous;
  if (report) {
    CRepVisitorKopplingRef counter(current, previous);
    report->Accept(counter);
  }
  return CArKopplaRefModel(table, heading.mappingRowLevel == 1, std::move(current), std::move(previous));
}

}  // namespace

// Install the hooks before the dialog opens: OnInitDialog enables the preview button only when
// both writeBlock and showCheck are set at that moment.
CKopplaRefPreviewHooks SetKopplaRefPreviewHooks(const CKopplaRefPreviewHooks& hooks) {
  return InstalledPreviewHooks::Set(hooks);
}

// --- grid data ---

CString CARKopplaRefData::GetCellText(int row, int col) {
  // At row level, grid row n is table row n, and the reference is taken from model column 2.
  // Otherwise grid row 0 is the table's column headings, so grid row 3 shows table row 2. A
  // display column shows the template's name for the reference in the column to its right. The
  // table's GetCellText takes the column before the row, the reverse of this method.
  const CRepTabell& table = model_.GetCopy();
  if (model_.IsRowLevel()) {
    if (col == 0) return table.GetCellText(0, row);
    const CString reference = model_.GetReference(row, 2);
    return col == 1 ? dialog_.TemplateRowName(reference) : reference;
  }
  const int tableColumn = model_.GetTableColumn(col);
  if (row == 0) return table.GetKolHeading(tableColumn);
  if (col == 0) return table.GetCellText(0, row - 1);
  if (!model_.IsDisplayColumn(col)) return model_.GetReference(row, col);
  return dialog_.TemplateRowName(model_.GetReference(row, col + 1));
}

// The model gets the duplicate question as a callback; answer 1 is the first button, OK. The grid
// is redrawn even when the model refuses, so the cell falls back to the stored reference, and
// after a store the name beside it follows.
bool CARKopplaRefData::StoreCellText(int row, int col, const char* text) {
  const bool stored = model_.StoreReference(row, col, text ? text : "", [] {
    return PMessageBoxQuestion(kRefDuplicate, "OK;Avbryt", 1, 2) == 1;
  });
  if (stored) dialog_.MarkModified();
  if (dialog_.GetGrid().m_hWnd) dialog_.GetGrid().Redraw();
  return stored;
}

CString CARKopplaRefData::GetColumnTitle(int col) {
  if (col == 0) return "Rader i Zelko Fjolmar";
  return col % 2 == 1 ? "Rader i Zelko Lunvik" : "Koppla till RadID Zelko Lunvik";
}

// Editable cells open the list that FillComboDialogList fills; the control behind this id is
// registered in OnInitDialog.
int CARKopplaRefData::GetCellType(int row, int col) {
  return model_.IsReadOnly(row, col) ? CPGridData::GetCellType(row, col) : kGridDialogComboCtrl;
}

// Equal shares of 100 by whole division: three columns get 33 each. The lower bound of 1 avoids a
// division by zero when the model has no columns.
int CARKopplaRefData::GetColumnWidth(int) { return 100 / std::max(1, model_.GetColCount()); }

// --- dialog ---

IMPLEMENT_DYNAMIC(CARKopplaRefDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CARKopplaRefDlg, CBaseDialog)
  ON_CBN_SELCHANGE(IDC_AKR_DOCUMENT, OnDocument)
  ON_CBN_SELCHANGE(IDC_AKR_ALTERNATIVE, OnAlternative)
  ON_CBN_SELCHANGE(IDC_AKR_SOURCE, OnSource)
  ON_COMMAND(IDC_AKR_CHOOSE, OnChooseFile)
  ON_COMMAND(IDC_AKR_ROWLEVEL, OnRowLevel)
  ON_COMMAND(IDC_AKR_OK, OnOkCommand)
  ON_COMMAND(IDC_AKR_CANCEL, OnCancelCommand)
  ON_COMMAND(IDC_AKR_HELP, OnHelpCommand)
  ON_COMMAND(IDC_AKR_PREVIEW, OnPreviewCommand)
END_MESSAGE_MAP()

CARKopplaRefDlg::CARKopplaRefDlg(CReportCtrl* report, CReportRub& heading, CRepTabell& table, CWnd* parent)
    : CBaseDialog(IDD_AR_KOPPLAREF, parent),
      defaultTemplatePath(GetMallFilePath("LunvikMall.xml")),
      report_(report),
      heading_(heading),
      table_(table),
      model_(RefMakeModel(report, heading, table)),
      data_(*this, model_),
      docId_(heading.docId),
      altIndex_(heading.mappingAltIndex) {}

// The grid is cut loose from data_ while that member still exists.
CARKopplaRefDlg::~CARKopplaRefDlg() { grid_.DetachData(); }

BOOL CARKopplaRefDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  SetDlgItemText(IDC_AKR_TITLE, heading_.GetTitle(0));
  grid_.AttachData(this, IDC_AKR_GRID, &data_, nullptr);
  CGridDialogCombo::RegisterFor(&grid_);
  CheckDlgButton(IDC_AKR_ROWLEVEL, model_.IsRowLevel() ? BST_CHECKED : BST_UNCHECKED);
  FillSources();
  SendDlgItemMessage(IDC_AKR_SOURCE, CB_SETCURSEL, 0, 0);
  // A file chosen earlier is tried first. If it can no longer be read, its path is forgotten, the
  // list offers the prompt again and the first source is selected.
  if (useChosenFile && !chosenTemplatePath.IsEmpty()) {
    SendDlgItemMessage(IDC_AKR_SOURCE, CB_SETCURSEL, 1, 0);
    if (ReadTemplate(chosenTemplatePath, false)) {
      FillDocuments();
    } else {
      chosenTemplatePath.Empty();
      FillSources();
      SendDlgItemMessage(IDC_AKR_SOURCE, CB_SETCURSEL, 0, 0);
    }
  }
  if (NewLayout() && ReadTemplate(defaultTemplatePath, true)) FillDocuments();
  const LRESULT alternatives = SendDlgItemMessage(IDC_AKR_ALTERNATIVE, CB_GETCOUNT, 0, 0);
  if (altIndex_ >= 0 && altIndex_ < alternatives) SendDlgItemMessage(IDC_AKR_ALTERNATIVE, CB_SETCURSEL, WPARAM(altIndex_), 0);
  EnableAlternatives();
  const CKopplaRefPreviewHooks& preview = InstalledPreviewHooks::Get();
  EnableControl(IDC_AKR_PREVIEW, preview.writeBlock && preview.showCheck);
  SetResizeTable(kRefAnchors);
  grid_.LayoutColumns();
  return TRUE;
}

void CARKopplaRefDlg::OnSize(UINT type, int cx, int cy) {
  CBaseDialog::OnSize(type, cx, cy);
  // A size message can arrive before OnInitDialog has attached the grid, and a minimised dialog
  // has no width to share out.
  if (type != SIZE_MINIMIZED && grid_.m_hWnd) grid_.LayoutColumns();
}

// Reports a failure to the user itself and empties both lists, so that they offer nothing from a
// file that was not read. Callers fill the lists only after true; the default file is read with
// newLayout true, a chosen one with false.
bool CARKopplaRefDlg::ReadTemplate(const CString& path, bool newLayout) {
  CString message;
  if (ReadLunvikTemplate(path, newLayout, template_, message)) return true;
  PMessageBoxWarning(message, "OK");
  SendDlgItemMessage(IDC_AKR_DOCUMENT, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(IDC_AKR_ALTERNATIVE, CB_RESETCONTENT, 0, 0);
  return false;
}

// Entry 0 is the default file and entry 1 the chosen file, or the prompt while none is chosen; the
// dialog selects by these numbers. The reset also drops the selection, so a caller has to set it
// again.
void CARKopplaRefDlg::FillSources() {
  SendDlgItemMessage(IDC_AKR_SOURCE, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(IDC_AKR_SOURCE, CB_ADDSTRING, 0, LPARAM(RefFileName(defaultTemplatePath).c_str()));
  const CString chosen = chosenTemplatePath.IsEmpty() ? CString(kRefPrompt) : RefFileName(chosenTemplatePath);
  SendDlgItemMessage(IDC_AKR_SOURCE, CB_ADDSTRING, 0, LPARAM(chosen.c_str()));
}

void CARKopplaRefDlg::FillDocuments() {
  SendDlgItemMessage(IDC_AKR_DOCUMENT, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(IDC_AKR_ALTERNATIVE, CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < template_.documents.size(); ++i) {
    SendDlgItemMessage(IDC_AKR_DOCUMENT, CB_ADDSTRING, 0, LPARAM(template_.documents[i].radNamn.c_str()));
    if (template_.documents[i].docId == docId_) SendDlgItemMessage(IDC_AKR_DOCUMENT, CB_SETCURSEL, WPARAM(i), 0);
  }
  if (NewLayout()) FillAlternatives();
}

// The last default alternative is chosen, else the first.
void CARKopplaRefDlg::FillAlternatives() {
  SendDlgItemMessage(IDC_AKR_ALTERNATIVE, CB_RESETCONTENT, 0, 0);
  const int document = int(SendDlgItemMessage(IDC_AKR_DOCUMENT, CB_GETCURSEL, 0, 0));
  const std::vector<CAlternativRadInfo> alternatives = LunvikAlternativesOf(template_, document);
  // With defaults at 1 and 2 the loop ends on 2; with none it stays 0. An empty list gives -1,
  // which CB_SETCURSEL takes as no selection, and altIndex_ follows.
  int chosen = alternatives.empty() ? -1 : 0;
  for (size_t i = 0; i < alternatives.size(); ++i) {
    SendDlgItemMessage(IDC_AKR_ALTERNATIVE, CB_ADDSTRING, 0, LPARAM(alternatives[i].namn.c_str()));
    if (alternatives[i].isDefault) chosen = int(i);
  }
  SendDlgItemMessage(IDC_AKR_ALTERNATIVE, CB_SETCURSEL, WPARAM(chosen), 0);
  altIndex_ = chosen;
}

void CARKopplaRefDlg::EnableAlternatives() { EnableControl(IDC_AKR_ALTERNATIVE, NewLayout()); }

// The first row with the reference wins. An unknown reference gives an empty name, so its display
// cell is blank while the reference itself still shows. An empty reference is answered at once, so
// it can't match a template row that has none.
CString CARKopplaRefDlg::TemplateRowName(const CString& reference) const {
  if (reference.IsEmpty()) return CString();
  for (const CNotRadInfo& row : template_.rows)
    if (row.kopplingsRef == reference) return row.radNamn;
  return CString();
}

void CARKopplaRefDlg::OnDocument() {
  modified_ = true;
  const int document = int(SendDlgItemMessage(IDC_AKR_DOCUMENT, CB_GETCURSEL, 0, 0));
  if (document < 0 || document >= int(template_.documents.size())) return;
  // Picking the same document again keeps the chosen alternative, which FillAlternatives would
  // replace with the default.
  if (template_.documents[size_t(document)].docId == docId_) return;
  docId_ = template_.documents[size_t(document)].docId;
  if (NewLayout()) FillAlternatives();
}

void CARKopplaRefDlg::OnAlternative() {
  modified_ = true;
  altIndex_ = int(SendDlgItemMessage(IDC_AKR_ALTERNATIVE, CB_GETCURSEL, 0, 0));
}

// The default source is read at once, a known chosen file is read again, and an entry without a
// file opens the file dialog. The grid is redrawn because its display columns take their names
// from template_.
void CARKopplaRefDlg::OnSource() {
  modified_ = true;
  if (NewLayout()) {
    if (ReadTemplate(defaultTemplatePath, true)) {
      FillDocuments();
      useChosenFile = false;
    }
  } else if (chosenTemplatePath.IsEmpty()) {
    OnChooseFile();
  } else if (!choosing_ && ReadTemplate(chosenTemplatePath, false)) {
    FillDocuments();
    useChosenFile = true;
  }
  EnableAlternatives();
  grid_.Redraw();
}

void CARKopplaRefDlg::OnChooseFile() {
  // OnSource can lead here too; the flag keeps a second file dialog from opening while one is up.
  if (choosing_) return;
  choosing_ = true;
  const CString filter = Format("LUNVIK mall xml-filer (%s)|%s|xml-filer (%s)|%s|Alla filer (*.*)|*.*||",
                                "LUNVIK*.xml", "LUNVIK*.xml", "*.xml", "*.xml");
  CPFileDialog choice(TRUE, "*.xml", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this, "");
  choice.m_ofn.lpstrTitle = "Välj mallfil lunvik";
  const bool hadPath = !chosenTemplatePath.IsEmpty();
  if (choice.DoModal() == IDOK) {
    chosenTemplatePath = choice.GetPathName();
    FillSources();
    SendDlgItemMessage(IDC_AKR_SOURCE, CB_SETCURSEL, 1, 0);
    if (ReadTemplate(chosenTemplatePath, false)) {
      FillDocuments();
      useChosenFile = true;
    } else {
      chosenTemplatePath.Empty();
      FillSources();
      SendDlgItemMessage(IDC_AKR_SOURCE, CB_SETCURSEL, 0, 0);
      if (ReadTemplate(defaultTemplatePath, true)) FillDocuments();
      useChosenFile = false;
    }
  } else if (!hadPath) {
    // Cancelling without an earlier file would leave the prompt selected as if it were a source,
    // so entry 0 is selected again. With an earlier file the selection stays.
    SendDlgItemMessage(IDC_AKR_SOURCE, CB_SETCURSEL, 0, 0);
  }
  choosing_ = false;
  EnableAlternatives();
  grid_.Redraw();
}

CRefCounts CARKopplaRefDlg::CountOver(const CRepTabell* special, bool rowLevel, CRefCounts& previous) {
  CRefCounts current;
  if (report_) {
    CRepVisitorKopplingRef counter(current, previous, special, rowLevel);
    report_->Accept(counter);
  }
  return current;
}

void CARKopplaRefDlg::OnRowLevel() {
  modified_ = true;
  // The check box has already flipped itself when this command arrives, so a refused warning has
  // to clear it again. The warning is asked only on the way from off to on.
  const bool rowLevel = IsDlgButtonChecked(IDC_AKR_ROWLEVEL) == BST_CHECKED;
  if (rowLevel && !model_.IsRowLevel()) {
    const CString warning = RowLevelWarning(model_.GetCopy());
    if (!warning.IsEmpty() && PMessageBoxQuestion(warning, "OK;Avbryt", 1, 2) != 1) {
      CheckDlgButton(IDC_AKR_ROWLEVEL, BST_UNCHECKED);
      return;
    }
  }
  model_.SetRowLevel(rowLevel);
  CRefCounts previous;
  // The heading keeps its old row-level flag until CloseOK, so the new level is handed to the
  // visitor for this table.
  CRefCounts current = CountOver(&table_, rowLevel, previous);
  model_.SetCounts(std::move(current), std::move(previous));
  grid_.LayoutColumns();
  // Column 2 holds a reference. At row level row 0 is already a table row; otherwise row 0 is the
  // column headings and the first table row is 1.
  grid_.SetCurrentCell(rowLevel ? 0 : 1, 2);
  grid_.Redraw();
}

// The references as they stand in the dialog: the block of the whole report with the working copy in place of
// the table, at the level the check box shows, in an "Export" document without a declaration.
void CARKopplaRefDlg::OnPreviewCommand() {
  const CKopplaRefPreviewHooks& preview = InstalledPreviewHooks::Get();
  if (!preview.writeBlock || !preview.showCheck) return;
  grid_.CommitCurrentCell();
  CRepTabell working(model_.GetCopy());
  const CString block = preview.writeBlock(report_, kKopplaRefBlockElement, table_, working, model_.IsRowLevel());
  preview.showCheck(this, "<Export>" + block + "</Export>");
}

void CARKopplaRefDlg::FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) {
  if (id != kGridDialogComboCtrl || !list) {
    CBaseDialog::FillComboDialogList(id, list, typedText, notTyped);
    return;
  }
  list->ResetContent();
  const int document = int(SendDlgItemMessage(IDC_AKR_DOCUMENT, CB_GETCURSEL, 0, 0));
  const int alternative = int(SendDlgItemMessage(IDC_AKR_ALTERNATIVE, CB_GETCURSEL, 0, 0));
  // An index of -1 is passed on when nothing is selected. Each entry shows name and reference
  // parted by a tab, matching the two headings of GetComboDialogHeader, and carries the bare
  // reference as its text.
  for (const CNotRadInfo& row : LunvikRowsOf(template_, NewLayout(), document, alternative))
    list->AddStringWithText(Format("%s\t%s", row.radNamn, row.kopplingsRef), row.kopplingsRef);
}

void CARKopplaRefDlg::GetComboDialogHeader(CString& header, int id) {
  if (id == kGridDialogComboCtrl) header = "Rader i Zelko Lunvik\tKopplingsreferenser";
  else CBaseDialog::GetComboDialogHeader(header, id);
}

// The cell being edited is committed first, or WriteBack would miss it. EndDialog only asks the
// modal loop to finish, so the members may still be used after it.
void CARKopplaRefDlg::CloseOK() {
  grid_.CommitCurrentCell();
  EndDialog(IDOK);
  heading_.mappingAltIndex = altIndex_;
  heading_.mappingRowLevel = model_.IsRowLevel() ? 1 : 0;
  heading_.docId = docId_;
  heading_.SetModified();
  model_.WriteBack(table_);
}

void CARKopplaRefDlg::OnCancel() {
  if (!modified_) {
    EndDialog(IDCANCEL);
    return;
  }
  CancelWithSaveQuestion(*this, "Ska ändringar sparas?");
}

// The dialog keeps references to the heading and the table, which must outlive the call. In an
// electronic K2 filing it is not opened, and the caller gets IDCANCEL as after a cancelled dialog.
int RunKopplaRef(CReportCtrl* report, CReportRub& heading, CRepTabell& table, CWnd* parent) {
  if (IsElectronicK2Filing()) {
    PMessageBoxInfo("Det är inte möjligt att 'Koppla referenser' när elektronisk inlämning används.", "OK");
    return IDCANCEL;
  }
  CARKopplaRefDlg dialog(report, heading, table, parent);
  return int(dialog.DoModal());
}
