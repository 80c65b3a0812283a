// The started program hands the property forms to the windows floor: the create dialog learns a list's kind, the
// transfer file to the tax-return program takes the standard income's code and amount, and the property-tax export
// takes the summary's bases and the lists' rows.

#include <gtest/gtest.h>

#include <string>

#include "closing/appendices/property/blkfastighetub.h"
#include "closing/appendices/property/blkschablonpfond.h"
#include "framework/values/xmlwriter.h"
#include "tests/app/closingprogramtest.h"
#include "windows/exchange/export/exportxml.h"
#include "windows/exchange/export/transferfiles.h"
#include "windows/forms/appendices/appendixseams.h"

namespace {

using PropertyWiringTest = ClosingProgramTest;

CBlkData& NewForm(CBokfData& closing, int type) { return *closing.GetForm(type, closing.AddForm(type, false, true)); }

void TypeText(CBlkData& form, int fieldId, const char* text) {
  ASSERT_TRUE(form.SetFieldText(fieldId, text, 1));
  form.FieldChanged(fieldId, 1);
}

}  // namespace

TEST_F(PropertyWiringTest, TheWindowsFloorReadsThePropertyFormsThroughTheirHooks) {
  CBlkData& list = NewForm(app.bokfData, 127);
  list.SetVariantCode(0, "127.H");
  TypeText(list, 1050, "Verkstaden 4");
  TypeText(list, 1250, "100");
  TypeText(list, 1350, "2500000");
  CBlkData& summary = NewForm(app.bokfData, 126);
  summary.Calculate(0, 0);
  auto& income = static_cast<CBlkSchablonPFond&>(NewForm(app.bokfData, 101));
  income.Calculate(0, 0);

  EXPECT_EQ(PropertyKindOf(list), 9) << "the create dialog refuses a second list of this kind";
  EXPECT_EQ(PropertyKindOf(summary), -1);

  const SruValueReader reader = SetSruValueReader(nullptr);
  SetSruValueReader(reader);
  ASSERT_TRUE(reader);
  SruValuePairs pairs;
  EXPECT_TRUE(reader(income, pairs));
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].first.str(), "7654");
  SruValuePairs none;
  EXPECT_FALSE(reader(summary, none));
  EXPECT_TRUE(none.empty());

  CPXMLWriter xml;
  WritePropertyTaxBasisXml(xml);
  const std::string written = xml.c_str();
  EXPECT_NE(written.find("Belopp='2500000'"), std::string::npos) << written;
  EXPECT_NE(written.find("Fastighetsbeteckning='Verkstaden 4' "), std::string::npos) << written;
  EXPECT_NE(written.find("Typfastighet='Industri'"), std::string::npos) << written;
}
