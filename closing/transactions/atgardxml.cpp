// The action file: the three lists' sections under the root "Åtgärder", one element "Åtgärd" a row with its
// number, check text and row number; appendix actions also carry the account intervals of their appendix, since
// appendix ids differ between closings and the importer places the actions by their accounts.
#include <algorithm>
#include <functional>
#include <utility>

#include "closing/document/file/appendixdelete.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/statements/kontobuf.h"
#include "closing/transactions/atgardhanterare.h"
#include "framework/files/xmlreader.h"
#include "framework/values/intvalue.h"
#include "framework/values/xmlwriter.h"
#include "platform/base/codepage.h"
#include "platform/base/hook.h"

namespace {

constexpr char kActionRoot[] = "Åtgärder";
constexpr char kActionElement[] = "Åtgärd";
constexpr char kAppendixSection[] = "Bilage";
// The highest account number the importer looks for in an action's intervals.
constexpr int32_t kHighestImportAccount = 9999;

// An account without an appendix gives -1, which PlaceByAccounts skips.
int ClosingAppendixOfAccount(int32_t baseAccount) {
  const CBilageNodeInfo* node = FindClosingAppendixForBaseAccount(baseAccount);
  return node ? node->formUid : -1;
}

bool ClosingAppendixIntervals(int appendixId, CString& intervals) {
  CBokfData* closing = GetBokfData();
  // No closing, no form with this id, or a form of another class all end as "not found", and
  // intervals is then left untouched.
  auto* appendix = closing ? dynamic_cast<CBlk000*>(closing->FindFormByUid(kFormType000, appendixId)) : nullptr;
  if (!appendix) return false;
  appendix->GetRowIntervals(intervals);
  return true;
}

using Places = CHook<CAppendixActionPlaces, struct PlacesTag>;

// The lookups can be replaced through SetAppendixActionPlaces. Each one that is not set falls back
// on its own to the current closing, so a caller may replace just one of them.
int AppendixOfAccount(int32_t account) {
  return Places::Get().appendixOfAccount ? Places::Get().appendixOfAccount(account) : ClosingAppendixOfAccount(account);
}

bool IntervalsOfAppendix(int appendixId, CString& intervals) {
  return Places::Get().intervalsOfAppendix ? Places::Get().intervalsOfAppendix(appendixId, intervals)
                                      : ClosingAppendixIntervals(appendixId, intervals);
}

CString SectionPath(const char* section) { return CString(kActionRoot) + "/" + section; }

// Text that is not a valid number gives 0 and does not fail the import.
int32_t XmlNumber(const CString& text) {
  CInt number;
  number.SetText(text);
  return number.IsValid() ? int32_t(int(number)) : 0;
}

// Node texts and names are converted from UTF-8 to code page 1252 before they are stored in a row
// or compared with a name.
CString NodeText(const CXmlNode& node) { return CString(Utf8ToCp1252(node.Text())); }
CString NodeName(const CXmlNode& node) { return CString(Utf8ToCp1252(node.NodeName())); }

// Reads one action element's children by name, without regard to case; intervals only for the appendix section.
CAtgardPost ReadAction(const CXmlNode& action, CString* intervals) {
  // What the element does not give keeps its default, so an imported action starts as not done,
  // without date, signature, comment or reference.
  CAtgardPost row;
  for (CXmlNode child = action.FirstChild(); child; child = child.NextSibling()) {
    if (child.NodeType() != XmlNodeType::Element) continue;
    // Names that are not known are passed over, and when a name occurs twice the last one counts.
    const CString name = NodeName(child);
    if (name.CompareNoCase("Nr") == 0) row.Nr = XmlNumber(NodeText(child));
    else if (name.CompareNoCase("Kontroll") == 0) row.Kontroll = NodeText(child);
    else if (name.CompareNoCase("RadNr") == 0) row.RadNr = XmlNumber(NodeText(child));
    else if (intervals && name.CompareNoCase("Kod") == 0) row.Kod = XmlNumber(NodeText(child));
    else if (intervals && name.CompareNoCase("KontoIntervall") == 0) *intervals = NodeText(child);
  }
  return row;
}

// The section's actions, every child element whatever its name; false when the document lacks the section.
bool ReadActionXmlSection(CPXMLReader& reader, const char* section,
                          const std::function<void(const CXmlNode&)>& onAction) {
  // The reader must stand on the section before its children can be walked. When the section is
  // missing, onAction has not been called at all.
  if (!reader.SelectNode(SectionPath(section))) return false;
  for (CXmlNode child = reader.FirstChild(); child; child = child.NextSibling())
    if (child.NodeType() == XmlNodeType::Element) onAction(child);
  return true;
}

// Writes what identifies the action, not how far it has come: the done mark, date, signature,
// comment and reference stay out of the file. Null intervals leave out the KontoIntervall element,
// whereas an empty text still writes it.
void WriteAction(CPXMLWriter& writer, const CAtgardPost& row, const CString* intervals) {
  writer.StartElement(kActionElement);
  writer.EndStartTag();
  writer.WriteIntElement("Nr", row.Nr);
  writer.WriteElement("Kontroll", row.Kontroll);
  writer.WriteIntElement("RadNr", row.RadNr);
  if (intervals) writer.WriteElement("KontoIntervall", *intervals);
  writer.EndElement(kActionElement);
}

}  // namespace

// Replaces the two lookups that import and export use for appendix actions. A value with both
// functions unset brings back the lookups in the current closing.
CAppendixActionPlaces SetAppendixActionPlaces(CAppendixActionPlaces places) { return Places::Set(std::move(places)); }

// ExportXml writes this name as the section element and the import selects by it, so a changed
// name makes files written earlier fail to import.
const char* CStandardAtgardHanterare::SectionName() const {
  return kind_ == 1 ? "AtgarderArsredovisning" : "Generella";
}

bool CStandardAtgardHanterare::ImportXml(CPXMLReader& reader) {
  // The rows are gathered aside and swapped in only when the section was found, so a document
  // without it leaves the list as it was. A section that is there but has no actions empties the
  // list.
  std::vector<std::unique_ptr<CAtgardPost>> read;
  if (!ReadActionXmlSection(reader, SectionName(), [&](const CXmlNode& action) {
        read.push_back(std::make_unique<CAtgardPost>(ReadAction(action, nullptr)));
      }))
    return false;
  rows_ = std::move(read);
  return true;
}

void CStandardAtgardHanterare::ExportXml(CPXMLWriter& writer) const {
  writer.StartElement(SectionName());
  writer.EndStartTag();
  for (const auto& row : rows_) WriteAction(writer, *row, nullptr);
  writer.EndElement(SectionName());
}

// An action without intervals of its own is given none: carrying over the previous action's intervals would
// attach it to appendices it never named.
bool CBilageAtgardHanterare::ImportXml(CPXMLReader& reader) {
  std::vector<std::pair<CAtgardPost, CString>> read;
  if (!ReadActionXmlSection(reader, kAppendixSection, [&](const CXmlNode& action) {
        CString intervals;
        CAtgardPost row = ReadAction(action, &intervals);
        read.emplace_back(std::move(row), std::move(intervals));
      }))
    return false;
  // Clearing waits until the section has been read, so a missing one costs no rows. An action
  // whose accounts lead to no appendix is not added, so the list can become shorter than the
  // section.
  Clear();
  for (auto& [row, intervals] : read) PlaceByAccounts(std::make_unique<CAtgardPost>(std::move(row)), intervals);
  return true;
}

// Adds one copy of the action for each appendix its accounts lead to. With "1510-1512", accounts
// 1510, 1511 and 1512 are looked up; if the first two belong to appendix 7 and the third to
// appendix 9, two rows are added, with Kod 7 and Kod 9. Empty intervals add nothing.
void CBilageAtgardHanterare::PlaceByAccounts(std::unique_ptr<CAtgardPost> action, const CString& intervals) {
  CString wanted = intervals;
  wanted.Replace("-", "..");
  std::vector<int> appendices;
  // Every account number up to the limit is tried, and the appendix is looked up only for those
  // inside the intervals. The appendices therefore come in the order of their lowest matching
  // account.
  for (int32_t account = 0; account <= kHighestImportAccount && !wanted.IsEmpty(); ++account) {
    if (!CKontoBuf::IsAccountInIntervals(account, wanted)) continue;
    const int appendix = AppendixOfAccount(account);
    // Several accounts often share an appendix; without the search in the list, each of them would
    // add a row of its own.
    if (appendix < 0 || std::find(appendices.begin(), appendices.end(), appendix) != appendices.end()) continue;
    appendices.push_back(appendix);
  }
  for (int appendix : appendices) {
    auto row = std::make_unique<CAtgardPost>(*action);
    // The id found in this closing replaces any Kod read from the file.
    row->Kod = appendix;
    Add(std::move(row));
  }
}

void CBilageAtgardHanterare::ExportXml(CPXMLWriter& writer) const {
  writer.StartElement(kAppendixSection);
  writer.EndStartTag();
  for (const auto& row : rows_) {
    CString intervals;
    // A row whose appendix is not found is still written, but without intervals, and an import of
    // that file then places it nowhere.
    const bool known = IntervalsOfAppendix(row->Kod, intervals);
    WriteAction(writer, *row, known ? &intervals : nullptr);
  }
  writer.EndElement(kAppendixSection);
}

// Builds the whole file as text, with the three lists as sections under the root. ImportActionFile
// finds the sections by path, so it does not depend on their order here, and it reads none of the
// root's attributes.
CString BuildActionFile(const CString& companyName, const CString& orgNumber, const CPDate& savedOn) {
  CPXMLWriter writer("?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?");
  writer.Append("\r\n");
  writer.StartElement(kActionRoot);
  writer.WriteAttribute("savedBy", "Zelko Fjolmar");
  CString date;
  date.Format("%04d-%02d-%02d", savedOn.GetYear(), savedOn.GetMonth(), savedOn.GetDay());
  writer.WriteAttribute("savedOn", date);
  writer.WriteAttribute("companyName", companyName);
  writer.WriteAttribute("organizationalNumber", orgNumber);
  writer.EndStartTag();
  GetStandardAtgardHanterare0().ExportXml(writer);
  GetBilageAtgardHanterare().ExportXml(writer);
  GetStandardAtgardHanterare().ExportXml(writer);
  writer.EndElement(kActionRoot);
  return writer;
}

bool ImportActionFile(CPXMLReader& reader) {
  const char* sections[] = {GetStandardAtgardHanterare0().SectionName(), kAppendixSection,
                            GetStandardAtgardHanterare().SectionName()};
  // All three sections are looked for before any list is touched. Without this pass, a file
  // lacking the last section would replace the first two lists and then fail.
  for (const char* section : sections)
    if (!reader.SelectNode(SectionPath(section))) return false;
  return GetStandardAtgardHanterare0().ImportXml(reader) && GetBilageAtgardHanterare().ImportXml(reader) &&
         GetStandardAtgardHanterare().ImportXml(reader);
}
