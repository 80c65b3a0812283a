/*
 * Edits the action rows and the note of one appendix, and lets the user add rows from templates.
 * CAtgardsDlg works on rows_, filled from the shared CBilageAtgardHanterare, and writes back to it
 * in OnOK, so cancelling leaves the shared list as it was. CStandardAtgardsDlg gets the same rows_
 * by reference, which puts the rows it creates under that cancel too. RunAppendixActions is the
 * way in: it climbs from a tree node to its main appendix and opens the dialog for that one.
 * PlaceActionTemplates must have run on a list before its templates are counted.
 */
#include "windows/checks/atgardsdlg.h"

#include <memory>

#include "closing/document/file/appendixdelete.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/statements/templateexchange.h"
#include "closing/transactions/atgardprint.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/gridwindows/pexport.h"
#include "framework/messages/appmessages.h"
#include "framework/shell/dialogview.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/window.h"
#include "windows/dialogs/printlaunch.h"

namespace {

constexpr DWORD kAtgardsTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kAtgardsButton = kAtgardsTab | BS_PUSHBUTTON;
constexpr DWORD kAtgardsGrid = kAtgardsTab | WS_BORDER;
constexpr DWORD kAtgardsModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// ES_WANTRETURN lets Enter start a new line in the note instead of pressing the default button.
// The GXWND window class must be registered before the dialog is created, or the creation fails.
const DialogItemTemplate kAtgardsItems[] = {
    {"GXWND", "ATGARDER", IDC_AT_GRID, 7, 7, 629, 230, kAtgardsGrid},
    {WC_STATIC, "&Notering till hela balans-/resultatposten", IDC_AT_NOTE_LABEL, 7, 243, 300, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_AT_NOTE, 7, 253, 629, 46,
     kAtgardsTab | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL},
    {WC_BUTTON, "&OK", IDC_AT_OK, 7, 306, 60, 14, kAtgardsButton | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 72, 306, 60, 14, kAtgardsButton},
    {WC_BUTTON, "&Fler ...", IDC_AT_MORE, 160, 306, 60, 14, kAtgardsButton},
    {WC_BUTTON, "&Ta bort", IDC_AT_DELETE, 225, 306, 60, 14, kAtgardsButton},
    {WC_BUTTON, "Skriv ut ...", IDC_AT_PRINT, 290, 306, 60, 14, kAtgardsButton},
    {WC_BUTTON, "&Hjälp", 57670, 576, 306, 60, 14, kAtgardsButton},
};
const DialogTemplate kAtgardsTemplate{int(IDD_ATGARDER), kAtgardsModal, 0, 0, 0, 643, 327,
                                      "Åtgärder balans- och resultatkonton, Reko", "MS Sans Serif", 8,
                                      kAtgardsItems, nullptr};
const CDialogTemplateRegistration kAtgardsRegistration("Fjolmar2012", kAtgardsTemplate);

const DialogItemTemplate kStandardAtgardsItems[] = {
    {WC_STATIC,
     "Välj bland listan med standardåtgärder nedan ut de åtgärder som du vill kopiera in i åtgärdslistan för "
     "balanskonton i detta Fjolmar.",
     -1, 7, 7, 420, 18, WS_VISIBLE | SS_LEFT},
    {"GXWND", "STANDARDATGARDER", IDC_AT_GRID, 7, 28, 420, 302, kAtgardsGrid},
    {WC_BUTTON, "&OK", IDOK, 440, 7, 53, 14, kAtgardsButton | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 440, 25, 53, 14, kAtgardsButton},
    {WC_BUTTON, "&Hjälp", 57670, 440, 43, 53, 14, kAtgardsButton},
};
const DialogTemplate kStandardAtgardsTemplate{int(IDD_STANDARDATGARDER), kAtgardsModal, 0, 0, 0, 500, 337,
                                              "Standardåtgärder balans- och resultatkonton, Reko", "MS Sans Serif", 8,
                                              kStandardAtgardsItems, nullptr};
const CDialogTemplateRegistration kStandardAtgardsRegistration("Fjolmar2012", kStandardAtgardsTemplate);

// The save dialog's title of the grid's export, and the export's answer when it stopped (not cancelled).
constexpr char kExportActionGridTitle[] = "Exportera tabellen";
constexpr int kExportStopped = 0;

// Gives null both when no closing is open and when the form found is not a CBlk000, so callers
// test the result before using it.
CBlk000* ClosingAppendix(int appendixId) {
  CBokfData* closing = GetBokfData();
  return closing ? dynamic_cast<CBlk000*>(closing->FindFormByUid(kFormType000, appendixId)) : nullptr;
}

// Returns at most 4095 bytes of the note, since the last place in the buffer is kept for the
// terminating null.
CString NoteText(HWND dialog) {
  char text[4096] = {};
  GetDlgItemText(dialog, IDC_AT_NOTE, text, sizeof text);
  return CString(text);
}

}  // namespace

// Sets a template value for each base account the appendix names; without such an appendix the
// list is left untouched.
void PlaceActionTemplates(CBilageAtgardHanterare& rows, int appendixId) {
  if (CBlk000* appendix = ClosingAppendix(appendixId))
    for (int32_t baseAccount : appendix->GetActionBaseAccounts()) rows.SetTemplateValue(baseAccount, appendixId);
}

IMPLEMENT_DYNAMIC(CAtgardsDlg, CFjolmarBaseDialog)

BEGIN_MESSAGE_MAP(CAtgardsDlg, CFjolmarBaseDialog)
  ON_COMMAND(IDC_AT_OK, OnOkButton)
  ON_COMMAND(IDC_AT_MORE, OnMore)
  ON_COMMAND(IDC_AT_DELETE, OnDelete)
  ON_COMMAND(IDC_AT_PRINT, OnPrint)
  ON_COMMAND(kCmdPrintActionGrid, OnPrintGrid)
  ON_COMMAND(kCmdExportActionGrid, OnExportGrid)
END_MESSAGE_MAP()

CAtgardsDlg::CAtgardsDlg(CWnd* parent, int appendixId)
    : CFjolmarBaseDialog(IDD_ATGARDER, parent), appendixId_(appendixId) {
  // The list is filled before the templates are placed in it, because copying afterwards would
  // work against what PlaceActionTemplates has set.
  rows_.CopyFrom(GetBilageAtgardHanterare());
  data_.SetHandler(&rows_, appendixId_);
  // Permission is passed as a callback rather than a value, so the answer can follow the closing's
  // state while the dialog is open. It captures this, so it must not be called after the dialog is
  // gone.
  data_.SetEditPermission([this] { return MayChange(); });
  PlaceActionTemplates(rows_, appendixId_);
}

// The body runs before the members are destroyed, so grid_ lets go of data_ while both still
// exist.
CAtgardsDlg::~CAtgardsDlg() { grid_.DetachData(); }

CBlk000* CAtgardsDlg::Appendix() const { return ClosingAppendix(appendixId_); }

BOOL CAtgardsDlg::OnInitDialog() {
  CFjolmarBaseDialog::OnInitDialog();
  if (CBlk000* appendix = Appendix()) ::SetDlgItemText(m_hWnd, IDC_AT_NOTE, appendix->storedText);
  grid_.AttachData(this, IDC_AT_GRID, &data_, nullptr);
  if (rows_.CountForAppendix(appendixId_) > 0) return TRUE;
  // An appendix without actions starts in the chooser; cancelled, the dialog goes with it.
  CStandardAtgardsDlg chooser(this, rows_, appendixId_);
  // The chooser also ends with IDCANCEL when the appendix has no templates. An appendix with
  // neither actions nor templates therefore shows the chooser's message and then closes this
  // dialog as well.
  if (chooser.DoModal() != IDOK) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  // The grid was attached while the appendix had no rows, so it must be fitted to those the
  // chooser created.
  Redraw();
  return TRUE;
}

// A locked closing refuses every change here without offering to unlock it.
LRESULT CAtgardsDlg::OnCtrlQueryChange(WPARAM, LPARAM) { return MayChange() ? 1 : 0; }

void CAtgardsDlg::Redraw() {
  // Without a grid window there is nothing to fit or repaint.
  if (!grid_.m_hWnd) return;
  grid_.FitRows();
  grid_.Invalidate();
}

void CAtgardsDlg::OnMore() {
  if (rows_.CountTemplatesForAppendix(appendixId_) == 0) {
    ShowInfo(kNoActionTemplates);
    return;
  }
  CStandardAtgardsDlg chooser(this, rows_, appendixId_);
  // The answer needs no test: rows are created only in the chooser's OnOK, so after a cancel the
  // redraw shows the same actions.
  chooser.DoModal();
  grid_.CommitCurrentCell();
  Redraw();
}

void CAtgardsDlg::OnDelete() {
  if (!MayChange()) return;
  if (PMessageBoxQuestion("Ska kontrollen tas bort?", "OK;Avbryt", 2, 2) != 1) return;
  int row = -1, col = -1;
  // The row is a position among this appendix's own rows, not in the whole of rows_, so the
  // appendix id must go with it. With no current cell nothing is removed.
  if (grid_.GetCurrentCell(row, col) && rows_.RemoveForAppendixAt(appendixId_, row)) Redraw();
}

void CAtgardsDlg::OnPrint() {
  CStandardAtgardHanterare appendixRows(2);
  for (int n = 0; n < rows_.CountForAppendix(appendixId_); ++n) {
    auto row = std::make_unique<CAtgardPost>();
    // The print list takes ownership of what is added, so it gets a new post with the values
    // assigned and rows_ keeps its own.
    row->Assign(*rows_.GetForAppendix(appendixId_, n));
    appendixRows.Add(std::move(row));
  }
  CResAtgardsPrint print(CResAtgardsPrint::kAll, appendixRows, CResAtgardsPrint::kAppendixRows);
  // The note comes from the field, not from storedText, so text not yet confirmed with OK is
  // printed too.
  print.SetNote(NoteText(m_hWnd));
  PrintOrPreview(&print, true, 0, true, nullptr);
}

void CAtgardsDlg::OnPrintGrid() {
  // Committing first brings a cell still being edited into the data that is printed.
  grid_.CommitCurrentCell();
  PrintOrPreview(&data_, true, 0, true, nullptr);
}

void CAtgardsDlg::OnExportGrid() {
  grid_.CommitCurrentCell();
  CPExportSettings settings;
  settings.exportType = CPExport::kTextFile;
  settings.alwaysAsk = true;
  settings.title = kExportActionGridTitle;
  // If CompanyNameForFileName gives "Alfa", the proposed file is "Åtgärder_Alfa.txt" in the common
  // files folder.
  settings.path = GetCommonFilesFolder() + Format("Åtgärder_%s.txt", CompanyNameForFileName());
  // A file that cannot be written is said, so that the user does not take the export for done.
  if (data_.ExportGrid(this, settings) == kExportStopped)
    PMessageBoxWarning(Format("Kan ej skapa '%s'.", PathAsUserKnowsIt(settings.path)), "OK");
}

void CAtgardsDlg::OnOK() {
  // Must come before the list is copied back, or the cell still being edited would be missing from
  // the shared list.
  grid_.CommitCurrentCell();
  if (CBlk000* appendix = Appendix()) appendix->storedText = NoteText(m_hWnd);
  // The private list holds every appendix's rows: the others come back as they were.
  GetBilageAtgardHanterare().CopyFrom(rows_);
  // Sent once the note and the rows are both stored, so a view that reads them again meets the new
  // values.
  GetPageViewTable().Broadcast(nullptr, 0, 0);
  EndDialog(IDOK);
  SetClosingModified();
}

IMPLEMENT_DYNAMIC(CStandardAtgardsDlg, CFjolmarBaseDialog)

CStandardAtgardsDlg::CStandardAtgardsDlg(CWnd* parent, CBilageAtgardHanterare& rows, int appendixId)
    : CFjolmarBaseDialog(IDD_STANDARDATGARDER, parent), rows_(rows), appendixId_(appendixId) {}

CStandardAtgardsDlg::~CStandardAtgardsDlg() { grid_.DetachData(); }

BOOL CStandardAtgardsDlg::OnInitDialog() {
  CFjolmarBaseDialog::OnInitDialog();
  data_.SetHandler(&rows_, appendixId_);
  PlaceActionTemplates(rows_, appendixId_);
  // Checked before the grid is attached: with nothing to choose from, the dialog ends itself
  // during start-up and its caller sees a cancel.
  if (rows_.CountTemplatesForAppendix(appendixId_) == 0) {
    ShowInfo(kNoActionTemplates);
    EndDialog(IDCANCEL);
    return FALSE;
  }
  // The marks are set before the grid gets its data, so they are in place when it first shows the
  // templates.
  rows_.MarkTemplatesInUse();
  grid_.AttachData(this, IDC_AT_GRID, &data_, nullptr);
  return TRUE;
}

void CStandardAtgardsDlg::OnOK() {
  grid_.CommitCurrentCell();
  // Works from the choices held in rows_, so the last cell has to be committed first. The base
  // OnOK then closes the dialog with the IDOK that CAtgardsDlg waits for.
  rows_.CreateFromChosenTemplates();
  CFjolmarBaseDialog::OnOK();
}

void RunAppendixActions(CWnd* parent, CBilageNodeInfo* node) {
  CBokfData* closing = GetBokfData();
  if (!closing || !closing->IsClosingLoaded()) return;
  CBilageTreeNodePtrList& tree = GetBilageTreeList();
  // Climbs one parent at a time; a parentFormType of -1 means there is none and ends the search
  // with null. Started on a child of a main appendix, the loop runs once and the dialog gets the
  // parent's formUid.
  while (node && !node->IsMainAppendix())
    node = node->parentFormType == -1 ? nullptr : tree.FindFormNode(node->parentFormType, node->parentFormUid);
  if (!node) return;
  CAtgardsDlg dialog(parent, node->formUid);
  if (dialog.DoModal() == IDOK) SetClosingModified();
}
