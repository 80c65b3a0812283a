#pragma once
// Compression into the archives' stream format (the layout is described in streamcodes.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/compress/compresstypes.h"

struct ImplodeState;
using ImplodeWorkArea = CompressWorkArea<ImplodeState>;
extern template class CompressWorkArea<ImplodeState>;

// Compresses everything the reader gives, until it answers 0, into one stream that goes out through the writer.
// The dictionary size is 1024, 2048 or 4096 bytes; the archives use ASCII mode with 2048.
CompressResult implode(const CompressReader& read, const CompressWriter& write, ImplodeWorkArea& work,
                       LiteralMode type, uint32_t dictionarySize);

// Compresses a buffer held in memory; the output replaces what the string held.
CompressResult ImplodeBuffer(std::string_view input, LiteralMode type, uint32_t dictionarySize,
                             std::string& output);
