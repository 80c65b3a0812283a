#include "accounts/accountclosingsection.h"

#include "accounts/accountsection.h"
#include "accounts/kontohanterare.h"
#include "closingdata/closingsections.h"
#include "settings/startstate.h"
#include "forms/engine/cachefilerecords.h"
#include "framework/files/cachefile.h"

namespace {

class CAccountClosingSection : public IClosingSectionHandler {
 public:
  bool WriteSection(CBaseBokfData& /*closing*/, CPCacheFile& file) override {
    CCacheFileRecords sink(file);
    return GetKontoHanterare().Write(sink) && file.IsOK();
  }

  bool ReadSection(CBaseBokfData& /*closing*/, CPCacheFile& file, int32_t fileVersion) override {
    CCacheFileRecords source(file);
    CKontoHanterare& accounts = GetKontoHanterare();
    if (!accounts.Read(source, fileVersion)) return false;
    if (fileVersion < kAccountRecordsFileVersion)
      accounts.ReadOldAccountFile(GetCurrentCompanyData().dataFolder.GetString());
    return true;
  }
};

}  // namespace

void RegisterAccountSection() {
  RegisterClosingSection(EClosingSection::kAccounts, std::make_unique<CAccountClosingSection>());
}
