#pragma once
// An alternative of a report heading: a caption, the K2 and XBRL marks that decide in which regime it may be
// chosen, and its body texts and tables in order. The template's alternatives are never edited: choosing one copies
// it into the heading, and the copy holds the company's texts and tables.

#include <cstdint>
#include <memory>
#include <vector>

#include "closing/report/model/repformat.h"
#include "closing/report/model/reportelement.h"

class CRepVisitorBase;
class CRepTabell;
class CRepText;

class CRepAltItem : public CReportElement {
 public:
  explicit CRepAltItem(bool text) : isText(text ? 1 : 0) {}
  // A copied item starts as template data, unmodified: its alternative's adding gives it that alternative's mark.
  CRepAltItem(const CRepAltItem& other) : CReportElement(other), isText(other.isText) {}

  int isText;
};

// What a file says of a body text.
struct CRepTextValues : CRepTextFormat {
  CString text;
  CString xbrlTax;
  uint8_t xbrlInstant = 0;
};

class CRepText : public CRepAltItem, public CRepTextValues {
 public:
  CRepText() : CRepAltItem(true) {}
  explicit CRepText(const CRepTextValues& values) : CRepAltItem(true), CRepTextValues(values) {}
  CRepText(const CRepText& other);

  void Accept(CRepVisitorBase& visitor);
  void SetText(const CString& body);
  void SetFormat(const CRepTextFormat& format);
  // Body texts equal after trimming, and the same looks; the XBRL marks are not compared.
  bool IsEqual(const CRepText& other) const;
};

class CReportAlt : public CReportItem {
 public:
  explicit CReportAlt(const CString& altName) : CReportItem(altName) {}
  CReportAlt(const CReportAlt& other);
  ~CReportAlt() override;

  void Accept(CRepVisitorBase& visitor);
  int IsModified() override;
  void MarkAttached();
  bool IsEqual(const CReportAlt& other) const;

  int GetItemCount() const { return int(items.size()); }
  CRepAltItem* GetItem(int i) const;
  CRepText* IsText(int i) const;
  bool IsTabell(int i) const;
  CRepTabell* GetTabell(int i) const;
  // The first table of the alternative, or null.
  CRepTabell* FirstTabell() const;
  int AddText(std::unique_ptr<CRepText> text);
  int AddTabell(std::unique_ptr<CRepTabell> table);
  // Hands the item to the caller when it is of that kind; the alternative is not marked modified.
  std::unique_ptr<CRepText> RemoveText(int i);
  std::unique_ptr<CRepTabell> RemoveTabell(int i);

  int inactive = 0;
  uint8_t k2Alt = 0;
  uint8_t k2NoDefault = 0;
  uint8_t k2Only = 0;
  uint8_t xbrlAlt = 0;
  uint8_t xbrlNoExport = 0;
  int versionAlt = 0;
  std::vector<std::unique_ptr<CRepAltItem>> items;

 private:
  int AddItem(std::unique_ptr<CRepAltItem> item);
};
