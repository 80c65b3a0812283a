#pragma once
// The framework's message functions over the application message box (messageboxservice.h): warnings and
// information with a beep and their icon, questions with the question icon and the chosen button as the answer,
// and a collection mode in which warnings, information and collectable questions are gathered instead of shown.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// The help context id passed with a box unless a function takes one.
constexpr UINT kDefaultMessageHelpId = 2;

void StartMessageCollection();
void CollectMessage(const char* text);  // appends the text and a line feed
CString StopMessageCollection();
CString GetCollectedMessages(bool stop);
void ResetMessageCollection();

void ShowWarning(const char* text);
void ShowWarning(const char* text, UINT helpId);
void ShowWarningRes(UINT id);
void ShowWarningRes(UINT id, UINT helpId);
void ShowInfo(const char* text);
void ShowInfo(const char* text, UINT helpId);
void ShowInfoRes(UINT id);
void ShowInfoRes(UINT id, UINT helpId);
// Never collected; the warning icon (ShowMessageBox) or the question icon (AskQuestion) when the type names none.
int ShowMessageBox(const char* text, UINT type);
int AskQuestion(const char* text, UINT type);
// While collecting, the question is collected and answered by its button set: IDRETRY for abort-retry-ignore and
// retry-cancel, IDNO for yes-no(-cancel), IDOK for every other set.
int AskQuestionCollect(UINT type, const char* text);
// The text of a string id formatted printf-style with the further arguments.
int AskQuestionRes(UINT type, UINT id, ...);

// The framework's edit control sets 1 while it handles a left-button press; a box shown meanwhile makes it 2, so
// that the control ends the press itself.
extern int ButtonPressState;
void NoteMouseBeforeMessageBox();
