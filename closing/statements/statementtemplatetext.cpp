#include "closing/statements/statementtemplatetext.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/settings/settings.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementintervals.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/files/siefile.h"
#include "framework/messages/appmessages.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"

namespace {

enum RowLabel : int {
  kLabelHeading, kLabelSum, kLabelLine, kLabelBlank, kLabelEnd, kLabelPageBreak, kLabelBr, kLabelBrEnd, kLabelRr,
  kLabelRrEnd, kLabelBfl, kLabelArl, kLabelPart, kLabelVersion, kLabelK2,
};

enum AttributeLabel : int {
  kAttrRadId, kAttrLevel, kAttrIngar, kAttrNoteRef, kAttrIntervals, kAttrEnd, kAttrRounding, kAttrFontSize,
  kAttrBold, kAttrItalic, kAttrAssetSide, kAttrId, kAttrSubHeading, kAttrBoldSum, kAttrRowHeight, kAttrHideZero,
  kAttrHeadingRow, kAttrXbrlId, kAttrInstant, kAttrCredit,
};

// Closing files before this version stored the heading-row mark as "DELRUBRIK".
constexpr int32_t kFirstVersionWithHeadingRow = 70;
// The single-list file is written under this name beside the target, then renamed onto it.
constexpr char kTemplateTempName[] = "TmpFileName1.tmp";

StatementTemplateReimporter& Reimporter() {
  static StatementTemplateReimporter reimporter = nullptr;
  return reimporter;
}

CStatementFilingQueries& FilingQueries() {
  static CStatementFilingQueries queries;
  return queries;
}

// A number field; a missing one reads as 0.
int32_t TemplateFieldInt(const CString& line, int n) {
  const CLong value = CSieFile::GetFieldLong(line, n);
  return value.IsValid() ? value.GetValue() : 0;
}

// A row id as the writer puts it (unsigned decimal) or as older texts had it (a negative number for the upper
// half); anything beyond 32 bits is no id, and the row gets a new one. Leading blanks and a sign are read as the
// other numbers' are.
uint32_t TemplateRowId(const CString& line) {
  const CString text = CSieFile::GetFieldText(line, 1);
  int pos = 0;
  while (pos < text.GetLength() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  const bool negative = pos < text.GetLength() && text[pos] == '-';
  if (pos < text.GetLength() && (text[pos] == '-' || text[pos] == '+')) ++pos;
  constexpr int64_t kBeyond = int64_t(UINT32_MAX) + 1;
  int64_t value = 0;
  for (; pos < text.GetLength() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
    value = std::min<int64_t>(value * 10 + (text[pos] - '0'), kBeyond);
  if (negative) return value <= int64_t(INT32_MAX) + 1 ? uint32_t(-value) : 0;
  return value < kBeyond ? uint32_t(value) : 0;
}

// Attributes are kept as the text writes them back: a switch that is not "by level" (-1) is on or off, and a size
// or a height that is not above 0 is "by level", so that a template read and written again reads the same.
int32_t TemplateSwitch(const CString& line) {
  const int32_t value = TemplateFieldInt(line, 1);
  return value == -1 ? -1 : value != 0 ? 1 : 0;
}

int32_t TemplateSize(const CString& line) {
  const int32_t value = TemplateFieldInt(line, 1);
  return value > 0 ? value : -1;
}

CString Decimal(int32_t value) { return Format("%d", value); }

CString UnsignedText(uint32_t value) {
  CString text;
  text.Format("%u", value);
  return text;
}

bool WriteFlag(CSieFile& file, const char* keyword, int32_t flag) { return flag == 0 || file.WriteRecord(keyword); }

bool WriteIf(CSieFile& file, bool condition, const char* keyword, const CString& field) {
  return !condition || file.WriteRecord(keyword, field);
}

bool WriteHeadingOrSum(CSieFile& file, const CBrRrMallNodeInfo& row) {
  bool ok = WriteTextRecord(file, row.kind == kTemplateRowSum ? "SUMMA" : "RUBRIK", row.text);
  // Written whenever set: a save of a closing that does not file electronically must not lose them.
  ok = ok && WriteIf(file, !row.xbrlId.IsEmpty(), "IDXBRL", row.xbrlId);
  ok = ok && WriteFlag(file, "INSTANT", row.instant) && WriteFlag(file, "CREDIT", row.credit);
  ok = ok && file.WriteRecord("ID", UnsignedText(row.id)) && file.WriteRecord("NIVÅ", Decimal(row.level));
  ok = ok && WriteIf(file, !row.intervals.IsEmpty(), "INTERVALL", row.intervals);
  ok = ok && WriteIf(file, !row.noteRef.IsEmpty(), "NOTREF", row.noteRef);
  ok = ok && WriteIf(file, row.HasRoundingMarkThisYear(), "AVRUNDNINGDIFF", "0");
  ok = ok && WriteIf(file, row.HasRoundingMarkLastYear(), "AVRUNDNINGDIFF", "-1");
  ok = ok && WriteIf(file, row.fontSize > 0, "FONTSTORLEK", Decimal(row.fontSize));
  ok = ok && WriteIf(file, row.bold != -1, "FONTFET", row.bold ? "1" : "0");
  ok = ok && WriteIf(file, row.italic != -1, "FONTKURSIV", row.italic ? "1" : "0");
  ok = ok && WriteFlag(file, "TILLGÅNGSIDA", row.assetSide);
  ok = ok && file.WriteRecord("DELRUBRIK", row.subHeading ? "1" : "0");
  ok = ok && WriteFlag(file, "FETSUMMA", row.boldSum);
  ok = ok && WriteIf(file, row.rowHeight > 0, "RADHÖJD", Decimal(row.rowHeight));
  ok = ok && WriteFlag(file, "GÖMSALDO0", row.hideZeroBalance) && WriteFlag(file, "RUBRIKRAD", row.headingRow);
  return ok;
}

bool WriteIdAndLevel(CSieFile& file, const CBrRrMallNodeInfo& row) {
  return file.WriteRecord("ID", UnsignedText(row.id)) && file.WriteRecord("NIVÅ", Decimal(row.level));
}

void ApplyAttribute(CBrRrMallNodeInfo& row, int label, const CString& line) {
  switch (label) {
    case kAttrLevel: row.level = TemplateFieldInt(line, 1); break;
    case kAttrNoteRef: row.noteRef = CSieFile::GetFieldText(line, 1); break;
    case kAttrIntervals: row.intervals = NormalizeIntervalText(CSieFile::GetFieldText(line, 1)); break;
    case kAttrRounding: {
      const int32_t year = TemplateFieldInt(line, 1);
      if (year == 0) row.roundingThisYear = 1;
      if (year == -1) row.roundingLastYear = 1;
      break;
    }
    case kAttrFontSize: row.fontSize = TemplateSize(line); break;
    case kAttrBold: row.bold = TemplateSwitch(line); break;
    case kAttrItalic: row.italic = TemplateSwitch(line); break;
    case kAttrAssetSide: row.assetSide = 1; break;
    case kAttrId: row.id = TemplateRowId(line); break;
    case kAttrSubHeading: {
      const int32_t value = TemplateFieldInt(line, 1) != 0 ? 1 : 0;
      if (value != 0 && loadingFileVersion >= 0 && loadingFileVersion < kFirstVersionWithHeadingRow)
        row.headingRow = 1;
      else
        row.subHeading = value;
      break;
    }
    case kAttrBoldSum: row.boldSum = 1; break;
    case kAttrRowHeight: row.rowHeight = TemplateSize(line); break;
    case kAttrHideZero: row.hideZeroBalance = 1; break;
    case kAttrHeadingRow: row.headingRow = 1; break;
    case kAttrXbrlId: row.xbrlId = CSieFile::GetFieldText(line, 1); break;
    case kAttrInstant: row.instant = 1; break;
    case kAttrCredit: row.credit = 1; break;
    default: break;  // "RADID" and "INGÅR" are read and ignored
  }
}

// A template text holds printable characters and blanks only; a control byte means a damaged or foreign file.
bool HoldsControlBytes(const CString& line) {
  return std::any_of(line.str().begin(), line.str().end(), [](char c) { return (unsigned char)(c) < 0x20; });
}

// Why a template text was refused, for the message.
enum class TemplateFault { none, cut, damaged };

// The rows of a template text in file order, with the version it names.
struct CTemplateRead {
  std::vector<std::unique_ptr<CBrRrMallNodeInfo>> rows;
  int32_t version = 0;
  bool versionRead = false;
  bool endRead = false;
  TemplateFault fault = TemplateFault::none;
};

std::unique_ptr<CBrRrMallNodeInfo> NewTemplateRow(int label, const CString& line) {
  auto row = std::make_unique<CBrRrMallNodeInfo>();
  row->expanded = 1;
  row->shown = 0;
  static const int32_t kKinds[] = {kTemplateRowHeading, kTemplateRowSum, kTemplateRowLine, kTemplateRowBlank, kTemplateRowEnd, kTemplateRowPageBreak};
  row->kind = kKinds[label];
  if (label == kLabelHeading || label == kLabelSum) row->text = DecodeLineBreaks(CSieFile::GetFieldText(line, 1));
  return row;
}

// A line, blank row or page break keeps only what its text keeps (its id and level, a line also its sub-heading
// mark): attributes that no save would write back are not taken in, so that a read list is the list it writes.
void KeepWrittenAttributes(int label, std::unique_ptr<CBrRrMallNodeInfo>& row, const CString& line) {
  if (label != kLabelLine && label != kLabelBlank && label != kLabelPageBreak) return;
  std::unique_ptr<CBrRrMallNodeInfo> kept = NewTemplateRow(label, line);
  kept->id = row->id;
  kept->level = row->level;
  if (label == kLabelLine) kept->subHeading = row->subHeading;
  row = std::move(kept);
}

// The next line of a template text; false at the end, or with the fault set at a line no template text has.
bool NextTemplateLine(CSieFile& file, CString& line, TemplateFault& fault) {
  if (!file.ReadLine(line)) return false;
  if (!HoldsControlBytes(line)) return true;
  fault = TemplateFault::damaged;
  return false;
}

// The attribute lines of a row up to its "SLUT" (or an unknown keyword, "{" or "}"); false when the file ends or
// is damaged first, the fault telling which.
bool ReadAttributeLines(CSieFile& file, CBrRrMallNodeInfo& row, TemplateFault& fault) {
  CString line;
  while (NextTemplateLine(file, line, fault)) {
    const int label = CSieFile::GetLabelIndex(line, kTemplateAttributeKeywords);
    if (label == kAttrEnd || label < 0) return true;
    ApplyAttribute(row, label, line);
  }
  if (fault == TemplateFault::none) fault = TemplateFault::cut;
  return false;
}

void ReadTemplateLines(CSieFile& file, bool balanceSheet, bool combined, CTemplateRead& read) {
  const int opening = balanceSheet ? kLabelBr : kLabelRr;
  const int closing = balanceSheet ? kLabelBrEnd : kLabelRrEnd;
  bool inSection = !combined;
  CString line;
  while (NextTemplateLine(file, line, read.fault)) {
    const int label = CSieFile::GetLabelIndex(line, kTemplateRowKeywords);
    if (combined) {
      if (label == opening || label == closing) {
        inSection = label == opening;
        continue;
      }
      if (!inSection || label == kLabelBfl || label == kLabelArl || label == kLabelK2) continue;
    }
    if (label == kLabelVersion) {
      read.version = TemplateFieldInt(line, 1);
      read.versionRead = true;
      continue;
    }
    if (label < kLabelHeading || label > kLabelPageBreak) continue;
    std::unique_ptr<CBrRrMallNodeInfo> row = NewTemplateRow(label, line);
    if (label == kLabelEnd) {
      read.endRead = true;
    } else if (!ReadAttributeLines(file, *row, read.fault)) {
      return;
    }
    KeepWrittenAttributes(label, row, line);
    if (label == kLabelHeading) row->kind = row->level == 0 ? kTemplateRowTopHeading : kTemplateRowHeading;
    if ((label == kLabelLine || label == kLabelBlank || label == kLabelPageBreak) && row->level == -1) row->level = 1;
    read.rows.push_back(std::move(row));
  }
  // A combined file whose section never closed was cut short.
  if (read.fault == TemplateFault::none && combined && inSection) read.fault = TemplateFault::cut;
}

CString TemplateFaultText(TemplateFault fault, const CString& path) {
  if (fault == TemplateFault::cut)
    return Format("Mallfilen '%s' tar slut mitt i en rad. Den är skadad och har inte lästs in.", PathAsUserKnowsIt(path));
  return Format("Mallfilen '%s' innehåller tecken som inte hör till en mall. Den är skadad och har inte lästs in.",
                PathAsUserKnowsIt(path));
}

CString FolderOf(const CString& path) {
  const int slash = path.ReverseFind('\\');
  return slash < 0 ? CString() : path.Left(slash + 1);
}

}  // namespace

void SetStatementFilingQueries(const CStatementFilingQueries& queries) { FilingQueries() = queries; }

bool StatementIsK2WithoutElectronicFiling() {
  return FilingQueries().isK2WithoutElectronicFiling && FilingQueries().isK2WithoutElectronicFiling();
}

bool StatementIsElectronicK2Filing() {
  return FilingQueries().isElectronicK2Filing && FilingQueries().isElectronicK2Filing();
}

CString EncodeLineBreaks(const CString& caption) {
  CString encoded;
  for (int i = 0; i < caption.GetLength(); ++i) {
    const char ch = caption[i];
    if (ch == '\r')
      encoded += "\\n";
    else if (static_cast<unsigned char>(ch) < 0x20)
      encoded += ch == '\n' ? "" : " ";
    else
      encoded += ch;
  }
  return encoded;
}

CString DecodeLineBreaks(const CString& caption) {
  CString decoded = caption;
  decoded.Replace("\\n", "\r\n");
  return decoded;
}

bool WriteTextRecord(CSieFile& file, const char* keyword, const CString& caption) {
  return file.WriteRecord(keyword, EncodeLineBreaks(caption));
}

bool WriteTemplateRow(CSieFile& file, const CBrRrMallNodeInfo& row) {
  bool ok = true;
  switch (row.kind) {
    case kTemplateRowTopHeading:
    case kTemplateRowHeading:
    case kTemplateRowSum: ok = WriteHeadingOrSum(file, row); break;
    case kTemplateRowLine:
      ok = file.WriteRecord("LINJE") && WriteIdAndLevel(file, row) &&
           file.WriteRecord("DELRUBRIK", row.subHeading ? "1" : "0");
      break;
    case kTemplateRowBlank:
    case kTemplateRowPageBreak:
      ok = file.WriteRecord(row.kind == kTemplateRowBlank ? "TOMRAD" : "SIDBRYT") && WriteIdAndLevel(file, row);
      break;
    default: return true;  // account rows come from the chart, the end row from the reader
  }
  return ok && file.WriteRecord("SLUT") && file.WriteEmptyLine();
}

bool ReadRowAttributes(CSieFile& file, CBrRrMallNodeInfo& row, bool /*balanceSheet*/) {
  TemplateFault fault = TemplateFault::none;
  return ReadAttributeLines(file, row, fault);
}

// The end row is written where it stands, as "FILSLUT": a list read with rows behind its end (or with two ends)
// reads back the same. A list without one gets its "FILSLUT" last.
bool CBrRrTreeNodePtrList::WriteRows(CSieFile& file) const {
  bool ok = file.WriteRecord("VERSION", Decimal(version));
  bool endWritten = false;
  for (int i = 0; ok && i < GetRowCount(); ++i) {
    const CBrRrMallNodeInfo& row = *GetRow(i);
    if (row.kind != kTemplateRowEnd) {
      ok = row.WriteToText(file);
      continue;
    }
    ok = file.WriteRecord("FILSLUT");
    endWritten = true;
  }
  return ok && (endWritten || file.WriteRecord("FILSLUT"));
}

bool CBrRrTreeNodePtrList::LoadTemplate(const CString& path, bool balanceSheet, bool combined, CString* error) {
  CSieFile file(true);
  if (!file.OpenRead(path)) {
    if (error) *error = Format("Kan inte öppna mallfilen '%s'.", PathAsUserKnowsIt(path));
    return false;
  }
  CTemplateRead read;
  try {
    ReadTemplateLines(file, balanceSheet, combined, read);
  } catch (const CFileException&) {
    read.fault = TemplateFault::damaged;
  }
  if (read.fault != TemplateFault::none) {
    if (error) *error = TemplateFaultText(read.fault, path);
    return false;
  }
  // New ids come from the closing's lists when the template goes into one of them; a list of its own numbers its
  // rows itself and leaves the closing's rounding rows alone.
  const bool closingList = this == GetBrTreeList() || this == GetRrTreeList();
  if (read.versionRead) version = read.version;
  for (std::unique_ptr<CBrRrMallNodeInfo>& row : read.rows) {
    if (row->kind != kTemplateRowEnd && row->id == 0) row->id = uint32_t(closingList ? GetMaxId() : int(NextFreeId()));
    Append(std::move(row));
  }
  if (!read.endRead) {
    auto end = std::make_unique<CBrRrMallNodeInfo>();
    end->kind = kTemplateRowEnd;
    end->expanded = 1;
    Append(std::move(end));
  }
  if (balanceSheet)
    ResolveBalanceRoundingRows(closingList);
  else
    ResolveIncomeRoundingRows(closingList);
  return true;
}

bool CBrRrTreeNodePtrList::SaveTemplateText(const CString& path) const {
  const CBaseBokfData* closing = GetClosingData();
  if ((closing && closing->IsReadOnly()) || IsEmpty()) return false;
  const CString temp = FolderOf(path) + kTemplateTempName;
  {
    CSieFile file(true);
    if (!file.OpenWrite(temp)) return false;
    const bool written = WriteRows(file);
    if (!file.CloseFile() || !written) {
      DeleteFileA(temp);
      return false;
    }
  }
  // One rename puts the new copy in the old one's place: at every moment the target is whole, old or new.
  if (!MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temp);
    ShowWarning(Format("Kan ej döpa om '%s' till '%s'", PathAsUserKnowsIt(temp), PathAsUserKnowsIt(path)));
    return false;
  }
  return true;
}

void SetStatementTemplateReimporter(StatementTemplateReimporter reimporter) { Reimporter() = reimporter; }

bool CheckXbrlTemplatesUpToDate() {
  const CBrRrTreeNodePtrList* balanceSheet = GetBrTreeList();
  const CBrRrTreeNodePtrList* incomeStatement = GetRrTreeList();
  if (!StatementIsElectronicK2Filing() || !balanceSheet || !incomeStatement) return true;
  // Read only for their versions: the settings folder need not be writable for that.
  CBrRrTreeNodePtrList newestBalance;
  CBrRrTreeNodePtrList newestIncome;
  newestBalance.LoadTemplate(GetProcentSatsPath("Brxbrl.Mal", false), true, false);
  newestIncome.LoadTemplate(GetProcentSatsPath("Rrxbrl.Mal", false), false, false);
  const bool balanceOutdated = balanceSheet->version < newestBalance.version;
  const bool incomeOutdated = incomeStatement->version < newestIncome.version;
  if (!balanceOutdated && !incomeOutdated) return true;
  constexpr int kAnswerYes = 1;
  const int answer = PMessageBoxQuestion(
      "Det finns uppdaterade mallar för elektronisk inlämning som du inte importerat in till det aktuella fjolmaret. "
      "För att du ska kunna exportera en fil till Bolagsverket måste du använda de senaste mallarna. Uppdatering av "
      "mallarna innebär att alla eventuella ändringar i balansräkningen och resultaträkningen ersätts. Vill du "
      "uppdatera nu?",
      "Ja;Nej", 2, 2);
  if (answer == kAnswerYes && Reimporter()) {
    if (balanceOutdated) Reimporter()(true);
    if (incomeOutdated) Reimporter()(false);
  }
  return false;
}

bool WriteCombinedTemplate(const CString& path, const CBrRrTreeNodePtrList& balanceSheet,
                           const CBrRrTreeNodePtrList& incomeStatement) {
  CSieFile file(true);
  if (!file.OpenWrite(path)) return false;
  const CBaseBokfData* closing = GetClosingData();
  bool ok = file.WriteRecord(closing && closing->reportingLaw == 2 ? "ARL" : "BFL");
  if (ok && StatementIsK2WithoutElectronicFiling()) ok = file.WriteRecord("K2");
  const struct {
    const CBrRrTreeNodePtrList& list;
    const char* open;
    const char* close;
  } sections[] = {{balanceSheet, "BR", "BRSLUT"}, {incomeStatement, "RR", "RRSLUT"}};
  for (const auto& section : sections) {
    if (!ok || section.list.IsEmpty()) continue;
    ok = file.WriteRecord(section.open) && section.list.WriteRows(file) && file.WriteRecord(section.close);
  }
  return file.CloseFile() && ok;
}
