#pragma once
// What the statement and check tests share: template texts with CR LF lines, statement lists built row by row,
// and the closing's mapping table without the mapping service.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/statements/brrrtreenodeptrlist.h"

// The text with each line feed as CR LF, as template files have their lines.
inline std::string CrLfLines(const std::string& text) {
  std::string bytes;
  for (char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

struct CStatementRowSpec {
  int32_t kind;
  int32_t level;
  const char* text;
  const char* intervals = "";
  int32_t signFilter = kSignFilterAll;
  uint32_t id = 0;
};

// The list emptied and filled with the rows, closed by an end row when asked.
inline void FillStatementRows(CBrRrTreeNodePtrList& list, const std::vector<CStatementRowSpec>& rows, bool endRow) {
  list.DeleteAll();
  for (const CStatementRowSpec& spec : rows) {
    auto row = std::make_unique<CBrRrMallNodeInfo>();
    row->kind = spec.kind;
    row->level = spec.level;
    row->text = spec.text;
    row->intervals = spec.intervals;
    row->signFilter = spec.signFilter;
    row->id = spec.id;
    list.Append(std::move(row));
  }
  if (!endRow) return;
  auto end = std::make_unique<CBrRrMallNodeInfo>();
  end->kind = kTemplateRowEnd;
  list.Append(std::move(end));
}

// Rows written as kind, level, id and text, the order the statement tests list them in; no end row is added.
struct CStatementIdRowSpec {
  int32_t kind;
  int32_t level;
  uint32_t id;
  const char* text;
  int32_t signFilter = kSignFilterAll;
};

inline void FillStatementRows(CBrRrTreeNodePtrList& list, const std::vector<CStatementIdRowSpec>& rows) {
  std::vector<CStatementRowSpec> specs;
  for (const CStatementIdRowSpec& row : rows)
    specs.push_back({row.kind, row.level, row.text, "", row.signFilter, row.id});
  FillStatementRows(list, specs, false);
}

// The open closing's mapping table, filled by the test, registered while it lives.
class CScratchMappingClosing : public IMappingClosing {
 public:
  CScratchMappingClosing() { previous_ = SetMappingClosing(this); }
  ~CScratchMappingClosing() override { SetMappingClosing(previous_); }
  CScratchMappingClosing(const CScratchMappingClosing&) = delete;
  CScratchMappingClosing& operator=(const CScratchMappingClosing&) = delete;

  int32_t GetChartType() const override { return kChartTypeBas95; }
  void SetChartType(int32_t) override {}
  CKopplingsTabell& GetMappingTable() override { return table; }

  // An account list document around the records.
  static CString AccountList(const std::string& records) {
    return ("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting><Accounts>" + records +
            "</Accounts></Accounting>")
        .c_str();
  }

  CKopplingsTabell table{true};

 private:
  IMappingClosing* previous_ = nullptr;
};
