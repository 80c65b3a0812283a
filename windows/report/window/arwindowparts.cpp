#include "windows/report/window/arwindowparts.h"

#include "platform/base/hook.h"

namespace {

using InstalledParts = CHook<CArWindowParts, struct InstalledPartsTag>;

}  // namespace

CArWindowParts SetArWindowParts(CArWindowParts parts) { return InstalledParts::Set(std::move(parts)); }

const CArWindowParts& GetArWindowParts() { return InstalledParts::Get(); }
