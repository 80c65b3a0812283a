/*
 * Holds one replaceable set of callbacks for the page views and words the closing check's counts
 * in Swedish.
 */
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
  return "innehåller " + FindingCountText(errors, warnings);
}

CString FindingCountText(int errors, int warnings) {
  CString text;
  // Only the word for warnings changes with its number: 2 and 1 give "2 fel och 1 varning", 1 and
  // 0 give "1 fel och 0 varningar".
  text.Format(warnings == 1 ? "%d fel och %d varning" : "%d fel och %d varningar", errors, warnings);
  return text;
}
