#include "framework/files/vendrorecords.h"

#include <gtest/gtest.h>

#include "framework/files/vendroapi.h"
#include "tests/framework/files/vendrotestkit.h"

namespace {

class VendroRecordsTest : public VendroFixture {
 protected:
  void SetUp() override {
    VendroFixture::SetUp();
    CVendroAPI naming("Fjolmar", "", "", false);  // the program name the messages use
    previous.country.Set("Sverige");
    previous.signature.Set("AB");
    previous.orgNumber.Set("556000-0000");
    previous.orgNumberValid.Set(1);
    record.number.Set("1001");
    record.name.Set("Ågrens Bygg");
    record.country.Set("Norge");
    record.signature.Set("LÅNGSIGNATUR");
    record.orgNumber.Set("fel");
    record.orgNumberValid.Set(0);
  }

  CVendroCustomer record, previous;
  bool confirmed = false, keep = true;
};

TEST_F(VendroRecordsTest, RecordLabel) {
  COptionalString number, name;
  EXPECT_EQ(MakeRecordLabel(number, name), "");
  name.Set("Ågren");
  EXPECT_EQ(MakeRecordLabel(number, name), "Ågren");
  number.Set("7");
  EXPECT_EQ(MakeRecordLabel(number, name), "7 - Ågren");
  EXPECT_EQ(FormatLimitLine("Namn", 30), "Namn(30)\r\n");
}

TEST_F(VendroRecordsTest, FieldLengthReportOrder) {
  CCustomerFieldOverflow overflow;
  EXPECT_TRUE(overflow.IsEmpty());
  overflow.Report();
  EXPECT_TRUE(host.boxes.empty());
  overflow.slots[13] = 4;
  overflow.slots[12] = 20;
  overflow.slots[14] = 11;
  overflow.slots[0] = 10;
  EXPECT_EQ(overflow.BuildList(), "Kundnr(10)\r\nOrganisationsnr(11)\r\nVAT-nr(20)\r\nKundkategorikod(4)\r\n");
  overflow.Report();
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text.Find("Det finns fält i Fjolmar som"), 0);
  EXPECT_NE(host.boxes[0].text.Find("spara kunden/projektet i Fjolmar.\r\n\r\n"), -1);

  CProjectFieldOverflow project;
  project.slots[3] = 8;
  project.slots[4] = 9;
  project.Report();
  ASSERT_EQ(host.boxes.size(), 2u);
  const CString ending = "parentes.\r\nKontaktperson(9)\r\nKundensordernr(8)\r\n";
  EXPECT_EQ(host.boxes[1].text.Right(ending.GetLength()), ending);
}

TEST_F(VendroRecordsTest, CustomerReportPaths) {
  CCustomerUpdateResult allOk;
  EXPECT_TRUE(allOk.Report(record, previous, confirmed, keep, true));

  CCustomerUpdateResult only11;
  only11.flags[CCustomerUpdateResult::kField42Written] = 0;
  EXPECT_FALSE(only11.Report(record, previous, confirmed, keep, true));
  EXPECT_TRUE(keep);
  EXPECT_TRUE(host.boxes.empty());

  CCustomerUpdateResult sameCountry;
  sameCountry.flags[CCustomerUpdateResult::kCountryKnown] = 0;
  CVendroCustomer sameAsBefore = record;
  sameAsBefore.country.Set("NORGE");
  CVendroCustomer before = previous;
  before.country.Set("norge");
  EXPECT_FALSE(sameCountry.Report(sameAsBefore, before, confirmed, keep, true));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text.Find("Angivet land kan inte sparas i Zelko Vendra eftersom det inte finns upplagt i "
                                    "listan. Posten kan inte sparas."), 0);
  EXPECT_EQ(sameAsBefore.country.GetValue(), "NORGE");
}

TEST_F(VendroRecordsTest, CustomerReportPutsBackRefusedFields) {
  CCustomerUpdateResult result;
  result.flags[CCustomerUpdateResult::kSameCustomer] = 0;
  result.flags[CCustomerUpdateResult::kCountryKnown] = 0;
  result.flags[CCustomerUpdateResult::kSignatureFits] = 0;
  result.flags[CCustomerUpdateResult::kOrgNumberValid] = 0;
  host.answers = {1};
  EXPECT_TRUE(result.Report(record, previous, confirmed, keep, false));
  EXPECT_TRUE(confirmed);
  ASSERT_EQ(host.boxes.size(), 3u);  // the question, the country and the organisation number; no signature text
  EXPECT_TRUE(host.boxes[0].question);
  EXPECT_EQ(host.boxes[0].text.Find("Kund nr 1001 - Ågrens Bygg\r\n"), 0);
  EXPECT_EQ(record.country.GetValue(), "Sverige");
  EXPECT_EQ(record.signature.GetValue(), "AB");
  EXPECT_EQ(record.orgNumber.GetValue(), "556000-0000");
  EXPECT_EQ(record.orgNumberValid.GetValue(), 1);
}

TEST_F(VendroRecordsTest, BatchModeCollectsAndStops) {
  CCustomerUpdateResult result;
  result.flags[CCustomerUpdateResult::kSameCustomer] = 0;
  CString collected = "tidigare";
  EXPECT_FALSE(result.Report(record, previous, confirmed, keep, true, true, collected));
  EXPECT_FALSE(keep);
  EXPECT_EQ(collected,
            "tidigare\r\nKundens namn eller organisationsnummer är ett annat i Zelko Vendra. Posten kan inte sparas.\r\n");
  EXPECT_TRUE(host.boxes.empty());

  CCustomerUpdateResult open;
  open.flags[CCustomerUpdateResult::kRecordNotOpen] = 0;
  host.answers = {2};
  keep = true;
  EXPECT_FALSE(open.Report(record, previous, confirmed, keep, true, true, collected));
  ASSERT_EQ(host.boxes.size(), 1u);  // asked in batch mode too
  EXPECT_EQ(host.boxes[0].buttons, "&Försök igen;Avbryt");
  EXPECT_TRUE(keep);
}

TEST_F(VendroRecordsTest, ProjectReport) {
  CVendroProject project;
  project.number.Set("P1");
  const struct {
    CProjectUpdateResult::Flag cleared;
    bool batch;
    std::deque<int> answers;
    bool answer, keep;
    size_t boxes;
  } cases[] = {
      {CProjectUpdateResult::kStored, false, {}, false, false, 0},
      {CProjectUpdateResult::kNotFinished, true, {}, false, false, 0},
      {CProjectUpdateResult::kNotFinished, false, {1}, true, true, 1},
      {CProjectUpdateResult::kNotFinished, false, {2}, false, true, 1},
      {CProjectUpdateResult::kSameProject, false, {1}, true, true, 1},
      {CProjectUpdateResult::kSameProject, true, {}, false, false, 0},
  };
  for (const auto& c : cases) {
    host.boxes.clear();
    host.answers = c.answers;
    CProjectUpdateResult result;
    result.flags[c.cleared] = 0;
    bool keepFlag = true;
    CString collected;
    EXPECT_EQ(result.Report(project, confirmed, keepFlag, c.batch, collected), c.answer) << c.cleared;
    EXPECT_EQ(keepFlag, c.keep) << c.cleared;
    EXPECT_EQ(host.boxes.size(), c.boxes) << c.cleared;
  }
}

}  // namespace
