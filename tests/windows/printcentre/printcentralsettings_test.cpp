/*
 * Takes print list settings through their file form: building the text, saving it, loading it
 * back, and judging what can be printed. The fixture resets a shared settings object and makes a
 * "lists" folder, reached by host path for raw writes and as C:\lists by the settings. Tests of
 * loading set some fields first, write in.rpt by hand and then load it over them, so what the load
 * clears counts as much as what it reads. The last two tests use no files: one works on a plain
 * settings object, the other on a free function.
 */
#include "windows/printcentre/printcentralsettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "closing/document/data/closingfileversion.h"
#include "framework/services/versioninfo.h"
#include "framework/values/date.h"
#include "tests/support/closingfixture.h"

namespace {

class PrintListFileTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    tree.MakeFolder("lists");
    settings.ResetAll();
  }
  // Wraps the body in the root element, with a version and a date that are plainly no such thing.
  // The loads below succeed all the same, so those attributes have no say in whether a list opens.
  void WriteList(const std::string& body) {
    std::ofstream out(tree.Host("lists/in.rpt"), std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Utskriftslista savedBy='x' Version='oops' "
           "savedOn='never'>\r\n"
        << body << "</Utskriftslista>\r\n";
  }
  // A failed save is reported with EXPECT, since ASSERT cannot be used in a function that returns
  // a value. Each call overwrites the same out.rpt, so callers keep the returned text to compare
  // with.
  std::string Saved(const CPrintCentralSettings& from) {
    EXPECT_TRUE(from.SaveToFile("C:\\lists\\out.rpt"));
    return ReadHost("lists/out.rpt");
  }

  CPrintCentralSettings settings;
};

TEST_F(PrintListFileTest, DefaultsWriteTheFixtureByteForByte) {
  // Version and date are passed in as fixed texts; otherwise the result could not match a stored
  // fixture.
  EXPECT_EQ(std::string(settings.BuildFileText("12.1.0.7", "2012-05-31").c_str()),
            Fixture("printlists/default.rpt"));
  // The print centre opens with the active window's appendix chosen; a file cannot hold it and says "all used".
  settings.bilage.BlkUrval = kAppendixCurrent;
  EXPECT_EQ(std::string(settings.BuildFileText("12.1.0.7", "2012-05-31").c_str()),
            Fixture("printlists/default.rpt"));
  settings.bilage.BlkUrval = kAppendixPicked;
  EXPECT_EQ(std::string(settings.BuildFileText("12.1.0.7", "2012-05-31").c_str()),
            Fixture("printlists/default.rpt"));
}

TEST_F(PrintListFileTest, SaveWritesVersionAndTodayAndOpeningGivesTheSameFileBack) {
  const std::string fresh = Saved(settings);
  EXPECT_EQ(fresh, std::string(settings
                                   .BuildFileText(GetOwnVersionString("FileVersion"),
                                                  CPDate::Today().GetText(2, '-'))
                                   .c_str()));
  // The changes go both ways, flags switched on and MedKonton switched off, and include a number
  // above 1, so a writer that handled only set flags would not pass the round trip.
  settings.rapport.Vald = 1;
  settings.rapport.ResultatR = 1;
  settings.rapport.MedKonton = 0;
  settings.bilage.Vald = 1;
  settings.bilage.BlkUrval = kAppendixAll;
  settings.atgarderAr.Vald = 1;
  settings.atgarderAr.Urval = 2;
  settings.kontroll.Vald = 1;
  const std::string chosen = Saved(settings);
  // Without this check the round trip below would also pass if saving ignored the fields.
  EXPECT_NE(chosen, fresh);

  // A separate object is loaded, so the chosen values can only have come from the file. Comparing
  // saved texts covers every field the file holds without naming them.
  CPrintCentralSettings opened;
  ASSERT_TRUE(opened.LoadFromFile("C:\\lists\\out.rpt", kCurrentFileVersion));
  EXPECT_EQ(Saved(opened), chosen);
}

TEST_F(PrintListFileTest, LoadingReadsFlagsAndNumbersAndResetsWhatIsMissing) {
  settings.konto.Vald = 1;  // not in the file: the load resets it
  settings.transaktioner.ExternalFrom = 7;
  WriteList(
      "<Rapport><Vald>01</Vald><ResultatR>01</ResultatR><MedKonton>TRUE</MedKonton><RABudget>12abc</RABudget>"
      "<BalansR>1</BalansR></Rapport>\r\n"
      "<Bilage><Vald>1</Vald><BlkUrval>3</BlkUrval><Unknown>1</Unknown></Bilage>\r\n"
      "<Transaktioner><Urval>x2</Urval></Transaktioner>\r\n");
  ASSERT_TRUE(settings.LoadFromFile("C:\\lists\\in.rpt", kCurrentFileVersion));
  struct Case {
    const char* what;
    // A reference, so each row reads the loaded settings' own field.
    const CDInt& value;
    int expected;
  } cases[] = {
      {"flag \"01\" is not \"1\"", settings.rapport.Vald, 0},
      {"number \"01\" is 1", settings.rapport.ResultatR, 1},
      {"a flag other than 1 clears it", settings.rapport.MedKonton, 0},
      {"a number is its leading digits", settings.rapport.RABudget, 12},
      {"flag \"1\"", settings.rapport.BalansR, 1},
      {"missing key keeps its default", settings.bilage.MedSignOchDatum, 1},
      {"number key", settings.bilage.BlkUrval, 3},
      {"no leading digits reads 0", settings.transaktioner.Urval, 0},
      {"missing element resets", settings.konto.Vald, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IntOf(c.value), c.expected) << c.what;
  EXPECT_TRUE(settings.transaktioner.ExternalFrom.IsNull()) << "a range the file cannot hold is reset to empty";
}

TEST_F(PrintListFileTest, AFileWithOnlyTheClosingCheckChoosesItAlone) {
  // Chosen before the load, so the loop below also shows that a list absent from the file loses
  // its choice.
  settings.rapport.Vald = 1;
  settings.rapport.BalansR = 1;
  WriteList("<Kontroll><Vald>1</Vald></Kontroll>\r\n");
  ASSERT_TRUE(settings.LoadFromFile("C:\\lists\\in.rpt", kCurrentFileVersion));
  for (const CPrintListRecord* record : settings.Records()) {
    // Compares addresses: Records() points at the members of settings itself, so exactly one
    // record may be the closing check.
    EXPECT_EQ(record->IsChosen(), record == &settings.kontroll) << record->GetElement();
  }
  EXPECT_TRUE(settings.IsAnyPrintable());
}

TEST_F(PrintListFileTest, TheAnnualReportActionListIsReadOnlyForAClosingThatKeepsOne) {
  WriteList("<AtgarderAR><Vald>1</Vald><Urval>2</Urval></AtgarderAR>\r\n<Atgarder><Vald>1</Vald></Atgarder>\r\n");
  struct Case {
    int32_t version;
    int expected;
  } cases[] = {{108, 0}, {kFirstVersionWithArActions, 1}, {119, 1}, {-1, 1}};
  // The first version leaves both fields at 0; the others, even the negative one, read them as
  // written. The expected Urval is 2 * 1 = 2 when the element is read and 2 * 0 = 0 when it is
  // not.
  for (const Case& c : cases) {
    ASSERT_TRUE(settings.LoadFromFile("C:\\lists\\in.rpt", c.version));
    EXPECT_EQ(IntOf(settings.atgarderAr.Vald), c.expected) << c.version;
    EXPECT_EQ(IntOf(settings.atgarderAr.Urval), 2 * c.expected) << c.version;
    // The ordinary action list stands in the same file and must be read whatever the version.
    EXPECT_EQ(IntOf(settings.atgarder.Vald), 1) << c.version;
  }
}

TEST_F(PrintListFileTest, LoadingClearsPickedAppendicesAndSelectsEveryDocument) {
  settings.bilage.AppendixList.resize(2);
  settings.bilage.AppendixList[1].chosen = true;
  settings.arsRedovisning.Documents.resize(3);
  settings.arsRedovisning.Documents[0].selected = false;
  WriteList("<ArsRedovisning><Vald>1</Vald></ArsRedovisning>\r\n");
  ASSERT_TRUE(settings.LoadFromFile("C:\\lists\\in.rpt", kCurrentFileVersion));
  // The load clears the mark but keeps the list's entries, which is why index 1 can still be read
  // here.
  EXPECT_FALSE(settings.bilage.AppendixList[1].chosen);
  EXPECT_EQ(settings.arsRedovisning.CountSelected(), 3);
  EXPECT_TRUE(settings.arsRedovisning.IsPrintable());
}

TEST_F(PrintListFileTest, ADamagedOrMissingFileChangesNothing) {
  settings.kontroll.Vald = 1;
  {
    // The inner scope closes the stream, so the text is on disk before the load opens it.
    std::ofstream out(tree.Host("lists/in.rpt"), std::ios::binary);
    out << "<?xml version=\"1.0\" ?><Utskriftslista><Konto><Vald>1</Vald></Kont";
  }
  EXPECT_FALSE(settings.LoadFromFile("C:\\lists\\in.rpt", kCurrentFileVersion));
  EXPECT_FALSE(settings.LoadFromFile("C:\\lists\\missing.rpt", kCurrentFileVersion));
  EXPECT_EQ(IntOf(settings.kontroll.Vald), 1);
  // The cut-off text has a complete Vald of 1 inside Konto. A loader that filled in fields while
  // still parsing would leave 1 here.
  EXPECT_EQ(IntOf(settings.konto.Vald), 0);
  EXPECT_FALSE(settings.SaveToFile("C:\\no such folder\\x.rpt"));
}

TEST(PrintListPrintable, EachListNeedsWhatItPrints) {
  CPrintCentralSettings settings;
  EXPECT_FALSE(settings.IsAnyPrintable());
  settings.kopplingsTabell.Vald = 1;
  EXPECT_FALSE(settings.IsAnyPrintable()) << "the mapping table without any of its lists prints nothing";
  settings.kopplingsTabell.SRUHuv = 1;
  EXPECT_TRUE(settings.IsAnyPrintable());
  settings.ResetAll();
  settings.bilage.Vald = 1;
  // Set together with Vald it still gives nothing to print; BilageForteckning is what makes the
  // list printable.
  settings.bilage.BilagorMedAtg = 1;
  EXPECT_FALSE(settings.bilage.IsPrintable());
  settings.bilage.BilageForteckning = 1;
  EXPECT_TRUE(settings.bilage.IsPrintable());
  settings.arsRedovisning.Vald = 1;
  EXPECT_FALSE(settings.arsRedovisning.IsPrintable()) << "no document selected";
}

TEST(PrintListOwnFolder, OnlyASignatureThatIsOneFolderNameGivesAFolder) {
  struct Case {
    const char* signature;
    const char* expected;
  } cases[] = {
      {"EVA", "C:\\Lists\\EVA\\"}, {"  eva k ", "C:\\Lists\\eva k\\"}, {"", ""},      {"   ", ""},
      {"..", ""},                  {"a\\..\\b", ""},                    {"x/y", ""},   {"C:", ""},
      {"ab.", ""},                 {"a*b", ""},                         {"a\tb", ""},
  };
  // Outer blanks are trimmed and inner ones kept, so "  eva k " gives "eva k". Separators, a
  // colon, a wildcard, a control character or a closing dot give an empty result, not a repaired
  // name.
  for (const Case& c : cases) {
    EXPECT_STREQ(OwnPrintListFolder("C:\\Lists", c.signature).c_str(), c.expected) << "'" << c.signature << "'";
  }
}

}  // namespace
