#pragma once
// COLECommand: an OLE appendix's document on a printed page of its own. The first page is drawn from the page's
// top left corner at its own size, each direction cut to the page on its own; a document that cannot be drawn
// prints a line of text instead.

#include "framework/print/printcommand.h"

class CBilageNodeInfo;
class COLEExCntrItem;

class COLECommand : public CPrintCommandEx {
 public:
  explicit COLECommand(CBilageNodeInfo* node);
  ~COLECommand() override;
  void Play(CDC* dc, int replayMode) override;

  COLEExCntrItem* object = nullptr;
  CPCDrawText fallback;
  CBilageNodeInfo* node = nullptr;

 private:
  void PlayFallback(CDC* dc, int replayMode);
};
