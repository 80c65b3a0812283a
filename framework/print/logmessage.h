#pragma once
// CLogMessage: the printable message list of a long operation (a conversion, an import, an export). Messages are
// collected into one text between a header and a footer, and the text is shown in a message box or the long
// text dialog, printed, or written to a file; the list can also show a text file. The print markup's "@" codes
// are printed as they stand and stripped from the text on request.

#include <cstdint>

#include "framework/print/printdata.h"
#include "platform/base/cstring.h"

// Texts of the message list.
inline constexpr UINT IDS_LOG_OK = 810;
inline constexpr UINT IDS_LOG_CANCEL = 811;
inline constexpr UINT IDS_LOG_PRINT = 812;
inline constexpr UINT IDS_LOG_NOTHING = 813;
inline constexpr UINT IDS_LOG_FILE_NOT_OPENED = 847;

// Prints a document on the application's printer; the application installs it. Without one the message box's
// print button prints nothing.
using LogMessagePrinter = void (*)(CPrintData& document);
LogMessagePrinter SetLogMessagePrinter(LogMessagePrinter printer);

class CLogMessage : public CPrintData {
 public:
  CLogMessage();
  ~CLogMessage() override;

  void SetText(const char* header) { header_ = header ? header : ""; }
  bool Add(const char* message);
  bool IsEmpty() const { return messages_.IsEmpty(); }
  CString GetText(bool strip) const;
  static void StripCodes(CString& text);

  // 1 when OK was pressed, else 2.
  int ShowMessageBox(bool cancel);
  int ShowDialog(UINT helpId);
  int ShowDialogEx(int templateId, UINT helpId, int width, int closeCaptionId, int printSetting, int printFontSize);
  // Reads the file into the list (with headerFlag the text up to the first empty line is the header) and shows it
  // with the template (-1 the standard dialog).
  int ShowFile(const char* path, bool headerFlag, int templateId, UINT helpId, int width, int closeCaptionId,
               int printSetting, int printFontSize);
  bool SaveToFile(const char* path, bool strip) const;
  int Print(uint32_t option) override;

  CString title = "#";  // the text dialog's caption; while "#" the message box offers no print button
  CString separator = "\r\n";
  CString footer;
  int32_t maxCount = -1;  // -1: no limit
  uint8_t skipSeparator = 0;

 private:
  void LoadFile(const char* path, bool headerFlag);

  CString header_;
  CString messages_;
  int32_t count_ = 0;
};
