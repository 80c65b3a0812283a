#pragma once
// Sending files by e-mail through the user's own mail program (the desktop's xdg-email): its window opens with
// the message filled in and the attachments in place, and the user sends it there. Results are the codes of the
// platform's simple mail interface.

#include "platform/base/cstring.h"

constexpr int SUCCESS_SUCCESS = 0;
constexpr int MAPI_USER_ABORT = 1;
constexpr int MAPI_E_FAILURE = 2;             // no mail program
constexpr int MAPI_E_TOO_MANY_SESSIONS = 8;   // a send is already in progress
constexpr int MAPI_E_UNKNOWN_RECIPIENT = 14;  // nothing to send to and no dialog

// The parameter text: up to six fields separated by the character 1: To, Cc and Bcc recipients (separated by
// ","), subject, message text, and attachment paths (separated by the character 2).
inline constexpr char kMailFieldSeparator = '\x01';
inline constexpr char kMailAttachmentSeparator = '\x02';

// Whether a mail program can be started.
bool IsMapiAvailable();
// Opens the mail program with the message. The attachments are copied first to a folder of their own, so that
// the caller may delete its files as soon as the call returns; the copies of earlier sends are deleted once the
// mail program has had them for an hour. A recipient that would read as an option of the mail program (a leading
// '-') or that holds ':' or '?' (a scheme or queries, which could attach files) is left out.
int SendMail(const char* parameters, bool showDialog);
int SendMailTo(const char* address, const char* text);
