/*
 * Holds a heading's alternative as an ordered list of texts and tables, which it owns, and copies,
 * compares and edits that list. An item's isText flag tells which class it is, and the casts here
 * rest on it, so the flag must match the object's real class. Additions of both kinds go through
 * one private method that sets the data mark, while changes made inside an item are found when the
 * alternative is asked whether it is modified.
 */
#include "closing/report/model/reportalt.h"

#include <utility>

#include "closing/report/model/reporttable.h"
#include "closing/report/model/repvisitor.h"

CRepText::CRepText(const CRepText& other) : CRepAltItem(other), CRepTextValues(other) {}

void CRepText::Accept(CRepVisitorBase& visitor) { visitor.VisitText(*this); }

void CRepText::SetText(const CString& body) {
  text = body;
  SetModified();
}

void CRepText::SetFormat(const CRepTextFormat& format) {
  // The qualified assignment replaces the format part alone; the text and the XBRL marks stay.
  CRepTextFormat::operator=(format);
  SetModified();
}

bool CRepText::IsEqual(const CRepText& other) const {
  // Trim changes the string it is called on, so copies are compared and both texts keep their
  // blanks.
  CString mine = text;
  CString theirs = other.text;
  return mine.Trim() == theirs.Trim() && HasSameLooks(other);
}

CReportAlt::CReportAlt(const CReportAlt& other)
    : CReportItem(other),
      k2Alt(other.k2Alt),
      k2NoDefault(other.k2NoDefault),
      k2Only(other.k2Only),
      xbrlAlt(other.xbrlAlt),
      xbrlNoExport(other.xbrlNoExport),
      versionAlt(other.versionAlt) {
  // Adding gives each copied item this alternative's data mark; the copy is not attached, so nothing is marked.
  for (const std::unique_ptr<CRepAltItem>& item : other.items) {
    if (item->isText)
      AddText(std::make_unique<CRepText>(static_cast<const CRepText&>(*item)));
    else
      AddTabell(std::make_unique<CRepTabell>(static_cast<const CRepTabell&>(*item)));
  }
}

CReportAlt::~CReportAlt() = default;

void CReportAlt::Accept(CRepVisitorBase& visitor) { visitor.VisitAlt(*this); }

int CReportAlt::IsModified() {
  if (modified) return 1;
  for (const std::unique_ptr<CRepAltItem>& item : items) {
    // A change in an item is passed up through SetModified, so the alternative carries the mark
    // itself.
    if (item->IsModified()) {
      SetModified();
      return 1;
    }
  }
  return 0;
}

void CReportAlt::MarkAttached() {
  attached = 1;
  for (const std::unique_ptr<CRepAltItem>& item : items) item->attached = 1;
}

// Order counts, and the K2, XBRL and version marks are not compared. The kinds are matched before
// the casts, since both items are cast to the class that this side's flag names.
bool CReportAlt::IsEqual(const CReportAlt& other) const {
  if (name != other.name || items.size() != other.items.size()) return false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]->isText != other.items[i]->isText) return false;
    const bool equal = items[i]->isText
                           ? static_cast<const CRepText&>(*items[i]).IsEqual(static_cast<const CRepText&>(*other.items[i]))
                           : static_cast<const CRepTabell&>(*items[i]).IsEqual(
                                 static_cast<const CRepTabell&>(*other.items[i]));
    if (!equal) return false;
  }
  return true;
}

// An index out of range gives null, which the typed getters and the removals below rely on for
// their own range check.
CRepAltItem* CReportAlt::GetItem(int i) const {
  return i >= 0 && i < GetItemCount() ? items[size_t(i)].get() : nullptr;
}

CRepText* CReportAlt::IsText(int i) const {
  CRepAltItem* item = GetItem(i);
  return item && item->isText ? static_cast<CRepText*>(item) : nullptr;
}

bool CReportAlt::IsTabell(int i) const { return GetTabell(i) != nullptr; }

CRepTabell* CReportAlt::GetTabell(int i) const {
  CRepAltItem* item = GetItem(i);
  return item && !item->isText ? static_cast<CRepTabell*>(item) : nullptr;
}

CRepTabell* CReportAlt::FirstTabell() const {
  for (int i = 0; i < GetItemCount(); ++i)
    if (CRepTabell* table = GetTabell(i)) return table;
  return nullptr;
}

int CReportAlt::AddItem(std::unique_ptr<CRepAltItem> item) {
  // Overwrites whatever mark the item came with; the item must not be null.
  item->fromData = fromData;
  SetModified();
  items.push_back(std::move(item));
  return GetItemCount() - 1;
}

int CReportAlt::AddText(std::unique_ptr<CRepText> text) { return AddItem(std::move(text)); }

int CReportAlt::AddTabell(std::unique_ptr<CRepTabell> table) { return AddItem(std::move(table)); }

std::unique_ptr<CRepText> CReportAlt::RemoveText(int i) {
  if (!IsText(i)) return nullptr;
  // IsText has already checked range and kind, so the cast below holds. The move leaves an empty
  // slot that erase then closes, and later items move down: after removing item 1, the old item 2
  // is item 1.
  std::unique_ptr<CRepAltItem> item = std::move(items[size_t(i)]);
  items.erase(items.begin() + i);
  return std::unique_ptr<CRepText>(static_cast<CRepText*>(item.release()));
}

std::unique_ptr<CRepTabell> CReportAlt::RemoveTabell(int i) {
  if (!IsTabell(i)) return nullptr;
  std::unique_ptr<CRepAltItem> item = std::move(items[size_t(i)]);
  items.erase(items.begin() + i);
  return std::unique_ptr<CRepTabell>(static_cast<CRepTabell*>(item.release()));
}
