/*
 * Prepares a closing for a test, changes it the way a user or a new year would, and turns its
 * results into rows of text. SetUp puts the bench's own transaction sums and a question script in
 * place of the global ones, and TearDown checks the script and gives the globals back, so tests do
 * not affect each other. Transactions added here reach the forms through the chart of accounts,
 * whose totals must be invalidated after each change. Forms are reached through the closing
 * document, while the closing check finds them through the appendix tree.
 */
#include "tests/closing/appendices/bench/appendixbench.h"

#include "closing/checks/appendixtree.h"
#include "closing/checks/ccheck.h"
#include "closing/forms/engine/blockrecord.h"
#include "closing/forms/engine/formblocksection.h"
#include "closing/forms/engine/recordio.h"
#include "closing/forms/kit/appendixextra.h"
#include "closing/forms/kit/kontobelopp.h"
#include "closing/forms/tree/bilagetree.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/files/cachefile.h"
#include "framework/values/format.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace {

// The buffer starts zeroed, so a box without the text item gives an empty string; text beyond 1023
// characters is cut.
std::string BoxText(HWND box) {
  char text[1024] = {};
  GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
  return text;
}

}  // namespace

// Both sums are written even for an account without movements, so the caller never keeps amounts
// from an earlier account.
void CBenchTransactions::SumForAccount(int32_t account, CNum2& debit, CNum2& credit) const {
  const auto found = movements.find(account);
  debit = found == movements.end() ? CNum2() : found->second.debit;
  credit = found == movements.end() ? CNum2() : found->second.credit;
}

void AppendixBench::SetUp() {
  FormBench::SetUp();
  previousSums_ = SetTransactionSums(&transactions);
  RegisterFormBlockSection();
  tree.MakeFolder("Data/bin");
  state.live.dataFolder = "C:\\Data\\";
  SetCompanyType(kCustomerTypeLimited);
  // This handler runs for a question that no Answer has been queued for, and reports its text as
  // the failure.
  questions_ = std::make_unique<CModalScript>([](const std::string&) {
    ADD_FAILURE() << "an unexpected question: \"" << BoxText(GetActiveWindow()) << "\"";
  });
}

void AppendixBench::TearDown() {
  // Leftover answers must be looked for before the script is destroyed.
  EXPECT_FALSE(questions_->StepsLeft()) << "an expected question was never asked";
  questions_.reset();
  closing.RemoveAllForms();
  mainAppendixType_.reset();
  GetBilageTreeList().DeleteAll();
  RegisterClosingSection(EClosingSection::kFormBlocks, nullptr);
  SetTransactionSums(previousSums_);
  // MakeReadOnly clears this flag in shared state, which would otherwise leave the next test
  // read-only.
  state.live.writeAccess = 1;
  FormBench::TearDown();
}

CNum2 AppendixBench::Amount(const char* text) {
  CNum2 amount;
  EXPECT_TRUE(amount.SetText(text, '.', 0)) << text;
  return amount;
}

void AppendixBench::AddClosingTransaction(int32_t account, const char* amount) {
  const CNum2 value = Amount(amount);
  CAccountMovement& movement = transactions.movements[account];
  // Credits are kept as positive sums: -30000 is subtracted from the credit and makes it 30 000.
  if (value > CNum2())
    movement.debit = movement.debit + value;
  else
    movement.credit = movement.credit - value;
  // The chart holds totals it has already worked out; without this a balance read earlier would
  // not move.
  GetKontoHanterare().InvalidateTotals();
}

void AppendixBench::Answer(int button) {
  // Queued before the action that asks. The text is recorded before the click, since the click may
  // close the box.
  questions_->Then([this, button](HWND box) {
    asked_.push_back(BoxText(box));
    CUiDriver().ClickDialogItem(box, MessageBoxButtonId(button));
  });
}

CBlkData2& AppendixBench::LiabilitySideAppendix() {
  constexpr int kMainAppendixType = 1;
  constexpr int kLiabilityRow = 9000;
  // The type is registered once per test, however many appendices are asked for, and stays so
  // until TearDown.
  if (!mainAppendixType_) mainAppendixType_ = std::make_unique<CRecordingFormType>(kMainAppendixType);
  AddStatementRow(kLiabilityRow, 0, false);
  auto& appendix = CreateAs<CRecordingForm>(kMainAppendixType);
  appendix.statementRowKey = kLiabilityRow;
  return appendix;
}

// The node refers to the form by type and uid, not by pointer, and the list takes ownership of the
// node. Forms that are not CBlkData2 get no appendix number of their own, only the node's text.
void AppendixBench::PutInTree(CBlkData& form, const char* appendixNumber) {
  if (auto* appendix = dynamic_cast<CBlkData2*>(&form)) appendix->SetAppendixNumber(appendixNumber);
  auto node = std::make_unique<CBilageNodeInfo>();
  node->level = 1;
  node->kind = 1;
  node->origin = kOriginForm;
  node->formType = form.GetFormType();
  node->formUid = form.GetFormUid();
  node->text = appendixNumber;
  GetBilageTreeList().Append(std::move(node));
}

std::vector<std::string> AppendixBench::ClosingCheckRows() {
  CCheckList list;
  EXPECT_TRUE(CheckAllForms(list));
  std::vector<std::string> rows;
  for (int i = 0; i < list.GetCount(); ++i)
    for (const CCheck* check = list.GetAt(i); check; check = check->GetNext()) {
      const auto* finding = dynamic_cast<const CBilageCheck*>(check);
      rows.push_back(std::to_string(check->id) + "|" + check->reference.str() + "|" +
                     (finding ? std::to_string(finding->fieldId) : std::string("-")));
    }
  return rows;
}

std::vector<std::string> AppendixBench::ProposalRows(CBlkData2& form) {
  std::vector<CKontoBelopp> lines;
  const int count = form.ProposeClosingTransactions(lines);
  EXPECT_EQ(count, int(lines.size())) << "the count is the number of lines";
  std::vector<std::string> rows;
  for (const CKontoBelopp& line : lines)
    rows.push_back(std::to_string(int(line.account)) + (line.side == kSideDebit ? " D " : " K ") +
                   line.amount.GetText(kStylePlain, '.', 0).str());
  return rows;
}

// References to forms taken before this call are dead afterwards, as the forms are removed and
// created anew; fetch them again with First. A failed ASSERT leaves only this function, not the
// test.
void AppendixBench::ReopenClosing() {
  ASSERT_TRUE(closing.Save());
  closing.RemoveAllForms();
  CPReadFile file;
  ASSERT_TRUE(file.Open("C:\\Data\\bin\\BlkData.bin", CFile::modeRead | CFile::typeBinary));
  ASSERT_EQ(closing.LoadFile(file, CLoadOptions()), kLoadOk);
}

void AppendixBench::NewYear(const char* start, const char* closingDate, const char* previousClosingDate) {
  CKontoHanterare& accounts = GetKontoHanterare();
  for (int i = 0; i < accounts.GetAccountCount(); ++i) {
    CKonto& account = *accounts.GetAccountAt(i);
    // Read before the booked balance is emptied and the movements are cleared, or last year's
    // balance would be lost. With -120 000 booked and a credit of 30 000, it becomes -150 000.
    account.previousYearBalance = accounts.GetBalance(account.number);
    account.bookedBalance = CKonto::EmptyAmount();
  }
  transactions.movements.clear();
  accounts.InvalidateTotals();
  SetDates(start, closingDate, previousClosingDate);
  // Clearing comes last, so that the forms meet the new dates and the emptied ledger.
  closing.ForEachForm([](CBlkData& form) {
    if (auto* appendix = dynamic_cast<CBlkData2*>(&form)) appendix->ClearValues();
  });
}

// Reads the two known parts of the newest record and writes them again field by field in the same
// order, with the widths of the older version. For version 60 that means 4-byte ids and a page
// count, but a 16-bit account and no transactions-made word.
std::string AppendixBench::RecordOfVersion(const std::string& newestRecord, int32_t version) {
  CMemoryRecords newest(newestRecord);
  CBlockRecord record;
  EXPECT_EQ(ReadBlockRecord(newest, kNewestFileVersion, record), ERecordRead::kOk);
  CAppendixExtra extra;
  EXPECT_TRUE(ReadAppendixExtra(newest, kNewestFileVersion, extra));
  // What follows the position reached by the two reads is the form's own part, copied unchanged at
  // the end.
  std::string ownPart(newestRecord.substr(size_t(newest.GetPosition())));
  CMemoryRecords older;
  const auto writeId = [&](int32_t id) {
    if (version >= kWideIdsVersion)
      older.WriteInt32(id);
    else
      older.WriteInt16(int16_t(id));
  };
  WriteRecordHead(older, record);
  writeId(record.reserved);
  older.Write(record.reservedBytes.data(), kReservedHeadBytes);
  if (version >= kPageCountVersion) older.WriteInt32(record.pageCount);
  older.WriteInt16(int16_t(record.fields.size()));
  for (const CStoredField& field : record.fields) {
    writeId(field.id);
    older.WriteInt16(field.type);
    older.Write(field.value.data(), uint32_t(field.value.size()));
  }
  // An id of -1 closes the field list, in the same width as the ids before it.
  writeId(-1);
  WriteRecordText(older, extra.appendixNumber);
  older.WriteInt16(extra.pageNumberEmpty ? 1 : 0);
  older.WriteInt16(int16_t(extra.pageNumber));
  older.WriteInt16(extra.accountEmpty ? 1 : 0);
  if (version >= kWideAccountVersion)
    older.WriteInt32(extra.account);
  else
    older.WriteInt16(int16_t(extra.account));
  WriteRecordText(older, extra.preparedBy);
  WriteRecordText(older, extra.preparedOn);
  // Nine 16-bit words in a row: three carry values and six are zero fill that keeps the later
  // parts in place.
  for (const int32_t word : {extra.status, extra.appendixNumberEntered, extra.reservedValue, 0, 0, 0, 0, 0, 0})
    older.WriteInt16(int16_t(word));
  WriteRecordText(older, extra.title);
  older.WriteInt32(extra.statementRowKey);
  WriteRecordText(older, extra.storedText);
  if (version >= kTransactionsMadeVersion) older.WriteInt16(extra.transactionsMade ? 1 : 0);
  extra.rows.Save(older);
  older.Write(ownPart.data(), uint32_t(ownPart.size()));
  return older.Bytes();
}
