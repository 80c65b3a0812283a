#include "windows/exchange/commands/actionfiles.h"

#include "closing/document/file/bokfdata.h"
#include "closing/settings/wholefile.h"
#include "closing/statements/templateexchange.h"
#include "closing/transactions/atgardhanterare.h"
#include "framework/dialogs/pfiledialog.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/files/xmlreader.h"
#include "framework/shell/dialogview.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/appfw/wnd.h"
#include "platform/base/drives.h"
#include "windows/pages/fjolmarnavigate.h"

namespace {

CString ActionFileFilter() { return Format("MAL-filer (%s)|%s|Alla filer (*.*)|*.*||", "*.mal", "*.mal"); }

}  // namespace

void OnExportActions(CWnd* parent) {
  CBokfData* closing = GetBokfData();
  if (!closing || !closing->IsClosingLoaded()) return;
  const CString text = BuildActionFile(closing->GetCompanyName(), closing->GetOrgNumberText(), CPDate::Today());
  // The dialog takes a bare name and starts in the folder.
  const CString proposed = Format("Åtgärder_%s.mal", CompanyNameForFileName());
  CPFileDialog dialog(FALSE, "*.mal", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, ActionFileFilter(), parent,
                      GetCommonFilesFolder());
  dialog.SetTitle("Export av Åtgärder");
  if (dialog.DoModal() != IDOK) return;
  // A file that cannot be written is said, so that the user does not take the export for done.
  if (!WriteFileBytes(dialog.GetPathName(), text)) {
    PMessageBoxWarning(Format("Kan ej skapa '%s'.", PathAsUserKnowsIt(dialog.GetPathName())), "OK");
    return;
  }
  PMessageBoxInfo("Export av åtgärder är klar", "OK");
}

void OnImportActions(CWnd* parent) {
  CBokfData* closing = GetBokfData();
  if (!closing || !closing->IsClosingLoaded()) return;
  CPFileDialog dialog(TRUE, "*.mal", "*.mal", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, ActionFileFilter(), parent,
                      GetCommonFilesFolder());
  dialog.SetTitle("Import av Åtgärder");
  if (dialog.DoModal() != IDOK) return;
  CPXMLReader reader;
  const bool imported = reader.LoadFile(dialog.GetPathName()) && ImportActionFile(reader);
  // The lists are kept with the closing: what was read is saved with it.
  if (imported) SetClosingModified();
  GetPageViewTable().Broadcast(nullptr, 0, 0);
  if (!imported)
    PMessageBoxWarning(Format("Filen '%s' är inte en godkänd åtgärdsfil.", PathAsUserKnowsIt(dialog.GetPathName())), "OK");
}

void OnImportStatementTemplates(CWnd*) {
  NavigateToPage(kPageBalanceTemplate, true);
  if (CDialogView* view = GetPageViewTable().GetView(kViewMall); view && view->m_hWnd)
    view->SendMessage(WM_COMMAND, kCmdTemplatePageImport);
}
