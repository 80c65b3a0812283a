#include "windows/report/window/arwindowparts.h"

namespace {

CArWindowParts& InstalledParts() {
  static CArWindowParts parts;
  return parts;
}

}  // namespace

CArWindowParts SetArWindowParts(CArWindowParts parts) {
  CArWindowParts previous = std::move(InstalledParts());
  InstalledParts() = std::move(parts);
  return previous;
}

const CArWindowParts& GetArWindowParts() { return InstalledParts(); }
