// The Reko and filing-participant checks: the action lists' chosen checks, made only for a bureau's closing, and
// the three people an electronic K2 filing needs, each complete.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "closing/checks/ccheck.h"
#include "closing/checks/rekochecks.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/settings/startstate.h"
#include "closing/settings/styrelsekontakt.h"
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/atgardpost.h"
#include "tests/support/closingfixture.h"

namespace {

constexpr char kRekoPersonNumber[] = "19121212-1212";

class RekoChecksTest : public ClosingTest {
 protected:
  void TearDown() override {
    for (CAtgardLista* handler : {static_cast<CAtgardLista*>(&GetStandardAtgardHanterare0()),
                                  static_cast<CAtgardLista*>(&GetStandardAtgardHanterare()),
                                  static_cast<CAtgardLista*>(&GetBilageAtgardHanterare())})
      handler->Clear();
    SetStandaloneStart(true);
    ClosingTest::TearDown();
  }
  static std::unique_ptr<CAtgardPost> RekoRow(int32_t appendixId) {
    auto row = std::make_unique<CAtgardPost>();
    row->Nr = 10;
    row->Kontroll = "Avstämning";
    row->Kod = appendixId;
    return row;
  }
  // The ids of the findings in list order.
  static std::vector<int> Ids(const CCheckList& list) {
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i)->id);
    return ids;
  }
  // A complete contact with the given roles.
  void AddContact(const char* first, std::vector<int> roles, const char* email = "a@b.se") {
    auto contact = std::make_unique<CStyrelseKontakt>();
    contact->firstName = first;
    contact->lastName = "Ek";
    contact->email = email;
    contact->personNumber.CPOrgNoEx::SetText(kRekoPersonNumber, true);
    for (const int role : roles) contact->SetRole(role, true);
    state.live.board.Add(std::move(contact));
  }
  CBokfData closing;
};

}  // namespace

TEST_F(RekoChecksTest, EmptyActionListsAreFoundOnlyForABureausClosing) {
  const struct {
    bool standalone;
    bool generalRow;
    bool reportRow;
    std::vector<int> ids;
  } cases[] = {
      {true, false, false, {}},
      {false, false, false, {40, 41}},
      {false, true, false, {41}},
      {false, false, true, {40}},
      {false, true, true, {}},
  };
  for (const auto& c : cases) {
    SetStandaloneStart(c.standalone);
    GetStandardAtgardHanterare0().Clear();
    GetStandardAtgardHanterare().Clear();
    if (c.generalRow) GetStandardAtgardHanterare0().Add(RekoRow(0));
    if (c.reportRow) GetStandardAtgardHanterare().Add(RekoRow(0));
    CCheckList list;
    EXPECT_TRUE(CheckGeneralRekoChosen(list));
    EXPECT_TRUE(CheckArRekoChosen(list));
    EXPECT_EQ(Ids(list), c.ids) << c.standalone << c.generalRow << c.reportRow;
    for (int i = 0; i < list.GetCount(); ++i) {
      EXPECT_EQ(std::string(list.GetAt(i)->GetText()), "\tKontroll ej vald");
      EXPECT_EQ(list.GetAt(i)->kind, kCheckWarning);
    }
    if (list.GetCount() == 2) {
      EXPECT_NE(dynamic_cast<const CGenerellaAtgarderCheck*>(list.GetAt(0)), nullptr);
      EXPECT_EQ(std::string(list.GetAt(1)->GetReference()),
                "Kontroller under åtgärder årsredovisning enligt Reko har ej valts.");
      EXPECT_EQ(list.GetAt(1)->helpTextId, 61565);
    }
  }
}

TEST_F(RekoChecksTest, AnAppendixCheckCountsOnlyForAMainAppendixWithItsForm) {
  SetStandaloneStart(false);
  RegisterClosingForms();
  auto node = std::make_unique<CBilageNodeInfo>();
  node->level = 1;
  node->formType = kMainAppendixType;
  node->text = "Kundfordringar";
  auto* appendix = static_cast<CBilageNodeInfo*>(GetBilageTreeList().Append(std::move(node)));
  ASSERT_GE(CreateBilagaForNode(*appendix), 0);
  ASSERT_GE(appendix->formUid, 0);

  CCheckList without;
  EXPECT_TRUE(CheckAppendixRekoChosen(without));
  ASSERT_EQ(Ids(without), std::vector<int>{42});
  EXPECT_NE(dynamic_cast<const CAtgarderBilagorCheck*>(without.GetAt(0)), nullptr);
  EXPECT_EQ(without.GetAt(0)->chainKey, 25);
  EXPECT_EQ(std::string(without.GetAt(0)->GetReference()), "Kontroller enligt Reko är inte vald för någon bilaga.");

  GetBilageAtgardHanterare().Add(RekoRow(appendix->formUid + 1));
  CCheckList otherAppendix;
  CheckAppendixRekoChosen(otherAppendix);
  EXPECT_EQ(Ids(otherAppendix), std::vector<int>{42}) << "a check chosen for an appendix that is not there";

  GetBilageAtgardHanterare().Add(RekoRow(appendix->formUid));
  CCheckList unused;
  CheckAppendixRekoChosen(unused);
  EXPECT_EQ(Ids(unused), std::vector<int>{42}) << "a main appendix without accounts is not shown among the used ones";

  closing.appendixListFilter = kFilterAll;
  CCheckList with;
  CheckAppendixRekoChosen(with);
  EXPECT_EQ(with.GetCount(), 0);

  SetStandaloneStart(true);
  GetBilageAtgardHanterare().Clear();
  CCheckList standalone;
  CheckAppendixRekoChosen(standalone);
  EXPECT_EQ(standalone.GetCount(), 0);
}

TEST_F(RekoChecksTest, AnElectronicFilingNeedsThreeCompleteParticipants) {
  CCheckList paper;
  AddContact("Eva", {kRoleReviewsAndSigns});
  EXPECT_TRUE(CheckFilingParticipants(paper));
  EXPECT_EQ(paper.GetCount(), 0) << "not filed electronically under K2";

  closing.electronicFiling = CInt(1);
  closing.k2 = CInt(1);
  AddContact("Bo", {kRoleSigningAuditor});
  CCheckList twoRoles;
  CheckFilingParticipants(twoRoles);
  ASSERT_EQ(Ids(twoRoles), std::vector<int>{46}) << "no coordinator";
  EXPECT_EQ(twoRoles.GetAt(0)->kind, kCheckError);
  EXPECT_NE(dynamic_cast<const CDeltagarinformationCheck*>(twoRoles.GetAt(0)), nullptr);
  EXPECT_EQ(std::string(twoRoles.GetAt(0)->GetText()), "\tObligatoriska uppgifter för inlämning saknas");
  EXPECT_EQ(std::string(twoRoles.GetAt(0)->GetReference()),
            "Obligatoriska uppgifter är förnamn, efternamn, personnr, e-post");
  EXPECT_EQ(twoRoles.GetAt(0)->helpTextId, 61800);

  AddContact("Cia", {kRoleFilingCoordinator}, "");
  CCheckList withoutMail;
  CheckFilingParticipants(withoutMail);
  EXPECT_EQ(Ids(withoutMail), std::vector<int>{46}) << "a coordinator without an e-mail address";

  state.live.board.GetAt(2)->email = "cia@ek.se";
  CCheckList complete;
  CheckFilingParticipants(complete);
  EXPECT_EQ(complete.GetCount(), 0);
}
