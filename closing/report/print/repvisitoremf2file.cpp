#include "closing/report/print/repvisitoremf2file.h"

#include <cstdint>
#include <memory>
#include <string>

#include "closing/report/model/reportrub.h"
#include "closing/report/print/repvisitorprint.h"
#include "framework/files/siefile.h"
#include "framework/print/metafilecreater.h"
#include "framework/print/printdata.h"
#include "platform/base/cfile.h"

void CRepVisitorEMF2File::VisitRub(CReportRub& rub) {
  // Only the report's documents are exported; a top-level heading of a lower level belongs to none.
  if (rub.level != 1 || !indexFile || !pageFile) return;
  CRepVisitorPrint report;
  report.singleRub = &rub;
  CHeader header("", "", "", 0, 0, &report, 0, nullptr);
  indexFile->WriteBlanks(1);
  indexFile->WriteRecord("RUB1", rub.GetHeadingText(0), rub.GetTitle(0));
  const CMetaFileItem items[] = {{&header, 0}, {&report, 0}};
  std::unique_ptr<int64_t[]> offsets;
  const int pages = CMetaFileCreater::WritePages(*pageFile, items, 2, &offsets);
  // A page's length runs to the next page's data; the last page's to where the pages end.
  for (int page = 0; page < pages; ++page) {
    const int64_t at = offsets[size_t(page)];
    indexFile->WriteBlanks(2);
    indexFile->WriteRecord("EMFSIDA", std::to_string(at).c_str(),
                           std::to_string(offsets[size_t(page) + 1] - at).c_str());
  }
}
