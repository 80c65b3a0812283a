#include "app/blkdata.h"

#include "app/blkcollection.h"

CBlkData::~CBlkData() = default;

void CBlkData::SetParent(int type, int index) {
  parentType_ = type;
  parentIndex_ = index;
  const CBlkData* parent = GetParent();
  parentUid_ = parent ? parent->GetFormUid() : -1;
}

CBlkData* CBlkData::GetParent() const {
  return owner_ && parentType_ >= 0 ? owner_->GetForm(parentType_, parentIndex_) : nullptr;
}

void CBlkData::LinkToDefaultParent() {
  int type = -1;
  int index = -1;
  if (owner_ && owner_->GetDefaultParent(formType_, type, index)) SetParent(type, index);
}
