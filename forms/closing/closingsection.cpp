// The closing appendix's place in the form catalog and the appendix tree's section of the closing file.

#include "closingdata/closingsections.h"
#include "forms/closing/bilagetree.h"
#include "forms/closing/blk000.h"
#include "forms/engine/cachefilerecords.h"
#include "forms/engine/formcatalog.h"
#include "framework/files/cachefile.h"

namespace {

class CAppendixTreeSection : public IClosingSectionHandler {
 public:
  bool WriteSection(CBaseBokfData& /*closing*/, CPCacheFile& file) override {
    CCacheFileRecords records(file);
    GetBilageTreeList().WriteTree(records, file.m_nFileVersion);
    return file.IsOK();
  }

  bool ReadSection(CBaseBokfData& /*closing*/, CPCacheFile& file, int32_t fileVersion) override {
    CCacheFileRecords records(file);
    return GetBilageTreeList().ReadTree(records, fileVersion) && file.IsOK();
  }
};

}  // namespace

void RegisterClosingForms() {
  SetFormClass(kMainAppendixType, RUNTIME_CLASS(CBlk000));
  RegisterClosingSection(EClosingSection::kAppendixTree, std::make_unique<CAppendixTreeSection>());
}
