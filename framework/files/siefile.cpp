#include "framework/files/siefile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "framework/filesystem/fileservices.h"
#include "framework/text/frameworkstrings.h"
#include "framework/values/format.h"
#include "framework/values/numtext.h"
#include "platform/base/drives.h"
#include "platform/base/oemcodepage.h"

namespace {

constexpr UINT kReadFlags = CFile::modeRead | CFile::shareExclusive;
constexpr UINT kWriteFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive;

// A pipe or device is never waited on. A file of the data folder is taken by its own name only; a file the user
// names, or one of the program's, may be reached through a link.
UINT RegularFileFlag(bool ownNameOnly) {
  return ownNameOnly ? CFile::osRegularFileOnly : CFile::osRegularFileThroughLinks;
}

bool IsLeadingSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The leading decimal number of a text: blanks, a sign, then digits up to the first other character. A number out
// of the 32-bit range stops at its limit.
int32_t LeadingNumber(const CString& text) {
  int pos = 0;
  while (pos < text.GetLength() && IsLeadingSpace(text[pos])) ++pos;
  const bool negative = pos < text.GetLength() && text[pos] == '-';
  if (pos < text.GetLength() && (text[pos] == '-' || text[pos] == '+')) ++pos;
  int64_t value = 0;
  for (; pos < text.GetLength() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
    value = std::min<int64_t>(value * 10 + (text[pos] - '0'), int64_t(INT32_MAX) + 1);
  value = negative ? -value : std::min<int64_t>(value, INT32_MAX);
  return int32_t(value);
}

// The labels of an SIE file's head, in the order of SieHeadLabel.
constexpr const char* kHeadKeywords = "ORGNR\tFNAMN\tRAR\tOMFATTN\tGEN\tSIETYP\tKONTO\tIB";
enum SieHeadLabel { kOrgNo, kCompanyName, kFiscalYear, kCoverage, kGenerated, kSieType, kAccount, kOpeningBalance };

void ClearInfo(SieFileInfo& info) {
  info.OrgNo.Empty();
  info.CompanyName.Empty();
  info.PeriodText.Empty();
  for (CPDate* date : {&info.YearStart, &info.YearEnd, &info.PrevYearStart, &info.PrevYearEnd, &info.CoverageDate,
                       &info.GenerationDate})
    date->Clear(true);
  info.SieType = 1;
}

// Parses a field into a date; the date's SIE text when that worked, else the empty text.
CString ParseDateField(const CString& line, int n, CPDate& date) {
  return date.Parse(CSieFile::GetField(line, n)) ? CSieFile::SieDateText(date) : CString();
}

}  // namespace

CSieFile::~CSieFile() { CloseFile(); }

namespace {

// How an open file's text is stored (read up to the 0x1A that ends text data); the file is left at its beginning.
// UTF-8 when its bytes are UTF-8 text. Otherwise the letters decide between the OEM code page and ANSI: Swedish
// letters lie between 0x80 and 0x9F in code page 437 and from 0xC0 up in Latin-1 and Windows-1252, and several
// programs write the latter whatever their #FORMAT says. firstBlockOnly judges by the file's first block alone, for a
// reader of the head.
SieTextEncoding DetectEncoding(CFile& file, bool firstBlockOnly) {
  CSieUtf8Detector detector;
  std::vector<char> buffer(size_t(1) << 16);
  size_t oemLetters = 0;
  size_t ansiLetters = 0;
  bool first = true;
  try {
    for (UINT got; (first || (!firstBlockOnly && !detector.Decided())) &&
                   (got = file.Read(buffer.data(), UINT(buffer.size()))) > 0;) {
      auto end = std::find(buffer.begin(), buffer.begin() + got, '\x1A');
      // A head is judged by its whole lines: a full block, which may end inside a character, is cut at its last
      // line end.
      if (firstBlockOnly && got == buffer.size() && end == buffer.end()) {
        const auto lineEnd = std::find(buffer.rbegin(), buffer.rend(), '\n');
        if (lineEnd != buffer.rend()) end = lineEnd.base();
      }
      detector.Feed(buffer.data(), size_t(end - buffer.begin()));
      if (first) {
        for (auto at = buffer.begin(); at != end; ++at) {
          const unsigned char c = static_cast<unsigned char>(*at);
          oemLetters += c >= 0x80 && c <= 0x9F;
          ansiLetters += c >= 0xC0;
        }
        first = false;
      }
      if (end != buffer.begin() + got) break;
    }
    file.SeekToBegin();
  } catch (const CFileException&) {
    return SieTextEncoding::oem;  // the reading proper meets the error again and reports it
  }
  if (detector.IsUtf8()) return SieTextEncoding::utf8;
  return ansiLetters > oemLetters ? SieTextEncoding::raw : SieTextEncoding::oem;
}

}  // namespace

bool CSieFile::OpenRead(const CString& path) { return Open(path, false); }

bool CSieFile::OpenHead(const CString& path) { return Open(path, true); }

bool CSieFile::Open(const CString& path, bool headOnly) {
  CloseFile();
  open_ = file_.Open(path, kReadFlags | RegularFileFlag(ownNameOnly_));
  if (open_ && !raw_) encoding_ = DetectEncoding(file_, headOnly);
  if (open_)
    splitter_ = std::make_unique<CSieLineSplitter>(
        [this](char* buffer, std::size_t count) { return std::ptrdiff_t(file_.Read(buffer, UINT(count))); });
  return open_;
}

bool CSieFile::OpenWrite(const CString& path) {
  CloseFile();
  open_ = file_.Open(path, kWriteFlags | RegularFileFlag(ownNameOnly_));
  return open_;
}

bool CSieFile::CloseFile() {
  splitter_.reset();
  open_ = false;
  try {
    file_.Close();
  } catch (const CFileException&) {
    return false;
  }
  return true;
}

bool CSieFile::ReadLine(CString& line) {
  line.Empty();
  const SieTextEncoding encoding = raw_ ? SieTextEncoding::raw : encoding_;
  if (!splitter_ || !SieReadRecordLine(*splitter_, encoding, lineBuffer_)) return false;
  // Copied into the caller's text, whose storage a reading loop reuses line after line: a file of a million
  // lines is read without a million allocations.
  const int length = int(lineBuffer_.size());
  std::memcpy(line.GetBufferSetLength(length), lineBuffer_.data(), lineBuffer_.size());
  line.ReleaseBuffer(length);
  return true;
}

bool CSieFile::ReadRecord(CSieRecord& record) {
  const SieTextEncoding encoding = raw_ ? SieTextEncoding::raw : encoding_;
  // The fields point into the read buffer, or into the record's own line, whose storage a reading loop keeps from
  // line to line.
  if (splitter_) return SieReadRecordLine(*splitter_, encoding, record.line_, record.fields_);
  record.line_.clear();
  record.fields_.Split(record.line_);
  return false;
}

bool CSieFile::WriteEmptyLine() {
  if (!open_ || splitter_) return false;
  try {
    file_.Write("\r\n", 2);
  } catch (const CFileException&) {
    return false;
  }
  return true;
}

bool CSieFile::WriteBlanks(int count) {
  if (!open_ || splitter_) return false;
  const std::string blanks(size_t(count > 0 ? count : 0), ' ');
  try {
    file_.Write(blanks.data(), UINT(blanks.size()));
  } catch (const CFileException&) {
    return false;
  }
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
  // A failed write may leave the line partly written; the caller learns of it here.
  try {
    file_.Write(bytes.data(), UINT(bytes.size()));
  } catch (const CFileException&) {
    return false;
  }
  return true;
}

CString CSieFile::GetField(const CString& line, int n) { return CString(SieGetField(line.view(), n)); }

CString CSieFile::GetFieldText(const CString& line, int n) { return CString(SieGetFieldText(line.view(), n)); }

int CSieFile::GetLabelIndex(const CString& line, const CString& keywords) {
  return SieGetLabelIndex(line.view(), keywords.view());
}

namespace {

CLong LongOfField(std::string_view field) {
  CLong value;
  if (field.empty())
    value.SetInvalid();
  else
    value.SetValue(LeadingNumber(CString(field)));
  return value;
}

SieAmountStatus AmountOfField(std::string_view field, CNum2& amount) {
  int64_t hundredths = 0;
  const SieAmountParse parsed = field.empty() ? SieAmountParse::damaged : SieParseAmount(field, hundredths);
  // An amount too large for the program is no amount it can take.
  if (parsed == SieAmountParse::damaged || parsed == SieAmountParse::tooLarge) {
    amount.SetInvalid();
    return field.empty() ? SieAmountStatus::missing : SieAmountStatus::damaged;
  }
  // Whole hundredths already: nothing to round.
  amount.SetRaw(hundredths * (CNum::kUnit / 100), false, 6);
  return parsed == SieAmountParse::rounded ? SieAmountStatus::rounded : SieAmountStatus::exact;
}

}  // namespace

CLong CSieFile::GetFieldLong(const CString& line, int n) { return LongOfField(GetField(line, n).view()); }

CNum2 CSieFile::GetFieldNum2(const CString& line, int n) {
  CNum2 amount;
  ReadFieldNum2(line, n, amount);
  return amount;
}

SieAmountStatus CSieFile::ReadFieldNum2(const CString& line, int n, CNum2& amount) {
  return AmountOfField(GetField(line, n).view(), amount);
}

CLong CSieRecord::GetFieldLong(int n) const { return LongOfField(fields_.Field(n)); }

SieAmountStatus CSieRecord::ReadFieldNum2(int n, CNum2& amount) const { return AmountOfField(fields_.Field(n), amount); }

CString CSieFile::SieAmountText(const CNum& amount) { return amount.GetText(kStyleTrimmed, '.', 0); }

CString CSieFile::NormalizeSieAmount(const CString& text) {
  CNum amount;
  amount.SetText(text, 1, 1);
  return SieAmountText(amount);
}

CString CSieFile::SieDateText(const CPDate& date) { return date.IsValid() ? date.GetText(3, 0) : CString(); }

CString CSieFile::NormalizeSieDate(const CString& text) {
  CPDate date;
  date.Parse(text);
  return SieDateText(date);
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

CString CSieFile::LineTooLongText(const CString& path) const {
  return Format("Filen %s kan inte läsas som SIE-fil: rad %d är längre än %d tecken. Filen saknar troligen "
                "radslut eller är ingen SIE-fil.",
                PathAsUserKnowsIt(path), LineNumber(), int(CSieLineSplitter::kLongestLine));
}

bool CSieFile::EndsSieHead(const CSieRecord& record) {
  static const CSieKeywords kBodyKeywords(
      "KONTO\tKTYP\tENHET\tSRU\tDIM\tUNDERDIM\tOBJEKT\tIB\tUB\tOIB\tOUB\tRES\tPSALDO\tPBUDGET\tVER\tTRANS");
  const std::string_view first = record.Fields().Raw(0);
  if (first.size() <= 1 || first[0] != '#') return true;
  return record.GetLabelIndex(kBodyKeywords) >= 0;
}

bool CSieFile::ReadSieFileInfo(const CString& path, SieFileInfo& info) {
  ClearInfo(info);
  CSieFile file(false);
  if (!file.OpenHead(path)) {
    ShowFileWarning(IDS_FILE_CANNOT_READ, PathAsUserKnowsIt(path));
    return false;
  }
  CString startText, endText, coverageText;
  bool headEnded = false;
  for (CString line; !headEnded && file.ReadLine(line);) {
    switch (GetLabelIndex(line, kHeadKeywords)) {
      case kOrgNo:
        info.OrgNo = GetField(line, 1);
        break;
      case kCompanyName:
        info.CompanyName = GetField(line, 1);
        break;
      case kFiscalYear:
        if (const int32_t year = GetFieldLong(line, 1).GetValue(); year == 0) {
          if (CString text = ParseDateField(line, 2, info.YearStart); !text.IsEmpty()) startText = text;
          if (CString text = ParseDateField(line, 3, info.YearEnd); !text.IsEmpty()) endText = "-" + text;
        } else if (year == -1) {
          ParseDateField(line, 2, info.PrevYearStart);
          ParseDateField(line, 3, info.PrevYearEnd);
        }
        break;
      case kCoverage:
        if (CString text = ParseDateField(line, 1, info.CoverageDate); !text.IsEmpty()) coverageText = "-" + text;
        break;
      case kGenerated:
        ParseDateField(line, 1, info.GenerationDate);
        break;
      case kSieType:
        info.SieType = GetFieldLong(line, 1).GetValue();
        break;
      case kAccount:
      case kOpeningBalance:
        headEnded = true;  // the head ends at the first account or opening balance
        break;
      default:
        break;
    }
  }
  info.PeriodText = startText + (coverageText.IsEmpty() ? endText : coverageText);
  return true;
}
