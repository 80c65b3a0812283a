// Feeds arbitrary bytes to the fixed-asset import as the register's asset document, read as the importer reads it
// up to its selection dialog, and checks what must hold for any document that passes: every asset of a list
// entered it by that list's rule, none was acquired after the balance date, each list is in order of acquisition
// date, and every asset's group takes it for the list's form.
//
// The target is built from the import's reading rooms alone: the messages are counted here, and there is no
// chart of accounts.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/assetimport/importtavix.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/messages/logsink.h"
#include "platform/base/drives.h"

namespace {

int messages = 0;

void Check(bool condition) {
  if (!condition) abort();
}

CPDate DateOf(const CString& text) {
  CPDate date;
  date.Parse(text);
  return date;
}

CImportYear FuzzYear() {
  CImportYear year;
  year.start.Parse("2011-01-01");
  year.end.Parse("2011-12-31");
  year.balanceDate.Parse("2011-12-31");
  return year;
}

void CheckLists(const CImportTavix& importer, const CImportYear& year) {
  for (int list = 0; list < kImportListCount; ++list) {
    const ImportAssetList& assets = importer.GetList(ImportList(list));
    for (size_t i = 0; i < assets.size(); ++i) {
      const CImportValues& asset = *assets[i];
      const CPDate acquired = DateOf(asset.Get(kImpAcquired));
      Check(acquired.IsValid() && !(year.balanceDate < acquired));
      if (i > 0) Check(!(acquired < DateOf(assets[i - 1]->Get(kImpAcquired))));
      Check(asset.group && asset.group->GetFormType() == CImportTavix::FormTypeOfList(ImportList(list)));
      Check(asset.group->Matches(CImportTavix::FormTypeOfList(ImportList(list)), asset));
      Check(&importer.GetGroupAssets(*asset.group) == &assets);
      if (list == kList017 || list == kList018)
        Check(asset.Get(kImpKind).CompareNoCase("Ej avskrivningsbar") != 0);
      if (list == kList018) Check(DateOf(asset.Get(kImpDisposed)).IsValid());
    }
  }
  Check(!importer.GetTaxSummary(kTaxTotal).selected);
  for (int kind = 0; kind < kImportTaxKindCount; ++kind) {
    const CString title = importer.GetTaxSummary(ImportTaxKind(kind)).GetTitle();
    Check(title.GetLength() >= 2 && title[0] == '\'' && title[title.GetLength() - 1] == '\'');
  }
}

}  // namespace

// What the reading rooms ask of the rooms around them.
int PMessageBoxWarning(const char*, const char*, int, int, UINT) { return ++messages, 1; }
int PMessageBoxInfo(const char*, const char*, int, int, UINT) { return ++messages, 1; }
void ShowWarning(const char*) { ++messages; }
CString GetFullWindowsPath(const char* path) { return CString(path); }
DWORD WindowsPathToHost(const char*, std::string& hostPath) {
  hostPath = "/nonexistent/asset-document.xml";
  return 0;
}
void WriteLogSink(const char*) {}
CKontoHanterare& GetKontoHanterare() { abort(); }
bool CKontoHanterare::AccountExists(int32_t) { return false; }
CString CKontoHanterare::GetAccountName(int32_t) { return CString(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString text(std::string(reinterpret_cast<const char*>(data), size));
  const CImportYear year = FuzzYear();
  CImportTavix importer;
  importer.sourceIsText = true;
  messages = 0;
  const bool read = importer.ReadDocument(text, year);
  // A document that stops the run says why; one that passes says nothing yet.
  Check(read ? messages == 0 : messages >= 1);
  if (read) CheckLists(importer, year);
  return 0;
}
