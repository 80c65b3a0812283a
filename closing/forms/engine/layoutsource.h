#pragma once
// The text language in which the program's page layouts are written, its compiler to resource bytes and the
// dumper back to text. One statement a line; "#" starts a comment. Texts are UTF-8 in the source and Windows-1252
// in the resource; a quote inside a text is written twice, a backslash stands for itself (the label escapes).
//
//   layout 156 [newsheet] [footer]        the resource id and head flags; first statement
//   labels 29                             pads the label block with empty texts to that length
//   defaults <attributes>                 attributes every following item starts from ("defaults" alone clears)
//   <kind> x1 y1 x2 y2 <attributes> ["label"] [second "text"]
//   repeat <count> [x1 y1 x2 y2] ... end  a repeat group around its row items
//   place ...                             an item laid out by the auto-placer (layoutplacer.h)
//
// Kinds: frame, label, field, field2 (left out of values-only printing), computed, shown, button, title, element,
// item <kind> <sub-kind>. Attributes: id N, band N, font N, fill N, lines|dots|rules <sides of ltrb>, round,
// valign top|centre|bottom|none, align left|centre|right|none, wrap, keep, raise, check, on [screen] [print].
// Texts are laid into the label block in item order, each item's label then its second text, never shared.
// Every number is checked against the width the resource keeps it in (positions and ids in 16 bits, texts at
// offsets up to 32767); a number outside is refused, never wrapped, and every error names its source line.

#include <string>
#include <string_view>

#include "closing/forms/engine/blklayoutresource.h"

struct CLayoutCompileResult {
  int32_t id = 0;
  std::string bytes;  // the resource, empty on an error
  std::string error;  // "line N: ..." on an error
  bool Ok() const { return error.empty(); }
};

CLayoutCompileResult CompileLayoutSource(std::string_view source);
// The text of a resource, which compiles back to the same bytes; empty when the bytes are no layout.
std::string DumpLayoutResource(int32_t id, std::string_view bytes);

// The label-text conversions between the source (UTF-8) and the resource (Windows-1252): characters that code
// page 1252 lacks become "?".
std::string Utf8ToLayoutText(std::string_view utf8);
std::string LayoutTextToUtf8(std::string_view text);
