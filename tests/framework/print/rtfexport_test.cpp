// A print document exported as an RTF file: the installed fonts and the preferred default, the page header with
// the company (a blank for none), the text as a word-processor reader reads it, and failures that leave the file
// it would replace as it was: a folder that takes no file, a full disk, a message or only an error text.
#include "framework/print/rtfexport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/print/fontnames.h"
#include "framework/print/printdatartf.h"
#include "platform/base/drives.h"
#include "tests/framework/print/printjob.h"
#include "tests/support/boxscript.h"
#include "tests/support/fulldisk.h"
#include "tests/support/rtftools.h"

namespace {

// A short report: a heading in a face the machine may lack, and enough lines to pass any small file limit.
class CExportedReport : public CPrintDataRTF {
 public:
  int Print(uint32_t) override {
    NewPage();
    SetFont("Ingen sådan stil", 0, 14, true, false, false);
    PrintValue(0, "Förvaltningsberättelse", 1);
    SetFont("Arial", 0, 10, false, false, false);
    for (int i = 1; i <= lines; ++i) PrintValue(0, CString(("Rad " + std::to_string(i) + " om året").c_str()), 1);
    return 1;
  }
  int lines = 3;
};

class RtfExportTest : public printtest::JobFixture {
 protected:
  RtfExportRequest Request(const char* name) {
    path_ = "C:\\" + std::string(name);
    RtfExportRequest request;
    request.path = path_.c_str();
    request.companyName = "Fjällbo Åkeri AB";
    request.orgNo = "556677-8899";
    return request;
  }
  std::vector<std::string> FilesInRoot() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_))
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    return names;
  }

  std::string path_;
  CBoxScript boxes;
};

TEST_F(RtfExportTest, AReportIsWrittenWithTheInstalledFontsAndItsPageHeader) {
  CExportedReport report;
  RtfExportRequest request = Request("Årsredovisning.rtf");
  request.completionText = "Export av årsredovisningshandlingar är klar.";
  boxes.Answer(1);
  CString error = "gammalt";
  ASSERT_TRUE(ExportToRtf(report, request, error));
  EXPECT_TRUE(error.IsEmpty());
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{"Export av årsredovisningshandlingar är klar."});
  EXPECT_FALSE(report.InRtfMode());
  EXPECT_EQ(report.fontNames, nullptr) << "the collection died with the export";
  // The host's name of the file is UTF-8, while the program's texts are Windows-1252.
  const std::string hostName = reinterpret_cast<const char*>(u8"Årsredovisning.rtf");
  const std::string rtf = rtftools::ReadFile(Host(hostName.c_str()));
  ASSERT_FALSE(rtf.empty());
  EXPECT_TRUE(rtftools::BracesBalance(rtf));
  EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margl1440\\margr1440\\margt1440\\margb1440"), std::string::npos);
  // One swiss entry a family the screen has, and the heading's unknown face takes the preferred default's entry.
  CFontNameCollection fonts;
  fonts.Load();
  ASSERT_GT(fonts.GetCount(), 0);
  EXPECT_NE(rtf.find("{\\f" + std::to_string(fonts.GetCount() - 1) + "\\fswiss "), std::string::npos);
  EXPECT_EQ(rtf.find("{\\f" + std::to_string(fonts.GetCount()) + "\\f"), std::string::npos);
  fonts.ChooseDefault(kPreferredRtfFonts);
  EXPECT_NE(rtf.find("{\\f" + std::to_string(fonts.GetDefaultIndex()) + "\\fs28 {\\b F\\'f6rvaltningsber"),
            std::string::npos)
      << rtf;
  const std::string text = rtftools::PlainText(rtf);
  for (const char* expected : {"Förvaltningsberättelse", "Rad 1 om året", "Rad 3 om året"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  const std::string header = rtftools::HeaderText(rtf);
  EXPECT_NE(header.find("Fjällbo Åkeri AB"), std::string::npos) << header;
  EXPECT_NE(header.find("556677-8899"), std::string::npos) << header;
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{hostName}) << "no temporary file is left";
}

// A page header shows only with a first text: a company without a name gets a blank, and its section.
TEST_F(RtfExportTest, ACompanyWithoutANameStillGetsThePageHeader) {
  CExportedReport report;
  RtfExportRequest request = Request("utan.rtf");
  request.companyName = "";
  CString error;
  ASSERT_TRUE(ExportToRtf(report, request, error));
  const std::string rtf = rtftools::ReadFile(Host("utan.rtf"));
  EXPECT_NE(rtf.find("\\sect\\sectd \\pgnrestart\\pgnstarts1{\\header"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\field{\\*\\fldinst PAGE}}"), std::string::npos);
}

// Each failure is told once, as a message or, for automation, in the error text alone; the file it would have
// replaced keeps its bytes and nothing half-written is left beside it.
TEST_F(RtfExportTest, FailuresAreToldAndLeaveTheOldFileWhole) {
  struct Case {
    const char* what;
    const char* name;
    int lines;
    bool fullDisk;
    bool silent;
    const char* before;  // the path, as the desktop shows it, between the two
    const char* hostName;
    const char* after;
  };
  const char* const kCannotCreate = "Kan ej skapa '";
  const char* const kNotWhole = "Filen '";
  const char* const kNotWholeEnd = "' kunde inte skrivas helt. Den har inte sparats.";
  const Case cases[] = {
      {"a folder that does not exist", "saknas\\export.rtf", 3, false, false, kCannotCreate, "saknas/export.rtf", "'."},
      {"the same for automation", "saknas\\export.rtf", 3, false, true, kCannotCreate, "saknas/export.rtf", "'."},
      {"a full disk", "export.rtf", 400, true, false, kNotWhole, "export.rtf", kNotWholeEnd},
      {"a full disk for automation", "export.rtf", 400, true, true, kNotWhole, "export.rtf", kNotWholeEnd},
  };
  const std::string old = "{\\rtf1 tidigare export}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(Host("export.rtf"), std::ios::binary) << old;
    CExportedReport report;
    report.lines = c.lines;
    RtfExportRequest request = Request(c.name);
    request.silent = c.silent;
    request.completionText = "Klar.";
    CBoxScript failures;
    if (!c.silent) failures.Answer(1);
    CString error;
    bool written = true;
    {
      std::unique_ptr<CFullDisk> full;
      if (c.fullDisk) full = std::make_unique<CFullDisk>(8192);
      written = ExportToRtf(report, request, error);
    }
    EXPECT_FALSE(written);
    const std::string expected = c.before + Host(c.hostName) + c.after;
    EXPECT_EQ(std::string(error), expected);
    EXPECT_EQ(failures.Asked(), c.silent ? std::vector<std::string>{} : std::vector<std::string>{expected});
    EXPECT_FALSE(report.InRtfMode());
    EXPECT_EQ(rtftools::ReadFile(Host("export.rtf")), old);
    EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"export.rtf"});
  }
}

TEST(FontNameCollectionTest, NamesAreFoundIgnoringCaseAndUnknownOnesTakeTheDefault) {
  CFontNameCollection empty;
  EXPECT_EQ(empty.GetName(0), CString());
  CFontNameCollection fonts;
  for (const char* name : {"DejaVu Sans", "Times New Roman", "Helvetica", "Arial"}) fonts.Add(name);
  EXPECT_EQ(fonts.Find("arial"), 3);
  EXPECT_EQ(fonts.Find("ARIAL"), 3);
  EXPECT_EQ(fonts.Find("Garamond"), 0);
  ASSERT_TRUE(fonts.ChooseDefault(kPreferredRtfFonts));
  EXPECT_EQ(fonts.GetDefaultIndex(), 3) << "Arial is preferred over the earlier Helvetica";
  EXPECT_EQ(fonts.Find("Garamond"), 3);
  EXPECT_STREQ(fonts.GetName(99), "Arial");
  EXPECT_STREQ(fonts.GetName(1), "Times New Roman");
  EXPECT_FALSE(fonts.ChooseDefault("Garamond;Futura"));
  EXPECT_EQ(fonts.GetDefaultIndex(), 3) << "a failed choice keeps the default";
  EXPECT_TRUE(fonts.SetDefaultIndex(1));
  EXPECT_EQ(fonts.Find("Garamond"), 1);
  EXPECT_FALSE(fonts.SetDefaultIndex(4));
  EXPECT_FALSE(fonts.SetDefaultIndex(-1));
  EXPECT_EQ(fonts.GetDefaultIndex(), 1) << "a position outside the list keeps the default";
  CFontNameCollection none;
  EXPECT_FALSE(none.SetDefaultIndex(0));
  CFontNameCollection screen;
  screen.Load();
  EXPECT_EQ(screen.GetDefaultIndex(), screen.GetCount() > 0 ? 0 : -1);
}

}  // namespace
