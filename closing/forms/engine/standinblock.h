#pragma once
// CBlkStandIn: the block of a form type whose class no form room has registered yet. It knows none of the form's
// fields; it keeps the record it was read from and writes it back as it was, so that opening and saving a closing
// never drops a form's data. Only its head (index, links, unique ids) follows the block's life in the collection.
// A record of the newest layout is kept byte for byte; an older one is written in the newest layout, its fields
// and the form's own part as they were read.

#include <string>

#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/blockrecord.h"

class CBlkStandIn : public CBlkData {
  DECLARE_DYNCREATE(CBlkStandIn)

 public:
  int Save(CPCacheFile& file) override;
  int Load(CPCacheFile& file) override;
  int GetPageCount() override { return stored_.pageCount; }

 private:
  CBlockRecord stored_;
  // The record after its head, when kept whole; else the form's own part after the fields.
  std::string tail_;
  bool keptWhole_ = false;
};
