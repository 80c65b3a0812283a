// The report language end to end: a folder of small files, each read under the regimes its expected file names
// and compared with the model it builds and the messages it shows; the writer's file of a rich company file, read
// back to the same model; the values the writer must escape; the user-template export.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "closing/document/data/closingfileversion.h"
#include "closing/document/file/bokfdata.h"
#include "closing/report/model/reportbuilder.h"
#include "closing/report/model/repparser.h"
#include "closing/report/model/repsaver.h"
#include "closing/report/model/repvisitordata.h"
#include "testpaths.h"
#include "closing/settings/startstate.h"
#include "tests/closing/report/model/reportbench.h"

namespace {

// File names are added straight after this path, so it must keep its closing slash.
const std::string kLangDataDir = FJOLMAR_TEST_DATA "/annualreport/parse/";

// Binary mode keeps the line breaks as they stand in the file, which matters where saved text is
// compared byte for byte. A file that cannot be opened gives an empty string and no error, so
// callers must notice that themselves.
std::string LangReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Line breaks shown as "|", so that a dump has one line an element.
std::string LangFlat(const CString& text) {
  std::string out;
  for (size_t i = 0; i < text.str().size(); ++i) {
    const char c = text.str()[i];
    // The CR of a CR LF pair is skipped, so "a\r\nb" becomes "a|b", while a lone CR or LF gives
    // one bar each. A dump therefore does not tell the kinds of line break apart.
    if (c == '\r' && i + 1 < text.str().size() && text.str()[i + 1] == '\n') continue;
    out += c == '\n' || c == '\r' ? '|' : c;
  }
  return out;
}

// Shared by headings, texts, columns, rows and cells, so a format that is lost in reading or
// writing shows in the same form at each of these places.
std::string LangFormat(const CRepTextFormat& f) {
  std::ostringstream out;
  out << "fmt=" << LangFlat(f.fontName) << "," << f.fontSize << "," << f.bold << "," << f.italic << ","
      << f.underline << "," << LangFlat(f.textPlacement);
  return out.str();
}

// Turns a report model into text, so that two models can be compared as strings and a difference
// shows up as a line. The output gathers in one stream that is not emptied between calls, so use a
// new dumper for each document. A field of the model that is not written here is not covered by
// the tests that compare dumps, so a new field should be added here too.
class CLangDumper {
 public:
  // A written file starts its headings on other lines than the file it was read from.
  explicit CLangDumper(bool lines = true) : lines_(lines) {}

  std::string Dump(CReportDoc& doc) {
    out_ << "doc " << LangFlat(doc.name) << " version=" << LangFlat(doc.formatVersion) << " data=" << doc.fromData
         << " customer=" << LangFlat(doc.customerNo) << " closing=" << LangFlat(doc.closingName)
         << " footer=<" << LangFlat(doc.footer) << "> header=<" << LangFlat(doc.pageHeader) << "> contents=<"
         << LangFlat(doc.contentsLeft) << "><" << LangFlat(doc.contentsRight) << ">\n";
    for (auto& rub : doc.rubs) Rub(*rub, 1);
    // Keys and values are two parallel lists: the value at an index belongs to the key at the same
    // index.
    for (size_t i = 0; i < doc.fieldTab.keys.size(); ++i)
      out_ << "field " << LangFlat(doc.fieldTab.keys[i]) << "=" << LangFlat(doc.fieldTab.values[i]) << "\n";
    return out_.str();
  }

 private:
  // Depth 1 gives no indent and depth 3 gives four blanks. The depth must be at least 1, since 0
  // would wrap round in the unsigned subtraction and ask for a huge string.
  std::string Indent(int depth) { return std::string(size_t(depth) * 2 - 2, ' '); }

  // The alternatives come first, then the chosen and the previous one, then the sub-headings, all
  // one step further in. Flags that belong together are printed without blanks, so "page=010"
  // means that just the page number is shown. Notes and help texts appear only where the heading
  // has them, which keeps the expected files short.
  void Rub(CReportRub& rub, int depth) {
    out_ << Indent(depth) << "R" << rub.level << " " << LangFlat(rub.name) << " title=<" << LangFlat(rub.title)
         << "> data=" << rub.fromData << " " << LangFormat(rub) << " ff=" << rub.pageBreak << " page="
         << rub.showPageHeader << rub.showPageNumber << rub.restartPageNumbering << " default=" << rub.hasDefault
         << "<" << LangFlat(rub.defaultText) << "> docid=" << LangFlat(rub.docId) << " map=" << rub.mappingAltIndex
         << "," << rub.mappingRowLevel << " status=" << rub.status.GetState() << " k2=" << int(rub.k2Default)
         << int(rub.k2Obligatory) << int(rub.k2Locked) << "<" << LangFlat(rub.k2Name) << "><"
         << LangFlat(rub.k2Title) << ">";
    if (lines_) out_ << " line=" << rub.sourceLine;
    if (rub.isNote) out_ << " note=<" << LangFlat(rub.notDef.refText) << "><" << LangFlat(rub.notDef.refIds) << ">";
    if (!rub.helpText.IsEmpty()) out_ << " help=<" << LangFlat(rub.helpText) << ">";
    out_ << "\n";
    for (auto& alt : rub.alts) Alt(*alt, "alt", depth + 1);
    if (rub.chosenAlt) Alt(*rub.chosenAlt, "chosen", depth + 1);
    if (rub.previousAlt) Alt(*rub.previousAlt, "previous", depth + 1);
    for (auto& sub : rub.subRubs) Rub(*sub, depth + 1);
  }

  // The role tells an offered alternative from the chosen or previous one, which are printed by
  // the same code.
  void Alt(CReportAlt& alt, const char* role, int depth) {
    out_ << Indent(depth) << role << " " << LangFlat(alt.name) << " data=" << alt.fromData << " modified="
         << alt.modified << " default=" << alt.hasDefault << "<" << LangFlat(alt.defaultText) << "> xbrl="
         << int(alt.xbrlAlt) << int(alt.xbrlNoExport) << " k2=" << int(alt.k2Alt) << int(alt.k2NoDefault)
         << int(alt.k2Only) << " version=" << alt.versionAlt;
    if (!alt.helpText.IsEmpty()) out_ << " help=<" << LangFlat(alt.helpText) << ">";
    out_ << "\n";
    for (int i = 0; i < alt.GetItemCount(); ++i) {
      // Texts and tables share one list of items and one index. IsText gives null for an item that
      // is not a text, and the item is then tried as a table, so the dump keeps their order.
      if (CRepText* text = alt.IsText(i)) {
        out_ << Indent(depth + 1) << "text <" << LangFlat(text->text) << "> " << LangFormat(*text) << " xbrl="
             << LangFlat(text->xbrlTax) << "," << int(text->xbrlInstant) << "\n";
      } else if (CRepTabell* table = alt.GetTabell(i)) {
        Table(*table, depth + 1);
      }
    }
  }

  // Columns come first, then each row with its cells in order. Cells carry no index, so a moved
  // cell shows only by its place in the dump.
  void Table(CRepTabell& table, int depth) {
    out_ << Indent(depth) << "table lines=" << table.lines << " tuple=" << LangFlat(table.xbrlTuple)
         << " period=" << LangFlat(table.xbrlPeriod) << "\n";
    for (auto& col : table.kols)
      out_ << Indent(depth + 1) << "col " << col->kind << " <" << LangFlat(col->heading) << "> width=" << col->width
           << " year=" << LangFlat(col->yearType) << " " << LangFormat(*col) << " xbrl=" << LangFlat(col->xbrlTax)
           << "," << int(col->xbrlInstant) << int(col->xbrlAndelar) << int(col->xbrlProcent)
           << int(col->xbrlCredit) << "," << LangFlat(col->xbrlElementName) << "\n";
    for (auto& row : table.rads) {
      out_ << Indent(depth + 1) << "row " << LangFormat(*row) << " spacing=" << row->rowSpacing << " sums="
           << row->notInSum << row->subHeading << row->newSum << " map=" << LangFlat(row->mappingRef)
           << " xbrl=" << LangFlat(row->xbrlTax) << "," << int(row->xbrlInstant) << int(row->xbrlCredit)
           << int(row->xbrlText) << int(row->xbrlProcent) << int(row->xbrlAndelar) << int(row->xbrlSignReversed)
           << int(row->xbrlOpening) << int(row->k2RowsLocked) << "\n";
      for (auto& cell : row->cells)
        out_ << Indent(depth + 2) << "cell <" << LangFlat(cell->text) << "> " << LangFormat(*cell)
             << " marks=" << cell->reconcileNote << "," << cell->reconcileNotePrev << "," << cell->roundingCell
             << " ref=" << LangFlat(cell->mappingRowRef) << " kind=" << cell->kind << "\n";
    }
  }

  bool lines_;
  std::ostringstream out_;
};

struct CLangRead {
  bool ok = false;
  std::vector<std::string> messages;
  std::unique_ptr<CReportDoc> doc;
  int k2Mark = 0;
};

// Reads a text into a model by way of the builder. The builder and the parser must get the same
// regime, and messages are kept in the order they come. The file name goes along to the parser;
// the text itself comes from the caller, so no such file has to exist.
CLangRead LangParse(const std::string& content, const CString& fileName, const CReportRegime& regime,
                    int options = 0) {
  CLangRead read;
  CReportBuilder builder(regime);
  builder.Reset(options);
  CRepParser parser(builder, regime, [&read](const CString& message) { read.messages.push_back(message.str()); });
  read.ok = parser.Parse(content, fileName);
  // The mark is taken while the builder still holds the document; DetachDocument then hands the
  // document over to the result.
  read.k2Mark = builder.GetK2Mark();
  read.doc = builder.DetachDocument();
  return read;
}

// Writes the document of the bench, so bench.doc must be set before the call. The options go to
// the visitor and exportDoc picks the user-template export; both kinds write through the same
// saver into the returned text.
std::string LangSave(CReportBench& bench, int options = 0, bool exportDoc = false) {
  std::string text;
  CReportSaver saver(text);
  if (exportDoc) {
    CRepVisitorExportDataDoc visitor(&saver, options);
    visitor.VisitCtrl(&bench);
  } else {
    CRepVisitorData visitor(&saver, options);
    visitor.VisitCtrl(&bench);
  }
  return text;
}

// "ek2" is K2 with electronic filing. Any other name than these two gives the ordinary regime, so
// "ordinary" and "plain" mean the same, and a misspelt name is not noticed.
CReportRegime LangRegime(const std::string& name) {
  CReportRegime regime;
  regime.k2 = name == "k2" || name == "ek2";
  regime.electronicFiling = name == "ek2";
  return regime;
}

// One block of an expected file: "regime NAME", then the result, the messages and the dump of the model.
std::string LangActual(CReportBench& bench, const std::string& regimeName, const std::string& content,
                       const std::string& fileName) {
  // A new regime block starts here for each call. The messages come before the model, and the
  // model is left out when the read leaves no document.
  bench.regime = LangRegime(regimeName);
  CLangRead read = LangParse(content, fileName.c_str(), bench.regime);
  std::string actual = "regime " + regimeName + "\nresult " + (read.ok ? "true" : "false") + " k2mark " +
                       std::to_string(read.k2Mark) + "\n";
  for (const std::string& message : read.messages) actual += "message " + LangFlat(message.c_str()) + "\n";
  if (read.doc) actual += CLangDumper().Dump(*read.doc);
  return actual;
}

// The expected file decides which regimes are tried: its regime lines are picked out, a whole new
// text is built from them, and that text is compared with the whole file. To cover one more
// regime, add its block to the expected file.
TEST(ReportLanguage, FixtureFolderReadsToTheExpectedModelAndMessages) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kLangDataDir)) {
    if (entry.path().extension() != ".mal") continue;
    const std::string name = entry.path().filename().string();
    // The rich files are compared with a saved file instead and have tests of their own.
    if (name.rfind("rich", 0) == 0) continue;
    ++files;
    std::string expectedPath = entry.path().string();
    // The extension is known to be ".mal" here, so the last four characters can be swapped:
    // altstar.mal goes with altstar.txt.
    expectedPath.replace(expectedPath.size() - 4, 4, ".txt");
    const std::string expected = LangReadFile(expectedPath);
    const std::string content = LangReadFile(entry.path().string());
    std::string actual;
    std::istringstream blocks(expected);
    for (std::string line; std::getline(blocks, line);) {
      // The seven characters of "regime " are cut off to leave the name. The expected files need
      // plain LF line ends: a CR would stay on the name, and "k2" with a CR after it would be read
      // as the ordinary regime.
      if (line.rfind("regime ", 0) != 0) continue;
      CReportBench bench;
      actual += LangActual(bench, line.substr(7), content, "C:\\mall\\" + name);
    }
    // Without this, an absent or empty expected file would equal the empty result and pass.
    if (actual.empty()) actual = "no regime line in " + expectedPath;
    EXPECT_EQ(actual, expected) << name;
    // The result is left in the working directory, where it can be compared with the expected file
    // or replace it after an intended change.
    if (actual != expected) std::ofstream(name + ".actual", std::ios::binary) << actual;
  }
  // Keeps the test from passing when the folder is empty or the files have got another extension.
  // Raise the number as files are added.
  EXPECT_GE(files, 25);
}

// A company file with every construct the writer writes, read in an ordinary closing.
TEST(ReportLanguage, RichDataFileSavesToTheGoldenFileAndReadsBackToTheSameModel) {
  CReportBench bench;
  CLangRead first = LangParse(LangReadFile(kLangDataDir + "rich.mal"), "ArDok.bin", bench.regime);
  ASSERT_TRUE(first.ok) << (first.messages.empty() ? "" : first.messages[0]);
  // The dump must be made before the document moves to the bench. Source lines are left out, since
  // the saved file has its headings on other lines.
  const std::string firstDump = CLangDumper(false).Dump(*first.doc);
  bench.doc = std::move(first.doc);
  const std::string saved = LangSave(bench);
  const std::string golden = LangReadFile(kLangDataDir + "rich.saved");
  EXPECT_EQ(saved, golden);
  if (saved != golden) std::ofstream("rich.saved.actual", std::ios::binary) << saved;

  CLangRead second = LangParse(saved, "ArDok.bin", bench.regime);
  ASSERT_TRUE(second.ok) << (second.messages.empty() ? "" : second.messages[0]);
  EXPECT_EQ(CLangDumper(false).Dump(*second.doc), firstDump);
  bench.doc = std::move(second.doc);
  // Saving what was read from the saved text must give the same bytes, which also catches
  // differences that the dump does not show.
  EXPECT_EQ(LangSave(bench), saved);
}

// In every regime a company file keeps what was read through a save and a second read.
TEST(ReportLanguage, ReadSaveReadKeepsTheModelInEveryRegime) {
  for (const char* regimeName : {"ordinary", "k2", "ek2"}) {
    CReportBench bench;
    bench.regime = LangRegime(regimeName);
    for (const char* file : {"rich.mal", "datachoice.mal", "altstar.mal"}) {
      // The starting point is the model from the first read, not the file, since a regime may
      // leave out parts of the file. The second read must then succeed without messages, for the
      // writer is to put out only what the reader takes in the same regime.
      CLangRead first = LangParse(LangReadFile(kLangDataDir + file), file, bench.regime);
      const std::string firstDump = CLangDumper(false).Dump(*first.doc);
      bench.doc = std::move(first.doc);
      const std::string saved = LangSave(bench);
      CLangRead second = LangParse(saved, file, bench.regime);
      EXPECT_TRUE(second.ok) << regimeName << " " << file;
      EXPECT_TRUE(second.messages.empty()) << regimeName << " " << file;
      EXPECT_EQ(CLangDumper(false).Dump(*second.doc), firstDump) << regimeName << " " << file;
      bench.doc = std::move(second.doc);
      EXPECT_EQ(LangSave(bench), saved) << regimeName << " " << file;
    }
  }
}

// Values the reader could not take back as written plainly: each goes through the writer and the reader unchanged.
TEST(ReportLanguage, WriterEscapesWhatWouldReadBackDifferently) {
  // In the C++ literals each backslash is doubled: the first value ends with one backslash, which
  // would stand right before the closing quote in the file. The values with TEXTSLUT try a word of
  // the report language inside ordinary text. The last value needs no escaping and shows that
  // plain text is left alone.
  const char* const values[] = {
      "slutar med \\", "C:\\mapp\\", "\\\"", "a \\\"b\\\" c", "\"", "två \\\\\" i rad", "\\\\",
      "rad\\TEXTSLUT", "\\TEXTSLUT", "a \\\\TEXTSLUT b", "TEXTSLUT\\", "vanlig text",
  };
  for (const char* value : values) {
    CReportBench bench;
    bench.doc = std::make_unique<CReportDoc>("ArDok.bin");
    bench.doc->fromData = 1;
    // The same value goes into each kind of place: footer, heading, alternative, help text, body
    // text, table name, cell, and the key and value of a field. A rule for escaping that holds for
    // quoted values but not for bodies, or the other way round, therefore shows up.
    bench.doc->footer = value;
    auto rub = MakeBenchRub(value);
    auto alt = MakeBenchAlt(value, false, false, value);
    auto table = MakeBenchTable({"x"}, 1, value);
    table->SetCellText(0, 0, value);
    alt->AddTabell(std::move(table));
    alt->helpText = value;
    rub->SetChosenAlt(std::move(alt));
    bench.doc->AddRub(std::move(rub));
    bench.doc->fieldTab.keys.push_back(value);
    bench.doc->fieldTab.values.push_back(value);
    const std::string saved = LangSave(bench);
    CLangRead read = LangParse(saved, "ArDok.bin", bench.regime);
    ASSERT_TRUE(read.ok) << value << "\n" << saved;
    CReportDoc& doc = *read.doc;
    EXPECT_EQ(doc.footer.str(), value);
    ASSERT_EQ(doc.GetRubCount(), 1) << value;
    CReportRub& readRub = *doc.GetRub(0);
    EXPECT_EQ(readRub.name.str(), value);
    EXPECT_EQ(readRub.title.str(), value);
    ASSERT_TRUE(readRub.chosenAlt) << value;
    EXPECT_EQ(readRub.chosenAlt->name.str(), value);
    EXPECT_EQ(readRub.chosenAlt->helpText.str(), value);
    // The body text is item 0 and the table item 1. GetTabell takes the index in this common list,
    // not a number among the tables.
    ASSERT_EQ(readRub.chosenAlt->GetItemCount(), 2) << value;
    EXPECT_EQ(readRub.chosenAlt->IsText(0)->text.str(), value);
    CRepTabell* readTable = readRub.chosenAlt->GetTabell(1);
    ASSERT_TRUE(readTable) << value;
    EXPECT_EQ(readTable->xbrlTuple.str(), value);
    EXPECT_EQ(readTable->GetCellText(0, 0).str(), value);
    EXPECT_EQ(doc.fieldTab.keys.at(0).str(), value);
    EXPECT_EQ(doc.fieldTab.values.at(0).str(), value);
  }
}

// A user template: amounts and empty cells go out empty, words, sentences and expressions stay, and note lists
// travel as reference texts.
// A report file is text: a NUL byte inside a quoted value or a body text would not survive the writer, so the
// reader refuses it instead of reading a file that then fails to read back.
TEST(ReportLanguage, NulByteInsideAValueOrTextIsASyntaxError) {
  CReportBench bench;
  const std::string rich = LangReadFile(kLangDataDir + "rich.mal");
  // One place inside a quoted value and one inside a body text, since the two are read in
  // different ways. The checks below stop the test if the rich file no longer holds these words,
  // before the offsets are used.
  const size_t name = rich.find("se-gen-base:AllmanVerksamheten");
  const size_t text = rich.find("Exempelbolaget AB, org.nr");
  ASSERT_NE(name, std::string::npos);
  ASSERT_NE(text, std::string::npos);
  // Both offsets fall inside the words found: after "Exemp" in the text, and after "AllmanVe" in
  // the name.
  for (const size_t at : {name + 20, text + 5}) {
    std::string damaged = rich;
    // The length must be given: made from the bare literal, the string would end at its first NUL
    // and nothing would be inserted.
    damaged.insert(at, std::string("\0\0", 2));
    const CLangRead read = LangParse(damaged, "ArDok.bin", bench.regime);
    EXPECT_FALSE(read.ok) << at;
    ASSERT_FALSE(read.messages.empty()) << at;
    // A result of 0 means that the message starts with these words; what follows them is left
    // open.
    EXPECT_EQ(read.messages.front().find("Syntax fel"), 0u) << read.messages.front();
  }
}

// What the parser reports, written by the writer, reads again whole and writes the same, in every regime: a
// heading the regime leaves out must not leave half of itself in the written file.
TEST(ReportLanguage, WhatIsWrittenReadsBackTheSameInEveryRegime) {
  // A heading meant for K2 alone, so the plain regime has a heading to leave out while the K2
  // regimes keep it. More inputs can be added to the list.
  const std::string inputs[] = {
      "\\FORMATVERSION \"1\" \\MALLFIL\r\n\\RUB1 \"Bara K2\" \\K2ONLY\n",
  };
  for (const std::string& input : inputs)
    for (const char* name : {"plain", "k2", "ek2"}) {
      const CReportRegime regime = LangRegime(name);
      std::string first, second;
      {
        // The saver takes the place of the builder as the parser's receiver, so what is parsed is
        // written at once and no model is built between.
        CReportSaver saver(first);
        CRepParser parser(saver, regime, [](const CString&) {});
        // An input that this regime refuses gives no written text to hold it to, so the regime is
        // passed over.
        if (!parser.Parse(input, "ArDok.bin")) continue;
      }
      CReportSaver saver(second);
      // Any message at this second read is a failure, even if the parse succeeds, since the writer
      // made this text itself.
      CRepParser parser(saver, regime, [](const CString& message) { ADD_FAILURE() << message.c_str(); });
      EXPECT_TRUE(parser.Parse(first, "ArDok.bin")) << name << "\n" << first;
      EXPECT_EQ(second, first) << name;
    }
}

TEST(ReportLanguage, UserTemplateExportBlanksAmountsAndKeepsReferenceTexts) {
  CReportBench bench;
  // The note refers to its rows by name. These two rows let the names be turned into the numbers
  // 1420 and 1910, which the data file is expected to hold.
  bench.AddRow("@Varulager", 1420);
  bench.AddRow("@Kassa", 1910);
  bench.doc = std::make_unique<CReportDoc>("ArDok.bin");
  bench.doc->fromData = 1;
  auto note = MakeBenchRub("Varulager");
  note->isNote = 1;
  note->SetNoteRefText("@Varulager, @Kassa");
  auto alt = MakeBenchAlt("a");
  auto table = MakeBenchTable({"x", "y"}, 4);
  const char* const cells[] = {"120 000", "-15 000,50", "", "Årets resultat", "=B2091+K1510", "#SUM#", "7", "n/a"};
  // The cells are filled column by column, four rows in each: i = 5, "#SUM#", goes to row 1 of the
  // second column.
  for (int i = 0; i < 8; ++i) table->SetCellText(i % 4, i / 4, cells[i]);
  alt->AddTabell(std::move(table));
  note->SetChosenAlt(std::move(alt));
  bench.doc->AddRub(std::move(note));

  // The same document is written both ways. The export needs its option on both sides:
  // kNotesAsText makes the writer put out the reference text, and kNoteListsAsText makes the
  // reader keep it as text.
  CLangRead data = LangParse(LangSave(bench), "ArDok.bin", bench.regime);
  CLangRead exported = LangParse(LangSave(bench, CRepVisitorData::kNotesAsText, true), "ArDok.usr", bench.regime,
                                 CReportBuilder::kNoteListsAsText);
  ASSERT_TRUE(data.ok && exported.ok);
  const CReportRub& dataNote = *data.doc->GetRub(0);
  const CReportRub& usrNote = *exported.doc->GetRub(0);
  EXPECT_EQ(dataNote.notDef.refIds.str(), "1420, 1910");
  EXPECT_EQ(usrNote.notDef.refText.str(), "@Varulager, @Kassa");
  // The amounts "120 000" and "-15 000,50" and the plain number "7" come out empty, while "n/a",
  // the caption and the two expressions stay. The data file must keep them all, which the loop
  // checks side by side.
  const char* const exportedCells[] = {"", "", "", "Årets resultat", "=B2091+K1510", "#SUM#", "", "n/a"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(dataNote.chosenAlt->GetTabell(1)->GetCellText(i % 4, i / 4).str(), cells[i]) << i;
    EXPECT_EQ(usrNote.chosenAlt->GetTabell(1)->GetCellText(i % 4, i / 4).str(), exportedCells[i]) << i;
  }
}

// The template the program ships: read whole and without a message in every regime; the parser's constructs
// written and read again give the same text; the company document made from all its documents reads back the same.
TEST(ReportLanguage, ShippedTemplateReadsInEveryRegimeAndRoundTrips) {
  const std::string shipped = LangReadFile(FJOLMAR_TEST_DATA "/../../closing/report/model/data/ArDok.mal");
  // A wrong path gives an empty text and not an error, so this stops the test before the reads.
  ASSERT_FALSE(shipped.empty());
  for (const char* regimeName : {"ordinary", "k2", "ek2"}) {
    CReportBench bench;
    bench.regime = LangRegime(regimeName);
    CLangRead read = LangParse(shipped, "ArDok.mal", bench.regime);
    EXPECT_TRUE(read.ok) << regimeName;
    EXPECT_TRUE(read.messages.empty()) << regimeName << ": " << (read.messages.empty() ? "" : read.messages[0]);
    ASSERT_TRUE(read.doc);
    EXPECT_EQ(read.doc->fromData, 0);
    EXPECT_GE(read.doc->GetRubCount(), 8) << regimeName;

    // The parser writes straight through the saver here, so this checks the writing of the
    // template's constructs apart from the model. The first written text may differ from the
    // shipped file in layout; what must hold is that writing it again changes nothing.
    std::string written;
    {
      CReportSaver saver(written);
      CRepParser parser(saver, bench.regime, nullptr);
      ASSERT_TRUE(parser.Parse(shipped, "ArDok.mal"));
    }
    std::string again;
    CReportSaver saver(again);
    CRepParser parser(saver, bench.regime, nullptr);
    EXPECT_TRUE(parser.Parse(written, "ArDok.mal")) << regimeName;
    EXPECT_EQ(again, written) << regimeName;

    // The company document a closing starts from: every heading with its default alternative, written as data.
    bench.doc = std::move(read.doc);
    // Marks the template's document as company data before it is written. The dumps compared below
    // are both from company files; the template's own model is not compared with them.
    bench.doc->fromData = 1;
    std::string company;
    CReportSaver dataSaver(company);
    CRepVisitorData visitor(&dataSaver, 0);
    visitor.VisitCtrl(&bench);
    CLangRead first = LangParse(company, "ArDok.bin", bench.regime);
    ASSERT_TRUE(first.ok) << regimeName;
    EXPECT_GE(first.doc->GetRubCount(), 8) << regimeName;
    const std::string firstDump = CLangDumper(false).Dump(*first.doc);
    bench.doc = std::move(first.doc);
    CLangRead second = LangParse(LangSave(bench), "ArDok.bin", bench.regime);
    ASSERT_TRUE(second.ok) << regimeName;
    EXPECT_EQ(CLangDumper(false).Dump(*second.doc), firstDump) << regimeName;
  }
}

// A closing from before the closing kept its income-statement form: the first income-statement heading of the
// company data after another heading sets the form once, and the older forms' captions read as today's one.
TEST(ReportLanguage, OlderClosingsTakeTheirIncomeStatementFormFromTheFirstHeading) {
  // The closing is not passed to the builder, which reaches it through the program's shared state,
  // so both objects must exist before the first builder is made and live through the loop.
  CStartState start;
  CBokfData closing;
  // In the first case the heading matches in spite of its small letter, sets the form to 2 and is
  // renamed; the next one keeps its caption, as the conversion is done by then. In the second case
  // the form becomes 1. The rest leave form and captions alone: no heading before it, a template
  // file, or a conversion that was not armed.
  const struct {
    bool armed;
    int fileKind;
    std::vector<const char*> captions;
    int kind;  // the closing's form after the build
    std::vector<std::string> built;
  } cases[] = {
      {true, kRepDataFile, {"Förvaltningsberättelse", "förkortad resultaträkning", "Resultaträkning, funktionsindelad"},
       2, {"Förvaltningsberättelse", "Resultaträkning", "Resultaträkning, funktionsindelad"}},
      {true, kRepDataFile, {"Förvaltningsberättelse", "Resultaträkning, funktionsindelad"}, 1,
       {"Förvaltningsberättelse", "Resultaträkning"}},
      {true, kRepDataFile, {"Resultaträkning, funktionsindelad"}, 9, {"Resultaträkning, funktionsindelad"}},  // none before
      {true, kRepTemplateFile, {"Förvaltningsberättelse", "Förkortad resultaträkning"}, 9,
       {"Förvaltningsberättelse", "Förkortad resultaträkning"}},
      {false, kRepDataFile, {"Förvaltningsberättelse", "Förkortad resultaträkning"}, 9,
       {"Förvaltningsberättelse", "Förkortad resultaträkning"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.captions.back());
    // 9 is a form that no conversion gives, so finding it afterwards means that the form was not
    // touched.
    closing.incomeStatementKind = CInt(9);
    incomeStatementKindDefaulted = c.armed;
    CReportBuilder builder(CReportRegime{});
    builder.Reset();
    // The builder is driven by hand in the order a read needs: reset, document, file kind, then
    // headings. The file kind must come before the headings, as it decides whether they are
    // converted.
    builder.BeginDocument("Rapport");
    builder.SetFileKind(c.fileKind, "", "");
    for (const char* caption : c.captions) {
      CRepHeadingValues heading;
      heading.caption = caption;
      heading.level = 1;
      builder.AddHeading(heading);
    }
    const std::unique_ptr<CReportDoc> doc = builder.DetachDocument();
    std::vector<std::string> built;
    for (int i = 0; i < doc->GetRubCount(); ++i) built.push_back(doc->GetRub(i)->name.str());
    EXPECT_EQ(built, c.built);
    EXPECT_EQ(int(closing.incomeStatementKind), c.kind);
    // The flag is still set after the third and fourth cases, which were armed and found no match,
    // and is cleared after the first two.
    EXPECT_EQ(incomeStatementKindDefaulted, c.armed && c.kind == 9) << "a match disarms the conversion";
  }
  // The flag is global and outlives the test, so it is put back for the tests that run after this
  // one.
  incomeStatementKindDefaulted = false;
}

}  // namespace
