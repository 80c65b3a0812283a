// The reference mapping's data side: both template layouts read into the three arrays (and damaged or missing
// files refused with their messages), the rows a reference cell offers, the counts of references in use going up
// and down, the duplicate question asked once, the row-level warning, and the write-back of the references.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "closing/report/editordata/arkopplaref.h"
#include "closing/report/model/replangdb.h"
#include "closing/report/model/reporttable.h"
#include "platform/base/drives.h"
#include "testpaths.h"

namespace {

// Joins the fixture's name to the test data folder fixed at build time, then converts the host
// path, because ReadLunvikTemplate is handed a Windows path in these tests.
CString KopplaRefFixture(const char* name) {
  return HostPathToWindows(std::string(FJOLMAR_TEST_DATA) + "/reporteditordata/" + name);
}

// Flattens the rows to "name=reference" strings, so that one vector comparison checks names,
// references, order and number of rows together.
std::vector<std::string> KopplaRefNames(const std::vector<CNotRadInfo>& rows) {
  std::vector<std::string> names;
  for (const CNotRadInfo& row : rows) names.push_back(row.radNamn.str() + "=" + row.kopplingsRef.str());
  return names;
}

TEST(ArKopplaRefTest, TheNestedLayoutReadsDocumentsAlternativesAndRows) {
  CLunvikTemplate lunvik;
  CString message;
  // An assertion that stops the test, since the lines below index into arrays that a failed read
  // would not have filled.
  ASSERT_TRUE(ReadLunvikTemplate(KopplaRefFixture("LunvikMall.xml"), true, lunvik, message)) << message.str();
  ASSERT_EQ(lunvik.documents.size(), 3u) << "a document none of whose alternatives has rows is not listed";
  EXPECT_EQ(lunvik.documents[0].radNamn, "Förvaltningsberättelse");
  EXPECT_EQ(lunvik.documents[1].docId, "S2000") << "a nested document follows its parent";
  EXPECT_EQ(lunvik.documents[2].docId, "S4000");
  EXPECT_EQ(lunvik.documents[1].pos, 2);
  ASSERT_EQ(lunvik.alternatives.size(), 5u) << "an alternative without rows is not listed";
  EXPECT_EQ(lunvik.alternatives[1].namn, "Kort översikt");
  EXPECT_TRUE(lunvik.alternatives[1].isDefault);
  EXPECT_FALSE(lunvik.alternatives[0].isDefault);
  EXPECT_EQ(lunvik.rows.size(), 7u);
  // The last argument counts alternatives within the document, not in the whole array. Documents 0
  // and 2 have two alternatives each, which leaves one of the five for document 1; alternative 1
  // of document 2 is therefore the fifth entry, not the second.
  EXPECT_EQ(KopplaRefNames(LunvikRowsOf(lunvik, true, 0, 1)), (std::vector<std::string>{"Soliditet=LV-FB-03"}));
  EXPECT_EQ(KopplaRefNames(LunvikRowsOf(lunvik, true, 2, 1)), (std::vector<std::string>{"Insatser=LV-EK-02"}))
      << "the last document's last alternative runs to the end";
  EXPECT_EQ(LunvikAlternativesOf(lunvik, 2).size(), 2u);
  EXPECT_EQ(LunvikAlternativesOf(lunvik, 0).size(), 2u);
  // A document index past the three that were read gives an empty list rather than an access
  // outside the arrays.
  EXPECT_TRUE(LunvikRowsOf(lunvik, true, 5, 0).empty());
}

TEST(ArKopplaRefTest, TheFlatLayoutReadsDocumentsAndRowsAndSkipsDeeperDocuments) {
  CLunvikTemplate lunvik;
  CString message;
  ASSERT_TRUE(ReadLunvikTemplate(KopplaRefFixture("LUNVIK_Exempel.xml"), false, lunvik, message)) << message.str();
  ASSERT_EQ(lunvik.documents.size(), 3u);
  EXPECT_EQ(lunvik.documents[1].radNamn, "Anläggningstillgångar") << "the file's own encoding is read";
  EXPECT_EQ(lunvik.documents[1].level, 2);
  EXPECT_EQ(lunvik.documents[0].unikId, 10);
  EXPECT_TRUE(lunvik.alternatives.empty());
  ASSERT_EQ(lunvik.rows.size(), 4u);
  EXPECT_EQ(lunvik.rows[2].radNamn, "Utgående & anskaffningsvärden") << "a character reference decoded once more";
  EXPECT_EQ(lunvik.rows[3].unikId, 0) << "a number that does not begin with digits is 0";
  // In this layout the rows hang directly on the document, so the alternative index is passed as
  // 0. The three rows here and the one of document 2 make up the four that were read.
  EXPECT_EQ(KopplaRefNames(LunvikRowsOf(lunvik, false, 0, 0)),
            (std::vector<std::string>{"Ingående anskaffningsvärden=LV-N1-01", "Inköp=LV-N1-02",
                                      "Utgående & anskaffningsvärden=LV-N1-03"}));
  EXPECT_EQ(KopplaRefNames(LunvikRowsOf(lunvik, false, 2, 0)), (std::vector<std::string>{"Aktiekapital=LV-EK-01"}));
}

TEST(ArKopplaRefTest, MissingAndDamagedFilesAreRefusedAndKeepWhatWasRead) {
  CLunvikTemplate lunvik;
  CString message;
  // A good read first, so that the arrays hold three documents which a refused read could wrongly
  // clear or overwrite.
  ASSERT_TRUE(ReadLunvikTemplate(KopplaRefFixture("LunvikMall.xml"), true, lunvik, message));
  // The file name is appended without a separator, which relies on the one TempDir ends with.
  const std::string folder = ::testing::TempDir();
  const struct {
    const char* content;  // nullptr: no file
    bool newLayout;
    const char* message;
  } cases[] = {
      {nullptr, true, "Hittar inte filen"},
      {"<Export><ArsRedovisningKopplingsRefNot><RubrikRader/></ArsRedovisningKopplingsRefNot></Export>", false,
       "Felaktig Zelko Lunvik mallfil"},
      {"<Export><RubrikRader></RubrikRader></Export>", true, "Felaktigheter i mallfilen."},
      {"<Export><RubrikRader><RubrikRad Namn=\"x\"", true, "Felaktigheter i mallfilen."},
      {"not xml at all", false, "Felaktig Zelko Lunvik mallfil"},
  };
  int index = 0;
  for (const auto& c : cases) {
    const std::string host = folder + "lunvik_damaged_" + std::to_string(index++) + ".xml";
    // Removes what an earlier run may have left behind. Without this the case with no content
    // could find an old file and would no longer test a missing one.
    std::remove(host.c_str());
    if (c.content) {
      FILE* file = std::fopen(host.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fputs(c.content, file);
      // The file must be closed before the read, or the text could still lie in the stream's
      // buffer and the reader would see an empty file.
      std::fclose(file);
    }
    // Cleared for each case, so that a message left by the previous one cannot satisfy the check
    // below.
    message.Empty();
    EXPECT_FALSE(ReadLunvikTemplate(HostPathToWindows(host), c.newLayout, lunvik, message)) << c.content;
    // Position 0 means that the message must begin with the expected text; whatever follows it is
    // left open.
    EXPECT_EQ(message.Find(c.message), 0) << message.str();
    EXPECT_EQ(lunvik.documents.size(), 3u) << "a failed read leaves the arrays as they were";
  }
}

// A table: a label column, two current-year columns and one previous-year column; a sum row last.
std::unique_ptr<CRepTabell> KopplaRefTable() {
  auto table = std::make_unique<CRepTabell>();
  table->AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "Post", 40, ""));
  table->AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "2012", 20, "Aktuellt"));
  // The year is written in lower case here, and the tests still expect the column to count as
  // current year: a reference stored in it raises the current count, and RowLevelWarning sees two
  // current columns.
  table->AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "2012 B", 20, "aktuellt"));
  table->AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "2011", 20, "Föregående"));
  // The four cells of a row match the four columns added above; keep the two numbers in step when
  // a column is added.
  for (int i = 0; i < 3; ++i) table->AddRad(std::make_unique<CRepTabellRad>(4));
  table->GetRad(0)->SetCellText(0, "Aktiekapital");
  // The marker sits in one cell of the last row, yet the tests expect the whole row to refuse a
  // reference at row level.
  table->GetRad(2)->SetCellText(1, "#SUM#");
  return table;
}

TEST(ArKopplaRefTest, CountsOfRowReferencesGoUpAndDownAndTheDuplicateIsAskedOnce) {
  std::unique_ptr<CRepTabell> table = KopplaRefTable();
  table->GetRad(1)->mappingRef = "LV-EK-01";
  CRefCounts current, previous;
  // With true the reference of the row itself is counted. It counts once in each year here because
  // the table has columns of both years, so both maps start at 1.
  CRepVisitorKopplingRef::CountTable(*table, true, current, previous);
  EXPECT_EQ(current["LV-EK-01"], 1);
  EXPECT_EQ(previous["LV-EK-01"], 1);

  CArKopplaRefModel model(*table, true, current, previous);
  EXPECT_EQ(model.GetColCount(), 3);
  EXPECT_TRUE(model.IsReadOnly(0, 1));
  EXPECT_FALSE(model.IsReadOnly(0, 2));
  EXPECT_TRUE(model.IsReadOnly(2, 2)) << "a sum row takes no reference";
  int asked = 0;
  bool answer = false;
  // Captures the answer by reference, so setting it to true further down changes the reply without
  // a new callback.
  const auto ask = [&] {
    ++asked;
    return answer;
  };
  // Row 1 already holds the reference, so the model asks; the answer is false, and row 0 stays
  // without one.
  EXPECT_FALSE(model.StoreReference(0, 2, "LV-EK-01", ask)) << "used by another row: refused";
  EXPECT_EQ(asked, 1) << "asked once although the table has both years";
  EXPECT_EQ(model.GetReference(0, 2), "");
  answer = true;
  EXPECT_TRUE(model.StoreReference(0, 2, "LV-EK-01", ask));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(model.Current().at("LV-EK-01"), 2);
  EXPECT_TRUE(model.StoreReference(0, 2, "LV-EK-01", ask));
  EXPECT_EQ(asked, 2) << "the reference the row already has: nothing asked";
  // Clearing row 1 takes the count from 2 to 1, and clearing row 0 takes it from 1 to 0, where the
  // entry is dropped from both maps.
  EXPECT_TRUE(model.StoreReference(1, 2, "", ask));
  EXPECT_TRUE(model.StoreReference(0, 2, "", ask));
  EXPECT_EQ(model.Current().count("LV-EK-01"), 0u) << "a count falling to zero leaves the map";
  EXPECT_EQ(model.Previous().count("LV-EK-01"), 0u);
  EXPECT_FALSE(model.StoreReference(0, 1, "LV-X", ask)) << "only column 2 holds a row's reference";
  EXPECT_TRUE(model.StoreReference(0, 2, "LV-EK-02", ask));

  // Row 1 came in with LV-EK-01 and was cleared in the model, so the write-back has to carry
  // removals as well as new references.
  model.WriteBack(*table);
  EXPECT_EQ(table->GetRad(0)->mappingRef, "LV-EK-02");
  EXPECT_EQ(table->GetRad(1)->mappingRef, "");
  EXPECT_EQ(table->GetCellText(0, 0), "Aktiekapital") << "the cells are copied back whole";
}

TEST(ArKopplaRefTest, CellReferencesCountInTheirColumnsYear) {
  std::unique_ptr<CRepTabell> table = KopplaRefTable();
  // The maps start empty because no cell of this table holds a reference yet; for a table that
  // does, CountTable supplies them.
  CArKopplaRefModel model(*table, false, {}, {});
  // 1 + 3 * 2 = 7. The pairs are columns 1-2, 3-4 and 5-6, with the display column first and the
  // reference in the even one.
  EXPECT_EQ(model.GetColCount(), 7) << "the label column and a pair for each year column";
  EXPECT_EQ(model.GetRowCount(), 4) << "the heading row first";
  EXPECT_TRUE(model.IsReadOnly(0, 2));
  EXPECT_TRUE(model.IsReadOnly(1, 1)) << "a display column";
  EXPECT_FALSE(model.IsReadOnly(1, 6));
  int asked = 0;
  const auto ask = [&] {
    ++asked;
    return true;
  };
  // Model row 1 is the table's row 0, as the heading takes row 0. Column 2 belongs to the first
  // current-year column and column 6 to the previous year, so the two references land in different
  // maps.
  EXPECT_TRUE(model.StoreReference(1, 2, "LV-N1-01", ask));
  EXPECT_TRUE(model.StoreReference(1, 6, "LV-N1-01", ask));
  EXPECT_EQ(asked, 0) << "another year: no question";
  // Column 4 is the second current-year column, where the reference already counts 1. That brings
  // the question, and the yes makes it 2.
  EXPECT_TRUE(model.StoreReference(2, 4, "LV-N1-01", ask));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(model.Current().at("LV-N1-01"), 2);
  EXPECT_EQ(model.Previous().at("LV-N1-01"), 1);
  model.WriteBack(*table);
  CRefCounts current, previous;
  CRepVisitorKopplingRef::CountTable(*table, false, current, previous);
  // Comparing whole maps also compares their keys, so an entry left at zero on one side would fail
  // here.
  EXPECT_EQ(current, model.Current()) << "the written table counts as the model did";
  EXPECT_EQ(previous, model.Previous());

  CRepTabell plain;
  plain.AddKol(std::make_unique<CRepTabellKol>(kRepKindText, "Post", 100, ""));
  plain.AddRad(std::make_unique<CRepTabellRad>(1));
  EXPECT_EQ(CArKopplaRefModel(plain, false, {}, {}).GetColCount(), 1) << "no year column: the label alone";
}

TEST(ArKopplaRefTest, TheRowLevelWarningNamesTheYearsWithSeveralColumns) {
  std::unique_ptr<CRepTabell> table = KopplaRefTable();
  // Find gives -1 when the text is absent, so any other value means that the warning contains it.
  EXPECT_NE(RowLevelWarning(*table).Find("flera kolumner med 'Aktuellt' år."), -1) << RowLevelWarning(*table).str();
  table->AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "2011 B", 20, "Föregående"));
  EXPECT_NE(RowLevelWarning(*table).Find("'Aktuellt' och 'Föregående' år"), -1);
  CRepTabell one;
  // A single current-year column leaves no doubt about which one a row's reference means, and the
  // warning is empty.
  one.AddKol(std::make_unique<CRepTabellKol>(kRepKindBelopp, "2012", 20, "Aktuellt"));
  EXPECT_EQ(RowLevelWarning(one), "");
}

}  // namespace
