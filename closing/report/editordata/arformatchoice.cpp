/*
 * Converts format values to combo texts and back. FormatChoiceNumber and FormatChoiceFlag turn -1
 * into an empty text and pass it to FormatChoiceText, which decides whether the layer's label is
 * shown. ReadChoiceNumber goes the other way through ReadChoiceText, where a labelled text becomes
 * "not set" again. The lists are statics built at first use, so the references handed out stay
 * valid.
 */
#include "closing/report/editordata/arformatchoice.h"

#include <cstdlib>

#include "closing/report/model/arformat.h"
#include "closing/report/model/replangdb.h"
#include "framework/values/format.h"

namespace {

// Inherited from another layer than the one edited.
bool ChoiceIsInherited(const CString& label, const char* ownLayer) {
  // With a null ownLayer every non-empty label counts as inherited; an empty label never does.
  return !label.IsEmpty() && !(ownLayer && label == ownLayer);
}

// The position in the table is the combo entry, so inserting a row renumbers those after it. The
// -1 row must stay first, because FormatKindEntry falls back to entry 0.
struct CFormatKindEntry {
  const char* name;
  int kind;
};

const std::vector<CFormatKindEntry>& FormatKindTable() {
  static const std::vector<CFormatKindEntry> table = {
      {"Standard (Enligt kolumn)", -1}, {"Text", kRepKindText},        {"Tal", kRepKindTal},
      {"Tal ingen decimal", kRepKindTal0}, {"Tal 1 decimal", kRepKindTal1}, {"Tal 2 decimaler", kRepKindTal2},
      {"Belopp ingen decimal", kRepKindBelopp}, {"TalText", kRepKindTalText}, {"NotRef", kRepKindNotRef},
  };
  return table;
}

}  // namespace

CString FormatChoiceText(const CString& value, const CString& label, const char* ownLayer) {
  if (!ChoiceIsInherited(label, ownLayer)) return value;
  return value.IsEmpty() ? label : label + " (" + value + ")";
}

CString FormatChoiceNumber(int value, const CString& label, const char* ownLayer) {
  // Zero is a value like any other: with the label "Standard" of another layer, 0 gives "Standard
  // (0)" and -1 gives "Standard".
  return FormatChoiceText(value == -1 ? CString() : Format("%d", value), label, ownLayer);
}

CString FormatChoiceFlag(int value, const CString& label, const char* ownLayer) {
  return FormatChoiceText(value == -1 ? CString() : CString(value ? "Ja" : "Nej"), label, ownLayer);
}

CString ReadChoiceText(const CString& text) {
  // The labels are matched as prefixes, so the value in parentheses is dropped with them;
  // kArAlignByKind has to match the whole text.
  if (text.Left(8) == kArLabelStandard || text.Left(3) == kArLabelRow || text == kArAlignByKind) return CString();
  return text;
}

int ReadChoiceNumber(const CString& text) {
  const CString value = ReadChoiceText(text);
  if (value.IsEmpty()) return -1;
  // The two words are tested before atoi, which would make 0 of both.
  if (value == "Ja") return 1;
  if (value == "Nej") return 0;
  return std::atoi(value);
}

const std::vector<const char*>& FormatSizeChoices() {
  static const std::vector<const char*> sizes = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                                 "20", "22", "24", "26", "28", "36", "48", "72"};
  return sizes;
}

const std::vector<const char*>& FormatAlignmentChoices() {
  static const std::vector<const char*> alignments = {"Vänster", "Centrerad", "Höger"};
  return alignments;
}

const std::vector<const char*>& FormatLineSpacingChoices() {
  static const std::vector<const char*> spacings = {"80", "90", "95", "100", "105", "110", "120"};
  return spacings;
}

const std::vector<const char*>& FormatRowHeightChoices() {
  static const std::vector<const char*> heights = {"30",  "40",  "50",  "60",  "70",  "75",  "80",
                                                   "90",  "100", "110", "120", "125", "130", "140",
                                                   "150", "160", "170", "180", "190", "200"};
  return heights;
}

const std::vector<const char*>& FormatKindChoices() {
  // Built from the table that FormatKindEntry and FormatKindOfEntry search, so names and entry
  // numbers cannot drift apart.
  static const std::vector<const char*> names = [] {
    std::vector<const char*> out;
    for (const CFormatKindEntry& entry : FormatKindTable()) out.push_back(entry.name);
    return out;
  }();
  return names;
}

int FormatKindEntry(int kind) {
  const std::vector<CFormatKindEntry>& table = FormatKindTable();
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].kind == kind) return int(i);
  return 0;
}

int FormatKindOfEntry(int entry) {
  const std::vector<CFormatKindEntry>& table = FormatKindTable();
  return entry >= 0 && entry < int(table.size()) ? table[size_t(entry)].kind : -1;
}
