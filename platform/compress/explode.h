#pragma once
// Expansion of the archives' stream format (the layout is described in streamcodes.h). The stream's own first
// bytes give its literal mode and dictionary size.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/compress/compresstypes.h"

struct ExplodeState;
using ExplodeWorkArea = CompressWorkArea<ExplodeState>;
extern template class CompressWorkArea<ExplodeState>;

// Expands one stream from the reader through the writer. It stops at the stream's end mark and asks the reader
// for no byte behind it; input that ends before the mark, or any damage, answers BadData.
CompressResult explode(const CompressReader& read, const CompressWriter& write, ExplodeWorkArea& work);

// Expands a stream held in memory; the output replaces what the string held. Output beyond outputLimit bytes
// breaks the expansion off (Aborted), which bounds what a hostile stream can make of a small input.
CompressResult ExplodeBuffer(std::string_view input, std::string& output,
                             size_t outputLimit = std::numeric_limits<size_t>::max());
