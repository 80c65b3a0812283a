#include "windows/exchange/export/templatexml.h"

#include <cinttypes>
#include <cstdio>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/repvisitor.h"
#include "closing/report/print/repvisitorxmlkopplingref.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/files/siefile.h"
#include "framework/values/format.h"
#include "framework/values/xmlwriter.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "windows/exchange/export/exportfolder.h"

namespace {

constexpr char kTemplateRowLabels[] = "RUBRIK\tSUMMA\tLINJE\tTOMRAD\tSIDBRYT\tFILSLUT\tSLUT";
constexpr int kTemplateRowKinds = 5;
constexpr int kTemplateFileEnd = 5;
constexpr int kTemplateSlut = 6;

// The attribute key of a template line: the label without "#", its Swedish letters without diacritics, lower-case
// but for the first letter (INTERVALL gives Intervall).
CString TemplateAttributeKey(const CString& label) {
  CString key;
  for (int i = 0; i < label.GetLength(); ++i) {
    char c = label.GetAt(i);
    if (c == '#') continue;
    switch (static_cast<unsigned char>(c)) {
      case 0xC5: case 0xC4: c = 'a'; break;  // Å Ä
      case 0xE5: case 0xE4: c = 'a'; break;  // å ä
      case 0xD6: case 0xF6: c = 'o'; break;  // Ö ö
      default: if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a'); break;
    }
    key += c;
  }
  if (!key.IsEmpty() && key.GetAt(0) >= 'a' && key.GetAt(0) <= 'z')
    key = CString(char(key.GetAt(0) - 'a' + 'A')) + key.Mid(1);
  return key;
}

bool IsXmlName(const CString& key) {
  if (key.IsEmpty()) return false;
  for (int i = 0; i < key.GetLength(); ++i) {
    const char c = key.GetAt(i);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!letter && (i == 0 || !other)) return false;
  }
  return true;
}

// One template row being built: its start and its attribute lines, and the keys it already has.
class CTemplateRow {
 public:
  void Begin(int number, const CString& kind, const CString& text) {
    CPXMLWriter start;
    start.StartElement("Rad");
    start.WriteIntAttribute("Nr", number);
    start.WriteAttribute("Typ", kind);
    start.WriteAttribute("Text", text);
    text_ = start + " ";
    keys_.clear();
    begun_ = true;
  }
  // A repeated key gets "FG" until it is new to the row. The value is escaped: an apostrophe, an ampersand or a
  // less-than sign in a template text must not break the document.
  void AddAttribute(const CString& label, const CString& value) {
    if (!begun_) return;
    CString key = TemplateAttributeKey(label);
    // A brace line or a label of other characters gives no attribute name a reader would accept.
    if (!IsXmlName(key)) return;
    while (HasKey(key)) key += "FG";
    keys_.push_back(key);
    CPXMLWriter escaped;
    escaped.WriteAttribute("v", value.IsEmpty() ? "1" : value.c_str());
    // The writer gives " v='...'": the value between the quotes.
    const CString quoted = escaped.Mid(4, escaped.GetLength() - 5);
    text_ += Format("%s='%s' ", key.c_str(), quoted.c_str());
  }
  void FlushTo(CString& xml) {
    if (!begun_) return;
    xml += text_ + "/>\r\n";
    begun_ = false;
  }

 private:
  bool HasKey(const CString& key) const {
    for (const CString& known : keys_)
      if (known == key) return true;
    return false;
  }
  CString text_;
  std::vector<CString> keys_;
  bool begun_ = false;
};

}  // namespace

CString ConvertTemplateFileToXml(const CString& path, const CString& elementName) {
  CString xml = Format("<%s>\r\n", elementName.c_str());
  CSieFile file(true);
  bool read = file.OpenRead(path);
  if (read) {
    CTemplateRow row;
    int rows = 0;
    CString line;
    try {
      while (file.ReadLine(line)) {
        const int label = CSieFile::GetLabelIndex(line, kTemplateRowLabels);
        if (label == kTemplateSlut) continue;
        if (label == kTemplateFileEnd) break;
        if (label >= 0 && label < kTemplateRowKinds) {
          row.FlushTo(xml);
          row.Begin(++rows, CSieFile::GetField(line, 0).Mid(1), CSieFile::GetFieldText(line, 1));
          continue;
        }
        row.AddAttribute(CSieFile::GetField(line, 0), CSieFile::GetFieldText(line, 1));
      }
    } catch (const CFileException&) {
      read = false;
    }
    // A template that ends without its end line still has its last row written.
    row.FlushTo(xml);
    file.CloseFile();
  }
  if (!read) PMessageBoxWarning(Format("Kan inte läsa '%s'.", PathAsUserKnowsIt(path.c_str())), "OK");
  return xml + Format("</%s>\r\n", elementName.c_str());
}

CString ConvertTemplateTextToXml(const CString& fileName, const CString& elementName) {
  return ConvertTemplateFileToXml(GetSieExportFolder() + ExportFileNamePart(fileName), elementName);
}

CNoteXmlWriter::~CNoteXmlWriter() = default;

void CNoteXmlWriter::CloseNote(const CString& /*name*/) {
  if (open_) xml_.Append("</Not>\r\n");
  open_ = false;
  rowCounter_ = 0;
}

void CNoteXmlWriter::WriteRow(const CString& name, const CString& reference, std::optional<int64_t> current,
                              std::optional<int64_t> previous, bool isSum, bool isSubSum) {
  if (!openNoteName_.IsEmpty() && openNoteName_ != noteName_) CloseNote(openNoteName_);
  if (!open_) {
    xml_.StartElement("Not");
    xml_.WriteAttribute("Namn", noteName_);
    xml_.EndStartTag();
    openNoteName_ = noteName_;
    open_ = true;
  }
  const auto whole = [](int64_t value) {
    char text[32];
    snprintf(text, sizeof text, "%" PRId64, value);
    return CString(text);
  };
  xml_.StartElement("NotRad");
  xml_.WriteIntAttribute("UnikID", rowCounter_++);
  xml_.WriteAttribute("RadNamn", name);
  xml_.WriteAttribute("KopplingsRef", reference);
  if (current) xml_.WriteAttribute("Saldo", whole(*current));
  if (previous) xml_.WriteAttribute("SaldoFG", whole(*previous));
  xml_.WriteBoolAttribute("IsSumma", isSum);
  xml_.WriteBoolAttribute("IsDelSumma", isSubSum);
  xml_.Append("/>\r\n");
}

CString WriteXbrlUnitElement(const CString& elementName, const CRepTabell* replacedTable,
                             CRepTabell* replacementTable, int replacementRowLevel) {
  const CBokfData* closing = GetBokfData();
  static constexpr const char* kUnits[] = {"kr", "kkr", "Mkr", "SEK"};
  const int unit = closing ? closing->amountUnit : 0;
  CPXMLWriter xml;
  xml.Append(Format("<%s Enhet=\"%s\" XBRL=\"%s\">\r\n", elementName.c_str(),
                    unit >= 0 && unit < 4 ? kUnits[unit] : "kr",
                    closing && closing->IsElectronicK2Filing() ? "Ja" : "Nej"));
  if (IReportCtrl* report = GetReportCtrl()) {
    CNoteXmlWriter notes(xml);
    CRepVisitorXMLKopplingRef visitor(notes, replacedTable, replacementTable, replacementRowLevel);
    visitor.VisitCtrl(report);
    // A note still open when the walk ends is closed with the element.
    notes.CloseNote(CString());
  }
  xml.Append(Format("</%s>\r\n", elementName.c_str()));
  return xml;
}
