#pragma once
// Two sections of the XML export file: the statement templates (balance sheet, income statement, function-divided
// income statement) as one "Rad" element per template row, and the notes of the annual report as "Not" elements
// with one "NotRad" per row, inside an element that names the report's amount unit.

#include <cstdint>
#include <optional>

#include "closing/report/print/notexmlwriter.h"
#include "platform/base/cstring.h"

class CPXMLWriter;
class CRepTabell;

// The XML of one template file of the export folder in the template text format; a file that cannot be read is
// reported ("Kan inte läsa '%s'.", also when silent) and gives the element empty.
CString ConvertTemplateTextToXml(const CString& fileName, const CString& elementName);
// The same for a template file at a full path.
CString ConvertTemplateFileToXml(const CString& path, const CString& elementName);

// The notes of the open closing's annual report, walked by the mapping-reference visitor with its settings (a table
// exported in place of another, and the replacement's row level), inside <name Enhet="..." XBRL="...">.
CString WriteXbrlUnitElement(const CString& elementName, const CRepTabell* replacedTable = nullptr,
                             CRepTabell* replacementTable = nullptr, int replacementRowLevel = 1);

// Writes the notes the visitor hands over: a "Not" element per note that has rows, a "NotRad" per row.
class CNoteXmlWriter : public NoteXmlWriter {
 public:
  explicit CNoteXmlWriter(CPXMLWriter& xml) : xml_(xml) {}
  ~CNoteXmlWriter() override;

  void SetNoteName(const CString& name) { noteName_ = name; }
  void CloseNote(const CString& name);
  void BeginNote(const CString& title) override { SetNoteName(title); }
  void EndNote(const CString& title) override { CloseNote(title); }
  void WriteRow(const CString& name, const CString& reference, std::optional<int64_t> current,
                std::optional<int64_t> previous, bool isSum, bool isSubSum) override;

 private:
  CPXMLWriter& xml_;
  bool open_ = false;
  CString noteName_;
  CString openNoteName_;
  int32_t rowCounter_ = 0;
};
