#include "windows/exchange/assets/assetimportcommand.h"

#include <vector>

#include "closing/assetimport/importtavix.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "framework/commands/framecommands.h"
#include "framework/dialogs/longtextdlg.h"
#include "framework/print/logmessage.h"
#include "framework/shell/appmainframe.h"
#include "framework/values/format.h"
#include "platform/appfw/winapp.h"
#include "windows/exchange/assets/importtavixdlg.h"
#include "windows/exchange/assets/tessmofetch.h"
#include "windows/sie/fileopendlg.h"
#include "windows/sie/importchoicedlg.h"
#include "windows/sie/siebalancescommand.h"

namespace {

constexpr UINT kRemovalHelpId = 33089;

// The register's export file, picked among the files of the SIE store, which the list starts in as the current
// folder.
CString ChooseExportedFile(CWnd* parent) {
  COpenImportTavixDlg dialog(IDD_OPEN_IMPORT_TAVIX, parent);
  dialog.folder = GetSieStoreFolder(false);
  if (CBokfData* closing = GetBokfData()) dialog.companyName = closing->GetCompanyName();
  return dialog.DoModal() == IDOK ? dialog.folder : CString();
}

}  // namespace

int ImportFixedAssetsFromTessmo(CWnd* parent) {
  CImportTavixComVilkenDlg dialog(IDD_IMPORT_CHOICE_FIXED_ASSETS, parent);
  dialog.secondChoiceUnavailable = !IsTessmoInstalled();
  switch (dialog.DoModal()) {
    case kImportChoiceFirst: return kAssetSourceFile;
    case IDC_IMPORT_CHOICE_SECOND: return kAssetSourceRegister;
    default: return kAssetSourceCancelled;
  }
}

bool ConfirmFixedAssetAppendixRemoval() {
  CLogMessage list;
  CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (CBilageNodeInfo* node = tree.First(); node; node = tree.Next(node)) {
    auto* form = node->origin == kOriginForm ? dynamic_cast<CBlkData2*>(node->GetForm()) : nullptr;
    if (form && form->IsImportLocked()) list.Add(Format("%s %s", form->GetAppendixNumberText(), form->GetTitleText()));
  }
  if (list.IsEmpty()) return true;
  list.title = "Zelko Fjolmar";
  list.SetText("Bilagor som kommer att tas bort vid import från Zelko Tessmo");
  return list.ShowDialogEx(IDD_LONGTEXT_IMPORT, kRemovalHelpId, -1, 0, -1, 11) == IDOK;
}

void RunFixedAssetImport(const CString& source, bool sourceIsText) {
  CImportTavix importer;
  importer.sourceIsText = sourceIsText;
  importer.selectionDialog = [](CImportTavix& chosen) {
    CImportTavixDlg dialog(&chosen, AfxGetMainWnd());
    return dialog.DoModal() == IDOK;
  };
  importer.Run(source);
}

void OnImportFixedAssets(CWnd* frame) {
  std::vector<CForetagsInfo> companies;
  const int source = ImportFixedAssetsFromTessmo(frame);
  if (source == kAssetSourceCancelled || !ConfirmFixedAssetAppendixRemoval()) return;
  if (source == kAssetSourceRegister) {
    FetchFromTessmo(companies);
    return;
  }
  const CString path = ChooseExportedFile(frame);
  if (!path.IsEmpty()) RunFixedAssetImport(path, false);
}

void RegisterFixedAssetImportCommands(CFrameCommandTable& table) {
  table.Add(
      kCmdImportFixedAssets, kRuleLoadedUnlocked, [](IFrameCommandHost& host) { OnImportFixedAssets(&host.Frame()); },
      AreImportFormsPresent);
}
