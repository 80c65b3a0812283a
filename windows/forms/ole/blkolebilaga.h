#pragma once
// CBlkOleBilaga: the OLE appendix ("Ole bilaga", form type 70), whose content is an attached document kept by
// the OLE handler under the appendix's unique id. The block holds the common header alone and always counts as
// modified, so that it is written with every save of the closing.

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kOleBilagaType = 70;

class CBilageNodeInfo;

class CBlkOleBilaga : public CBlkData2 {
  DECLARE_DYNCREATE(CBlkOleBilaga)

 public:
  CBlkOleBilaga();
  int LoadExtra(CPCacheFile& file) override;
  void Calculate(int /*group*/, int /*fieldId*/) override {}
  void OnChildChanged(int /*childType*/, int /*childIndex*/, int /*arg*/) override {}
  // The document on a page of its own: 1; without a node in the appendix tree nothing is printed: 0.
  int Print(uint32_t option) override;
};

// Names the OLE appendix in the form catalog and gives the closing and the appendix deletion the OLE handler's
// part: saved after the closing file, dropped when the closing is emptied, counted in its modified state,
// and an appendix's document deleted with the appendix. Called once at start-up.
void RegisterOleAppendixForms();

// How the appendix creation's OLE choice came out.
enum class EOleAppendixResult { kUnavailable, kCancelled, kInserted };
// The appendix creation's entry for a new OLE appendix whose node already has its block: asks for the document
// (a file or a new empty one), attaches it to the node's appendix and opens it. kUnavailable when the OLE
// handler cannot work, which the creation dialog also asks with a null node before it offers the choice.
EOleAppendixResult CreateOleAppendix(CBilageNodeInfo* node);
// After the closing's data are read: its OLE appendices' documents; false, with "Inläsning av OLE-bilagor
// misslyckades." shown, when they cannot be read.
bool LoadOleAppendices();
