#pragma once
// The documents that a closing keeps beside its closing file (the OLE appendices' attached documents). Their room
// comes later in the building order and installs what the closing document asks of it: saving after the closing
// file (its result joins the save's), reading them after the closing's data (a failure fails the load), dropping
// them when the closing is emptied, and their part of the closing's modified state. Each may be missing.

#include <functional>

struct CClosingAttachmentHooks {
  std::function<bool()> save;
  std::function<bool()> load;
  std::function<void()> reset;
  std::function<bool()> isModified;
};
// Installs the hooks and answers the previous ones.
CClosingAttachmentHooks SetClosingAttachmentHooks(CClosingAttachmentHooks hooks);
const CClosingAttachmentHooks& GetClosingAttachmentHooks();
