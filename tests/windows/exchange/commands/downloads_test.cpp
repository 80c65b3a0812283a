// The shared files fetched from a folder standing in for the download server: the folder form's paths, the nine
// templates arriving together under lower-case addresses, a failed fifth download replacing none, and the rates
// file with and without a library.

#include "windows/exchange/commands/downloads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "closing/settings/appfolders.h"
#include "framework/shell/inetlibrary.h"
#include "platform/base/drives.h"
#include "platform/base/specialfolders.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "windows/exchange/commands/folderinet.h"

namespace {

// Runs the template and rates downloads against a folder on disk and checks the files and message
// boxes they leave. The fixture's loader hands the program a library that serves that folder and
// logs each request, so a test publishes files under the server folder, calls the command, then
// reads the rates folder back. File contents carry their generation: "gammal" plus the name before
// an update, "ny" plus the name on the server, so one read tells whether a file was replaced.
// Where a box is expected, its answer is queued before the call that asks.
constexpr char kDownloadsServer[] = "server/";
// Relative to the test tree. What follows "server/" must equal the path part of the web address,
// since the library is rooted at the server folder.
constexpr char kDownloadsTemplates[] = "server/downloads/fjolmar/2012/uppdat/";

// The folder form with every address it was asked for.
class CRecordingFolderInet : public CFolderInetLibrary {
 public:
  using CFolderInetLibrary::CFolderInetLibrary;
  // The request is logged before it is passed on, so a download that fails is counted too.
  bool GetWebPage(const CString& url, const CString& localPath, CString& error) override {
    fetched.emplace_back(url.c_str());
    std::string host;
    WindowsPathToHost(localPath, host);
    landedIn.push_back(std::filesystem::path(host).parent_path().string());
    return CFolderInetLibrary::GetWebPage(url, localPath, error);
  }
  std::vector<std::string> fetched;
  std::vector<std::string> landedIn;  // the host folder of each download until it was whole
};

class DownloadsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The library is a member of the fixture, so the shared pointer gets a deleter that does
    // nothing; the default one would delete a member.
    SetInetLoader([this] { return std::shared_ptr<CInetLibrary>(&inet, [](CInetLibrary*) {}); });
  }
  // The host path of a file in the rates folder.
  std::string RatesFile(const char* name) const {
    std::string host;
    WindowsPathToHost(GetMallFilePath(name), host);
    return host;
  }
  std::string ReadFile(const std::string& host) const {
    std::ifstream in(host, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void WriteRatesFile(const char* name, const std::string& content) const {
    std::filesystem::create_directories(std::filesystem::path(RatesFile(name)).parent_path());
    std::ofstream(RatesFile(name), std::ios::binary) << content;
  }
  // Every file of the rates folder that is not one of the program's own names.
  std::vector<std::string> LeftOvers() const {
    std::vector<std::string> found;
    // The name "x" only serves to reach the folder and need not exist. The folder itself must,
    // because the iterator throws on a missing one.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RatesFile("x")).parent_path())) {
      const std::string name = entry.path().filename().string();
      // Matches anywhere in the file name, so "ardok.mal.ny" is found. File contents are not
      // looked at, so the "gammal" text of an old template does not count.
      if (name.find(".ny") != std::string::npos || name.find(".hamtas") != std::string::npos ||
          name.find(".gammal") != std::string::npos)
        found.push_back(name);
    }
    return found;
  }
  void PublishTemplates(const char* except = nullptr) const {
    // The exception is compared with case, so it must be spelled as in the list; "rrxbrl.mal"
    // would leave nothing out. Null publishes the whole list.
    for (const char* name : kTemplateDownloadFiles)
      if (!except || std::string(name) != except) tree.Write(std::string(kDownloadsTemplates) + name, std::string("ny ") + name);
  }
  void WriteOldTemplates() const {
    for (const char* name : kTemplateDownloadFiles) WriteRatesFile(name, std::string("gammal ") + name);
  }

  CRecordingFolderInet inet{tree.Host(kDownloadsServer)};
  CBoxScript boxes;
  // Moves the user's local application data into the test tree, where the folder a download first
  // lands in can be checked.
  CSpecialFolderOverride cache{CSIDL_LOCAL_APPDATA, tree.Host("Users/eva/Cache")};
};

TEST_F(DownloadsTest, TheFolderFormAnswersOnlyWebPathsInsideItsFolder) {
  tree.Write("server/downloads/fjolmar/2012/uppdat/Brxbrl.Mal", "mall");
  // This file really exists one level above the server folder, exactly where the ".." addresses
  // lead. Their empty answer therefore comes from refusing the path and not from a missing file.
  tree.Write("hemlig.txt", "hemligt");
  struct Case {
    const char* url;
    bool found;
  } cases[] = {
      {"https://www.kaxo.se/downloads/fjolmar/2012/uppdat/brxbrl.mal", true},  // the server's names ignore case
      {"http://www.kaxo.se/DOWNLOADS/fjolmar/2012/uppdat/Brxbrl.Mal?v=2", true},
      {"https://www.kaxo.se/downloads/fjolmar/2012/uppdat/saknas.mal", false},
      {"https://www.kaxo.se/downloads/fjolmar/2012/uppdat", false},  // a folder is no file
      {"https://www.kaxo.se/../hemlig.txt", false},
      {"https://www.kaxo.se/downloads/../../hemlig.txt", false},
      {"https://www.kaxo.se/downloads//fjolmar/2012/uppdat/brxbrl.mal", false},
      {"https://www.kaxo.se/downloads\\..\\..\\hemlig.txt", false},
      {"https://www.kaxo.se/C:/hemlig.txt", false},
      {"ftp://www.kaxo.se/downloads/fjolmar/2012/uppdat/brxbrl.mal", false},
      {"file:///etc/passwd", false},
      {"https://www.kaxo.se", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!inet.FileFor(c.url).empty(), c.found) << c.url;
}

TEST_F(DownloadsTest, TheNineTemplatesArriveTogetherUnderLowerCaseAddresses) {
  WriteOldTemplates();
  PublishTemplates();
  ASSERT_TRUE(UpdateTemplateFiles());
  EXPECT_TRUE(boxes.Asked().empty());
  // Must stop the test on failure, since the lines below index the list up to its ninth entry.
  ASSERT_EQ(inet.fetched.size(), 9u);
  EXPECT_EQ(inet.fetched[3], "https://www.kaxo.se/downloads/fjolmar/2012/uppdat/brxbrl.mal");
  for (int i = 0; i < kTemplateDownloadCount; ++i) {
    const std::string lower = inet.fetched[i];
    EXPECT_EQ(lower, std::string(DownloadAddress((std::string("uppdat/") + kTemplateDownloadFiles[i]).c_str())));
    for (char c : lower) EXPECT_FALSE(c >= 'A' && c <= 'Z') << lower;
    EXPECT_EQ(ReadFile(RatesFile(kTemplateDownloadFiles[i])), std::string("ny ") + kTemplateDownloadFiles[i]);
  }
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(LeftOvers().empty()) << LeftOvers().front();
}

TEST_F(DownloadsTest, AFailedFifthDownloadReplacesNoTemplate) {
  WriteOldTemplates();
  // This is the fifth name in download order: four new files have already arrived when it fails,
  // and still none may replace its old one.
  PublishTemplates("Rrxbrl.Mal");
  // Two boxes follow: the first with the reason for the failed fetch, the second naming the
  // template concerned.
  boxes.Answer(1);
  boxes.Answer(1);
  EXPECT_FALSE(UpdateTemplateFiles());
  EXPECT_EQ(inet.fetched.size(), 5u) << "nothing is fetched after the failure";
  ASSERT_EQ(boxes.Asked().size(), 2u);
  // A result of 0 from rfind with position 0 means that the text starts with these words; the
  // library's reason comes after them.
  EXPECT_EQ(boxes.Asked()[0].rfind("Kan ej hämta mallen från internet.", 0), 0u) << boxes.Asked()[0];
  EXPECT_NE(boxes.Asked()[0].find("404"), std::string::npos) << "the library's reason is shown";
  EXPECT_EQ(boxes.Asked()[1], "Importen av resultaträkningsmallen för elektronisk inlämning misslyckades");
  for (const char* name : kTemplateDownloadFiles)
    EXPECT_EQ(ReadFile(RatesFile(name)), std::string("gammal ") + name) << "a mixed set is never left";
  EXPECT_TRUE(LeftOvers().empty()) << LeftOvers().front();
}

TEST_F(DownloadsTest, TheRatesFileComesWholeOrNotAtAll) {
  WriteRatesFile(kRatesFileName, "gamla satser");
  // Not on the server: the old file stays and the reason is said.
  boxes.Answer(1);
  EXPECT_FALSE(DownloadRatesFile(GetMallFilePath(kRatesFileName)));
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].rfind("Kan ej hämta procentsatser från internet.\n\n404", 0), 0u) << boxes.Asked()[0];
  EXPECT_EQ(ReadFile(RatesFile(kRatesFileName)), "gamla satser");
  // The one entry is the failed request.
  ASSERT_EQ(inet.fetched.size(), 1u);
  EXPECT_EQ(inet.fetched[0], "https://www.kaxo.se/downloads/fjolmar/2012/procent/procent.mal");

  // Published with capitals although the address asked for is in lower case, so the fetch succeeds
  // only because the folder form ignores case.
  tree.Write("server/downloads/fjolmar/2012/Procent/PROCENT.MAL", "nya satser");
  EXPECT_TRUE(DownloadRatesFile(GetMallFilePath(kRatesFileName)));
  EXPECT_EQ(ReadFile(RatesFile(kRatesFileName)), "nya satser");
  EXPECT_TRUE(LeftOvers().empty());
}

// Each failure is said once, with its reason: no bare "Importen misslyckades." follows it.
TEST_F(DownloadsTest, WithoutTheLibraryTheCommandsSayWhatIsMissing) {
  // Replaces the loader from SetUp; the empty pointer stands for a library that could not be
  // loaded.
  SetInetLoader([] { return std::shared_ptr<CInetLibrary>(); });
  boxes.Answer(1);
  OnUpdateRatesFromInternet(nullptr);
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].rfind("Denna rutin kräver att internet Explorer version 3.0", 0), 0u);
}

TEST_F(DownloadsTest, TheRatesCommandWithoutAClosingStillReloadsAndSays) {
  tree.Write("server/downloads/fjolmar/2012/procent/procent.mal", "nya satser");
  boxes.Answer(1);
  OnUpdateRatesFromInternet(nullptr);
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0], "Importen av procentsatser är klar");
  EXPECT_EQ(ReadFile(RatesFile(kRatesFileName)), "nya satser");
  // The file came whole through the user's cache folder: the template folder saw no half file.
  ASSERT_EQ(inet.landedIn.size(), 1u);
  EXPECT_EQ(inet.landedIn[0], tree.Host("Users/eva/Cache/KAXO/KAXO Fjolmar/Nedladdning"));
  EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(DownloadsTest, TheTemplateCommandFetchesAllNineAndSays) {
  // No old templates are written here, so the command must also manage when there is nothing to
  // replace.
  PublishTemplates();
  boxes.Answer(1);
  OnUpdateTemplatesFromInternet(nullptr);
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0], "Importen av mallarna är klar");
  EXPECT_EQ(ReadFile(RatesFile("ardok.mal")), "ny ardok.mal");
}

}  // namespace
