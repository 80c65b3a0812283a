#pragma once
// The appendix bench: the form bench with what the forms of the appendix rooms are tested with. Balances after
// closing transactions beside the booked and last year's balances; the company form; a locked or read-only
// closing; questions answered from a script, where a question nobody expected fails the test; forms in the
// appendix tree, whose findings the closing check collects; proposals and findings as rows of text, so that a test
// compares a table; child links and deletion through the closing document, with recording stand-ins for forms not
// built yet (recordingform.h); field states; the closing saved into its file and opened again, and a block record
// written as an older file holds it; a new year started from the closing, with every form cleared.
//
//   class Blk016Test : public AppendixBench {};
//   TEST_F(Blk016Test, ...) { auto& form = CreateAs<CBlk016>(29); ... EXPECT_EQ(ProposalRows(form), rows); }

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "closing/accounts/chart/konto.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/ratefile.h"
#include "platform/ui/testdriver.h"
#include "tests/closing/appendices/bench/recordingform.h"
#include "tests/closing/forms/kit/formbench.h"

// Closing transactions as the accounts see them: debit and credit sums by account.
class CBenchTransactions : public ITransactionSums {
 public:
  void SumForAccount(int32_t account, CNum2& debit, CNum2& credit) const override;
  std::map<int32_t, CAccountMovement> movements;
};

class AppendixBench : public FormBench {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An amount from a text with "." decimals.
  static CNum2 Amount(const char* text);
  // Types each (field, text) in turn; false at the first refused text. Each field reads as its text.
  using Fields = std::vector<std::pair<int, const char*>>;
  static bool TypeAll(CBlkData& form, const Fields& typed) {
    for (const auto& [id, text] : typed)
      if (!Type(form, id, text)) return false;
    return true;
  }
  static void ExpectShown(CBlkData& form, const Fields& shown, const std::string& label = "") {
    for (const auto& [id, text] : shown) EXPECT_EQ(Read(form, id), text) << label << ", field " << id;
  }
  // The rate file written from (key, year, fraction) rows, read again at the next question.
  struct CRate {
    int key, year;
    const char* fraction;
  };
  void SetRates(const std::vector<CRate>& rates) {
    std::string file;
    for (const CRate& rate : rates)
      file += "#" + GetKeyName(rate.key) + " " + std::to_string(rate.year) + " " + rate.fraction + "\r\n";
    WriteRates(file);
  }
  // A form made as "Skapa ny bilaga" makes it: created, then its external values fetched.
  template <class Form>
  Form& NewForm(int type) {
    Form& form = CreateAs<Form>(type);
    form.FetchExternalValues();
    return form;
  }

  // A closing transaction on the account (positive debit, negative credit): the balance after closing
  // transactions moves by the amount, the booked balance stays.
  void AddClosingTransaction(int32_t account, const char* amount);

  // The company form (kCustomerTypeLimited, ...; the bench starts as a limited company, as a closing opens only
  // with one).
  void SetCompanyType(int type) { GetCurrentCompanyData().customerType = CInt(type); }

  // The closing locked by its lock mark, or opened without write access.
  void LockClosing() { closing.closingLocked = CInt(1); }
  void MakeReadOnly() { state.live.writeAccess = 0; }

  // The next question is answered with its button of that number (from 1); a question without an answer fails
  // the test, and so does an answer left over at the end. The questions asked, in order.
  void Answer(int button);
  std::vector<std::string> Asked() const { return asked_; }

  // The form as an appendix node of the closing's tree, where the closing check finds it.
  void PutInTree(CBlkData& form, const char* appendixNumber);
  // The closing check's walk over the tree's forms: each finding as "id|reference|field", chained ones after it.
  std::vector<std::string> ClosingCheckRows();
  // The form's proposed closing transactions as "account D|K amount".
  static std::vector<std::string> ProposalRows(CBlkData2& form);

  // A field's state in the form's registry: open for input, and kept in the closing file.
  static bool FieldEnabled(CBlkData& form, int fieldId) {
    const CIDOTabEntry* entry = form.FindField(fieldId);
    return entry && entry->state != CIDOTabEntry::kDisabled;
  }
  static bool FieldStored(CBlkData& form, int fieldId) {
    const CIDOTabEntry* entry = form.FindField(fieldId);
    return entry && entry->state != CIDOTabEntry::kNotStored;
  }

  // A closing appendix of a statement row on the liability side (a stand-in, registered for the test): a form
  // linked under it shows credit balances as positive amounts.
  CBlkData2& LiabilitySideAppendix();

  // The child under the parent, as the appendix tree links them.
  static void Link(CBlkData& child, CBlkData& parent) { child.SetParent(parent.GetFormType(), parent.GetIndex()); }
  // Deletes the form through the closing document.
  void Delete(CBlkData& form) { EXPECT_EQ(closing.DeleteForm(form.GetFormType(), form.GetIndex()), 1); }

  // Saves the closing into its file and opens it again: every form is read back from the file and calculated as
  // after an open; the chart of accounts stays as it is.
  void ReopenClosing();
  // An appendix's block record as Save writes it, written again as a closing file of the older version holds it:
  // 2-byte field ids before version 23, no page count before version 24, a 16-bit header account before version
  // 101, no transactions-made word before version 63; the form's own part after the appendix's as it was.
  static std::string RecordOfVersion(const std::string& newestRecord, int32_t version);

  // The first form of the type; null when the closing has none.
  CBlkData* First(int type) const { return closing.GetForm(type, 0); }

  // The next fiscal year starts from this closing: the balances after closing transactions become last year's,
  // the booked balances and closing transactions go, the dates move a year and every form is cleared.
  void NewYear(const char* start, const char* closingDate, const char* previousClosingDate);

  CBenchTransactions transactions;

 private:
  ITransactionSums* previousSums_ = nullptr;
  std::unique_ptr<CModalScript> questions_;
  std::unique_ptr<CRecordingFormType> mainAppendixType_;
  std::vector<std::string> asked_;
};
