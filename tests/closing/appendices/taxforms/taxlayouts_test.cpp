// The room's body pages pass the layout lint against the forms that show them.

#include <gtest/gtest.h>

#include "closing/appendices/taxforms/blk015.h"
#include "closing/appendices/taxforms/blk015gml.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/appendices/taxforms/blk075.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

TEST(TaxLayouts, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  {
    SCOPED_TRACE("layout 127");
    CBlk015 form;
    // The "Gå till" buttons show on the screen only; 1045 is registered beside them and shown nowhere.
    ExpectLayoutPassesLint(127, form, {1060, 2075, 2076, 3500, 1045});
  }
  {
    SCOPED_TRACE("layout 186");
    CBlk015Gml form;
    // Registered and stored, never shown.
    ExpectLayoutPassesLint(186, form, {1030, 1464, 1465, 1466, 1467, 1468, 1469});
  }
  {
    SCOPED_TRACE("layout 195");
    CBlk074 form;
    // "Föreslå" and the "> Gå till " buttons show on the screen only.
    ExpectLayoutPassesLint(195, form, {1000, 10198, 10201, 3502, 10204, 5501, 5511, 5521, 5531});
  }
  {
    CBlk075 form;
    // Each page shows its own part of the form; the other part is off that page.
    std::set<int> secondPage, firstPage;
    for (const auto& [id, entry] : form.GetFields()) (id >= 3000 ? secondPage : firstPage).insert(id);
    SCOPED_TRACE("layout 199");
    ExpectLayoutPassesLint(199, form, secondPage);
    SCOPED_TRACE("layout 200");
    ExpectLayoutPassesLint(200, form, firstPage);
  }
}

}  // namespace
