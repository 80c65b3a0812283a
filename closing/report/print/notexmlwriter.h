#pragma once
// NoteXmlWriter: what receives the notes of the annual report as mapping-reference rows for the group-accounts
// export. The export that writes the XML implements it; the walk that decides the rows only drives it.

#include <cstdint>
#include <optional>

#include "platform/base/cstring.h"

class NoteXmlWriter {
 public:
  virtual ~NoteXmlWriter() = default;
  virtual void BeginNote(const CString& title) = 0;
  virtual void EndNote(const CString& title) = 0;
  // Amounts in whole kronor; an absent amount is empty.
  virtual void WriteRow(const CString& name, const CString& reference, std::optional<int64_t> current,
                        std::optional<int64_t> previous, bool isSum, bool isSubSum) = 0;
};
