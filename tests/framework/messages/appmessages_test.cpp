#include "framework/messages/appmessages.h"

#include <gtest/gtest.h>

#include "framework/messages/logsink.h"
#include "framework/messages/messageboxservice.h"
#include "platform/base/resources.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace {

const StringResource kTexts[] = {
    {9701, "Filen %s saknas. Vill du skapa den?"},
    {9702, "Varning fr\xE5n resurs"},
};

class AppMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddStringTable(GetProgramModule(), kTexts);
    ResetMessageCollection();
  }
  void TearDown() override { ResetMessageCollection(); }

  CScriptedMessageBox box_;
};

}  // namespace

TEST_F(AppMessagesTest, BoxesCarryTextIconHelpAndAnswer) {
  const int beeps = GetMessageBeepCount();
  ShowWarning("Varning");
  ShowInfo("Info", 77);
  ShowWarningRes(9702);
  ShowInfoRes(9999);  // an id without text shows an empty box
  box_.Answer(IDNO);
  EXPECT_EQ(AskQuestion("Spara?", MB_YESNO), IDNO);
  EXPECT_EQ(AskQuestion("Forts\xE4tta?", MB_YESNO | MB_ICONWARNING), IDYES);  // unscripted: the default button
  EXPECT_EQ(ShowMessageBox("Fel", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  box_.Answer(IDCANCEL);
  EXPECT_EQ(AskQuestionRes(MB_YESNOCANCEL, 9701, "C:\\a.ini"), IDCANCEL);
  EXPECT_EQ(GetMessageBeepCount() - beeps, 4);  // warnings and information only

  const struct {
    const char* text;
    UINT type;
    UINT help;
  } expected[] = {
      {"Varning", MB_OK | MB_ICONWARNING, 2},
      {"Info", MB_OK | MB_ICONINFORMATION, 77},
      {"Varning fr\xE5n resurs", MB_OK | MB_ICONWARNING, 2},
      {"", MB_OK | MB_ICONINFORMATION, 2},
      {"Spara?", MB_YESNO | MB_ICONQUESTION, 2},
      {"Forts\xE4tta?", MB_YESNO | MB_ICONWARNING, 2},
      {"Fel", MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING, 2},
      {"Filen C:\\a.ini saknas. Vill du skapa den?", MB_YESNOCANCEL | MB_ICONQUESTION, 2},
  };
  ASSERT_EQ(box_.Boxes().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(box_.Boxes()[i].text, expected[i].text) << i;
    EXPECT_EQ(box_.Boxes()[i].type, expected[i].type) << i;
    EXPECT_EQ(box_.Boxes()[i].helpId, expected[i].help) << i;
  }
}

TEST_F(AppMessagesTest, CollectionGathersInsteadOfShowing) {
  const int beeps = GetMessageBeepCount();
  StartMessageCollection();
  ShowWarning("A");
  ShowInfo("B");
  EXPECT_EQ(GetMessageBeepCount() - beeps, 2);
  const struct {
    UINT type;
    int answer;
  } questions[] = {{MB_YESNO, IDNO},       {MB_YESNOCANCEL, IDNO},         {MB_OKCANCEL, IDOK}, {MB_OK, IDOK},
                   {MB_RETRYCANCEL, IDRETRY}, {MB_ABORTRETRYIGNORE, IDRETRY}};
  for (const auto& q : questions) EXPECT_EQ(AskQuestionCollect(q.type, "Q"), q.answer) << q.type;
  EXPECT_EQ(AskQuestionRes(MB_YESNO, 9701, "x"), IDNO);
  box_.Answer(IDYES);
  EXPECT_EQ(AskQuestion("shown", MB_YESNO), IDYES);  // never collected
  ASSERT_EQ(box_.Boxes().size(), 1u);
  EXPECT_EQ(GetCollectedMessages(false), "A\nB\nQ\nQ\nQ\nQ\nQ\nQ\nFilen x saknas. Vill du skapa den?\n");
  EXPECT_EQ(StopMessageCollection(), GetCollectedMessages(false));
  ShowWarning("after");
  EXPECT_EQ(box_.Boxes().size(), 2u);
  StartMessageCollection();
  EXPECT_EQ(GetCollectedMessages(true), "");
}

TEST(MessageBoxService, WithoutServiceTheDefaultButtonAnswersAndTheTextIsLogged) {
  CLogSinkCapture log;
  EXPECT_EQ(AppMessageBox("Spara?", MB_YESNOCANCEL | MB_DEFBUTTON3, 2), IDCANCEL);
  EXPECT_EQ(AppMessageBox("x", MB_YESNO | MB_DEFBUTTON3, 2), IDYES);  // no third button: the first
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0], "AppMessageBox: no message box to show: Spara?");
}
