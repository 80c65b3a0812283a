/*
 * Reads a reference template, counts the references a report uses per year, and edits those of one
 * table on a copy. Both template layouts end up in flat lists where a document or alternative
 * stores only where its part begins; LunvikAlternativesOf and LunvikRowsOf find the end from the
 * entries that follow. The counts from CRepVisitorKopplingRef are handed to CArKopplaRefModel,
 * whose StoreReference keeps them in step with each edit. The report's table changes only at
 * WriteBack.
 */
#include "closing/report/editordata/arkopplaref.h"

#include <sys/stat.h>

#include <string>
#include <utility>

#include "closing/accounts/chart/mappingxml.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"
#include "platform/xml/xmldocument.h"
#include "platform/xml/xmlnode.h"

namespace {

constexpr char kRefCurrentYear[] = "Aktuellt";
constexpr char kRefPreviousYear[] = "Föregående";
constexpr char kRefOldLayoutFault[] = "Felaktig Zelko Lunvik mallfil";
constexpr char kRefNewLayoutFault[] = "Felaktigheter i mallfilen.";

bool RefIsElement(const CXmlNode& node) { return node && node.NodeType() == XmlNodeType::Element; }

// A null parent gives a null node, so lookups can be chained and only the last result tested.
CXmlNode RefFirstElement(const CXmlNode& parent) {
  for (CXmlNode child = parent ? parent.FirstChild() : CXmlNode(); child; child = child.NextSibling())
    if (RefIsElement(child)) return child;
  return CXmlNode();
}

// Skips text and comment nodes between elements. Unlike RefFirstElement it does not test its
// argument, so node must not be null.
CXmlNode RefNextElement(const CXmlNode& node) {
  for (CXmlNode next = node.NextSibling(); next; next = next.NextSibling())
    if (RefIsElement(next)) return next;
  return CXmlNode();
}

// Looks at direct children only, ignores case and returns the first match.
CXmlNode RefChildNamed(const CXmlNode& parent, const char* name) {
  for (CXmlNode child = RefFirstElement(parent); child; child = RefNextElement(child))
    if (FromDomText(child.NodeName()).CompareNoCase(name) == 0) return child;
  return CXmlNode();
}

int RefNumber(const CXmlNode& node, const char* name) { return ReadLeadingNumber(XmlGetAttributeText(node, name)); }

bool RefReadOld(const CXmlNode& root, CLunvikTemplate& result) {
  const CXmlNode block = RefChildNamed(root, "ArsRedovisningKopplingsRefNot");
  const CXmlNode documents = RefChildNamed(block, "RubrikRader");
  const CXmlNode rows = RefChildNamed(block, "NotRader");
  // Both blocks are required before result is touched, so a failed read leaves the lists as they
  // were.
  if (!documents || !rows) return false;
  // A list is emptied only when there are elements to replace it; an empty block keeps the earlier
  // content. The same goes for the rows below.
  if (RefFirstElement(documents)) result.documents.clear();
  for (CXmlNode e = RefFirstElement(documents); e; e = RefNextElement(e))
    result.documents.push_back({RefNumber(e, "UnikID"), XmlGetAttributeText(e, "RadNamn"), RefNumber(e, "Pos"),
                                RefNumber(e, "Level"), XmlGetAttributeText(e, "DocID")});
  if (RefFirstElement(rows)) result.rows.clear();
  for (CXmlNode e = RefFirstElement(rows); e; e = RefNextElement(e))
    result.rows.push_back({RefNumber(e, "UnikID"), XmlGetAttributeText(e, "RadNamn"),
                           XmlGetAttributeText(e, "KopplingsRef")});
  return true;
}

// One document of the new layout and its following siblings, nested documents depth first. A document is listed
// with its first alternative that has rows; an alternative without rows is not listed.
void RefReadNewDocuments(CXmlNode document, CLunvikTemplate& result) {
  for (; document; document = RefNextElement(document)) {
    bool listed = false;
    const CXmlNode alternatives = RefChildNamed(document, "AlternativRader");
    for (CXmlNode alt = RefFirstElement(alternatives); alt; alt = RefNextElement(alt)) {
      // A document whose alternatives all lack rows is never listed, yet its nested documents are
      // still visited further down.
      if (!RefFirstElement(alt)) continue;
      if (!listed) {
        CRubrikRadInfo info;
        info.radNamn = XmlGetAttributeText(document, "Namn");
        info.docId = XmlGetAttributeText(document, "DocID");
        // Taken before the alternative is added, so it is the index that alternative is about to
        // get: with two alternatives already listed, this document gets pos 2.
        info.pos = int(result.alternatives.size());
        result.documents.push_back(info);
        listed = true;
      }
      // The row count so far is the index of this alternative's first row. If the first
      // alternative has three rows, it stores 0 and the next one stores 3; no end is stored, so
      // rows must be appended directly after their alternative.
      result.alternatives.push_back({XmlGetAttributeText(alt, "Namn"), int(result.rows.size()),
                                     XmlGetAttributeText(alt, "Default").CompareNoCase("1") == 0});
      for (CXmlNode row = RefFirstElement(alt); row; row = RefNextElement(row))
        result.rows.push_back({0, XmlGetAttributeText(row, "RadNamn"), XmlGetAttributeText(row, "KopplingsRef")});
    }
    // Called after the document's own alternatives are complete, which keeps the positions rising
    // in list order. The range lookups depend on that.
    RefReadNewDocuments(RefChildNamed(document, "RubrikRad"), result);
  }
}

bool RefReadNew(const CXmlNode& root, CLunvikTemplate& result) {
  const CXmlNode first = RefFirstElement(RefChildNamed(root, "RubrikRader"));
  if (!first) return false;
  // Read into an empty template because the positions are taken from the list sizes; appending to
  // earlier content would shift them all.
  CLunvikTemplate read;
  RefReadNewDocuments(first, read);
  result = std::move(read);
  return true;
}

// Looks up with find, since operator[] would insert a zero entry for each reference asked about.
int RefCount(const CRefCounts& counts, const CString& reference) {
  const auto found = counts.find(reference);
  return found == counts.end() ? 0 : found->second;
}

// An entry that reaches zero is removed, so a reference present in the map has at least one use.
void RefLower(CRefCounts& counts, const CString& reference) {
  const auto found = counts.find(reference);
  if (found == counts.end()) return;
  if (--found->second <= 0) counts.erase(found);
}

bool RefIsYear(const CString& yearType, bool current) {
  return yearType.CompareNoCase(current ? kRefCurrentYear : kRefPreviousYear) == 0;
}

}  // namespace

bool ReadLunvikTemplate(const CString& path, bool newLayout, CLunvikTemplate& result, CString& message) {
  std::string host;
  struct stat info {};
  // The path must lead to a regular file; a directory gets the same "not found" message.
  if (WindowsPathToHost(path, host) != 0 || stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    message = Format("Hittar inte filen '%s'.", PathAsUserKnowsIt(path));
    return false;
  }
  CXmlDocument document;
  document.SetValidateOnParse(false);
  document.Load(host);
  const CXmlNode root = document.DocumentElement();
  const bool isExport = root && FromDomText(root.NodeName()).CompareNoCase("Export") == 0;
  // A missing root or one not named "Export" stops before either reader runs, so result is
  // untouched and the message is the layout's own.
  const bool read = isExport && (newLayout ? RefReadNew(root, result) : RefReadOld(root, result));
  if (!read) message = newLayout ? kRefNewLayoutFault : kRefOldLayoutFault;
  return read;
}

// The range runs from the document's pos up to the next document's pos, or to the end of the list
// for the last one. An index out of range gives an empty list.
std::vector<CAlternativRadInfo> LunvikAlternativesOf(const CLunvikTemplate& lunvik, int document) {
  std::vector<CAlternativRadInfo> out;
  if (document < 0 || document >= int(lunvik.documents.size())) return out;
  const int from = lunvik.documents[size_t(document)].pos;
  const int to = document + 1 < int(lunvik.documents.size()) ? lunvik.documents[size_t(document) + 1].pos
                                                               : int(lunvik.alternatives.size());
  for (int i = from; i >= 0 && i < to && i < int(lunvik.alternatives.size()); ++i)
    out.push_back(lunvik.alternatives[size_t(i)]);
  return out;
}

std::vector<CNotRadInfo> LunvikRowsOf(const CLunvikTemplate& lunvik, bool newLayout, int document, int alternative) {
  std::vector<CNotRadInfo> out;
  if (document < 0 || document >= int(lunvik.documents.size())) return out;
  const CRubrikRadInfo& chosen = lunvik.documents[size_t(document)];
  int from = 0, to = 0;
  if (newLayout) {
    // The alternative is counted within the document: pos 2 and alternative 1 give index 3. The
    // check below is against the whole list, so the caller must pass an index into what
    // LunvikAlternativesOf returned for this document.
    const int index = chosen.pos + alternative;
    if (alternative < 0 || index < 0 || index >= int(lunvik.alternatives.size())) return out;
    from = lunvik.alternatives[size_t(index)].firstNote;
    to = index + 1 < int(lunvik.alternatives.size()) ? lunvik.alternatives[size_t(index) + 1].firstNote
                                                      : int(lunvik.rows.size());
  } else {
    from = chosen.pos;
    to = int(lunvik.rows.size());
    // Deeper documents belong to the chosen one. With levels 1, 2, 2, 1 and positions 0, 4, 7, 9,
    // the first document gets rows 0 to 8 and the second rows 4 to 6.
    for (size_t next = size_t(document) + 1; next < lunvik.documents.size(); ++next)
      if (lunvik.documents[next].level <= chosen.level) {
        to = lunvik.documents[next].pos;
        break;
      }
  }
  // In the old layout the positions come from the file's "Pos" attributes, so they are held
  // against the list here: a negative start gives no rows, and an end beyond the list is cut.
  for (int i = from; i >= 0 && i < to && i < int(lunvik.rows.size()); ++i) out.push_back(lunvik.rows[size_t(i)]);
  return out;
}

// --- counting ---

bool TableHasYear(const CRepTabell& table, bool current) { return TableYearColumnCount(table, current) > 0; }

int TableYearColumnCount(const CRepTabell& table, bool current) {
  int count = 0;
  for (int i = 0; i < table.GetKolCount(); ++i)
    if (RefIsYear(table.GetKolYearType(i), current)) ++count;
  return count;
}

// At row level a reference has no column of its own, so two columns of the same year cannot be
// told apart. One column of each year gives no warning.
CString RowLevelWarning(const CRepTabell& table) {
  const bool current = TableYearColumnCount(table, true) > 1;
  const bool previous = TableYearColumnCount(table, false) > 1;
  if (!current && !previous) return CString();
  const char* years = current && previous ? "'Aktuellt' och 'Föregående'" : current ? "'Aktuellt'" : "'Föregående'";
  return Format(
      "Tabellen i dokumentet innehåller flera kolumner med %s år.\r\nExport på radnivå av kopplingsreferenser till "
      "Zelko Lunvik kan bli ofullständig för detta dokument.\r\n\r\nFortsätt ändå?",
      years);
}

// The maps belong to the caller, must outlive the visitor and are emptied here, so each count
// starts with a new visitor.
CRepVisitorKopplingRef::CRepVisitorKopplingRef(CRefCounts& current, CRefCounts& previous, const CRepTabell* special,
                                               bool specialRowLevel)
    : current_(current), previous_(previous), special_(special), specialRowLevel_(specialRowLevel) {
  current_.clear();
  previous_.clear();
}

// The flag is put back afterwards, so that a sub-heading's setting does not reach tables of the
// outer heading visited later. A sub-heading uses its own flag and does not inherit the outer one.
void CRepVisitorKopplingRef::VisitRub(CReportRub& rub) {
  const bool outer = rowLevel_;
  rowLevel_ = rub.mappingRowLevel == 1;
  CRepVisitorAllData::VisitRub(rub);
  rowLevel_ = outer;
}

void CRepVisitorKopplingRef::VisitTabell(CRepTabell& table) {
  // The special table is recognised by address, so it must be the report's own table and not a
  // working copy.
  CountTable(table, &table == special_ ? specialRowLevel_ : rowLevel_, current_, previous_);
}

void CRepVisitorKopplingRef::CountTable(const CRepTabell& table, bool rowLevel, CRefCounts& current,
                                        CRefCounts& previous) {
  if (rowLevel) {
    const bool hasCurrent = TableHasYear(table, true);
    const bool hasPrevious = TableHasYear(table, false);
    for (int r = 0; r < table.GetRadCount(); ++r) {
      const CString& reference = table.GetRad(r)->mappingRef;
      if (reference.IsEmpty()) continue;
      // A row adds one per year, however many columns share that year: two "Aktuellt" columns and
      // one "Föregående" add one to each map.
      if (hasCurrent) ++current[reference];
      if (hasPrevious) ++previous[reference];
    }
    return;
  }
  // At cell level only year columns are looked at, and each filled cell adds one to its own year's
  // map.
  for (int c = 0; c < table.GetKolCount(); ++c) {
    const CString year = table.GetKolYearType(c);
    const bool isCurrent = RefIsYear(year, true);
    if (!isCurrent && !RefIsYear(year, false)) continue;
    for (int r = 0; r < table.GetRadCount(); ++r) {
      const CRepTabellCell* cell = table.GetCell(c, r);
      if (cell && !cell->mappingRowRef.IsEmpty()) ++(isCurrent ? current : previous)[cell->mappingRowRef];
    }
  }
}

// --- editing ---

CArKopplaRefModel::CArKopplaRefModel(const CRepTabell& table, bool rowLevel, CRefCounts current, CRefCounts previous)
    : copy_(std::make_unique<CRepTabell>(table)),
      rowLevel_(rowLevel),
      current_(std::move(current)),
      previous_(std::move(previous)) {
  // The first grid column shows table column 0 and has no reference beside it. A text column
  // followed by "Aktuellt" and "Föregående" thus gives five grid columns: display 0, display 1,
  // reference 1, display 2, reference 2. They are built at row level too, so SetRowLevel can
  // switch without rebuilding.
  columns_.push_back({true, 0, false});
  for (int c = 0; c < table.GetKolCount(); ++c) {
    const CString year = table.GetKolYearType(c);
    const bool isCurrent = RefIsYear(year, true);
    if (!isCurrent && !RefIsYear(year, false)) continue;
    columns_.push_back({true, c, isCurrent});
    columns_.push_back({false, c, isCurrent});
  }
}

// SetRowLevel does not recount, so maps counted at the other level come in here.
void CArKopplaRefModel::SetCounts(CRefCounts current, CRefCounts previous) {
  current_ = std::move(current);
  previous_ = std::move(previous);
}

int CArKopplaRefModel::GetRowCount() const { return copy_->GetRadCount() + (rowLevel_ ? 0 : 1); }

int CArKopplaRefModel::GetColCount() const { return rowLevel_ ? 3 : int(columns_.size()); }

// Sum and part-sum rows are locked at both levels. StoreReference does not test for them, so the
// grid has to ask here first.
bool CArKopplaRefModel::IsReadOnly(int row, int col) const {
  const int tableRow = rowLevel_ ? row : row - 1;
  const bool sumRow = copy_->IsSumRow(tableRow) || copy_->IsDelSumRow(tableRow);
  if (rowLevel_) return col != 2 || sumRow;
  if (row == 0 || col < 0 || col >= int(columns_.size())) return true;
  return columns_[size_t(col)].isDisplay || sumRow;
}

int CArKopplaRefModel::GetTableColumn(int col) const {
  return col >= 0 && col < int(columns_.size()) ? columns_[size_t(col)].tableColumn : -1;
}

bool CArKopplaRefModel::IsDisplayColumn(int col) const {
  return col < 0 || col >= int(columns_.size()) || columns_[size_t(col)].isDisplay;
}

// Points into the working copy, or is null where the grid holds no reference. At cell level the
// heading row is subtracted: grid row 3 is table row 2.
CString* CArKopplaRefModel::ReferenceOf(int row, int col) {
  if (rowLevel_) {
    CRepTabellRad* rad = col == 2 ? copy_->GetRad(row) : nullptr;
    return rad ? &rad->mappingRef : nullptr;
  }
  if (row < 1 || col < 0 || col >= int(columns_.size()) || columns_[size_t(col)].isDisplay) return nullptr;
  CRepTabellCell* cell = copy_->GetCell(columns_[size_t(col)].tableColumn, row - 1);
  return cell ? &cell->mappingRowRef : nullptr;
}

CString CArKopplaRefModel::GetReference(int row, int col) const {
  // The cast is harmless because the text behind the pointer is only copied.
  const CString* reference = const_cast<CArKopplaRefModel*>(this)->ReferenceOf(row, col);
  return reference ? *reference : CString();
}

bool CArKopplaRefModel::StoreReference(int row, int col, const CString& reference,
                                       const std::function<bool()>& askDuplicate) {
  CString* target = ReferenceOf(row, col);
  if (!target) return false;
  // Storing the same text again neither asks nor counts; otherwise a reference would be reported
  // as a duplicate of itself.
  if (*target == reference) return true;
  // The maps of the years this row or cell counts in: a row in every year the table has, a cell in its column's.
  std::vector<CRefCounts*> maps;
  if (rowLevel_) {
    if (TableHasYear(*copy_, true)) maps.push_back(&current_);
    if (TableHasYear(*copy_, false)) maps.push_back(&previous_);
  } else {
    maps.push_back(columns_[size_t(col)].isCurrentYear ? &current_ : &previous_);
  }
  // An empty reference clears the cell: no question is asked, and only the old text's count goes
  // down.
  if (!reference.IsEmpty()) {
    bool asked = false;
    for (CRefCounts* counts : maps) {
      if (RefCount(*counts, reference) == 0 || asked) continue;
      asked = true;
      // All questions come before the first change, so a refusal leaves both the maps and the copy
      // as they were.
      if (!askDuplicate()) return false;
    }
    for (CRefCounts* counts : maps) ++(*counts)[reference];
  }
  // Has to run before the assignment below, while target still holds the old text. Replacing "A",
  // used once, with an unused "B" leaves "B" at 1 and "A" gone from the map.
  if (!target->IsEmpty())
    for (CRefCounts* counts : maps) RefLower(*counts, *target);
  *target = reference;
  copy_->SetModified();
  return true;
}

// Row and cell references are both written, whichever level was edited. Cells are replaced by
// whole copies, so pointers to the old ones must not be kept, and other edits made to those cells
// since the model was built are overwritten.
void CArKopplaRefModel::WriteBack(CRepTabell& table) const {
  for (int r = 0; r < table.GetRadCount() && r < copy_->GetRadCount(); ++r) {
    CRepTabellRad& rad = *table.GetRad(r);
    const CRepTabellRad& edited = *copy_->GetRad(r);
    rad.mappingRef = edited.mappingRef;
    for (int c = 0; c < rad.GetCellCount() && c < edited.GetCellCount(); ++c)
      rad.cells[size_t(c)] = std::make_unique<CRepTabellCell>(*edited.GetCell(c));
  }
  table.SetModified();
}
