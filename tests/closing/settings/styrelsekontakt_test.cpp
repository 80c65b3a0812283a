// Board members and contacts: role texts, look-ups and counts, the rows the annual report lists, the filing
// participants, and the file form at each version of the closing file.

#include "closing/settings/styrelsekontakt.h"

#include <gtest/gtest.h>

#include "framework/files/cachefile.h"
#include "tests/support/scratchtree.h"

namespace {

constexpr char kPersonNumber[] = "19121212-1212";

std::unique_ptr<CStyrelseKontakt> Contact(const char* first, const char* last, int boardRole,
                                          std::initializer_list<int> roles = {}) {
  auto contact = std::make_unique<CStyrelseKontakt>();
  contact->firstName = first;
  contact->lastName = last;
  contact->boardRole = boardRole;
  for (int code : roles) contact->SetRole(code, true);
  return contact;
}

TEST(StyrelseKontakt, RoleTexts) {
  struct Case {
    int boardRole;
    std::initializer_list<int> roles;
    const char* text;
    const char* boardRoleOnly;
  };
  const Case cases[] = {
      {kBoardRoleNone, {}, "<Inget val>", ""},
      {kBoardRoleMember, {kRoleAuthorisedSignatory, kRoleManagingDirector}, "VD, Firmatecknare, Styrelseledamot",
       "Styrelseledamot"},
      {kBoardRoleChairman,
       {kRoleReviewsAndSigns, kRoleFilingCoordinator, kRoleSigningAuditor, kRoleAuthorisedSignatory,
        kRoleFinanceManager, kRoleDeputyManagingDirector, kRoleManagingDirector},
       "VD, Vice VD, Ekonomiansvarig, Firmatecknare, Påskrivande revisor, Samordnare elektronisk inlämning, "
       "Granskar/signerar ÅR, Styrelseordförande",
       "Styrelseordförande"},
      {kBoardRoleNone, {kRoleFinanceManager}, "Ekonomiansvarig", ""},
      {kBoardRoleAccountingConsultant, {}, "Redovisningskonsult", "Redovisningskonsult"},
  };
  for (const Case& c : cases) {
    const auto contact = Contact("Eva", "Ek", c.boardRole, c.roles);
    EXPECT_EQ(contact->GetRoleText(), c.text);
    EXPECT_EQ(contact->GetRoleText(true), c.boardRoleOnly);
  }
  const auto contact = Contact("Eva", "Ek", kBoardRoleNone, {kRoleManagingDirector});
  EXPECT_FALSE(contact->HasRole(8));
  EXPECT_FALSE(contact->HasRole(16));
  EXPECT_EQ(contact->GetFullName(), "Eva Ek");
}

TEST(StyrelseKontakt, CompleteNeedsNamesMailAndAValidNumber) {
  auto contact = Contact("Eva", "Ek", kBoardRoleMember);
  contact->email = "eva@ek.se";
  contact->personNumber.CPOrgNoEx::SetText(kPersonNumber, true);
  EXPECT_TRUE(contact->IsComplete());
  contact->personNumber.SetInvalid();
  EXPECT_FALSE(contact->IsComplete());
  contact->personNumber.CPOrgNoEx::SetText(kPersonNumber, true);
  contact->email = "";
  EXPECT_FALSE(contact->IsComplete());

  CStyrelseKontaktArray list;
  list.Add(std::move(contact));
  list.Add(Contact("Bo", "Ask", kBoardRoleMember));
  EXPECT_TRUE(list.AreFilingParticipantsComplete()) << "incomplete records that take no part in the filing";
  list.GetAt(1)->SetRole(kRoleFilingCoordinator, true);
  EXPECT_FALSE(list.AreFilingParticipantsComplete());
}

TEST(StyrelseKontaktArray, LookUpsCountsAndRemoval) {
  CStyrelseKontaktArray list;
  list.Add(Contact("A", "1", kBoardRoleMember, {kRoleDeputyManagingDirector}));
  list.Add(Contact("B", "2", kBoardRoleChairman));
  list.Add(Contact("C", "3", kBoardRoleMember, {kRoleDeputyManagingDirector, kRoleSigningAuditor}));
  list.GetAt(2)->personNumber.CPOrgNoEx::SetText(kPersonNumber, true);

  EXPECT_EQ(list.FindByBoardRole(kBoardRoleChairman), list.GetAt(1));
  EXPECT_EQ(list.GetNthByBoardRole(kBoardRoleMember, 2), list.GetAt(2));
  EXPECT_EQ(list.GetNthByBoardRole(kBoardRoleMember, 3), nullptr);
  EXPECT_EQ(list.CountByBoardRole(kBoardRoleMember), 2);
  EXPECT_EQ(list.CountByRole(kRoleDeputyManagingDirector), 2);
  EXPECT_TRUE(list.HasSigningAuditor());
  EXPECT_FALSE(list.HasReviewingSigner());
  EXPECT_FALSE(list.HasFilingCoordinator());

  CPOrgNo number;
  number.SetText(kPersonNumber, true);
  EXPECT_EQ(list.FindByPersonNumber(number), list.GetAt(2));
  number.SetInvalid();
  EXPECT_EQ(list.FindByPersonNumber(number), nullptr) << "an invalid number matches nobody";

  EXPECT_EQ(list.GetColumnText(2, 0), "Vice VD, Påskrivande revisor, Styrelseledamot");
  EXPECT_EQ(list.GetColumnText(2, 3), list.GetAt(2)->GetPersonNumberText());
  EXPECT_EQ(list.GetColumnText(3, 1), "");
  EXPECT_EQ(list.GetColumnText(0, 5), "");

  EXPECT_FALSE(list.RemoveAt(3));
  EXPECT_FALSE(list.RemoveAt(-1));
  EXPECT_TRUE(list.RemoveAt(1));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.FindByBoardRole(kBoardRoleChairman), nullptr);
}

TEST(StyrelseKontaktArray, BoardAndAuditorRowsOfTheAnnualReport) {
  CStyrelseKontaktArray list;
  list.Add(Contact("Ann", "A", kBoardRoleMember));
  list.Add(Contact("Rut", "R", kBoardRoleApprovedAuditor));
  list.Add(Contact("Dag", "D", kBoardRoleDeputy));
  list.Add(Contact("Sam", "S", kBoardRoleApprovedAuditor, {kRoleSigningAuditor}));
  list.Add(Contact("Per", "P", kBoardRoleChairman));
  list.Add(Contact("Ulf", "U", kBoardRoleDeputyAuditor));
  list.Add(Contact("Eva", "E", kBoardRoleEmployeeRepresentative));

  std::vector<CString> board;
  list.GetBoardRows(board);
  EXPECT_EQ(board, (std::vector<CString>{"Ann\tA\tStyrelseledamot", "Per\tP\tStyrelseordförande",
                                         "Eva\tE\tArbetstagarrepresentant"}));
  std::vector<CString> auditors;
  list.GetAuditorRows(auditors);
  EXPECT_EQ(auditors, (std::vector<CString>{"Sam\tS\tGodkänd revisor\t1", "Rut\tR\tGodkänd revisor\t0"}))
      << "the signing auditor comes first";
}

class BoardFileTest : public ::testing::Test {
 protected:
  static constexpr char kPath[] = "C:\\board.bin";

  void SetUp() override {
    ASSERT_TRUE(writer.Open(kPath, CFile::modeCreate | CFile::modeWrite));
  }
  void ReadAt(int32_t version, CStyrelseKontaktArray& list) {
    writer.WriteLong(0x7E57);  // what follows the list
    writer.Close();
    CPReadFile reader;
    ASSERT_TRUE(reader.Open(kPath, CFile::modeRead));
    reader.SetFileVersion(version);
    list.Read(reader);
    EXPECT_EQ(reader.ReadLong(), 0x7E57) << "the reading stops at the end of the list";
    EXPECT_TRUE(reader.IsOK());
  }
  static void Fill(CStyrelseKontakt& contact) {
    contact.firstName = "Åsa";
    contact.lastName = "Öberg";
    contact.personNumber.CPOrgNoEx::SetText(kPersonNumber, true);
    contact.email = "asa@oberg.se";
    contact.extraText = "extra";
    for (int code = kRoleManagingDirector; code <= kRoleReviewsAndSigns; ++code) contact.SetRole(code, true);
    contact.boardRole = kBoardRoleApprovedAuditor;
  }

  CScratchTree tree;
  CPWriteFile writer;
};

TEST_F(BoardFileTest, WrittenListReadsBackWholeFromVersion113) {
  for (const int32_t version : {113, 119}) {
    CStyrelseKontaktArray written;
    written.Add(std::make_unique<CStyrelseKontakt>());
    Fill(*written.GetAt(0));
    written.Add(Contact("Bo", "Ask", kBoardRoleChairman, {kRoleAuthorisedSignatory}));
    ASSERT_TRUE(writer.Open(kPath, CFile::modeCreate | CFile::modeWrite));
    written.Write(writer);
    CStyrelseKontaktArray read;
    read.Add(Contact("Gammal", "Post", 1));
    ReadAt(version, read);
    ASSERT_EQ(read.GetCount(), 2) << version;
    for (int i = 0; i < 2; ++i) {
      const CStyrelseKontakt& a = *written.GetAt(i);
      const CStyrelseKontakt& b = *read.GetAt(i);
      EXPECT_EQ(b.GetFullName(), a.GetFullName());
      EXPECT_EQ(b.GetPersonNumberText(), a.GetPersonNumberText());
      EXPECT_EQ(b.email.GetString(), a.email.GetString());
      EXPECT_EQ(b.extraText.GetString(), a.extraText.GetString());
      EXPECT_EQ(b.GetRoleText(), a.GetRoleText());
      EXPECT_EQ(b.boardRole, a.boardRole);
    }
  }
}

TEST_F(BoardFileTest, Version112RecordsLackTwoFlags) {
  writer.WriteLong(2);
  for (const char* first : {"Åsa", "Bo"}) {
    for (const char* text : {first, "Öberg", "121212-1212", "asa@oberg.se", ""}) writer.WriteString(text);
    for (int flag : {1, 1, 1, 1, 1}) writer.WriteLong(flag);  // signs, MD, signatory, auditor, coordinator
    writer.WriteLong(kBoardRoleMember);
  }
  CStyrelseKontaktArray read;
  ReadAt(112, read);
  ASSERT_EQ(read.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const CStyrelseKontakt& contact = *read.GetAt(i);
    EXPECT_FALSE(contact.HasRole(kRoleDeputyManagingDirector));
    EXPECT_FALSE(contact.HasRole(kRoleFinanceManager));
    for (int code : {kRoleManagingDirector, kRoleAuthorisedSignatory, kRoleSigningAuditor, kRoleFilingCoordinator,
                     kRoleReviewsAndSigns})
      EXPECT_TRUE(contact.HasRole(code)) << code;
    EXPECT_EQ(contact.boardRole, kBoardRoleMember);
  }
  EXPECT_EQ(read.GetAt(1)->GetFirstName().GetString(), "Bo");
}

TEST_F(BoardFileTest, Version111HoldsNoList) {
  CStyrelseKontaktArray read;
  read.Add(Contact("Gammal", "Post", 1));
  ReadAt(111, read);
  EXPECT_EQ(read.GetCount(), 0) << "emptied, nothing read";
}

}  // namespace
