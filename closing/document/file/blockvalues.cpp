#include "closing/document/file/blockvalues.h"

#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "framework/files/cachefile.h"
#include "framework/values/date.h"
#include "framework/values/intvalue.h"
#include "framework/values/num.h"

namespace {

// Files up to this version kept the values in their binary form.
constexpr int32_t kLastBinaryVersion = 8;
constexpr char kInvalidText[] = "#";
constexpr UINT kBinaryLongPad = 4;
constexpr UINT kBinaryNumLeadPad = 4;
constexpr UINT kBinaryNumTailPad = 14;

bool ReadsBinary() { return loadingFileVersion >= 0 && loadingFileVersion <= kLastBinaryVersion; }

void Skip(CPCacheFile& file, UINT count) {
  char bytes[16];
  file.ReadBytes(bytes, count);
}

int32_t ReadInt8(CPCacheFile& file) {
  unsigned char byte = 0;
  file.ReadBytes(&byte, 1);
  return byte;
}

StatementTreeWriter& TreeWriter(int which) {
  static StatementTreeWriter writers[2];
  return writers[which];
}

void ReadNumFromText(CPCacheFile& file, CNum& number) {
  const CString text = file.ReadString();
  if (text.IsEmpty())
    number.SetNull();
  else if (text == kInvalidText)
    number.SetInvalid();
  else if (!number.SetText(text, '.', 0))
    number.SetInvalid();
}

}  // namespace

void WriteBlockLong(CPCacheFile& file, const CLong& value) {
  if (value.IsNull()) {
    file.WriteString("");
  } else if (!value.IsValid()) {
    file.WriteString(kInvalidText);
  } else {
    CString text;
    text.Format("%d", value.GetValue());
    file.WriteString(text);
  }
}

void ReadBlockLong(CPCacheFile& file, CLong& value) {
  if (ReadsBinary()) {
    Skip(file, kBinaryLongPad);
    const int32_t stored = file.ReadLong();
    const int32_t state = file.ReadLong();
    value.SetValue(stored);
    value.SetState(state);
    return;
  }
  const CString text = file.ReadString();
  if (text.IsEmpty())
    value.SetNull();
  else if (text == kInvalidText || !value.SetText(text))
    value.SetInvalid();
}

void WriteBlockDate(CPCacheFile& file, const CPDateEx& date) {
  CString text;
  if (date.HasValue()) text.Format("%04d%02d%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  file.WriteString(text);
}

void ReadBlockDate(CPCacheFile& file, CPDateEx& date) {
  if (ReadsBinary()) {
    const int year = file.ReadShort();
    const int month = ReadInt8(file);
    const int day = ReadInt8(file);
    const int32_t set = file.ReadLong();
    date.Set(year, month, day);
    if (set == 0) date.SetNull();
    return;
  }
  const CString text = file.ReadString();
  if (text.IsEmpty())
    date.SetNull();
  else
    date.Parse(text);
}

void WriteBlockNum(CPCacheFile& file, const CNum& number) { file.WriteNum(number); }

void ReadBlockNum(CPCacheFile& file, CNum& number) {
  if (!ReadsBinary()) {
    ReadNumFromText(file, number);
    return;
  }
  Skip(file, kBinaryNumLeadPad);
  const uint32_t low = uint32_t(file.ReadLong());
  const uint32_t high = uint32_t(file.ReadLong());
  const int32_t state = file.ReadLong();
  Skip(file, kBinaryNumTailPad);
  number.SetRaw(int64_t((uint64_t(high) << 32) | low), false, number.GetDecimals());
  number.SetState(state);
}

void WriteBlockNumText(CPCacheFile& file, const CNum& number) { file.WriteNum(number); }

void ReadBlockNumText(CPCacheFile& file, CNum& number) { ReadNumFromText(file, number); }

void WriteBlockBool(CPCacheFile& file, bool flag) { file.WriteString(flag ? "1" : "0"); }

void ReadBlockBool(CPCacheFile& file, bool& flag) { flag = file.ReadString().CompareNoCase("1") == 0; }

void SetStatementTreeWriters(StatementTreeWriter balanceSheet, StatementTreeWriter incomeStatement) {
  TreeWriter(0) = std::move(balanceSheet);
  TreeWriter(1) = std::move(incomeStatement);
}

bool SaveStatementTrees() {
  const CBokfData* closing = GetBokfData();
  if (!closing) return false;
  const CString bin = closing->GetBinFolder();
  if (TreeWriter(0) && TreeWriter(1)) return TreeWriter(0)(bin + "Br.bin") && TreeWriter(1)(bin + "Rr.bin");
  return closing->brTree.SaveTemplateText(bin + "Br.bin") && closing->rrTree.SaveTemplateText(bin + "Rr.bin");
}
