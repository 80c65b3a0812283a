#include "platform/compress/compresstypes.h"

#include <algorithm>
#include <cstring>

CompressReader ReaderOf(std::string_view input, size_t step) {
  return [input, step, offset = size_t(0)](std::span<char> buffer) mutable {
    const size_t count = std::min({buffer.size(), step, input.size() - offset});
    std::memcpy(buffer.data(), input.data() + offset, count);
    offset += count;
    return uint32_t(count);
  };
}

CompressWriter WriterTo(std::string& output, size_t limit) {
  return [&output, limit](std::span<const char> data) {
    if (data.size() > limit - std::min(limit, output.size())) return false;
    output.append(data.data(), data.size());
    return true;
  };
}
