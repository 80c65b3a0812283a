/*
 * Gathers messages into one text and shows, prints or saves it. Add appends to the message text,
 * while LoadFile replaces header and messages with a file's content; GetText then joins header,
 * messages and footer, and the message box, the long text dialog, SaveToFile and Print take their
 * text from it. The separator, the limit and skipSeparator are read during Add, so they must be
 * set before the message they concern.
 */
#include "framework/print/logmessage.h"

#include "framework/dialogs/longtextdlg.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/print/printstrings.h"
#include "framework/text/textres.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "platform/base/hook.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr UINT kAppTitleId = 57344;
constexpr UINT kReadBlock = 1000;

using InstalledPrinter = CHook<LogMessagePrinter, struct InstalledPrinterTag>;

}  // namespace

LogMessagePrinter SetLogMessagePrinter(LogMessagePrinter printer) { return InstalledPrinter::Set(printer); }

CLogMessage::CLogMessage() { RegisterPrintStrings(); }

CLogMessage::~CLogMessage() = default;

// Past the limit one "..." stands for every message dropped.
bool CLogMessage::Add(const char* message) {
  // Dropped messages are counted too, so that the dots are written once: with maxCount 2 the third
  // call adds them and the fourth adds nothing.
  ++count_;
  const bool lineSeparated = separator == kLineEnd;
  if (maxCount == -1 || count_ <= maxCount) {
    // A line end follows its message, whereas another separator stands between two: with "; " the
    // messages "a" and "b" give "a; b", with nothing at the end.
    if (lineSeparated) {
      messages_ += message ? message : "";
      messages_ += kLineEnd;
    } else {
      if (count_ > 1 && !skipSeparator) messages_ += separator;
      messages_ += message ? message : "";
    }
  } else if (count_ == maxCount + 1) {
    if (!lineSeparated && !skipSeparator) messages_ += separator;
    messages_ += "...";
    if (lineSeparated) messages_ += kLineEnd;
  }
  // Works for one message: the next Add uses the separator again unless the caller sets this anew.
  skipSeparator = 0;
  return true;
}

CString CLogMessage::GetText(bool strip) const {
  CString text = header_ + kLineEnd + kLineEnd;
  if (messages_.IsEmpty()) {
    text += LoadResString(IDS_LOG_NOTHING) + kLineEnd;
  } else {
    text += messages_;
    // Messages separated by line ends already finish with one; the others get it here, so that the
    // line end before the footer makes an empty line.
    if (separator != kLineEnd) text += kLineEnd;
  }
  text += kLineEnd + footer;
  if (strip) StripCodes(text);
  return text;
}

// "@@" is a literal "@"; any other "@" goes with the character after it; an "@" at the very end stays.
void CLogMessage::StripCodes(CString& text) {
  CString stripped;
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    if (text[i] != '@' || i + 1 == length) {
      stripped += text[i];
      continue;
    }
    // "@fTotal@n 5@@" becomes "Total 5@": "@f" and "@n" vanish with their letters, and the doubled
    // sign leaves one.
    if (text[i + 1] == '@') stripped += '@';
    ++i;
  }
  text = stripped;
}

int CLogMessage::ShowMessageBox(bool cancel) {
  const bool printable = title != "#";
  CString labels = LoadResString(IDS_LOG_OK);
  if (printable) labels += LoadResString(IDS_LOG_PRINT);
  if (cancel) labels += LoadResString(IDS_LOG_CANCEL);
  // Answers are numbered in the order of the labels, so Cancel is 3 behind Print and 2 without it.
  const int cancelButton = printable ? 3 : 2;
  const int printButton = 2;
  for (;;) {
    const int answer = PMessageBoxInfo(GetText(false), labels, 1, cancel ? cancelButton : -1);
    if (!(printable && answer == printButton)) return answer == 1 ? 1 : 2;
    // Printing does not close the box: the loop shows it again until another button is chosen.
    if (LogMessagePrinter printer = InstalledPrinter::Get()) printer(*this);
  }
}

int CLogMessage::ShowDialog(UINT helpId) { return ShowDialogEx(IDD_LONGTEXT_CLOSE, helpId, -1, 0, -1, 11); }

int CLogMessage::ShowDialogEx(int templateId, UINT helpId, int width, int closeCaptionId, int printSetting,
                              int printFontSize) {
  const CString text = GetText(false);
  // Declared before the dialog because the dialog is given a pointer into this string, which has
  // to stay valid until DoModal returns.
  const CString closeCaption = closeCaptionId > 0 ? LoadResString(UINT(closeCaptionId)) : CString();
  CMLTextDlg dialog(true, templateId, width, closeCaptionId > 0 ? static_cast<const char*>(closeCaption) : nullptr, printSetting,
                    printFontSize);
  dialog.SetTextSource(text);
  dialog.SetTitle(title != "#" ? title : LoadResString(kAppTitleId));
  if (helpId != 0) dialog.m_helpId = helpId;
  return int(dialog.DoModal());
}

int CLogMessage::ShowFile(const char* path, bool headerFlag, int templateId, UINT helpId, int width,
                          int closeCaptionId, int printSetting, int printFontSize) {
  LoadFile(path, headerFlag);
  if (templateId != -1)
    return ShowDialogEx(templateId, helpId, width, closeCaptionId, printSetting, printFontSize);
  return ShowDialog(helpId);
}

void CLogMessage::LoadFile(const char* path, bool headerFlag) {
  header_.Empty();
  messages_.Empty();
  CString content;
  try {
    CFile file(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary);
    char block[kReadBlock];
    for (UINT read; (read = file.Read(block, kReadBlock)) > 0;) content += CString(block, int(read));
  } catch (const CFileException&) {
    // The failure becomes the message text, so the dialog opened by ShowFile shows it in place of
    // the content. A read that fails midway ends here too, and what was read is dropped.
    messages_.Format(LoadResString(IDS_LOG_FILE_NOT_OPENED), PathAsUserKnowsIt(path).c_str());
    return;
  }
  if (!headerFlag) {
    messages_ = content;
    return;
  }
  const int emptyLine = content.Find("\r\n\r\n");
  if (emptyLine < 0) {
    header_ = content;
    return;
  }
  // The two line ends at the split belong to neither part, since GetText puts them back after the
  // header.
  header_ = content.Left(emptyLine);
  messages_ = content.Mid(emptyLine + 4);
}

bool CLogMessage::SaveToFile(const char* path, bool strip) const {
  const CString folder = GetFolderOfPath(path);
  // A path without a folder skips this check; otherwise a missing folder is created before the
  // file is opened.
  if (!folder.IsEmpty() && !PathExists(folder) && !CreateFolder(folder)) return false;
  const CString text = GetText(strip);
  try {
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.Write(static_cast<const char*>(text), UINT(text.GetLength()));
    file.Close();
  } catch (const CFileException&) {
    return false;
  }
  return true;
}

int CLogMessage::Print(uint32_t) {
  PrintText(GetText(false), "Arial", 11, 0, 100, false, false, false);
  return 1;
}
