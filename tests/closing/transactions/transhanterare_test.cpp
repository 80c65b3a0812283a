// The closing-transaction store: numbering in one or two series, the strict display order, renumbering around
// exported transactions, deletion, running balances in Id order and sums per account; the record layout of the
// closing file at versions 114 and 115, damaged sections, and the take-over of the old dBase tables.

#include "closing/transactions/transhanterare.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/engine/recordio.h"
#include "framework/values/numtext.h"
#include "tests/support/closingbytes.h"
#include "tests/support/scratchtree.h"

namespace {

CNum2 StoreAmount(int units) { return CNum2(CNum(units)); }

// An amount of 0 leaves that side null, and a negative one is kept as it is. TransId is not set,
// so tests that follow balances through the Id must link the rows themselves.
CTransRad StoreRow(int32_t account, int debit, int credit) {
  CTransRad row;
  row.Konto = account;
  if (debit) row.Debet = StoreAmount(debit);
  if (credit) row.Kredit = StoreAmount(credit);
  return row;
}

// The tests share the global store, so a test begins with a plain numbering and ends with an empty
// store. The chart is not part of this cleanup: a test that adds accounts to it has to remove them
// itself.
class TransStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store.SetNumbering(CTransNumbering{}); }
  void TearDown() override {
    store.Clear();
    store.SetNumbering(std::nullopt);
  }
  // A transaction with the status and number as a loaded one has them.
  CTrans& Add(int32_t status, int32_t number, int32_t separateNumber = 0) {
    // The numbers that NewTransaction gave are overwritten afterwards, so the display order may no
    // longer fit them and a test that reads it calls SortIndex first. The save date keeps the
    // transaction from counting as empty.
    CTrans& transaction = store.NewTransaction();
    transaction.Status = status;
    transaction.VerNrBokas = number;
    transaction.VerNrBokEj = separateNumber;
    transaction.SparadDat = CPDate::Today();
    return transaction;
  }
  // Goes through the transactions in the order they are stored, whereas DisplayIds below follows
  // the sorted index. Comparing with the right one matters as soon as the numbers do not rise with
  // the Ids.
  std::vector<int32_t> MainNumbers() const {
    std::vector<int32_t> numbers;
    for (int i = 0; i < store.GetTransCount(); ++i) numbers.push_back(store.GetAt(i)->VerNrBokas);
    return numbers;
  }
  std::vector<int32_t> DisplayIds() const {
    std::vector<int32_t> ids;
    for (int i = 0; i < store.GetTransCount(); ++i) ids.push_back(store.GetSorted(i)->Id);
    return ids;
  }

  CTransHanterare& store = GetTransHanterare();
};

// Numbers start at 1 and not 0, and a position outside the list gives null from both GetAt and
// GetSorted instead of failing, also when the store has nothing in it.
TEST_F(TransStoreTest, AnEmptyStoreStartsEveryCountAtOne) {
  EXPECT_EQ(store.NextId(), 1);
  EXPECT_EQ(store.NextTransNumber(-1), 1);
  EXPECT_EQ(store.NextSeparateNumber(-1), 1);
  EXPECT_FALSE(store.HasExported());
  EXPECT_FALSE(store.HasExportable());
  EXPECT_EQ(store.GetSorted(0), nullptr);
  EXPECT_EQ(store.GetAt(-1), nullptr);
}

// With a series of its own, the transaction that is not booked is shown after the main series, as
// BE with its separate number. Without one it sorts by its main number, here 2, between the
// others. The shown main number counts from mainStart: number 1 becomes 100 and number 2 becomes
// 101.
TEST_F(TransStoreTest, ANotBookedTransactionHasItsOwnSeriesOnlyWhileTheClosingKeepsOne) {
  Add(kTransNotExported, 1);
  Add(kTransNotBooked, 2, 1);
  Add(kTransNotExported, 3);
  CTransNumbering numbering;
  numbering.mainSeries = "A";
  numbering.mainStart = 100;
  numbering.separateSeries = true;
  store.SetNumbering(numbering);
  store.SortIndex();
  EXPECT_EQ(DisplayIds(), (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(store.FormatNumber(*store.GetSorted(2)), "BE 1");
  EXPECT_EQ(store.FormatNumber(*store.GetSorted(0)), "A 100");
  numbering.separateSeries = false;
  numbering.mainSeries = "";
  store.SetNumbering(numbering);
  store.SortIndex();
  EXPECT_EQ(DisplayIds(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(store.FormatNumber(*store.GetSorted(1)), "101");  // an empty series gives just the number
}

// Equal numbers still have one order: by Id, whatever the sort makes of them.
TEST_F(TransStoreTest, TransactionsWithEqualNumbersAreOrderedByTheirId) {
  // The numbers run 7, 6, 5 and over again, so 40 transactions give 14 sevens and 13 of each of
  // the others. With that many ties, a sort on the number alone could easily leave some Ids out of
  // order.
  for (int i = 0; i < 40; ++i) Add(kTransNotExported, 7 - i % 3);
  store.SortIndex();
  for (int i = 1; i < store.GetTransCount(); ++i) {
    const CTrans& before = *store.GetSorted(i - 1);
    const CTrans& after = *store.GetSorted(i);
    EXPECT_TRUE(before.VerNrBokas < after.VerNrBokas ||
                (before.VerNrBokas == after.VerNrBokas && before.Id < after.Id));
  }
}

// Exported numbers have left the program and must not change, so 1 and 3 are taken. The four
// others all have 9 and are therefore handled by Id; they get the free numbers 2, 4, 5 and 6 in
// turn.
TEST_F(TransStoreTest, RenumberingKeepsExportedNumbersAndFillsAroundThem) {
  Add(kTransNotExported, 9);
  Add(kTransExported, 1);
  Add(kTransNotExported, 9);
  Add(kTransExported, 3);
  Add(kTransNotExported, 9);
  Add(kTransNotExported, 9);
  store.Renumber();
  EXPECT_EQ(MainNumbers(), (std::vector<int32_t>{2, 1, 4, 3, 5, 6}));
  EXPECT_TRUE(store.IsNumberExported(3));
  EXPECT_FALSE(store.IsNumberExported(2));
}

// Removing the last one leaves the gap between 1 and 5 as it is. Removing the first closes the
// numbers up, and the 5 becomes 1. The index shrinks along with the list, so the old last position
// gives null.
TEST_F(TransStoreTest, DeletingTheLastRenumbersNothingButDeletingAnEarlierOneDoes) {
  Add(kTransNotExported, 1);
  Add(kTransNotExported, 5);
  Add(kTransNotExported, 8);
  ASSERT_TRUE(store.Delete(2, false));
  EXPECT_EQ(MainNumbers(), (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(store.GetSorted(2), nullptr);
  // A position outside the list names no transaction: nothing is deleted.
  EXPECT_FALSE(store.Delete(4, false));
  EXPECT_FALSE(store.Delete(-1, false));
  ASSERT_TRUE(store.Delete(0, false));
  EXPECT_EQ(MainNumbers(), (std::vector<int32_t>{1}));
}

// The balance starts at the booked 1000 and follows the Ids: Id 1 gives 1100 and then 1070, and Id
// 2 takes off 200 and ends at 870. In display order Id 2 would come first and end at 800.
TEST_F(TransStoreTest, RunningBalancesFollowTheIdNotTheDisplayOrder) {
  CKontoHanterare& chart = GetKontoHanterare();
  chart.FindOrAddAccount(1930)->bookedBalance = StoreAmount(1000);
  CTrans& later = Add(kTransNotExported, 1);  // Id 1, shown second
  CTrans& earlier = Add(kTransNotExported, 2);
  // The numbers change places so that display order and Id order disagree; with equal orders the
  // test could not tell which one the balances follow.
  later.VerNrBokas = 2;
  earlier.VerNrBokas = 1;
  later.Rows = {StoreRow(1930, 100, 0), StoreRow(1930, 0, 30), StoreRow(4999, 5, 0)};
  earlier.Rows = {StoreRow(1930, 0, 200)};
  for (CTransRad& row : later.Rows) row.TransId = later.Id;
  earlier.Rows[0].TransId = earlier.Id;
  // Two balances are set to values no calculation gives: the -1 must be overwritten, and the 77
  // must survive because account 4999 is not in the chart.
  earlier.Rows[0].SaldoEfter = StoreAmount(-1);
  later.Rows[2].SaldoEfter = StoreAmount(77);
  store.SortIndex();
  store.RecalculateAll();
  EXPECT_EQ(later.Rows[0].SaldoEfter.GetRaw(), StoreAmount(1100).GetRaw());
  EXPECT_EQ(later.Rows[1].SaldoEfter.GetRaw(), StoreAmount(1070).GetRaw());
  EXPECT_EQ(later.Rows[2].SaldoEfter.GetRaw(), StoreAmount(77).GetRaw());  // not in the chart: kept
  // The difference takes in the row outside the chart as well: 100 - 30 + 5 = 75.
  EXPECT_EQ(later.Differens.GetRaw(), StoreAmount(75).GetRaw());
  EXPECT_EQ(earlier.Rows[0].SaldoEfter.GetRaw(), StoreAmount(870).GetRaw());
  CNum2 debit, credit;
  store.SumForAccount(1930, debit, credit);
  EXPECT_EQ(debit.GetRaw(), StoreAmount(100).GetRaw());
  EXPECT_EQ(credit.GetRaw(), StoreAmount(230).GetRaw());
  // TearDown empties the store but not the chart, so the account would otherwise stay there with
  // its 1000 for later tests.
  chart.RemoveAccount(1930);
}

// 50 and -50 add up to 0, which is given back as null and not as a zero amount. The sums start at
// 9 to show that SumForAccount overwrites what it is handed, also for account 1510, which has no
// rows.
TEST_F(TransStoreTest, TotalsThatEndAtZeroAreEmpty) {
  CTrans& transaction = Add(kTransNotExported, 1);
  transaction.Rows = {StoreRow(2640, 50, 0), StoreRow(2640, -50, 0), StoreRow(2640, 0, 0)};
  CNum2 debit = StoreAmount(9), credit = StoreAmount(9);
  store.SumForAccount(2640, debit, credit);
  EXPECT_TRUE(debit.IsNull());
  EXPECT_TRUE(credit.IsNull());
  store.SumForAccount(1510, debit, credit);
  EXPECT_TRUE(debit.IsNull() && credit.IsNull());
}

// Many transactions in a mixed order of Ids, some rows carrying another transaction's Id, an account twice in one
// transaction, empty amounts and an account outside the chart: all of them recalculated at once give each row the
// running balance and each transaction the difference that recalculating it alone gives.
TEST_F(TransStoreTest, RecalculatingAllAtOnceGivesWhatEachGivesAlone) {
  CKontoHanterare& chart = GetKontoHanterare();
  // The starting balance is the account's own number, so the three differ and a balance carried
  // over from the wrong account shows up in the comparison.
  for (int32_t account : {1930, 2440, 3010}) chart.FindOrAddAccount(account)->bookedBalance = StoreAmount(account);
  // The seed is fixed, so a failure comes back when the test is run again.
  uint32_t seed = 7;
  // The shift binds tighter than the mask, so the value is bits 8 to 23 of the seed before the
  // remainder is taken. The lowest bits of such a generator repeat after a few steps and are left
  // out. The multiplication wraps, which is well defined for unsigned numbers.
  const auto next = [&seed](uint32_t below) { return ((seed = seed * 1103515245u + 12345u) >> 8 & 0xFFFF) % below; };
  for (int i = 0; i < 40; ++i) {
    CTrans& transaction = Add(kTransNotExported, int32_t(next(30)));
    // Gives 0 to 4 rows, so some transactions have none. The comparison is made before the step
    // down, so the unsigned counter ends the loop at 0 as it should.
    for (uint32_t r = next(5); r-- > 0;) {
      static const int32_t accounts[] = {1930, 2440, 3010, 8888};
      CTransRad row = StoreRow(accounts[next(4)], int(next(3)) * 100, int(next(3)) * 70);
      // About one row in six gets an Id from 0 to 44. The transactions have 1 to 40, so such a row
      // can point at another transaction or at none.
      row.TransId = next(6) == 0 ? int32_t(next(45)) : transaction.Id;
      transaction.Rows.push_back(row);
    }
  }
  store.SortIndex();
  std::vector<CTrans> alone;
  for (int i = 0; i < store.GetTransCount(); ++i) {
    // The copies are recalculated while the stored rows are still untouched. After RecalculateAll
    // the store would already hold the new balances, and a row that wrongly keeps its old value
    // would look right in both.
    alone.push_back(*store.GetAt(i));
    store.Recalculate(alone.back());
  }
  store.RecalculateAll();
  for (int i = 0; i < store.GetTransCount(); ++i) {
    const CTrans& all = *store.GetAt(i);
    EXPECT_EQ(all.Differens.GetRaw(), alone[size_t(i)].Differens.GetRaw()) << i;
    for (size_t r = 0; r < all.Rows.size(); ++r) {
      EXPECT_EQ(all.Rows[r].SaldoEfter.GetRaw(), alone[size_t(i)].Rows[r].SaldoEfter.GetRaw()) << i << "/" << r;
      // Emptiness is compared separately from the raw value, so that an empty balance is not taken
      // for a balance of zero.
      EXPECT_EQ(all.Rows[r].SaldoEfter.IsNull(), alone[size_t(i)].Rows[r].SaldoEfter.IsNull()) << i << "/" << r;
    }
  }
  for (int32_t account : {1930, 2440, 3010}) chart.RemoveAccount(account);
}

// A snapshot answers each account's sums as the store does, an account without rows included, and leaves the store
// registered again when it goes; a snapshot made after a change sees it.
TEST_F(TransStoreTest, ASnapshotOfTheSumsAnswersAsTheStore) {
  // The store is registered as the source of the sums for this test, and the earlier source is
  // kept to be put back at the end, since TearDown does not do it.
  ITransactionSums* previous = SetTransactionSums(&store);
  CTrans& transaction = Add(kTransNotExported, 1);
  transaction.Rows = {StoreRow(1930, 100, 0), StoreRow(1930, 0, 100), StoreRow(2440, 0, 75), StoreRow(3010, 20, 0)};
  // Asks whatever source is registered at the moment of the call, so the same lambda serves the
  // store and the snapshots. A null sum becomes the word empty, which keeps it apart from a zero.
  const auto sums = [](int32_t account) {
    CNum2 debit = StoreAmount(9), credit = StoreAmount(9);
    GetTransactionSums()->SumForAccount(account, debit, credit);
    return std::make_pair(debit.IsNull() ? std::string("empty") : std::string(debit.GetText(kStylePlain, '.', 0)),
                          credit.IsNull() ? std::string("empty") : std::string(credit.GetText(kStylePlain, '.', 0)));
  };
  // Collected before a snapshot exists, so these are the store's own answers. 1510 has no rows yet
  // and stands for the empty case.
  std::vector<std::pair<std::string, std::string>> fromStore;
  for (int32_t account : {1930, 2440, 3010, 1510}) fromStore.push_back(sums(account));
  {
    const CTransactionSumsSnapshot snapshot;
    EXPECT_EQ(GetTransactionSums(), &snapshot);
    std::vector<std::pair<std::string, std::string>> fromSnapshot;
    for (int32_t account : {1930, 2440, 3010, 1510}) fromSnapshot.push_back(sums(account));
    EXPECT_EQ(fromSnapshot, fromStore);
    {
      // A snapshot registers itself when it is made and puts back the source it found when it
      // goes. Nested ones must therefore end in reverse order, which the blocks see to: after the
      // inner one the outer is registered again, and after that the store.
      const CTransactionSumsSnapshot inner;  // asks the outer one
      EXPECT_EQ(sums(2440), fromStore[1]);
    }
    EXPECT_EQ(GetTransactionSums(), &snapshot);
  }
  EXPECT_EQ(GetTransactionSums(), &store);
  // Added between two snapshots. A snapshot that has been made does not have to follow later
  // changes, so the sums are checked through a new one.
  transaction.Rows.push_back(StoreRow(1510, 40, 0));
  {
    const CTransactionSumsSnapshot snapshot;
    EXPECT_EQ(sums(1510), std::make_pair(std::string("40.00"), std::string("empty")));
  }
  SetTransactionSums(previous);
}

// Of the three, only the last is marked: the first is empty and the second is not to be booked.
// Position 2 is read before RemoveEmpty, because removing the empty first one moves the others
// down.
TEST_F(TransStoreTest, ExportMarksSkipEmptyAndInternalTransactions) {
  store.NewTransaction();  // never saved, untouched: empty
  Add(kTransNotBooked, 1);
  Add(kTransNotExported, 2);
  EXPECT_TRUE(store.HasExportable());
  EXPECT_EQ(store.MarkAllExported(), 1);
  EXPECT_TRUE(store.HasExported());
  EXPECT_FALSE(store.HasExportable());
  EXPECT_TRUE(store.GetAt(2)->ExportDat.HasValue());
  EXPECT_EQ(store.RemoveEmpty(), 1);
  EXPECT_EQ(store.GetTransCount(), 2);
}

TEST(TransEmptyTest, OnlyTheSaveDateTheCommentTheStatusAndTheRowsCount) {
  CTrans transaction;
  EXPECT_TRUE(transaction.IsEmpty());
  transaction.Text = "Bara text";
  EXPECT_TRUE(transaction.IsEmpty());
  // One field is changed at a time on a fresh transaction, so each of the four must be enough on
  // its own. Even a row without any content counts.
  for (int field = 0; field < 4; ++field) {
    CTrans changed;
    if (field == 0) changed.SparadDat = CPDate(2011, 1, 5);
    if (field == 1) changed.Kommentar = "k";
    if (field == 2) changed.Status = kTransNotBooked;
    if (field == 3) changed.Rows.push_back(CTransRad());
    EXPECT_FALSE(changed.IsEmpty()) << field;
  }
}

// The bytes of one transaction with one row, as a file of the version holds them.
std::string TransRecordBytes(int32_t version) {
  // A number takes four bytes, low byte first, and a text takes a two-byte length, its bytes and a
  // closing zero. The part before the rows ends with the row count, here 1, and the 3 before it is
  // VerNrBokas. An empty text stands for an empty date or amount.
  CBytes out;
  out.Int(7).Str("2010-12-31").Str("EVA").Str("2011-01-15").Str("").Str("Periodisering").Str("Hyra jan");
  out.Int(0).Int(0).Int(3).Int(1);
  out.Int(99).Int(2).Int(1790).Str("10").Str("P1");  // a TransId pointing elsewhere
  if (version >= 115) out.Str("M7");
  out.Str("S").Str("").Str("12500.00").Str("-3.50").Str("info");
  return out.Data();
}

TEST(TransRecordTest, VersionsBeforeTheEmployeeTextReadWithoutIt) {
  for (int32_t version : {114, 115}) {
    CMemoryRecords file(TransRecordBytes(version));
    CTrans transaction;
    ASSERT_TRUE(transaction.Read(file, version)) << version;
    // Nothing may be left over. If the employee text were read at the wrong version, the later
    // fields would shift, and in a section the next record would start at the wrong byte.
    EXPECT_EQ(file.BytesLeft(), 0u);
    EXPECT_EQ(transaction.Stored, 1);
    EXPECT_EQ(transaction.Id, 7);
    EXPECT_EQ(transaction.Datum.GetText(), CPDateEx(2010, 12, 31).GetText());
    EXPECT_TRUE(transaction.ExportDat.IsNull());
    EXPECT_EQ(transaction.VerNrBokas, 3);
    ASSERT_EQ(transaction.Rows.size(), 1u);
    const CTransRad& row = transaction.Rows[0];
    EXPECT_EQ(row.TransId, 7);  // linked to its transaction
    EXPECT_EQ(row.Medarb, version >= 115 ? "M7" : "");
    EXPECT_TRUE(row.Debet.IsNull());
    EXPECT_EQ(row.Kredit.GetRaw(), StoreAmount(12500).GetRaw());
    EXPECT_EQ(row.Info, "info");
  }
  // Written again, a record of 114 carries the (empty) employee text.
  CMemoryRecords old(TransRecordBytes(114));
  CTrans transaction;
  ASSERT_TRUE(transaction.Read(old, 114));
  CMemoryRecords written;
  ASSERT_TRUE(transaction.Write(written));
  std::string expected = TransRecordBytes(115);
  // The length is given explicitly because the text holds zero bytes, at which a plain literal
  // would end.
  const std::string employee = std::string("\x02\x00M7\x00", 5);
  expected.replace(expected.find(employee), employee.size(), std::string("\x00\x00\x00", 3));
  expected.replace(expected.find(std::string("\x63\x00\x00\x00", 4)), 4, std::string("\x07\x00\x00\x00", 4));
  EXPECT_EQ(written.Bytes(), expected);
}

TEST(TransRecordTest, ADamagedSectionEndsWithWhatWasReadBefore) {
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    size_t kept;
  };
  const std::string one = TransRecordBytes(115);
  // The cut at 40 falls in the length of Text: the Id, three filled texts and the empty export
  // date take 39 bytes. The cut at 78 falls just before the row count, which is then replaced by
  // 50000. A count that cannot fit in the bytes left fails before anything is kept, even when a
  // whole record follows it; a record that breaks off loses itself but not those before it.
  const Case cases[] = {
      {"empty section", CBytes().Int(0).Data(), true, 0},
      {"two whole records", CBytes().Int(2).Raw(one).Raw(one).Data(), true, 2},
      {"second record cut off", CBytes().Int(2).Raw(one).Raw(one.substr(0, 40)).Data(), false, 1},
      {"count beyond the bytes", CBytes().Int(1000000).Raw(one).Data(), false, 0},
      {"negative count", CBytes().Int(-1).Data(), false, 0},
      {"row count beyond the bytes", CBytes().Int(1).Raw(one.substr(0, 78)).Int(50000).Data(), false, 0},
  };
  for (const Case& c : cases) {
    CMemoryRecords file(c.bytes);
    std::vector<std::unique_ptr<CTrans>> read;
    EXPECT_EQ(ReadTransSection(file, 115, read), c.read) << c.what;
    EXPECT_EQ(read.size(), c.kept) << c.what;
  }
  // The 5 would be a count in a newer file. At version 78 the section is not there, so reading
  // succeeds without moving the position, and the bytes are left for whatever comes next.
  CMemoryRecords old(CBytes().Int(5).Data());
  std::vector<std::unique_ptr<CTrans>> none;
  EXPECT_TRUE(ReadTransSection(old, 78, none));  // files before the records hold none
  EXPECT_EQ(old.GetPosition(), 0u);
}

// A dBase table: header, descriptors of character fields, the records.
std::string DbfTable(const std::vector<std::pair<std::string, int>>& fields,
                     const std::vector<std::vector<std::string>>& records, const std::vector<bool>& deleted = {}) {
  // Starts at 1 for the deletion flag that stands before the fields of a record.
  int recordLength = 1;
  for (const auto& field : fields) recordLength += field.second;
  std::string out(32, '\0');
  const uint32_t count = uint32_t(records.size());
  // The header is 32 bytes, then 32 for each field and one for the closing carriage return: three
  // fields give 32 + 96 + 1 = 129.
  const uint16_t headerLength = uint16_t(32 + 32 * fields.size() + 1);
  memcpy(&out[4], &count, 4);
  memcpy(&out[8], &headerLength, 2);
  const uint16_t length = uint16_t(recordLength);
  memcpy(&out[10], &length, 2);
  for (const auto& [name, width] : fields) {
    std::string descriptor(32, '\0');
    // The name is copied without a closing zero, since the descriptor is filled with zeros
    // already. It may have at most 10 characters, as VERNRBOKEJ does, because the type follows at
    // byte 11.
    memcpy(&descriptor[0], name.data(), name.size());
    descriptor[11] = 'C';
    descriptor[16] = char(width);
    out += descriptor;
  }
  out += '\r';
  for (size_t r = 0; r < records.size(); ++r) {
    // The list of deletion marks may be shorter than the records; those past its end count as not
    // deleted.
    out += r < deleted.size() && deleted[r] ? '*' : ' ';
    for (size_t f = 0; f < fields.size(); ++f) {
      std::string value = records[r][f];
      // Pads with spaces to the width of the field and cuts off what is longer, so the records
      // keep the length stated in the header.
      value.resize(size_t(fields[f].second), ' ');
      out += value;
    }
  }
  return out;
}

// Block 0 is the file's header, so the first memo is number 1, the value the MEMO field of the
// table refers to. The length stands at byte 4 and the text from byte 8, so a memo may have at
// most 504 bytes.
std::string MemoFile(const std::vector<std::string>& memos) {
  std::string out(512, '\0');
  for (const std::string& memo : memos) {
    std::string block(512, '\0');
    const uint32_t length = uint32_t(memo.size());
    memcpy(&block[4], &length, 4);
    memcpy(&block[8], memo.data(), memo.size());
    out += block;
  }
  return out;
}

void WriteHostFile(const std::string& path, const std::string& bytes) {
  // Binary, so that line-end bytes in the table are not converted. The stream is a temporary that
  // closes at the end of the statement, so the file is complete before the import opens it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Four transactions go in and three come out, since the last is marked as deleted. Rows find their
// transaction by VERNR and not by place: the two rows of 3 have the row of 77 between them, and
// that one is dropped because no transaction has its number.
TEST(TransOldTablesTest, TransactionsAndRowsComeOverAndOrphanRowsAreDropped) {
  CScratchTree tree;
  const std::vector<std::pair<std::string, int>> verifFields = {
      {"VERNR", 5}, {"DATUM", 10}, {"SIGNATUR", 8}, {"EXPORTDAT", 10}, {"MEMO", 4},
      {"BOKASEJ", 1}, {"VERNRBOKEJ", 4}, {"VERNRBOKAS", 4}};
  WriteHostFile(tree.Host("VERIF.DBF"),
                DbfTable(verifFields, {{"3", "2010-12-31", "\x8e" "SA", "", "1", "t", "1", "0"},
                                       {"8", "2010-12-31", "EVA", "", "", "F", "0", "2"},
                                       {"9", "2010-12-30", "EVA", "2011-02-01", "2", "", "0", "4"},
                                       {"12", "", "", "", "", "", "", ""}},
                         {false, false, false, true}));
  WriteHostFile(tree.Host("VERIF.DBT"), MemoFile({"  Avskrivning\tInventarier 20 %  ", "Export"}));
  const std::vector<std::pair<std::string, int>> radFields = {
      {"VERNR", 5}, {"RAD", 3}, {"KONTO", 6}, {"RESENH", 4}, {"DEBET", 12}, {"KREDIT", 12}, {"INFO", 10}};
  WriteHostFile(tree.Host("VERRAD.DBF"), DbfTable(radFields, {{"3", "1", "7832", "10", "1500.00", "", "a"},
                                                              {"77", "1", "1930", "", "1.00", "", "orphan"},
                                                              {"3", "2", "1229", "", "", "1500.00", "b"},
                                                              {"9", "1", "1930", "", "", "12.5", ""}}));
  // A store of its own and not the global one, so nothing has to be cleared afterwards.
  CTransHanterare store;
  store.SetNumbering(CTransNumbering{});
  store.ImportOldDbf(CString("C:\\"));
  ASSERT_EQ(store.GetTransCount(), 3);
  const CTrans& first = *store.GetAt(0);
  EXPECT_EQ(first.Id, 3);
  EXPECT_EQ(first.Stored, 1);
  EXPECT_EQ(first.Status, kTransNotBooked);  // "t" counts as "T"
  EXPECT_EQ(first.Signatur, "\xc4SA");       // converted from the DOS code page
  // The memo holds both texts: what stands before the tab becomes Text and what follows becomes
  // Kommentar, each without the spaces around it. The memo of the third transaction has no tab and
  // is Text as a whole.
  EXPECT_EQ(first.Text, "Avskrivning");
  EXPECT_EQ(first.Kommentar, "Inventarier 20 %");
  ASSERT_EQ(first.Rows.size(), 2u);
  EXPECT_EQ(first.Rows[1].Konto, 1229);
  EXPECT_EQ(first.Rows[1].Kredit.GetRaw(), StoreAmount(1500).GetRaw());
  // BOKASEJ is F and the export date is empty, which leaves the plain status of a transaction not
  // yet exported.
  EXPECT_EQ(store.GetAt(1)->Status, kTransNotExported);
  EXPECT_EQ(store.GetAt(2)->Status, kTransExported);  // a valid export date
  EXPECT_EQ(store.GetAt(2)->Text, "Export");
  int rows = 0;
  for (int i = 0; i < store.GetTransCount(); ++i) rows += int(store.GetAt(i)->Rows.size());
  EXPECT_EQ(rows, 3);  // the row of transaction 77 is gone
}

// Missing tables are nothing to read; a table that is there but cannot be read is named, not taken for empty.
TEST(TransOldTablesTest, MissingTablesLeaveTheStoreEmptyAndUnreadableOnesAreNamed) {
  CScratchTree tree;
  CTransHanterare store;
  store.SetNumbering(CTransNumbering{});
  EXPECT_TRUE(store.ImportOldDbf(CString("C:\\")).empty());
  EXPECT_EQ(store.GetTransCount(), 0);
  WriteHostFile(tree.Host("VERIF.DBF"), std::string("\x03\x01\x02", 3));  // cut off in its header
  WriteHostFile(tree.Host("VERRAD.DBF"), DbfTable({{"RAD", 3}}, {{"1"}}));  // no VERNR
  // Both files are named with their full path in one call, so an unreadable VERIF.DBF does not
  // keep VERRAD.DBF from being checked. The second is whole, but without VERNR its rows could not
  // be linked to a transaction.
  EXPECT_EQ(store.ImportOldDbf(CString("C:\\")), (std::vector<CString>{"C:\\VERIF.DBF", "C:\\VERRAD.DBF"}));
  EXPECT_EQ(store.GetTransCount(), 0);
}

}  // namespace
