#include "closing/transactions/transactionsections.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/appendixdelete.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/transhanterare.h"
#include "framework/files/cachefile.h"
#include "framework/messages/appmessages.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"

namespace {

// The closing's folder, where old closings kept their tables.
CString OldTablesFolder() {
  CString folder = GetCurrentCompanyData().dataFolder.GetString();
  if (!folder.IsEmpty() && folder.GetAt(folder.GetLength() - 1) != '\\') folder += "\\";
  return folder;
}

// The old tables go once the closing holding their data is saved, but only when each of them that was there was
// read whole: a table that could not be read stays on disk, with the tables that belong with it, and the open
// says which file it could not read.
void TakeOverOldTables(CBaseBokfData& closing, const std::vector<CString>& unread,
                       std::initializer_list<const char*> names) {
  for (const CString& path : unread)
    ShowWarning(Format("Kan inte läsa '%s'. Dess uppgifter saknas i fjolmaret, och filen lämnas kvar.", PathAsUserKnowsIt(path)));
  if (!unread.empty()) return;
  for (const char* name : names) closing.NoteImportedOldFile(name);
}

class CTransSection : public IClosingSectionHandler {
 public:
  bool WriteSection(CBaseBokfData& /*closing*/, CPCacheFile& file) override {
    CCacheFileRecords sink(file);
    return GetTransHanterare().Write(sink) && file.IsOK();
  }
  bool ReadSection(CBaseBokfData& /*closing*/, CPCacheFile& file, int32_t fileVersion) override {
    CCacheFileRecords source(file);
    return GetTransHanterare().Read(source, fileVersion);
  }
  bool ReadOlderSection(CBaseBokfData& closing, int32_t /*fileVersion*/) override {
    // The rows of "VERRAD.DBF" belong to the transactions of "VERIF.DBF": the two go or stay together.
    TakeOverOldTables(closing, GetTransHanterare().ImportOldDbf(OldTablesFolder()),
                      {"VERIF.DBF", "VERIF.DBT", "VERIF.MDX", "VERRAD.DBF", "VERRAD.MDX"});
    return true;
  }
  void ClearSection() override { GetTransHanterare().Clear(); }
};

class CAppendixActionSection : public IClosingSectionHandler {
 public:
  bool WriteSection(CBaseBokfData& /*closing*/, CPCacheFile& file) override {
    CCacheFileRecords sink(file);
    return GetBilageAtgardHanterare().Write(sink) && file.IsOK();
  }
  bool ReadSection(CBaseBokfData& /*closing*/, CPCacheFile& file, int32_t fileVersion) override {
    CCacheFileRecords source(file);
    return GetBilageAtgardHanterare().Read(source, fileVersion);
  }
  bool ReadOlderSection(CBaseBokfData& closing, int32_t /*fileVersion*/) override {
    TakeOverOldTables(closing, GetBilageAtgardHanterare().ImportOldDbf(OldTablesFolder()),
                      {"BilAtgE.DBF", "BilAtgE.DBT"});
    return true;
  }
  void ClearSection() override { GetBilageAtgardHanterare().Clear(); }
};

class CStandardActionSection : public IClosingSectionHandler {
 public:
  explicit CStandardActionSection(CStandardAtgardHanterare& list) : list_(list) {}
  bool WriteSection(CBaseBokfData& /*closing*/, CPCacheFile& file) override {
    CCacheFileRecords sink(file);
    return list_.Write(sink) && file.IsOK();
  }
  bool ReadSection(CBaseBokfData& /*closing*/, CPCacheFile& file, int32_t fileVersion) override {
    CCacheFileRecords source(file);
    return list_.Read(source, fileVersion);
  }
  // Only the general list was kept in an old table; the annual-report list starts empty.
  bool ReadOlderSection(CBaseBokfData& closing, int32_t /*fileVersion*/) override {
    if (list_.GetKind() != 0) return true;
    TakeOverOldTables(closing, list_.ImportOldDbf(OldTablesFolder()), {"RrKommE.DBF", "RrKommE.DBT"});
    return true;
  }
  void ClearSection() override { list_.Clear(); }

 private:
  CStandardAtgardHanterare& list_;
};

}  // namespace

void RegisterTransactionSections() {
  RegisterClosingSection(EClosingSection::kTransactions, std::make_unique<CTransSection>());
  RegisterClosingSection(EClosingSection::kAppendixActions, std::make_unique<CAppendixActionSection>());
  RegisterClosingSection(EClosingSection::kStandardActions0,
                         std::make_unique<CStandardActionSection>(GetStandardAtgardHanterare0()));
  RegisterClosingSection(EClosingSection::kStandardActions1,
                         std::make_unique<CStandardActionSection>(GetStandardAtgardHanterare()));
  SetTransactionSums(&GetTransHanterare());
  CAppendixDeleteHooks deletion = SetAppendixDeleteHooks({});
  deletion.removeActionRows = [](int uid) { GetBilageAtgardHanterare().RemoveForAppendix(uid); };
  SetAppendixDeleteHooks(std::move(deletion));
}
