#include "closing/forms/engine/formblocksection.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/blkcollection.h"

namespace {

class CFormBlockSection : public IClosingSectionHandler {
 public:
  // The closing document is both its data part and its form blocks.
  bool WriteSection(CBaseBokfData& closing, CPCacheFile& file) override {
    CBlkCollection* blocks = dynamic_cast<CBlkCollection*>(&closing);
    return blocks && blocks->SaveAll(file) == 1;
  }

  bool ReadSection(CBaseBokfData& closing, CPCacheFile& file, int32_t fileVersion) override {
    CBlkCollection* blocks = dynamic_cast<CBlkCollection*>(&closing);
    if (!blocks) return false;
    // The block readers convert older records by the version of the file being read.
    const int32_t outer = loadingFileVersion;
    loadingFileVersion = fileVersion;
    const int read = blocks->LoadAll(file, 1);
    loadingFileVersion = outer;
    return read == 1;
  }
};

}  // namespace

void RegisterFormBlockSection() {
  RegisterClosingSection(EClosingSection::kFormBlocks, std::make_unique<CFormBlockSection>());
}
