#pragma once
// The base of every element of the annual report. An element knows whether it belongs to the working data
// document (attached), whether it comes from the company data or from the template (fromData), and whether it was
// changed since it was attached; a change of an attached element raises the modified flag of its part, from which
// the report's owner decides whether the data file or the template must be saved.

#include "platform/base/cstring.h"

class CReportElement {
 public:
  // The two parts' modified flags, program-wide.
  static inline int DataPartModified = 0;
  static inline int TemplatePartModified = 0;

  CReportElement() = default;
  // A copy starts unattached; fromData and modified are the copying class's to take.
  CReportElement(const CReportElement&) {}
  CReportElement& operator=(const CReportElement&) = delete;
  virtual ~CReportElement() = default;

  virtual int IsModified() { return modified; }
  virtual int IsDocModified() const { return fromData ? DataPartModified : TemplatePartModified; }
  virtual void ResetDocModified();
  // Does nothing while the element is not attached.
  virtual void SetModified();
  virtual void SetModifiedFlag();

  int attached = 0;
  int fromData = 0;
  int modified = 0;

 protected:
  // fromData and modified of the source, for the copy constructors that take them.
  void TakeDataMarks(const CReportElement& source) {
    fromData = source.fromData;
    modified = source.modified;
  }
};

class CReportItem : public CReportElement {
 public:
  explicit CReportItem(const CString& itemName) : name(itemName) {}
  // The name comes from the program's string table.
  explicit CReportItem(unsigned stringId);
  CReportItem(const CReportItem& other);

  // With markers a modified item shows a star after its name.
  const CString& GetName(bool markers);
  // Exact and case-sensitive; an item without a name matches nothing.
  bool HasName(const CString& text) const { return !name.IsEmpty() && name == text; }

  CString name;
  CString displayName;
  CString helpText;
  CString defaultText;
  int hasDefault = 0;
};
