// The program's screen layouts: one per form type, shared by the open windows of every form of that type and
// counted by their loads.

#include <array>
#include <memory>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blkdescr.h"

CBlkDescr* GetScreenLayout(int formType) {
  static std::array<std::unique_ptr<CBlkDescr>, kScreenLayoutCount> layouts;
  if (formType < 0 || formType >= kScreenLayoutCount) return nullptr;
  std::unique_ptr<CBlkDescr>& layout = layouts[size_t(formType)];
  if (!layout) layout = std::make_unique<CBlkDescr>(0);
  return layout.get();
}

CBlkDescr* GetBlockLayout(CBlkData* block) { return block ? block->GetLayout() : nullptr; }
