// The lint over every compiled layout: items do not overlap, labels are not cut, amounts hold 13 characters, every
// enterable field is bound by its form and every bound field but the header's lies on a page or is declared
// off-page.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "closing/forms/engine/blkdescr.h"
#include "closing/forms/engine/blklayoutsteps.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/engine/layouttestkit.h"

namespace {

// The form whose fields a layout shows, the fields it shows elsewhere, and whether it carries the header's.
struct CLayoutOwner {
  int layoutId;
  std::function<std::unique_ptr<CBlkData>()> makeForm;
  std::set<int> offPage;
};

// The header and footer fields of every appendix, as the appendix base binds them.
class CHeaderFields : public CBlkData {
 public:
  CHeaderFields() {
    for (int id : {10, 30, 40, 90, 100, 110, 30000}) texts[id].Bind(this, id, 0, kBlkText, 80);
    for (int id : {20, 30010}) dates[id].Bind(this, id, 0, kBlkDate, 20991231);
    page.Bind(this, 50, 0, kBlkInt, 1000);
    account.Bind(this, 60, 0, kBlkLong, 9999);
    balance.Bind(this, 71, 0, kBlkNum2, 20);
    previous.Bind(this, 81, 0, kBlkNum2, 20);
  }
  std::map<int, CBlkString> texts;
  std::map<int, CBlkDate> dates;
  CBlkInt page;
  CBlkLong account;
  CBlkNum2E balance, previous;
};

// A page of the closing appendix: the header's fields and its own.
class CClosingPageFields : public CHeaderFields {
 public:
  CClosingPageFields() {
    for (int r = 0; r < 100; ++r) {
      for (int base : {2000, 4000, 5000, 6000}) own[base + r].Bind(this, base + r, 0, kBlkText, 50);
      accounts[r].Bind(this, 1000 + r, 0, kBlkLong, 999999);
      amounts[r].Bind(this, 3000 + r, 0, kBlkNum2, 50);
    }
    own[990].Bind(this, 990, 0, kBlkText, 13);
    own[2500].Bind(this, 2500, 0, kBlkText, 50);
    closing.Bind(this, 7000, 0, kBlkDate, 10);
    previousClosing.Bind(this, 8000, 0, kBlkDate, 10);
  }
  std::map<int, CBlkString> own;
  std::array<CBlkLongE, 100> accounts;
  std::array<CBlkNum2E, 100> amounts;
  CBlkDate closing, previousClosing;
};

const std::vector<CLayoutOwner>& Owners() {
  static const std::vector<CLayoutOwner> owners = {
      {158, [] { return std::make_unique<CHeaderFields>(); }, {}},
      {156, [] { return std::make_unique<CHeaderFields>(); }, {}},
      // The closing appendix shows no account or balances in its head.
      {100, [] { return std::make_unique<CClosingPageFields>(); }, {60, 71, 81, 90, 100, 110}},
  };
  return owners;
}

// The layouts of the form rooms are linted in the rooms' own tests, against their forms.
const std::set<int> kLintedInFormRooms = {
    101, 102, 106, 107, 113, 121, 131, 165, 184,  // closing/appendices/rowforms
    128, 129, 130, 132, 144, 145, 163, 134, 192, 164,  // closing/appendices/assets
    143, 167, 168, 169,                           // closing/appendices/equity
    108, 109, 110, 114, 115, 116, 119, 185, 187,  // closing/appendices/computing
    103, 104, 105, 111, 112, 117, 118, 120, 122, 123, 124, 125, 126, 137, 138, 147, 151, 152, 153, 154, 155,
    162, 148, 150, 170, 171,  // closing/appendices/fixedrows
    127, 172, 186, 195, 199, 200,                 // closing/appendices/taxforms
    149, 166, 178, 179, 181, 182, 191, 202,       // closing/appendices/sheets
    206, 208, 210, 231, 248, 249,                 // closing/appendices/vat
    135, 189, 136, 190, 146,  // closing/appendices/stock
    183, 201, 203, 207, 209, 213, 219,  // closing/appendices/employer
    205, 243, 244, 245, 246, 247,  // closing/appendices/property
    204, 215, 221, 222, 225, 226, 227, 237, 238, 239, 240, 241,  // closing/appendices/socialfees
    139, 140, 141, 142, 173,  // closing/appendices/payables
    174, 175, 176, 177, 193, 194, 214,  // closing/appendices/taxadjust
    197, 212, 217, 218,  // closing/appendices/payroll: the second pages of the broken-year forms 021NB
    133, 180, 188,  // closing/appendices/payroll (021, 021Gml)
    196, 198, 211, 216,  // closing/appendices/payroll: the first page of the payroll tax forms, 021NH's second pages
    223, 224, 232, 233, 234,  // closing/appendices/payroll (117, 122, 121)
    228, 229, 230, 235, 236, 242,  // closing/appendices/payroll (119, 123)
};

TEST(LayoutLint, EveryLayoutHasAnOwnerAndPassesTheLint) {
  RegisterLayoutResources();
  std::set<int> owned = kLintedInFormRooms;
  for (const CLayoutOwner& owner : Owners()) owned.insert(owner.layoutId);
  for (const CustomResource& resource : GetLayoutResources())
    EXPECT_TRUE(owned.count(std::stoi(resource.name + 1))) << resource.name << " has no form in the lint";
  for (const CLayoutOwner& owner : Owners()) {
    SCOPED_TRACE("layout " + std::to_string(owner.layoutId));
    const std::unique_ptr<CBlkData> form = owner.makeForm();
    ExpectLayoutPassesLint(owner.layoutId, *form, owner.offPage);
  }
}


}  // namespace
