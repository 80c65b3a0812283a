#include "closing/accounts/chart/accountclosingsection.h"

#include "closing/accounts/chart/accountsection.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/settings/startstate.h"
#include "framework/files/cachefile.h"
#include "framework/messages/appmessages.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"

namespace {

class CAccountClosingSection : public IClosingSectionHandler {
 public:
  bool WriteSection(CBaseBokfData& /*closing*/, CPCacheFile& file) override {
    CCacheFileRecords sink(file);
    return GetKontoHanterare().Write(sink) && file.IsOK();
  }

  bool ReadSection(CBaseBokfData& closing, CPCacheFile& file, int32_t fileVersion) override {
    CCacheFileRecords source(file);
    CKontoHanterare& accounts = GetKontoHanterare();
    if (!accounts.Read(source, fileVersion)) return false;
    if (fileVersion >= kAccountRecordsFileVersion) return true;
    using EOld = CKontoHanterare::EOldAccountFile;
    const CString folder = GetCurrentCompanyData().dataFolder.GetString();
    const EOld old = accounts.ReadOldAccountFile(folder);
    if (old == EOld::kDamaged) {
      // The table stays as it is; the open is refused, and says which file it could not read.
      ShowWarning(Format("Kan inte läsa '%s'.", PathAsUserKnowsIt(folder + "KONTO.DBF")));
      return false;
    }
    // The table and its index may go once the closing holding their accounts is saved.
    if (old == EOld::kImported) {
      closing.NoteImportedOldFile("KONTO.DBF");
      closing.NoteImportedOldFile("KONTO.MDX");
    }
    return true;
  }

  // The chart is the closing's: an emptied closing leaves no account behind for the next one to find.
  void ClearSection() override { GetKontoHanterare().DeleteAllAccounts(); }
};

}  // namespace

void RegisterAccountSection() {
  RegisterClosingSection(EClosingSection::kAccounts, std::make_unique<CAccountClosingSection>());
}
