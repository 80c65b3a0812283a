#include "framework/services/mail.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/drives.h"
#include "platform/base/specialfolders.h"
#include "tests/support/fakeprogram.h"

namespace {

// C: and the temporary base in a scratch folder, and a stand-in mail program.
class MailTest : public ::testing::Test {
 protected:
  MailTest()
      : root_(std::filesystem::temp_directory_path() / ("mail-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_ / "Temp"), root_.string())}),
        mailer_(root_, "xdg-email") {
    SetTempBase((root_ / "Temp").string());
  }
  ~MailTest() override {
    SetTempBase("");
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
  CFakeProgram mailer_;
};

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

TEST_F(MailTest, OneRecipientAlone) {
  EXPECT_EQ(SendMail("Anna Berg", true), SUCCESS_SUCCESS);
  EXPECT_EQ(mailer_.Arguments(), "--utf8\nAnna Berg\n");
}

TEST_F(MailTest, FieldsRecipientsAndAttachmentCopies) {
  std::ofstream(root_ / "a.pdf") << "PDF";
  std::ofstream(root_ / "c.pdf") << "C";
  const std::string parameters = std::string("x,,y\x01") + "cc@e.se\x01" + "-evil\x01" + "\xC5rsredovisning\x01" +
                                 "Hej\x01" + "C:\\a.pdf\x02" + "C:\\missing.pdf\x02" + "C:\\c.pdf";
  EXPECT_EQ(SendMail(parameters.c_str(), true), SUCCESS_SUCCESS);
  std::filesystem::remove(root_ / "a.pdf");  // the caller deletes its file at once
  std::istringstream lines(mailer_.Arguments());
  std::vector<std::string> arguments;
  for (std::string line; std::getline(lines, line);) arguments.push_back(line);
  ASSERT_EQ(arguments.size(), 13u) << mailer_.Arguments();
  const std::vector<std::string> head(arguments.begin(), arguments.begin() + 7);
  const std::vector<std::string> expectedHead{"--utf8", "--cc",  "cc@e.se", "--subject", Utf8(u8"Årsredovisning"),
                                              "--body", "Hej"};
  EXPECT_EQ(head, expectedHead);
  EXPECT_EQ(arguments[7], "--attach");
  EXPECT_EQ(arguments[9], "--attach");
  EXPECT_EQ(std::vector<std::string>(arguments.begin() + 11, arguments.end()), (std::vector<std::string>{"x", "y"}));
  // The copies lie in a folder of their own in the temporary folder.
  EXPECT_EQ(arguments[8].rfind((root_ / "Temp").string() + "/", 0), 0u) << arguments[8];
  EXPECT_EQ(std::filesystem::path(arguments[8]).parent_path(), std::filesystem::path(arguments[10]).parent_path());
  std::ifstream copy(arguments[8]);
  std::string content;
  copy >> content;
  EXPECT_EQ(content, "PDF");
  EXPECT_EQ(std::filesystem::path(arguments[10]).filename(), "c.pdf");
}

TEST_F(MailTest, NothingToSendAndNoMailProgram) {
  EXPECT_EQ(SendMail("\x01\x01\x01Subject", false), MAPI_E_UNKNOWN_RECIPIENT);
  EXPECT_FALSE(mailer_.WasRun());
  EXPECT_EQ(SendMail("\x01\x01\x01Subject", true), SUCCESS_SUCCESS);  // the mail program asks for recipients
  mailer_.Hide();
  EXPECT_FALSE(IsMapiAvailable());
  EXPECT_EQ(SendMailTo("anna@e.se", "Hej"), MAPI_E_FAILURE);
}

// Recipients with a scheme or queries of their own could make the mail program attach any file: left out.
TEST_F(MailTest, RecipientsWithSchemesOrQueriesAreRefused) {
  EXPECT_EQ(SendMail("a@e.se,mailto:b@e.se?attach=/etc/passwd,c@e.se?attach=x,file:x,d@e.se", true), SUCCESS_SUCCESS);
  EXPECT_EQ(mailer_.Arguments(), "--utf8\na@e.se\nd@e.se\n");
  mailer_.Forget();
  EXPECT_EQ(SendMailTo("x@e.se?attach=/etc/passwd", "Hej"), SUCCESS_SUCCESS);
  EXPECT_EQ(mailer_.Arguments(), "--utf8\n--body\nHej\n");
}

// The copies of a send stay while the mail program may still read them; a later send deletes older ones.
TEST_F(MailTest, CopiesOfEarlierSendsGoOnceTheMailProgramHadThem) {
  const std::filesystem::path mailFolder = root_ / "Temp" / "Mail";
  for (const char* earlier : {"~mail1", "~mail2"}) {
    std::filesystem::create_directories(mailFolder / earlier);
    std::ofstream(mailFolder / earlier / "old.pdf") << "old";
  }
  std::filesystem::last_write_time(mailFolder / "~mail1",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  std::ofstream(root_ / "a.pdf") << "PDF";
  EXPECT_EQ(SendMail("x\x01\x01\x01\x01\x01" "C:\\a.pdf", true), SUCCESS_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(mailFolder / "~mail1" / "old.pdf"));
  EXPECT_TRUE(std::filesystem::exists(mailFolder / "~mail2" / "old.pdf"));
  EXPECT_TRUE(std::filesystem::exists(mailFolder / "~mail1" / "a.pdf"));  // the free name is taken again
}
