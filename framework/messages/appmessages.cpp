#include "framework/messages/appmessages.h"

#include <cstdarg>

#include "framework/messages/messageboxservice.h"
#include "framework/text/textres.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

int ButtonPressState = 0;

namespace {

bool g_collecting = false;
CString g_collected;

bool NamesIcon(UINT type) { return (type & MB_ICONMASK) != 0; }

// Warnings and information beep first, also when they are collected.
void ShowBeeping(const char* text, UINT icon, UINT helpId) {
  MessageBeep(MB_OK);
  if (g_collecting) {
    CollectMessage(text);
    return;
  }
  NoteMouseBeforeMessageBox();
  AppMessageBox(text, MB_OK | icon, helpId);
}

int AnswerByButtonSet(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE:
    case MB_RETRYCANCEL:
      return IDRETRY;
    case MB_YESNOCANCEL:
    case MB_YESNO:
      return IDNO;
    default:
      return IDOK;
  }
}

int AskOrCollect(UINT type, const char* text) {
  if (g_collecting) {
    CollectMessage(text);
    return AnswerByButtonSet(type);
  }
  NoteMouseBeforeMessageBox();
  return AppMessageBox(text, type | MB_ICONQUESTION, kDefaultMessageHelpId);
}

}  // namespace

void StartMessageCollection() {
  g_collected.Empty();
  g_collecting = true;
}

void CollectMessage(const char* text) {
  g_collected += text ? text : "";
  g_collected += '\n';
}

CString StopMessageCollection() {
  g_collecting = false;
  return g_collected;
}

CString GetCollectedMessages(bool stop) {
  if (stop) g_collecting = false;
  return g_collected;
}

void ResetMessageCollection() {
  g_collected.Empty();
  g_collecting = false;
}

void ShowWarning(const char* text) { ShowWarning(text, kDefaultMessageHelpId); }
void ShowWarning(const char* text, UINT helpId) { ShowBeeping(text, MB_ICONWARNING, helpId); }
void ShowWarningRes(UINT id) { ShowWarning(LoadResString(id)); }
void ShowWarningRes(UINT id, UINT helpId) { ShowWarning(LoadResString(id), helpId); }
void ShowInfo(const char* text) { ShowInfo(text, kDefaultMessageHelpId); }
void ShowInfo(const char* text, UINT helpId) { ShowBeeping(text, MB_ICONINFORMATION, helpId); }
void ShowInfoRes(UINT id) { ShowInfo(LoadResString(id)); }
void ShowInfoRes(UINT id, UINT helpId) { ShowInfo(LoadResString(id), helpId); }

int ShowMessageBox(const char* text, UINT type) {
  NoteMouseBeforeMessageBox();
  return AppMessageBox(text, NamesIcon(type) ? type : type | MB_ICONWARNING, kDefaultMessageHelpId);
}

int AskQuestion(const char* text, UINT type) {
  NoteMouseBeforeMessageBox();
  return AppMessageBox(text, NamesIcon(type) ? type : type | MB_ICONQUESTION, kDefaultMessageHelpId);
}

int AskQuestionCollect(UINT type, const char* text) { return AskOrCollect(type, text); }

int AskQuestionRes(UINT type, UINT id, ...) {
  const CString format = LoadResString(id);
  CString text;
  va_list args;
  va_start(args, id);
  text.FormatV(format, args);
  va_end(args);
  return AskOrCollect(type, text);
}

void NoteMouseBeforeMessageBox() {
  if (GetKeyState(int(VK_LBUTTON)) < 0 && ButtonPressState == 1) ButtonPressState = 2;
}
