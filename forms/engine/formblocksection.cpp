#include "forms/engine/formblocksection.h"

#include "app/bokfdata.h"
#include "app/closingsections.h"

namespace {

class CFormBlockSection : public IClosingSectionHandler {
 public:
  bool WriteSection(CBokfData& closing, CPCacheFile& file) override { return closing.SaveAll(file) == 1; }

  bool ReadSection(CBokfData& closing, CPCacheFile& file, int32_t fileVersion) override {
    // The block readers convert older records by the version of the file being read.
    const int32_t outer = loadingFileVersion;
    loadingFileVersion = fileVersion;
    const int read = closing.LoadAll(file, 1);
    loadingFileVersion = outer;
    return read == 1;
  }
};

}  // namespace

void RegisterFormBlockSection() {
  RegisterClosingSection(EClosingSection::kFormBlocks, std::make_unique<CFormBlockSection>());
}
