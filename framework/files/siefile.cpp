#include "framework/files/siefile.h"

#include <memory>

#include "platform/base/codepage.h"
#include "platform/base/oemcodepage.h"

namespace {

// Paths inside the system are in its code page; the host takes UTF-8.
std::string HostPath(const CString& path) { return Cp1252ToUtf8(path.view()); }

}  // namespace

CSieFile::~CSieFile() { CloseFile(); }

bool CSieFile::OpenRead(const CString& path) {
  CloseFile();
  open_ = file_.OpenRead(HostPath(path));
  if (open_)
    splitter_ = std::make_unique<CSieLineSplitter>(
        [this](char* buffer, std::size_t count) { return file_.Read(buffer, count); });
  return open_;
}

bool CSieFile::OpenWrite(const CString& path) {
  CloseFile();
  open_ = file_.OpenWrite(HostPath(path));
  return open_;
}

bool CSieFile::CloseFile() {
  splitter_.reset();
  open_ = false;
  return file_.Close();
}

bool CSieFile::ReadLine(CString& line) {
  line.Empty();
  std::string text;
  if (!splitter_ || !SieReadRecordLine(*splitter_, raw_, text)) return false;
  line = CString(std::move(text));
  return true;
}

bool CSieFile::WriteRecord(const char* label, const char* field1, const char* field2, const char* field3,
                           const char* field4, const char* field5, const char* field6, const char* field7) {
  if (!open_ || splitter_) return false;
  CString record = "#";
  record += label;
  for (const char* field : {field1, field2, field3, field4, field5, field6, field7}) AppendField(record, field);
  record += "\r\n";
  std::string bytes = record.str();
  if (!raw_) CharToOemBuffA(bytes.data(), bytes.data(), DWORD(bytes.size()));
  return file_.Write(bytes.data(), bytes.size());
}

CString CSieFile::GetField(const CString& line, int n) { return CString(SieGetField(line.view(), n)); }

int CSieFile::GetLabelIndex(const CString& line, const CString& keywords) {
  return SieGetLabelIndex(line.view(), keywords.view());
}

CString CSieFile::SplitField(const CString& line, int n, char separator) {
  return CString(SieSplitField(line.view(), n, separator));
}

std::vector<char> CSieFile::MarkQuotedChars(const CString& line) { return SieMarkQuotedChars(line.view()); }

void CSieFile::NormalizeBlanks(CString& line) {
  std::string text = line.str();
  SieNormalizeBlanks(text);
  line = CString(std::move(text));
}

CString CSieFile::QuoteField(const CString& text) { return CString(SieQuoteField(text.view())); }

void CSieFile::AppendField(CString& record, const char* text) {
  if (!text) return;
  record += ' ';
  record += CString(SieQuoteField(text));
}

bool CSieFile::SieFileHasLabel(const CString& path, const CString& label) {
  CSieFile file(true);
  if (!file.OpenRead(path)) return false;
  CString line;
  while (file.ReadLine(line))
    if (GetLabelIndex(line, label) == 0) return true;
  return false;
}
