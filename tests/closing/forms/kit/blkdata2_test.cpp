// The appendix base on the bench: the sign rule of its balances, the account check with scripted answers, the
// footer stamps, the status and the print layout tables.

#include "closing/forms/kit/blkdata2.h"

#include "closing/forms/engine/printwithoutsignature.h"
#include "closing/forms/kit/blkegenbilaga.h"
#include "closing/forms/kit/blkstatus.h"
#include "platform/appfw/winapp.h"
#include "tests/closing/forms/kit/formbench.h"
#include "tests/closing/forms/kit/testforms.h"

namespace {

// Runs the tests with the bench's closing and swaps in test classes for two form types, so that
// appendices can get a parent and a child whose contents the test controls.
class AppendixTest : public FormBench {
 protected:
  void SetUp() override {
    FormBench::SetUp();
    // The class registered before is kept for TearDown: the registration is not part of the
    // fixture, and a test class left behind would be used by later tests too.
    previousClosingClass_ = SetFormClass(kClosingAppendixType, RUNTIME_CLASS(CClosingAppendix));
    previousListClass_ = SetFormClass(kListFormType, RUNTIME_CLASS(CListForm));
  }
  void TearDown() override {
    FormBench::TearDown();
    SetFormClass(kClosingAppendixType, previousClosingClass_);
    SetFormClass(kListFormType, previousListClass_);
  }
  // Each call adds another appendix to the closing, so the cases of a table do not inherit each
  // other's fields.
  CBlkEgenBilaga& NewAppendix() { return CreateAs<CBlkEgenBilaga>(kEgenBilagaType); }

 private:
  const CRuntimeClass* previousClosingClass_ = nullptr;
  const CRuntimeClass* previousListClass_ = nullptr;
};

// Without a usable statement row the account decides the sign: 3010 is turned and 1930 is not.
// Under a row on the equity and liabilities side both are turned, whatever the account.
TEST_F(AppendixTest, HeaderBalanceFollowsTheSignRule) {
  AddAccount(3010, "Försäljning", "-5000.00", "-4000.00");
  AddAccount(1930, "Bank", "1200.00", "900.00");
  AddStatementRow(10, 0, true);       // the asset side
  AddStatementRow(20, 0, false);      // equity and liabilities
  AddStatementRow(21, 1, false, 20);  // a liabilities row below it
  struct Case {
    const char* account;
    int parentRow;  // the statement row of a closing appendix above, 0 for none
    const char* balance;
    const char* previous;
  };
  // Worked through: 3010 holds -5000.00 and shows 5 000,00 with or without row 21 above it, while
  // 1930 holds 1200.00 and shows -1 200,00 only under row 21. The unknown row 99 acts like no
  // parent at all.
  const Case cases[] = {
      {"3010", 0, "5 000,00", "4 000,00"},
      {"1930", 0, "1 200,00", "900,00"},
      {"1930", 10, "1 200,00", "900,00"},
      {"1930", 21, "-1 200,00", "-900,00"},
      {"3010", 21, "5 000,00", "4 000,00"},
      {"1930", 99, "1 200,00", "900,00"},  // a row the templates do not have
  };
  for (const Case& c : cases) {
    CBlkEgenBilaga& appendix = NewAppendix();
    if (c.parentRow) {
      // The parent and its statement row are in place before the account is typed, so the balances
      // can take their sign from that row.
      auto& parent = CreateAs<CClosingAppendix>(kClosingAppendixType);
      parent.SetAccountRows(&c.parentRow);
      appendix.SetParent(kClosingAppendixType, parent.GetIndex());
    }
    ASSERT_TRUE(Type(appendix, kFieldAccount, c.account));
    EXPECT_EQ(Read(appendix, kFieldBalance), c.balance) << c.account << " under " << c.parentRow;
    EXPECT_EQ(Read(appendix, kFieldPrevBalance), c.previous) << c.account << " under " << c.parentRow;
  }
  CBlkEgenBilaga& none = NewAppendix();
  Type(none, kFieldAccount, "1930");
  // The account is typed and then erased, so the balances must be emptied again and not merely
  // start out empty.
  Type(none, kFieldAccount, "");
  EXPECT_EQ(Read(none, kFieldBalance), "") << "no account gives empty balances, not zeros";
  // The captions come from the closing's dates, not from the account, and therefore remain without
  // one.
  EXPECT_EQ(Read(none, kFieldBalanceCaption), "Saldo 2011-12-31");
  EXPECT_EQ(Read(none, kFieldPrevBalanceCaption), "Saldo 2010-12-31");
}

TEST_F(AppendixTest, HeaderShowsTheClosing) {
  CBlkEgenBilaga& appendix = NewAppendix();
  EXPECT_EQ(Read(appendix, kFieldClosingDate), "2011-12-31");
  EXPECT_EQ(Read(appendix, kFieldPage), "1");
  // A missing account reads as empty text, not as 0.
  EXPECT_EQ(Read(appendix, kFieldAccount), "");
  EXPECT_EQ(appendix.GetFormCode(), "Egen bilaga");
}

TEST_F(AppendixTest, CheckAccountFieldAsksForAnAccountThatDoesNotExist) {
  AddAccount(1930, "Bank", "100.00");
  AddAccount(1940, "Bank 2", "100.00");
  struct Case {
    const char* label;
    const char* typed;
    // Selects the wording of the question and what a yes opens: the picker when false, the
    // creation of an account when true.
    bool createDirectly;
    int answer;  // 0: no question expected, 1 "Ja", 2 "Nej"
    const char* picked;  // the picker's answer, "" cancels; the created account for createDirectly
    const char* question;
    const char* shown;
    int32_t linked;
  };
  const char* kChoose = "Konto '1234' finns inte. Vill du välja/skapa ett konto i kontoplanen?";
  const char* kCreate = "Konto '1234' finns inte. Vill du skapa ett konto i kontoplanen?";
  // A typed 0 stands for no account: it stays in the field, raises no question and links nothing.
  // In "created" the typed number is 1234 but the service returns 1940, and it is the returned
  // number that must be shown and linked.
  const Case cases[] = {
      {"zero", "0", false, 0, "", "", "0", 0},
      {"no digits", "abc", false, 0, "", "", "", 0},  // refused: the field stays empty as it was
      {"existing", "1930", false, 0, "", "", "1930", 1930},
      {"no", "1234", false, 2, "", kChoose, "", 0},
      {"chosen", "1234", false, 1, "1940", kChoose, "1940", 1940},
      {"picker cancelled", "1234", false, 1, "", kChoose, "", 0},
      {"created", "1234", true, 1, "1940", kCreate, "1940", 1940},
      {"create cancelled", "1234", true, 1, "0", kCreate, "", 0},
      {"create refused", "1234", true, 2, "", kCreate, "", 0},
  };
  for (const Case& c : cases) {
    CBlkEgenBilaga& appendix = NewAppendix();
    appendix.createAccountsDirectly = c.createDirectly;
    services.chosenAccounts = {c.picked};
    // In the creating cases the answer is a number, and both "0" and the empty text become 0,
    // which means that no account was created.
    services.createdAccount = c.createDirectly ? atoi(c.picked) : 0;
    // The text is set directly and not through Type, which would run the account check itself and
    // use up the scripted answer before the call below.
    appendix.SetFieldText(kFieldAccount, c.typed, 1);
    CBoxScript script;
    if (c.answer) script.Answer(c.answer);
    // The result is true also when the account is refused: it tells that the check was carried
    // out, not that the typed account was accepted.
    EXPECT_TRUE(appendix.CheckAccountField(kFieldAccount)) << c.label;
    EXPECT_EQ(script.Asked(), c.answer ? std::vector<std::string>{c.question} : std::vector<std::string>{})
        << c.label;
    EXPECT_EQ(Read(appendix, kFieldAccount), c.shown) << c.label;
    int32_t linked = 0;
    // The links of all forms lie in one list, so form and field must both match; 0 remains when
    // this field has none.
    for (const CDtUnikIdo& link : GetKontoHanterare().GetDependencies().GetLinks())
      if (link.formUid == appendix.GetFormUid() && link.fieldId == kFieldAccount) linked = link.account;
    EXPECT_EQ(linked, c.linked) << c.label;
  }
  // Only the two cases answered with yes reach the picker, "chosen" and "picker cancelled"; a no
  // must not open it.
  EXPECT_EQ(services.pickerShown, (std::vector<std::string>{"1234", "1234"})) << "the typed text is preset";
  EXPECT_EQ(services.createShown, (std::vector<int32_t>{1234, 1234}));
}

// Covers a field that already has a linked account: a refusal must restore that account, where the
// table above, starting from an empty field, expects it to be emptied.
TEST_F(AppendixTest, ARefusedAccountGivesTheFieldItsAccountBack) {
  AddAccount(1930, "Bank", "100.00");
  AddAccount(1940, "Bank 2", "100.00");
  struct Case {
    const char* label;
    int answer;          // 1 "Ja", 2 "Nej" or Escape
    const char* picked;  // the picker's answer; nothing: the picker is left with Escape
    const char* shown;
    int32_t linked;
  };
  // Picking 19301234 in the picker does not make it exist, so this counts as a refusal and 1930
  // returns. Only the existing 1940 replaces the field's account and its link.
  const Case cases[] = {
      {"no", 2, nullptr, "1930", 1930},
      {"picker left", 1, nullptr, "1930", 1930},
      {"picked the unknown text itself", 1, "19301234", "1930", 1930},
      {"chosen", 1, "1940", "1940", 1940},
  };
  for (const Case& c : cases) {
    CBlkEgenBilaga& appendix = NewAppendix();
    appendix.SetFieldText(kFieldAccount, "1930", 1);
    // This first check links 1930 to the field, which gives the later refusal something to go back
    // to.
    ASSERT_TRUE(appendix.CheckAccountField(kFieldAccount));
    // The services are shared by the cases, so an answer left unused by the case before has to go.
    services.chosenAccounts.clear();
    if (c.picked) services.chosenAccounts = {c.picked};
    appendix.SetFieldText(kFieldAccount, "19301234", 1);
    CBoxScript script;
    script.Answer(c.answer);
    EXPECT_TRUE(appendix.CheckAccountField(kFieldAccount)) << c.label;
    EXPECT_EQ(Read(appendix, kFieldAccount), c.shown) << c.label;
    const CKontoToUpdate& links = GetKontoHanterare().GetDependencies();
    EXPECT_EQ(links.LinkedAccount(appendix.GetFormType(), appendix.GetFormUid(), kFieldAccount), c.linked) << c.label;
    // Checked once more with the restored or chosen account in the field; the number of questions
    // must still be one.
    EXPECT_TRUE(appendix.CheckAccountField(kFieldAccount));
    EXPECT_EQ(script.Asked().size(), 1u) << c.label << ": the field's own account is not asked for again";
  }
}

// The base checks the head's account a user types, for a form that never checks it itself (the free appendix), and
// a refusal gives back the account the head showed, also one that no check ever linked (read with the file).
TEST_F(AppendixTest, TheHeadsTypedAccountIsCheckedByTheBaseAndARefusalKeepsTheOneShown) {
  AddAccount(1930, "Bank", "100.00");
  // Typing 1930 checks and links it, while SetHeaderAccountNumber puts it in the head without a
  // link, as after reading a file.
  for (const bool read : {false, true}) {
    CBlkEgenBilaga& appendix = NewAppendix();
    if (read)
      appendix.SetHeaderAccountNumber(1930);
    else
      ASSERT_TRUE(Type(appendix, kFieldAccount, "1930"));
    CBoxScript script;
    script.Answer(2);
    // Type succeeds although the account is refused, because the check has already put a valid
    // account back.
    ASSERT_TRUE(Type(appendix, kFieldAccount, "19301234"));
    EXPECT_EQ(script.Asked(),
              std::vector<std::string>{"Konto '19301234' finns inte. Vill du välja/skapa ett konto i kontoplanen?"})
        << (read ? "read" : "typed");
    EXPECT_EQ(Read(appendix, kFieldAccount), "1930") << (read ? "read" : "typed");
    // The link is expected in both rounds, so a refusal also links an account that was only read.
    EXPECT_EQ(GetKontoHanterare().GetDependencies().LinkedAccount(appendix.GetFormType(), appendix.GetFormUid(),
                                                                   kFieldAccount),
              1930);
  }
}

// While a command runs, the check returns false and leaves the unknown 1234 in the field, neither
// asking nor emptying it.
TEST_F(AppendixTest, CheckAccountFieldWaitsWhileAnAccountCommandRuns) {
  CBlkEgenBilaga& appendix = NewAppendix();
  appendix.SetFieldText(kFieldAccount, "1234", 1);
  CBlkData2::accountCommandRunning = 1;
  const bool checked = appendix.CheckAccountField(kFieldAccount);
  // The value is static and shared by all appendices, so it is put back at once; otherwise checks
  // in later tests would be put off as well.
  CBlkData2::accountCommandRunning = 0;
  EXPECT_FALSE(checked);
  EXPECT_EQ(Read(appendix, kFieldAccount), "1234");
}

TEST_F(AppendixTest, EditingStampsTheFooterButTheFooterItselfDoesNot) {
  CPDate today;
  today.SetToday();
  CBlkEgenBilaga& appendix = NewAppendix();
  ASSERT_TRUE(Type(appendix, kFieldPreparedBy, "PER"));
  // A name typed into the footer stays as typed and brings no date with it.
  EXPECT_EQ(Read(appendix, kFieldPreparedBy), "PER");
  EXPECT_EQ(Read(appendix, kFieldPreparedOn), "");
  // An edit outside the footer overwrites both stamps: PER gives way to the bench's user EVA, and
  // the date becomes today's.
  ASSERT_TRUE(Type(appendix, kFieldTitle, "Avskrivningar"));
  EXPECT_EQ(Read(appendix, kFieldPreparedBy), "EVA");
  EXPECT_EQ(Read(appendix, kFieldPreparedOn), today.GetText(2, '-').str());
  EXPECT_EQ(appendix.GetTitleText(), "Avskrivningar");
  ASSERT_TRUE(Type(appendix, kFieldAppendixNumber, "3"));
  // The flag follows the text: set while the user's own number stands in the field, cleared when
  // it is erased.
  EXPECT_EQ(appendix.appendixNumberEntered, 1);
  ASSERT_TRUE(Type(appendix, kFieldAppendixNumber, ""));
  EXPECT_EQ(appendix.appendixNumberEntered, 0);
  // One relink for entering the appendix number and one for erasing it; the title and the footer
  // cause none.
  EXPECT_EQ(services.relinks, 2);
}

TEST_F(AppendixTest, ClearingAnUnmodifiedAppendixMarksOnlyTheClosing) {
  CBlkEgenBilaga& appendix = NewAppendix();
  appendix.GetStatus().SetState(CStatus::kFinished);
  appendix.transactionsMade = true;
  // Reset last, after the setup steps, so that a modified closing below can only come from
  // ClearValues.
  closing.SetModified(false);
  // Setting the state and the transaction flag directly must not have marked the appendix, or the
  // check after ClearValues would prove nothing.
  ASSERT_FALSE(appendix.IsModified());
  appendix.ClearValues();
  EXPECT_FALSE(appendix.IsModified());
  EXPECT_TRUE(closing.IsModified());
  EXPECT_EQ(appendix.GetStatus().GetState(), CStatus::kNone);
  EXPECT_FALSE(appendix.transactionsMade);
}

// An appendix that counts what it was told.
class CCountingAppendix : public CBlkEgenBilaga {
 public:
  void OnMarkedFinished() override { ++finishedCalls; }
  int finishedCalls = 0;
};

TEST_F(AppendixTest, StatusTellsItsAppendix) {
  CCountingAppendix appendix;
  // This appendix is a local object and not one the closing created, so it needs its owner set by
  // hand before its fields and status are used.
  appendix.SetOwner(&closing, 0);
  CBlkStatus& status = appendix.GetStatus();
  status.SetFinished();
  status.SetFinished();
  EXPECT_EQ(appendix.finishedCalls, 1) << "an appendix already finished is not told again";
  EXPECT_EQ(Read(appendix, kFieldStatus), "Klar");
  // A data change after finishing turns the shown status from Klar to Ändrad.
  appendix.OnDataChanged(0);
  EXPECT_EQ(Read(appendix, kFieldStatus), "Ändrad");
  struct Case {
    int from;
    int to;
  };
  // Toggling takes 1 back to 0 and both 0 and 2 to 1; a value outside these, such as 5, is left as
  // it is.
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 1}, Case{5, 5}}) {
    status.SetState(c.from);
    status.ToggleDone();
    EXPECT_EQ(status.GetState(), c.to) << c.from;
  }
  // A status without an appendix behind it can be toggled too, with nobody to tell.
  CStatus plain;
  plain.ToggleDone();
  EXPECT_TRUE(plain.IsFinished());
}

TEST_F(AppendixTest, EditingAFinishedAppendixAsksFirst) {
  CBlkEgenBilaga& appendix = NewAppendix();
  for (int answer : {2, 1}) {
    // Set anew in each round so that both answers meet a finished appendix. No refuses the edit
    // and keeps the mark; yes allows it and removes the mark.
    appendix.GetStatus().SetState(CStatus::kFinished);
    CBoxScript script;
    script.Answer(answer);
    EXPECT_EQ(appendix.ConfirmEdit(kFieldTitle, 0), answer == 1);
    const std::vector<std::string> asked = {
        "Bilagan är klarmarkerad. Vill du ta bort klarmarkeringen och fortsätta ändra bilagan?"};
    EXPECT_EQ(script.Asked(), asked);
    EXPECT_EQ(appendix.GetStatus().GetState(), answer == 1 ? CStatus::kNone : CStatus::kFinished);
  }
}

TEST_F(AppendixTest, ZoomFromTheProfile) {
  // Constructing the object makes it the application that AfxGetApp returns, so it has to exist
  // before the profile is written or read.
  CWinApp application("Fjolmar");
  CWinApp* app = AfxGetApp();
  ASSERT_EQ(app, &application);
  app->WriteProfileString("PrAdj", "Scale*", "x150");
  // The key with the form type's own number goes before the starred one, which serves the types
  // without a key: type 12 gets 90, others 150.
  app->WriteProfileString("PrAdj", "Scale12", "x90");
  CBlkEgenBilaga& appendix = NewAppendix();
  EXPECT_EQ(appendix.GetZoomPercent(1), 150);
  appendix.SetFormType(12);
  EXPECT_EQ(appendix.GetZoomPercent(1), 90);
  // The first two lie outside the accepted range and the last lacks the leading x. Both keys get
  // the bad value, since a good starred one could otherwise still supply a zoom.
  for (const char* ignored : {"x4", "x200", "150"}) {
    app->WriteProfileString("PrAdj", "Scale*", ignored);
    app->WriteProfileString("PrAdj", "Scale12", ignored);
    EXPECT_EQ(appendix.GetZoomPercent(1), 100) << ignored;
  }
  // The closing still holds this appendix, so it gets its real type back before the bench is taken
  // down.
  appendix.SetFormType(kEgenBilagaType);
}

// Walks the offset table and the band lists as the layout loader does: one pair and one list per layout entry of
// the page list, the -2 between form pages taking none.
TEST_F(AppendixTest, PrintOffsetsAndBandListsCoverEveryLayoutEntry) {
  // These offsets are static and apply to every form, hence the reset to 0 at the end.
  CBlkData2::printOffsetX = 3;
  CBlkData2::printOffsetY = 2;
  CListForm& form = CreateAs<CListForm>(kListFormType);
  // AddPage returns false once the form is full, so the longest possible tables are walked.
  while (form.AddPage(false)) {
  }
  ASSERT_EQ(form.GetPageCount(), kMaxFormPages);
  const int* offsets = form.GetPageMargins(1);
  const int* bands = form.GetCollapsedBandsFor(1, 0);
  int entries = 0;
  for (const int* entry = form.GetPageList(1); *entry != -1; ++entry) {
    if (*entry == -2) continue;
    ++entries;
    // A -1 here would be the end of the offset table; the assertion stops the walk before it reads
    // beyond it.
    ASSERT_NE(offsets[0], -1) << "entry " << entries << " has no offsets";
    EXPECT_EQ(offsets[0], 30);
    EXPECT_EQ(offsets[1], 100);
    offsets += 2;
    ASSERT_NE(bands[0], 0) << "entry " << entries << " has no band list";
    EXPECT_EQ(bands[0], kStatusBand);
    EXPECT_EQ(bands[1], 255);
    // Each list here is one band and its closing 255, so the next entry's list starts two places
    // on.
    bands += 2;
  }
  // Every form page contributes two layout entries.
  EXPECT_EQ(entries, 2 * kMaxFormPages);
  CBlkData2::printOffsetX = 0;
  CBlkData2::printOffsetY = 0;
}

TEST_F(AppendixTest, BandListsByPrintOption) {
  CBlkEgenBilaga& appendix = NewAppendix();
  struct Case {
    int printer;
    uint32_t option;
    int leaveOut;
    std::vector<int> first;  // the first entry's list; empty for none
  };
  // Nothing is left out when not printing. On the printer the status band goes unless the option
  // is 1000 or 1999, and leaving out the signature adds the footer band independently of that, so
  // 1999 with it gives the footer alone.
  const Case cases[] = {
      {0, 0, 0, {}},
      {0, 0, 1, {}},
      {1, 0, 0, {kStatusBand}},
      {1, 0, 1, {kStatusBand, kFooterBand}},
      {1, 1000, 0, {}},
      {1, 1999, 1, {kFooterBand}},
  };
  for (const Case& c : cases) {
    SetPrintWithoutSignature(c.leaveOut != 0);
    const int* bands = appendix.GetCollapsedBandsFor(c.printer, c.option);
    std::vector<int> first;
    // The pointer may be null when no band is left out; a list otherwise ends at 255.
    for (; bands && *bands != 255; ++bands) first.push_back(*bands);
    EXPECT_EQ(first, c.first) << c.printer << " " << c.option << " " << c.leaveOut;
  }
  // The setting is program-wide and would change the bands of later tests.
  SetPrintWithoutSignature(false);
}

TEST_F(AppendixTest, ARefusedTextKeepsTheOldValueOnEveryPage) {
  auto& list = CreateAs<CListForm>(kListFormType);
  // The second page's fields have the first page's numbers plus kPageIdStep, which the second case
  // uses.
  list.AddPage(false);
  const struct {
    int field;
    const char* before;
    const char* refused;
    const char* kept;
  } cases[] = {
      {kRowAmount + 3, "100", "12a", "100,00"},
      {kPageIdStep + kRowAmount + 4, "50", "1,2,3", "50,00"},
      {kFieldPreparedOn, "2011-06-30", "2011-13-01", "2011-06-30"},
      {kFieldPage, "2", "70000", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    ASSERT_TRUE(Type(list, c.field, c.before));
    // The refused text must neither replace the value nor empty the field; what remains is the
    // earlier value in its formatted form, so 100 reads as 100,00.
    EXPECT_FALSE(Type(list, c.field, c.refused));
    EXPECT_EQ(Read(list, c.field), c.kept);
  }
  // The sums went on as before: the first page's total is carried to the second and added there.
  EXPECT_EQ(Read(list, kPageTotal), "100,00");
  // The 100,00 carried over plus the 50,00 kept on this page.
  EXPECT_EQ(Read(list, kPageIdStep + kPageTotal), "150,00");
}

TEST_F(AppendixTest, AWholeKronorRowTurnsItsSignAfterRoundingAndAChildGivesTwoTotals) {
  AddAccount(3010, "Försäljning", "-5000.40");
  AddAccount(1930, "Bank", "1200.60");
  CBlkEgenBilaga& appendix = NewAppendix();
  CBlkString name;
  CNum0 whole;
  // The stored -5000.40 is rounded to -5000 and then turned to 5000. Account 1930 is not turned,
  // so its 1200.60 just rounds up to 1201.
  appendix.FillAccountRowConverted(3010, name, whole);
  EXPECT_EQ(name.GetString(), CString("Försäljning"));
  EXPECT_EQ(whole.GetText(0, '.', 0), CString("5000"));
  appendix.FillAccountRowConverted(1930, name, whole);
  EXPECT_EQ(whole.GetText(0, '.', 0), CString("1201"));

  auto& child = CreateAs<CListForm>(kListFormType);
  ASSERT_TRUE(Type(child, kRowAmount, "250"));
  CNum a, b;
  appendix.GetChildTotals2(kListFormType, child.GetIndex(), a, b, 3);
  EXPECT_TRUE(a == CNum(250));
  // The second total is built from the calling appendix's type and the 3 passed in, so it shows
  // that both reached the child.
  EXPECT_TRUE(b == CNum(kEgenBilagaType * 10 + 3));
  // An index of -1 means no child: both totals must be reset, though they still hold the values
  // from the call before.
  appendix.GetChildTotals2(kListFormType, -1, a, b, 3);
  EXPECT_TRUE(a == CNum() && b == CNum());
}

}  // namespace
