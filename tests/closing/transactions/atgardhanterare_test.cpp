// The action lists: the template parser and the shipped templates, the rows' record at versions 100 and 109,
// damaged sections, the new fiscal year, numbers and markers, the rows of one appendix, the action file's export
// against a golden file and its import, and the old dBase tables.

#include "closing/transactions/atgardhanterare.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "closing/forms/engine/recordio.h"
#include "framework/files/xmlreader.h"
#include "framework/messages/messageboxservice.h"
#include "framework/values/xmlwriter.h"
#include "platform/base/codepage.h"
#include "testpaths.h"
#include "tests/support/closingbytes.h"
#include "tests/support/scratchtree.h"

namespace {

std::string ActionHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<CString> ActionLines(std::initializer_list<const char*> lines) {
  std::vector<CString> out;
  for (const char* line : lines) out.emplace_back(line);
  return out;
}

TEST(ActionTemplateTest, TextLinesJoinAndOnlyTheAppendixFileUnescapesQuotes) {
  const auto lines = ActionLines({"#ATG", "#NR 30", "#TEXTSTART \"Första\"", "#TEXT \"andra \\\"rad\\\"\"",
                                  "#TEXT tredje", "#TEXTSLUT", "#SLUT", "#ATG", "#NR 10", "#KOD 4",
                                  "#KONTOI \"1510-1519\"", "#TEXTSTART ett", "#TEXTSLUT", "#SLUT"});
  const std::vector<CActionTemplateEntry> standard = ParseActionTemplate(lines, false);
  ASSERT_EQ(standard.size(), 2u);
  EXPECT_EQ(standard[0].Nr, 10);  // sorted by Nr
  EXPECT_EQ(standard[0].Kod, 0);  // KOD and KONTOI are not labels of a standard file
  EXPECT_EQ(standard[0].KontoIntervall, "");
  EXPECT_EQ(standard[1].Kontroll, "Första\r\nandra \\\"rad\\\"\r\ntredje");
  const std::vector<CActionTemplateEntry> appendix = ParseActionTemplate(lines, true);
  ASSERT_EQ(appendix.size(), 2u);
  EXPECT_EQ(appendix[0].Kod, 4);
  EXPECT_EQ(appendix[0].KontoIntervall, "1510-1519");
  EXPECT_EQ(appendix[1].Kontroll, "Första\r\nandra \"rad\"\r\ntredje");
}

TEST(ActionTemplateTest, OpenEntriesAndStrayLinesChangeNothing) {
  const auto lines = ActionLines({"#TEXTSLUT", "#NR 5", "#ATG", "#NR 1", "#ATG", "#NR 2", "#TEXT ignorerad",
                                  "#TEXTSTART text", "#TEXTSLUT", "#SLUT", "#OKAND 9", "{", "}", "utan etikett",
                                  "#ATG", "#NR 3", "#TEXTSTART aldrig avslutad"});
  const std::vector<CActionTemplateEntry> entries = ParseActionTemplate(lines, false);
  ASSERT_EQ(entries.size(), 1u);  // the first ATG had no SLUT, the last never ended
  EXPECT_EQ(entries[0].Nr, 2);
  EXPECT_EQ(entries[0].Kontroll, "\r\ntext");  // a TEXT without TEXTSTART adds only the line break
}

TEST(ActionTemplateTest, EqualNumbersKeepTheirFileOrder) {
  const auto lines = ActionLines({"#ATG", "#NR 5", "#TEXTSTART b", "#TEXTSLUT", "#SLUT", "#ATG", "#NR 1",
                                  "#TEXTSTART a", "#TEXTSLUT", "#SLUT", "#ATG", "#NR 5", "#TEXTSTART c",
                                  "#TEXTSLUT", "#SLUT"});
  const std::vector<CActionTemplateEntry> entries = ParseActionTemplate(lines, false);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].Kontroll + entries[2].Kontroll, "bc");
}

class ActionListTest : public ::testing::Test {
 protected:
  void TearDown() override {
    general.Clear();
    appendix.Clear();
    SetAppendixActionPlaces({});
  }
  static CString Shipped(const char* name) { return CString("Z:") + FJOLMAR_ACTION_TEMPLATES + "/" + name; }
  static std::unique_ptr<CAtgardPost> Row(int32_t nr, const char* text, int32_t kod = 0) {
    auto row = std::make_unique<CAtgardPost>();
    row->Nr = nr;
    row->Kontroll = text;
    row->Kod = kod;
    return row;
  }

  CStandardAtgardHanterare& general = GetStandardAtgardHanterare0();
  CBilageAtgardHanterare& appendix = GetBilageAtgardHanterare();
  CScriptedMessageBox boxes;
};

TEST_F(ActionListTest, TheShippedTemplatesReadAndAMissingOneIsReported) {
  CStandardAtgardHanterare report(1);
  report.LoadTemplatesFrom(Shipped(kReportTemplateFile));
  EXPECT_GE(report.GetTemplateCount(), 3);
  CBilageAtgardHanterare items;
  items.LoadTemplatesFrom(Shipped(kAppendixTemplateFile));
  ASSERT_GE(items.GetTemplateCount(), 5);
  bool quoted = false;
  for (int i = 0; i < items.GetTemplateCount(); ++i) {
    EXPECT_FALSE(items.GetTemplateAt(i)->KontoIntervall.IsEmpty());
    quoted = quoted || items.GetTemplateAt(i)->Kontroll.Find("\"saldobesked\"") >= 0;
  }
  EXPECT_TRUE(quoted);
  general.LoadTemplatesFrom(Shipped(kGeneralTemplateFile));
  EXPECT_GE(general.GetTemplateCount(), 5);
  EXPECT_TRUE(boxes.Boxes().empty());
  CScratchTree tree;
  general.LoadTemplatesFrom("C:\\saknas\\RrKommD.mal");
  EXPECT_EQ(general.GetTemplateCount(), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(std::string(boxes.Boxes()[0].text), "Kan inte läsa '" + tree.Host("saknas/RrKommD.mal") + "'.");  // as the desktop names it
}

TEST_F(ActionListTest, TheNextFreeNumberLiesAboveTemplatesAndRows) {
  CScratchTree tree;
  std::string text;
  for (int nr : {120, 30, 60})
    text += "#ATG\r\n#NR " + std::to_string(nr) + "\r\n#TEXTSTART x\r\n#TEXTSLUT\r\n#SLUT\r\n";
  tree.Write("mall.mal", text);
  general.LoadTemplatesFrom("C:\\mall.mal");
  EXPECT_EQ(general.GetNextFreeNr(), 121);
  general.Add(Row(130, "egen"));
  general.Add(nullptr);
  EXPECT_EQ(general.GetCount(), 1);
  EXPECT_EQ(general.GetNextFreeNr(), 131);
  general.Add(Row(30, "vald"));
  general.MarkTemplatesInUse();
  EXPECT_EQ(general.GetTemplateAt(0)->Ingar, kIngarInList);
  EXPECT_EQ(general.GetTemplateAt(1)->Ingar, kIngarNot);
  general.GetTemplateAt(1)->Ingar = kIngarChosen;
  general.CreateFromChosenTemplates();
  ASSERT_EQ(general.GetCount(), 3);
  EXPECT_EQ(general.GetAt(1)->Nr, 60);  // sorted in among the rows
  EXPECT_EQ(general.GetTemplateText(120), "x");
  EXPECT_EQ(general.GetTemplateText(7), "");
}

TEST_F(ActionListTest, ANewYearMovesThisYearsTextsToLastYear) {
  auto row = Row(10, "Kontroll");
  row->Klar = 1;
  row->Datum = CPDate(2011, 2, 1);
  row->Signatur = "EVA";
  row->Kommentar = "ok";
  row->Hanvisning = "pärm 3";
  row->RadNr = 4;
  general.Add(std::move(row));
  StartNewYearForClosing();
  const CAtgardPost& carried = *general.GetAt(0);
  EXPECT_EQ(carried.FranFgAr, 1);
  EXPECT_EQ(carried.Klar, 0);
  EXPECT_TRUE(carried.Datum.IsNull());
  EXPECT_EQ(carried.Signatur + carried.Kommentar + carried.Hanvisning, "");
  EXPECT_EQ(carried.KommentarFgAr, "ok");
  EXPECT_EQ(carried.HanvisningFgAr, "pärm 3");
  EXPECT_EQ(carried.Nr * 100 + carried.RadNr, 1004);
}

TEST_F(ActionListTest, TheRowsOfOneAppendix) {
  appendix.Add(Row(1, "a", 7));
  appendix.Add(Row(2, "b", 8));
  appendix.Add(Row(3, "c", 7));
  EXPECT_EQ(appendix.CountForAppendix(7), 2);
  EXPECT_EQ(appendix.GetForAppendix(7, 1)->Kontroll, "c");
  EXPECT_EQ(appendix.GetForAppendix(7, 2), nullptr);
  EXPECT_FALSE(appendix.AllDoneForAppendix(7));
  EXPECT_TRUE(appendix.AllDoneForAppendix(99));
  EXPECT_FALSE(appendix.HasRowsForAppendix(99));
  EXPECT_TRUE(appendix.RemoveForAppendixAt(7, 0));
  EXPECT_FALSE(appendix.RemoveForAppendixAt(7, 1));
  EXPECT_TRUE(appendix.RemoveForAppendix(7));
  ASSERT_EQ(appendix.GetCount(), 1);
  EXPECT_EQ(appendix.GetAt(0)->Kontroll, "b");
}

// A row's record as a file of the version holds it.
std::string ActionRowBytes(int32_t version, const char* date) {
  CBytes out;
  out.Int(40).Str("Avstäm bank").Int(12).Int(3).Str("USR").Int(1).Str(date).Str("EVA").Str("ok").Str("pärm");
  if (version >= 108) out.Str("fg ok").Str("fg pärm");
  out.Int(1);
  return out.Data();
}

TEST(ActionRecordTest, RowsOfVersion100ReadWithoutLastYearsTexts) {
  for (int32_t version : {100, 109}) {
    CMemoryRecords file(
        CBytes().Int(2).Raw(ActionRowBytes(version, "2011-02-01")).Raw(ActionRowBytes(version, "")).Data());
    std::vector<std::unique_ptr<CAtgardPost>> rows;
    ASSERT_TRUE(ReadActionSection(file, version, rows)) << version;
    EXPECT_EQ(file.BytesLeft(), 0u);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Kod, 12);
    EXPECT_EQ(rows[0]->Datum.GetYear(), 2011);
    EXPECT_TRUE(rows[1]->Datum.IsNull());
    EXPECT_EQ(rows[0]->KommentarFgAr, version >= 108 ? "fg ok" : "");
    EXPECT_EQ(rows[0]->FranFgAr, 1);
    // Written again, every row has last year's texts (empty when read from an older file).
    CMemoryRecords written;
    ASSERT_TRUE(WriteActionSection(written, rows));
    std::string expected = CBytes().Int(2).Raw(ActionRowBytes(109, "2011-02-01")).Raw(ActionRowBytes(109, "")).Data();
    if (version < 108)
      for (const char* text : {"fg ok", "fg pärm"}) {
        const std::string field = CBytes().Str(text).Data();
        for (size_t at; (at = expected.find(field)) != std::string::npos;)
          expected.replace(at, field.size(), CBytes().Str("").Data());
      }
    EXPECT_EQ(written.Bytes(), expected) << version;
  }
}

TEST(ActionRecordTest, DamagedSectionsEndAndKeepWhatWasRead) {
  const std::string row = ActionRowBytes(109, "");
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    size_t kept;
  };
  const Case cases[] = {
      {"count beyond the bytes", CBytes().Int(70000).Raw(row).Data(), false, 0},
      {"second row cut off", CBytes().Int(2).Raw(row).Raw(row.substr(0, 17)).Data(), false, 1},
      {"a text length past the end", CBytes().Int(1).Int(1).Short(2000).Data() + std::string(40, 'x'), false, 0},
      {"nothing at all", std::string(), false, 0},
  };
  for (const Case& c : cases) {
    CMemoryRecords file(c.bytes);
    std::vector<std::unique_ptr<CAtgardPost>> rows;
    EXPECT_EQ(ReadActionSection(file, 109, rows), c.read) << c.what;
    EXPECT_EQ(rows.size(), c.kept) << c.what;
  }
  CMemoryRecords old(CBytes().Int(3).Data());
  std::vector<std::unique_ptr<CAtgardPost>> rows;
  EXPECT_TRUE(ReadActionSection(old, 82, rows));
  EXPECT_TRUE(rows.empty());
}

TEST_F(ActionListTest, TheActionFileIsWrittenAsTheGoldenFile) {
  CStandardAtgardHanterare& report = GetStandardAtgardHanterare();
  general.Add(Row(10, "Uppdragsbrev <finns> & gäller"));
  general.Add(Row(20, "Skattekonto"));
  appendix.Add(Row(100, "Inventarier", 7));
  appendix.Add(Row(110, "Borttagen bilaga", 9));
  report.Add(Row(5, "Förvaltningsberättelse"));
  SetAppendixActionPlaces({nullptr, [](int id, CString& intervals) {
                             if (id != 7) return false;
                             intervals = "1200-1299,1220";
                             return true;
                           }});
  const CString file = BuildActionFile("Testab AB", "556677-8899", CPDate(2011, 3, 4));
  report.Clear();
  const std::string golden = ActionHostFile(std::string(FJOLMAR_TEST_DATA) + "/transactions/atgarder.mal");
  EXPECT_EQ(std::string(file.c_str()), golden);
}

TEST_F(ActionListTest, ImportPlacesAppendixActionsByTheirAccounts) {
  general.Add(Row(1, "gammal"));
  SetAppendixActionPlaces({[](int32_t account) {
                             if (account >= 1200 && account <= 1249) return 7;
                             if (account >= 1250 && account <= 1299) return 8;
                             return -1;
                           },
                           nullptr});
  CPXMLReader reader;
  ASSERT_TRUE(reader.Load(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Åtgärder><Generella><Åtgärd><NR>3</NR><kontroll>Ny</kontroll>"
      "<RadNr>2</RadNr><Okänd>x</Okänd></Åtgärd><Annat><Nr>4</Nr></Annat></Generella><Bilage><Åtgärd><Nr>100</Nr>"
      "<Kontroll>Inventarier</Kontroll><Kod>55</Kod><KontoIntervall>1200-1299</KontoIntervall></Åtgärd><Åtgärd>"
      "<Nr>101</Nr><Kontroll>Ingen bilaga</Kontroll><KontoIntervall>3000</KontoIntervall></Åtgärd><Åtgärd><Nr>102"
      "</Nr><Kontroll>Utan intervall</Kontroll></Åtgärd></Bilage><AtgarderArsredovisning/></Åtgärder>"));
  ASSERT_TRUE(ImportActionFile(reader));
  ASSERT_EQ(general.GetCount(), 2);  // every child element is an action, whatever its name
  EXPECT_EQ(general.GetAt(0)->Nr, 3);
  EXPECT_EQ(general.GetAt(0)->Kontroll, "Ny");
  EXPECT_EQ(general.GetAt(0)->RadNr, 2);
  ASSERT_EQ(appendix.GetCount(), 2);
  EXPECT_EQ(appendix.GetAt(0)->Kod, 7);
  EXPECT_EQ(appendix.GetAt(1)->Kod, 8);
  EXPECT_EQ(appendix.GetAt(1)->Kontroll, "Inventarier");
  EXPECT_EQ(GetStandardAtgardHanterare().GetCount(), 0);
}

// The file as the export writes it (Latin-1 declared, Windows-1252 bytes) and the same actions saved by another
// program in UTF-8 both read back; the appendix action returns to the appendix holding its accounts.
TEST_F(ActionListTest, ExportedFilesInEitherEncodingReadBack) {
  CScratchTree tree;
  general.Add(Row(10, "Årsavstämning \"bank\" & kassa"));
  appendix.Add(Row(100, "Inventarier", 7));
  SetAppendixActionPlaces({[](int32_t account) { return account == 1220 ? 7 : -1; },
                           [](int id, CString& intervals) {
                             intervals = "1220";
                             return id == 7;
                           }});
  const CString file = BuildActionFile("Testab AB", "556677-8899", CPDate(2011, 3, 4));
  tree.Write("latin.mal", std::string(file.c_str()));
  std::string utf8 = Cp1252ToUtf8(std::string(file.c_str()));
  utf8.replace(utf8.find("ISO-8859-1"), 10, "UTF-8");
  tree.Write("utf8.mal", utf8);
  for (const char* path : {"C:\\latin.mal", "C:\\utf8.mal"}) {
    general.Clear();
    appendix.Clear();
    CPXMLReader reader;
    ASSERT_TRUE(reader.LoadFile(path)) << path;
    ASSERT_TRUE(ImportActionFile(reader)) << path;
    ASSERT_EQ(general.GetCount(), 1) << path;
    EXPECT_EQ(general.GetAt(0)->Kontroll, "Årsavstämning \"bank\" & kassa") << path;
    ASSERT_EQ(appendix.GetCount(), 1) << path;
    EXPECT_EQ(appendix.GetAt(0)->Kod, 7) << path;
  }
}

TEST_F(ActionListTest, AFileLackingASectionChangesNothing) {
  general.Add(Row(1, "kvar"));
  appendix.Add(Row(2, "kvar", 7));
  const char* files[] = {
      "<Åtgärder><Generella><Åtgärd><Nr>9</Nr></Åtgärd></Generella><Bilage/></Åtgärder>",
      "<Åtgärder><Bilage/><AtgarderArsredovisning/></Åtgärder>",
      "<Annat><Generella/><Bilage/><AtgarderArsredovisning/></Annat>",
      "<Åtgärder><Generella><Åtgärd><Nr>9</Nr>",  // cut off
  };
  for (const char* text : files) {
    CPXMLReader reader;
    reader.Load(text);
    EXPECT_FALSE(ImportActionFile(reader)) << text;
    ASSERT_EQ(general.GetCount(), 1) << text;
    EXPECT_EQ(general.GetAt(0)->Kontroll, "kvar");
    EXPECT_EQ(appendix.GetCount(), 1) << text;
  }
}

TEST_F(ActionListTest, OldTablesComeOverSortedWithTheTemplateTextWhereTheMemoHasNone) {
  CScratchTree tree;
  tree.Write("mall.mal", "#ATG\r\n#NR 20\r\n#TEXTSTART \"Från mallen\"\r\n#TEXTSLUT\r\n#SLUT\r\n");
  general.LoadTemplatesFrom("C:\\mall.mal");
  std::string table(32, '\0');
  const std::vector<std::pair<std::string, int>> fields = {{"NR", 4}, {"KLAR", 1}, {"SIGNATUR", 4}, {"MEMO", 4}};
  const uint32_t count = 3;
  const uint16_t header = uint16_t(32 + 32 * fields.size() + 1), length = 1 + 4 + 1 + 4 + 4;
  memcpy(&table[4], &count, 4);
  memcpy(&table[8], &header, 2);
  memcpy(&table[10], &length, 2);
  for (const auto& [name, width] : fields) {
    std::string descriptor(32, '\0');
    memcpy(&descriptor[0], name.data(), name.size());
    descriptor[11] = 'C';
    descriptor[16] = char(width);
    table += descriptor;
  }
  table += '\r';
  // Flag, NR, KLAR, SIGNATUR and MEMO of each record.
  table += std::string(" ") + " 30 " + "1" + "\x8eVA " + " 1  ";
  table += std::string(" ") + " 20 " + "0" + "EVA " + "    ";
  table += std::string("*") + " 10 " + "1" + "EVA " + " 2  ";
  tree.Write("RrKommE.DBF", table);
  std::string memo(1024, '\0');
  const std::string memoText = "Egen\tH\x84nvisning\tKommentar";
  const uint32_t memoLength = uint32_t(memoText.size());
  memcpy(&memo[516], &memoLength, 4);
  memcpy(&memo[520], memoText.data(), memoText.size());
  tree.Write("RrKommE.DBT", memo);
  EXPECT_TRUE(general.ImportOldDbf("C:\\").empty());
  ASSERT_EQ(general.GetCount(), 2);
  EXPECT_EQ(general.GetAt(0)->Nr, 20);
  EXPECT_EQ(general.GetAt(0)->Kontroll, "Från mallen");
  EXPECT_EQ(general.GetAt(1)->Kontroll, "Egen");
  EXPECT_EQ(general.GetAt(1)->Hanvisning, "Hänvisning");
  EXPECT_EQ(general.GetAt(1)->Kommentar, "Kommentar");
  EXPECT_EQ(general.GetAt(1)->Klar, 1);
  EXPECT_EQ(general.GetAt(1)->Signatur, "\xc4VA");
  EXPECT_TRUE(appendix.ImportOldDbf("C:\\").empty());  // no table: an empty list
  EXPECT_EQ(appendix.GetCount(), 0);
  tree.Write("BilAtgE.DBF", table.substr(0, 40));  // cut inside its header: named, not taken for an empty list
  EXPECT_EQ(appendix.ImportOldDbf("C:\\"), std::vector<CString>{"C:\\BilAtgE.DBF"});
  EXPECT_EQ(appendix.GetCount(), 0);
}

}  // namespace
