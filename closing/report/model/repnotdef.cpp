/*
 * Keeps a note's list of statement rows in step as objects, names and ids. An edit changes one
 * form, raises that form's flag, lets Sync derive the other two and then marks the owning heading
 * modified. Parsing fills the reference objects from a text and rebuilding writes a text from
 * them, so the objects are the middle step between names and ids. Names are resolved through the
 * report data, which must hold the rows before a text is set.
 */
#include "closing/report/model/repnotdef.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "closing/report/model/reportregime.h"
#include "closing/report/model/reportrub.h"

namespace {

// The pieces of a reference list, each trimmed, in order.
std::vector<CString> NoteRefPieces(const CString& text) {
  std::vector<CString> pieces;
  int start = 0;
  // An empty text still gives one piece, the empty one, and "@A,,@B" gives "@A", "" and "@B".
  for (;;) {
    const int comma = text.Find(',', start);
    CString piece = comma < 0 ? text.Mid(start) : text.Mid(start, comma - start);
    pieces.push_back(piece.Trim());
    if (comma < 0) return pieces;
    start = comma + 1;
  }
}

CString NoteRefJoin(const std::vector<CString>& pieces) {
  CString joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) joined += ", ";
    joined += pieces[i];
  }
  return joined;
}

// The pieces with every later repetition of a piece, letter case ignored, left out.
CString NoteRefUnique(const CString& text) {
  std::vector<CString> kept;
  for (const CString& piece : NoteRefPieces(text)) {
    bool repeated = false;
    for (const CString& earlier : kept) repeated = repeated || earlier.CompareNoCase(piece) == 0;
    if (!repeated) kept.push_back(piece);
  }
  return NoteRefJoin(kept);
}

// Accepts digits only, so a sign or an inner blank refuses the piece, as does the value 0.
bool NoteRefIsWholeNumber(const CString& piece) {
  if (piece.IsEmpty()) return false;
  for (int i = 0; i < piece.GetLength(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(piece[i]))) return false;
  return std::atol(piece) != 0;
}

// Ids are written as the unsigned form of their 32 bits, as the files have them.
CString NoteRefIdText(int id) {
  // The step through 32 bits matters where long is wider: -1 gives 4294967295 whatever the size of
  // long.
  CString text;
  text.Format("%lu", static_cast<unsigned long>(static_cast<uint32_t>(id)));
  return text;
}

}  // namespace

// Empty text gives -1, as does a name that is not found; text that is neither a name nor begins
// with a number gives 0 from atol.
int ResolveRowRef(const CString& text) {
  if (text.IsEmpty()) return -1;
  CString trimmed = text;
  trimmed.TrimLeft();
  if (!trimmed.IsEmpty() && trimmed[0] == '@') return GetReportData().FindRowIdByRef(trimmed);
  return int(std::atol(trimmed));
}

bool IsKnownRowRef(const CString& text) {
  return !text.IsEmpty() && text[0] == '@' && GetReportData().FindRowIdByRef(text) != -1;
}

CString RowRefName(int id) {
  CString name = GetReportData().GetRowRefName(id);
  return name.IsEmpty() ? NoteRefIdText(id) : name;
}

void CRepNotReference::SetFromText(const CString& refText) {
  text = refText;
  text.Trim();
  id = ResolveRowRef(text);
  idText = NoteRefIdText(id);
}

void CRepNotReference::SetFromIdText(const CString& refIdText) {
  idText = refIdText;
  idText.Trim();
  id = int(std::strtol(idText, nullptr, 10));
  text = RowRefName(id);
}

void CRepNotReference::SetId(int rowId) {
  id = rowId;
  text = RowRefName(id);
  idText = NoteRefIdText(id);
}

bool CRepNotDef::SetRefText(const CString& text) {
  refText = NoteRefUnique(text);
  refTextChanged = 1;
  Sync();
  MarkOwnerModified();
  return true;
}

bool CRepNotDef::SetRefIds(const CString& text) {
  refIds = NoteRefUnique(text);
  refIdsChanged = 1;
  Sync();
  MarkOwnerModified();
  return true;
}

// A row already referred to is refused before anything is marked, so a repeated call leaves the
// heading unmodified.
bool CRepNotDef::AddRefId(int id) {
  if (RefersTo(id)) return false;
  auto ref = std::make_unique<CRepNotReference>();
  ref->SetId(id);
  refs.push_back(std::move(ref));
  refsChanged = 1;
  Sync();
  MarkOwnerModified();
  return true;
}

bool CRepNotDef::RemoveRefId(int id) {
  for (size_t i = 0; i < refs.size(); ++i) {
    if (refs[i]->id != id) continue;
    refs.erase(refs.begin() + long(i));
    refsChanged = 1;
    Sync();
    MarkOwnerModified();
    return true;
  }
  return false;
}

bool CRepNotDef::RefersTo(int id) const {
  for (const std::unique_ptr<CRepNotReference>& ref : refs)
    if (ref->id == id) return true;
  return false;
}

// Empties all three forms directly, without Sync and without marking the owner.
void CRepNotDef::Clear() {
  refs.clear();
  refText.Empty();
  refIds.Empty();
  refsChanged = 0;
}

const CRepNotReference* CRepNotDef::GetRef(int i) const {
  return i >= 0 && i < GetRefCount() ? refs[size_t(i)].get() : nullptr;
}

// Handles one changed form per call, the objects first; the setters call it at once, so changes do
// not pile up.
void CRepNotDef::Sync() {
  if (refsChanged) {
    RebuildRefText();
    RebuildRefIds();
    refsChanged = 0;
  } else if (refTextChanged) {
    ParseRefText();
    RebuildRefIds();
    refTextChanged = 0;
  } else if (refIdsChanged) {
    ParseRefIds();
    RebuildRefText();
    refIdsChanged = 0;
  }
}

void CRepNotDef::MarkOwnerModified() {
  if (owner) owner->SetModified();
}

// A piece that is neither a known name nor a nonzero number gets no object, yet stays in refText
// until that text is next rebuilt from the objects.
void CRepNotDef::ParseRefText() {
  refs.clear();
  for (const CString& piece : NoteRefPieces(refText)) {
    // The first empty piece ends the list: "@A, , @B" refers to @A alone, and an empty text to no
    // row.
    if (piece.IsEmpty()) return;
    auto ref = std::make_unique<CRepNotReference>();
    if (IsKnownRowRef(piece))
      ref->SetFromText(piece);
    else if (NoteRefIsWholeNumber(piece))
      ref->SetFromIdText(piece);
    else
      continue;
    refs.push_back(std::move(ref));
  }
}

void CRepNotDef::ParseRefIds() {
  refs.clear();
  for (const CString& piece : NoteRefPieces(refIds)) {
    if (piece.IsEmpty()) return;
    auto ref = std::make_unique<CRepNotReference>();
    ref->SetId(int(std::atol(piece)));
    refs.push_back(std::move(ref));
  }
}

// Neighbouring references with the same name are written once, while the ids keep each of them:
// rows 5 and 6 both named "@X" give "@X" and "5, 6".
void CRepNotDef::RebuildRefText() {
  std::vector<CString> texts;
  for (const std::unique_ptr<CRepNotReference>& ref : refs)
    if (texts.empty() || texts.back().CompareNoCase(ref->text) != 0) texts.push_back(ref->text);
  refText = NoteRefJoin(texts);
}

void CRepNotDef::RebuildRefIds() {
  std::vector<CString> ids;
  for (const std::unique_ptr<CRepNotReference>& ref : refs) ids.push_back(ref->idText);
  refIds = NoteRefJoin(ids);
}
