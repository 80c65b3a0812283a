#include "framework/types/mail.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/drives.h"
#include "platform/base/specialfolders.h"

namespace {

// C: in a scratch folder and a stand-in mail program on the PATH that records its arguments, one a line.
class MailTest : public ::testing::Test {
 protected:
  MailTest()
      : root_(std::filesystem::temp_directory_path() / ("mail-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_ / "bin"), root_.string())}) {
    std::filesystem::create_directories(root_ / "Temp");
    SetTempBase((root_ / "Temp").string());
    savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::ofstream script(root_ / "bin" / "xdg-email");
    script << "#!/bin/sh\n[ \"$1\" = --version ] && exit 0\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
           << (root_ / "args").string() << "\"; done\nexit 0\n";
    script.close();
    std::filesystem::permissions(root_ / "bin" / "xdg-email", std::filesystem::perms::owner_all);
    setenv("PATH", ((root_ / "bin").string() + ":" + savedPath_).c_str(), 1);
  }
  ~MailTest() override {
    setenv("PATH", savedPath_.c_str(), 1);
    SetTempBase("");
    std::filesystem::remove_all(root_);
  }

  std::string Arguments() const {
    std::ifstream in(root_ / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
  std::string savedPath_;
};

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

TEST_F(MailTest, OneRecipientAlone) {
  EXPECT_EQ(SendMail("Anna Berg", true), SUCCESS_SUCCESS);
  EXPECT_EQ(Arguments(), "--utf8\nAnna Berg\n");
}

TEST_F(MailTest, FieldsRecipientsAndAttachmentCopies) {
  std::ofstream(root_ / "a.pdf") << "PDF";
  std::ofstream(root_ / "c.pdf") << "C";
  const std::string parameters = std::string("x,,y\x01") + "cc@e.se\x01" + "-evil\x01" + "\xC5rsredovisning\x01" +
                                 "Hej\x01" + "C:\\a.pdf\x02" + "C:\\missing.pdf\x02" + "C:\\c.pdf";
  EXPECT_EQ(SendMail(parameters.c_str(), true), SUCCESS_SUCCESS);
  std::filesystem::remove(root_ / "a.pdf");  // the caller deletes its file at once
  std::istringstream lines(Arguments());
  std::vector<std::string> arguments;
  for (std::string line; std::getline(lines, line);) arguments.push_back(line);
  ASSERT_EQ(arguments.size(), 13u) << Arguments();
  const std::vector<std::string> head(arguments.begin(), arguments.begin() + 7);
  const std::vector<std::string> expectedHead{"--utf8", "--cc",  "cc@e.se", "--subject", Utf8(u8"Årsredovisning"),
                                              "--body", "Hej"};
  EXPECT_EQ(head, expectedHead);
  EXPECT_EQ(arguments[7], "--attach");
  EXPECT_EQ(arguments[9], "--attach");
  EXPECT_EQ(std::vector<std::string>(arguments.begin() + 11, arguments.end()), (std::vector<std::string>{"x", "y"}));
  std::ifstream copy(arguments[8]);
  std::string content;
  copy >> content;
  EXPECT_EQ(content, "PDF");
  EXPECT_EQ(std::filesystem::path(arguments[10]).filename(), "c.pdf");
}

TEST_F(MailTest, NothingToSendAndNoMailProgram) {
  EXPECT_EQ(SendMail("\x01\x01\x01Subject", false), MAPI_E_UNKNOWN_RECIPIENT);
  EXPECT_FALSE(std::filesystem::exists(root_ / "args"));
  EXPECT_EQ(SendMail("\x01\x01\x01Subject", true), SUCCESS_SUCCESS);  // the mail program asks for recipients
  setenv("PATH", (root_ / "none").string().c_str(), 1);
  EXPECT_FALSE(IsMapiAvailable());
  EXPECT_EQ(SendMailTo("anna@e.se", "Hej"), MAPI_E_FAILURE);
}
