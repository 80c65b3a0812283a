#include "closing/document/data/closingattachments.h"

#include <utility>

namespace {

CClosingAttachmentHooks& Hooks() {
  static CClosingAttachmentHooks hooks;
  return hooks;
}

}  // namespace

CClosingAttachmentHooks SetClosingAttachmentHooks(CClosingAttachmentHooks hooks) {
  CClosingAttachmentHooks previous = std::move(Hooks());
  Hooks() = std::move(hooks);
  return previous;
}

const CClosingAttachmentHooks& GetClosingAttachmentHooks() { return Hooks(); }
