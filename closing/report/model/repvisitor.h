#pragma once
// Every walk over the annual report is a visitor. The all-data walk visits each heading's active alternative
// (making the default choice where none is made yet) with its texts and tables, then its sub-headings, depth first
// in report order; template alternatives, the previous alternative and the field table are never visited.

#include <memory>
#include <vector>

#include "platform/base/cstring.h"

class CReportDoc;
class CReportRub;
class CReportAlt;
class CRepTabell;
class CRepText;

// The owner of a closing's report as its walkers see it: the working data document and the template as shipped,
// each or null.
class IReportCtrl {
 public:
  virtual ~IReportCtrl() = default;
  virtual CReportDoc* GetDoc() = 0;
  virtual CReportDoc* GetTemplateDoc() { return nullptr; }
};

// The program's report owner (not owned; null while no closing has a report) and the previous one.
IReportCtrl* SetReportCtrl(IReportCtrl* ctrl);
IReportCtrl* GetReportCtrl();

class CRepVisitorBase {
 public:
  virtual ~CRepVisitorBase() = default;
  virtual void VisitCtrl(IReportCtrl*) {}
  virtual void VisitDoc(CReportDoc&) {}
  virtual void VisitRub(CReportRub&) {}
  virtual void VisitAlt(CReportAlt&) {}
  virtual void VisitTabell(CRepTabell&) {}
  virtual void VisitText(CRepText&) {}
};

class CRepVisitorAllData : public CRepVisitorBase {
 public:
  void VisitCtrl(IReportCtrl* ctrl) override;
  void VisitDoc(CReportDoc& doc) override;
  void VisitRub(CReportRub& rub) override;
  void VisitAlt(CReportAlt& alt) override;
};

// Walks one array of headings, a document's or one heading's sub-headings; the array must not change meanwhile.
class CRepRubIter {
 public:
  virtual ~CRepRubIter() = default;
  void Init(const std::vector<std::unique_ptr<CReportRub>>* array) {
    rubArray = array;
    index = 0;
  }
  bool IsValid() const { return rubArray && index >= 0 && index < int(rubArray->size()); }
  CReportRub* Current() const { return IsValid() ? (*rubArray)[size_t(index)].get() : nullptr; }
  CReportRub* Next() {
    ++index;
    return Current();
  }

  const std::vector<std::unique_ptr<CReportRub>>* rubArray = nullptr;
  int index = 0;
};

// The highest number of the user's own document ids ("E12"); ids of the template ("S...") are left out.
class CRepVisitorGetMaxID : public CRepVisitorAllData {
 public:
  void VisitRub(CReportRub& rub) override;
  int maxNo = 0;
};

int GetMaxOwnDocNumber(IReportCtrl* ctrl);

// The note number of the note heading with a document id, as text; the last match in report order wins.
class CRepVisitorGetNotSiffra : public CRepVisitorAllData {
 public:
  explicit CRepVisitorGetNotSiffra(const CString& docId) : soughtDocId(docId) {}
  void VisitRub(CReportRub& rub) override;

  CString result;
  CString soughtDocId;
};
