#pragma once
// Texts from the program's resources, and the printf-style formatting for the few places that already hold a
// format and a variable argument list.

#include <cstdarg>

#include "platform/base/cstring.h"
#include "platform/base/resources.h"

// The text of a string-table id, looked up in the resource module and then in the program's module; the empty
// text when neither holds the id.
CString LoadResString(UINT id);

// The text of an id in buffer, or the empty text when the text and its terminator do not fit. Answers buffer.
char* LoadResStringBuf(UINT id, char* buffer, int size);

// Marker that ends the framework's custom text resources.
inline constexpr const char* kEndOfFileMarker = "##END OF FILE##";

// The text of a custom resource, cut before a trailing end marker (compared without case); the empty text when
// the module has no such resource. The resource itself is never changed.
CString LoadTextResource(HINSTANCE module, const char* name, const char* type);

// Cuts a trailing end marker from the text of length characters in buffer, in place.
void CutEndMarker(char* buffer, int length);

// target becomes the HTML resource of that name, or "about:blank" when the module has none; answers target.
const CString& LoadHtmlResource(HINSTANCE module, const char* name, CString& target);

// printf formatting into a new text.
CString StrPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text of an id, formatted with the arguments when it holds a '%', else unchanged.
CString StrPrintfRes(UINT id, ...);
