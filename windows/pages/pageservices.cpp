#include "windows/pages/pageservices.h"

#include "platform/base/hook.h"

namespace {

using Services = CHook<CPageServices, struct ServicesTag>;

}  // namespace

CPageServices SetPageServices(CPageServices services) { return Services::Set(std::move(services)); }

const CPageServices& GetPageServices() { return Services::Get(); }

CString ClosingCheckCountText() {
  int errors = 0, warnings = 0;
  if (!Services::Get().countClosingCheckFindings || !Services::Get().countClosingCheckFindings(errors, warnings))
    return CString();
  CString text;
  text.Format("innehåller %d fel och %d varningar", errors, warnings);
  return text;
}
