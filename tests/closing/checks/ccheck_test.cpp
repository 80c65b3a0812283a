// Findings of the closing check: chaining by key, the counts, the way each kind of finding leads to its place,
// and a chain that goes with the finding it follows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "closing/checks/ccheck.h"
#include "closing/checks/checknavigator.h"
#include "closing/document/file/bokfdata.h"
#include "framework/values/format.h"
#include "tests/support/closingfixture.h"

namespace {

// Writes down every move a finding asks for.
class CRecordingNavigator : public ICheckNavigator {
 public:
  // SetCheckNavigator returns the navigator it replaces, so the constructor keeps that one and the
  // destructor puts it back. Recorders that overlap must therefore be destroyed in the reverse
  // order of their creation, or a dead one is left installed.
  CRecordingNavigator() { previous_ = SetCheckNavigator(this); }
  ~CRecordingNavigator() override { SetCheckNavigator(previous_); }
  void NavigateToPage(int32_t pageId) override { Note(Format("page %d", pageId)); }
  // Post and send are written down under different words because the same command id can come by
  // either road: the OLE appendix posts 33110, while the appendix actions send it.
  void PostMainCommand(int32_t commandId) override { Note(Format("post %d", commandId)); }
  void SendMainCommand(int32_t commandId) override { Note(Format("send %d", commandId)); }
  void OpenForm(int32_t type, int32_t index) override { Note(Format("form %d/%d", type, index)); }
  void FocusField(int32_t type, int32_t index, int32_t field) override {
    Note(Format("field %d/%d/%d", type, index, field));
  }
  void OpenNote(const CString& name) override { Note(Format("note %s", name)); }
  void OpenMappingDialog(int32_t account) override { Note(Format("mapping %d", account)); }
  void GoToTransaction(int32_t index) override { Note(Format("transaction %d", index)); }

  // Moves in the order they were asked for, joined with "; ", so one string comparison checks
  // kind, arguments and order together. An empty string means the finding asked for nothing.
  std::string moves;

 private:
  void Note(const CString& move) { moves += (moves.empty() ? "" : "; ") + std::string(move); }
  ICheckNavigator* previous_ = nullptr;
};

// Kind, key and reference vary while the id, text and command stay fixed, so a test tells its
// findings apart by their reference. A key of -1 keeps a finding out of every chain.
std::unique_ptr<CCheck> KeyedFinding(int32_t kind, int32_t key, const char* reference) {
  return std::make_unique<CBrRrCheck>(kind, 6, "\tKonto finns mer än en gång", reference, 61165, key);
}

// Lives as long as the test program, so a test that reads it has to set it to zero first.
int g_ccheckDestroyed = 0;
// Counts its own destruction, which makes it visible when the list lets go of a finding, whether
// that is a head or a link behind one.
class CCountedCheck : public CBrBalansCheck {
 public:
  explicit CCountedCheck(int32_t key) : CBrBalansCheck(kCheckError, 25, "\tx", "y", -1, key) {}
  ~CCountedCheck() override { ++g_ccheckDestroyed; }
};

// The findings are not handed this closing when they are made, yet the page expected for an income
// account changes with its incomeStatementKind. The member keeps it alive while GoTo runs.
class CCheckGoToTest : public ClosingTest {
 protected:
  CBokfData closing;
};

}  // namespace

TEST(CCheckList, FindingsOfOneKeyFollowTheFirstInTheOrderAdded) {
  CCheckList list;
  list.AddCheck(KeyedFinding(kCheckError, 25, "1930 a"));
  list.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Kontoplan"));
  list.AddCheck(KeyedFinding(kCheckError, 25, "1931 b"));
  // Neither the heading before it nor this unkeyed finding ends the chain of key 25: "1932 c"
  // still joins it afterwards.
  list.AddCheck(KeyedFinding(kCheckWarning, -1, "alone"));
  list.AddCheck(KeyedFinding(kCheckError, 25, "1932 c"));
  list.AddCheck(nullptr);  // a finding that could not be made is not added
  // GetCount counts heads and not links: the chain of key 25, the heading and "alone" make three,
  // though five findings were added.
  ASSERT_EQ(list.GetCount(), 3);
  const CCheck* head = list.GetAt(0);
  // These two are assertions rather than expectations because the lines below dereference the
  // links and would crash on a short chain.
  ASSERT_NE(head->GetNext(), nullptr);
  ASSERT_NE(head->GetNext()->GetNext(), nullptr);
  EXPECT_EQ(std::string(head->GetReference()), "1930 a");
  EXPECT_EQ(std::string(head->GetNext()->GetReference()), "1931 b");
  EXPECT_EQ(std::string(head->GetNext()->GetNext()->GetReference()), "1932 c");
  EXPECT_EQ(head->GetNext()->GetNext()->GetNext(), nullptr);
  EXPECT_TRUE(list.GetAt(1)->IsHeader());
  EXPECT_EQ(list.GetAt(1)->id, -1);
  EXPECT_EQ(std::string(list.GetAt(2)->GetReference()), "alone");
}

TEST(CCheckList, CountsOpenErrorsAndWarningsButNeverHeadings) {
  CCheckList headings;
  // Starting at -1 shows that the zeros expected further down were written by the count and not
  // left over from here.
  int errors = -1;
  int warnings = -1;
  // An empty list also answers yes, so a true result does not prove that a heading is present.
  EXPECT_TRUE(headings.HasOnlyHeaders());
  EXPECT_EQ(headings.CountErrorsAndWarnings(errors, warnings), 0);
  headings.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Kontoplan"));
  headings.AddCheck(std::make_unique<CHeaderCheck>(kCheckError, "Bilagor"));
  EXPECT_TRUE(headings.HasOnlyHeaders());
  EXPECT_EQ(headings.CountErrorsAndWarnings(errors, warnings), 0);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(warnings, 0);

  CCheckList list;
  list.AddCheck(std::make_unique<CHeaderCheck>(kCheckWarning, "Kontoplan"));
  list.AddCheck(KeyedFinding(kCheckError, 3, "open head"));
  // Built apart from the call because done has to be set while the test still owns the finding;
  // after the move the pointer is empty.
  std::unique_ptr<CCheck> doneBehind = KeyedFinding(kCheckWarning, 3, "done behind the head");
  doneBehind->done = true;
  list.AddCheck(std::move(doneBehind));
  list.AddCheck(KeyedFinding(kCheckWarning, 3, "open behind the head"));
  std::unique_ptr<CCheck> doneHead = KeyedFinding(kCheckError, 4, "done head");
  doneHead->done = true;
  list.AddCheck(std::move(doneHead));
  list.AddCheck(KeyedFinding(kCheckError, 4, "open behind a done head"));
  list.AddCheck(KeyedFinding(kCheckWarning, -1, "alone"));
  EXPECT_FALSE(list.HasOnlyHeaders());
  // Open errors are "open head" and "open behind a done head", open warnings "open behind the
  // head" and "alone": two and two. A done link is skipped without ending the walk, and a done
  // head does not hide what is chained behind it.
  EXPECT_EQ(list.CountErrorsAndWarnings(errors, warnings), 4);
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(warnings, 2);
}

TEST(CCheckList, AFindingTakesItsChainWithItWhenItGoes) {
  g_ccheckDestroyed = 0;
  {
    // The inner scope destroys the list before the last expectation reads the counter.
    CCheckList list;
    for (int i = 0; i < 3; ++i) list.AddCheck(std::make_unique<CCountedCheck>(9));
    list.AddCheck(std::make_unique<CCountedCheck>(-1));
    // Three findings of key 9 share one place and the unkeyed one has its own, so two places hold
    // four findings.
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(g_ccheckDestroyed, 0);
  }
  // Three chained and one alone give four. A smaller number would mean that a link was leaked.
  EXPECT_EQ(g_ccheckDestroyed, 4);
}

// Long chains of interleaved keys keep their order; a list emptied forgets its chains; a link appended to in the
// middle of a chain still leaves the next finding at the true end.
TEST(CCheckList, ChainsOfManyFindingsKeepTheirOrderAndStartAgainWhenEmptied) {
  CCheckList list;
  // Keys run 0, 1, 2, 0 and so on, so the first three findings become the heads and each key
  // equals the position of its chain. Zero is an ordinary key here.
  for (int i = 0; i < 3000; ++i) list.AddCheck(KeyedFinding(kCheckError, i % 3, std::to_string(i).c_str()));
  ASSERT_EQ(list.GetCount(), 3);
  for (int key = 0; key < 3; ++key) {
    int expected = key;
    for (const CCheck* check = list.GetAt(key); check; check = check->GetNext(), expected += 3)
      ASSERT_EQ(std::string(check->GetReference()), std::to_string(expected));
    // Guards against a chain that stops early, which the loop alone would pass. Key 2 holds 2, 5,
    // up to 2999, a thousand findings, and the last step leaves expected at 3002.
    EXPECT_EQ(expected, 3000 + key);
  }
  list.RemoveAll();
  list.AddCheck(KeyedFinding(kCheckError, -1, "alone"));
  // Key 2 was in use before the list was emptied. It must open a new chain now, since the old head
  // and its links are gone.
  list.AddCheck(KeyedFinding(kCheckError, 2, "new head"));
  list.AddCheck(KeyedFinding(kCheckError, 2, "behind it"));
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(std::string(list.GetAt(1)->GetReference()), "new head");
  // Appends to a link directly, past the list's own AddCheck, so the list is not told that the
  // chain has grown. The next finding of key 2 must still land behind this one.
  list.GetAt(1)->GetNext()->AppendToChain(KeyedFinding(kCheckError, 2, "through the middle"));
  list.AddCheck(KeyedFinding(kCheckError, 2, "last"));
  std::vector<std::string> chain;
  for (const CCheck* check = list.GetAt(1); check; check = check->GetNext()) chain.emplace_back(check->GetReference());
  EXPECT_EQ(chain, (std::vector<std::string>{"new head", "behind it", "through the middle", "last"}));
}

TEST_F(CCheckGoToTest, EachKindLeadsToItsPlace) {
  // Each row holds a function rather than a finding, so that the finding is made inside the loop,
  // after the recorder and the income statement kind are in place.
  const struct {
    const char* name;
    // Matters to the account rows: with check 8, kind 1 leads to page 11007, kinds 0 and 2 to
    // 11006, and the unknown kind 5 to no move at all.
    int incomeKind;
    std::function<std::unique_ptr<CCheck>()> make;
    const char* moves;
  } cases[] = {
      {"heading", 0, [] { return std::make_unique<CHeaderCheck>(kCheckWarning, "Kontoplan"); }, ""},
      {"form field", 0,
       [] { return std::make_unique<CBilageCheck>(kCheckError, 21, "\tt", "r", -1, 28, 1, 3771); },
       "form 28/1; field 28/1/3771"},
      {"form without a field", 0,
       [] { return std::make_unique<CBilageCheck>(kCheckError, 21, "\tt", "r", -1, 28, 0, 0); }, "form 28/0"},
      {"OLE appendix", 0,
       [] { return std::make_unique<CBilageCheck>(kCheckError, 21, "\tt", "r", -1, 70, 0, 5); }, "post 33110"},
      {"own appendix", 0,
       [] { return std::make_unique<CBilageCheck>(kCheckError, 21, "\tt", "r", -1, 59, 2, 0); }, "post 33110"},
      {"command", 0, [] { return std::make_unique<CDlgCheckFjolmar>(kCheckError, 1, "\tt", "r", -1, 33123); },
       "post 33123"},
      {"MDI command", 0, [] { return std::make_unique<CMDICheck>(kCheckWarning, 13, "\tt", "r", -1, 33110, 6); },
       "post 33110"},
      {"note", 0, [] { return std::make_unique<CNotCheck>(kCheckError, 5, "\tt", "r", -1, -1, "Not 3"); },
       "note Not 3"},
      {"general actions", 0, [] { return std::make_unique<CGenerellaAtgarderCheck>(kCheckError, 40, "\tt", "r", -1); },
       "page 12004"},
      {"signing", 0, [] { return std::make_unique<CXBRLUnderskrifterCheck>(kCheckError, 48, "\tt", "r", -1); },
       "note Undertecknande av årsredovisning"},
      {"participants", 0,
       [] { return std::make_unique<CDeltagarinformationCheck>(kCheckError, 46, "\tt", "r", -1); }, "page 11003"},
      {"report actions", 0,
       [] { return std::make_unique<CAtgarderArsredovisningCheck>(kCheckError, 41, "\tt", "r", -1); },
       "page 13003"},
      {"appendix actions", 0,
       [] { return std::make_unique<CAtgarderBilagorCheck>(kCheckError, 42, "\tt", "r", -1, 7); }, "send 33110"},
      {"mapping", 0,
       [] { return std::make_unique<CKopplingsCheck>(kCheckError, 9, "\tt", "1930\tBank", -1, 12); },
       "page 11004; mapping 1930"},
      {"mapping without a number", 0,
       [] { return std::make_unique<CKopplingsCheck>(kCheckError, 9, "\tt", "Bank 1930", -1, 12); },
       "page 11004; mapping 0"},
      {"balance account, income check 37", 0,
       [] { return std::make_unique<CBrRrCheck>(kCheckError, 37, "\tt", "2099 x", -1); }, "page 11006"},
      {"balance account, check 12", 0,
       [] { return std::make_unique<CBrRrCheck>(kCheckError, 12, "\tt", "2099 x", -1); }, "page 11005"},
      {"balance account, check 28", 2,
       [] { return std::make_unique<CBrRrCheck>(kCheckError, 28, "\tt", "1930", -1); }, "page 11006"},
      {"six-digit income account by function", 1,
       [] { return std::make_unique<CBrRrCheck>(kCheckError, 8, "\tt", "301012 x", -1); }, "page 11007"},
      {"income account by kind of cost", 0,
       [] { return std::make_unique<CBrRrCheck>(kCheckError, 8, "\tt", "3010 x", -1); }, "page 11006"},
      {"income account abbreviated", 2,
       [] { return std::make_unique<CBrRrCheck>(kCheckError, 8, "\tt", "3010 x", -1); }, "page 11006"},
      {"income account, unknown kind", 5,
       [] { return std::make_unique<CBrRrCheck>(kCheckError, 8, "\tt", "3010 x", -1); }, ""},
      {"transaction", 0,
       [] { return std::make_unique<CTransDlgCheck>(kCheckError, 27, "\tt", "r", -1, 8, -1, 4); },
       "page 12003; transaction 4"},
      {"transaction without an index", 0,
       [] { return std::make_unique<CTransDlgCheck>(kCheckError, 27, "\tt", "r", -1, 8, -1, -1); }, "page 12003"},
      {"function-divided remainder", 0,
       [] { return std::make_unique<CRrFunkCheck>(kCheckError, 33, "\tt", "r", -1, 33); }, "page 11007"},
      {"balance", 0, [] { return std::make_unique<CBrBalansCheck>(kCheckError, 25, "\tt", "r", -1, 25); },
       "page 11004"},
  };
  for (const auto& c : cases) {
    // A new recorder for each row starts with no moves. It is gone when the row ends, so the call
    // after the loop runs with whatever navigator was set before.
    CRecordingNavigator navigator;
    closing.incomeStatementKind = CInt(c.incomeKind);
    // The finding is a temporary that dies at the end of this statement, so the moves have to be
    // recorded during the call itself.
    c.make()->GoTo();
    EXPECT_EQ(navigator.moves, c.moves) << c.name;
  }
  // Without the windows a finding leads nowhere, and nothing breaks.
  std::make_unique<CKopplingsCheck>(kCheckError, 9, "\tt", "1930", -1)->GoTo();
}
