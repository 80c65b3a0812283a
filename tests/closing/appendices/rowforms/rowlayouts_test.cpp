// The room's body pages pass the layout lint against the forms that show them.

#include <set>

#include "closing/appendices/rowforms/blk001.h"
#include "closing/appendices/rowforms/blk002.h"
#include "closing/appendices/rowforms/blk006.h"
#include "closing/appendices/rowforms/blk007.h"
#include "closing/appendices/rowforms/blk012gml.h"
#include "closing/appendices/rowforms/blk013.h"
#include "closing/appendices/rowforms/blk014.h"
#include "closing/appendices/rowforms/blk019.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/rowforms/rowformbench.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

// Runs the shared layout lint over a table that pairs form types with layout ids. The bench makes
// a fresh form for each entry, so both the row forms and the layout resources must be registered
// before the loop starts. The third member of an entry names the form's field ids that its page
// does not show.
class RowLayoutTest : public RowFormBench {};

// Form 013 keeps three columns of earlier files that no page shows.
std::set<int> Blk013KeptColumns() {
  std::set<int> ids;
  // Each base id starts a run of kRowFormRows consecutive ids, one per row.
  for (const int base : {kBlk013Kept1, kBlk013Kept2, kBlk013Kept3})
    for (int row = 0; row < kRowFormRows; ++row) ids.insert(base + row);
  return ids;
}

TEST_F(RowLayoutTest, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  struct Body {
    int type;
    int layoutId;
    std::set<int> offPage;
  };
  const Body bodies[] = {
      {kBlk001Type, 101, {}},
      {kBlk002Type, 102, {}},
      {kBlk002BType, 165, {}},
      {kBlk006Type, 106, {kBlk006ImportLock}},
      {kBlk007Type, 107, {}},
      {kBlk014Type, 121, {}},
      {kBlk013Type, 113, Blk013KeptColumns()},
      {kBlk019Type, 131, {}},
      {kBlk012GmlType, 184, {}},
  };
  for (const Body& body : bodies) {
    // The trace names the layout in a failure, as all entries share one expectation.
    SCOPED_TRACE("layout " + std::to_string(body.layoutId));
    ExpectLayoutPassesLint(body.layoutId, Create(body.type), body.offPage);
  }
}

}  // namespace
