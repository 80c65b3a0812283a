#include "closing/document/data/closingattachments.h"

#include <utility>

#include "platform/base/hook.h"

namespace {

using Hooks = CHook<CClosingAttachmentHooks, struct HooksTag>;

}  // namespace

CClosingAttachmentHooks SetClosingAttachmentHooks(CClosingAttachmentHooks hooks) {
  return Hooks::Set(std::move(hooks));
}

const CClosingAttachmentHooks& GetClosingAttachmentHooks() { return Hooks::Get(); }
