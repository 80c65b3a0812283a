#include "windows/pages/pageservices.h"

namespace {

CPageServices& Services() {
  static CPageServices services;
  return services;
}

}  // namespace

CPageServices SetPageServices(CPageServices services) {
  CPageServices previous = std::move(Services());
  Services() = std::move(services);
  return previous;
}

const CPageServices& GetPageServices() { return Services(); }

CString ClosingCheckCountText() {
  int errors = 0, warnings = 0;
  if (!Services().countClosingCheckFindings || !Services().countClosingCheckFindings(errors, warnings))
    return CString();
  CString text;
  text.Format("innehåller %d fel och %d varningar", errors, warnings);
  return text;
}
