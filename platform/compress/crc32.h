#pragma once
// The CRC-32 of the data compression library's companion routine (the polynomial 0xEDB88320, reflected, started
// and finished inverted): the check value an archive keeps beside the data it compresses, so that a reader can
// tell bytes that came back whole from bytes that only look whole.

#include <cstddef>
#include <cstdint>

// The check value of the data following on the running value crc (0 to begin).
uint32_t Crc32(uint32_t crc, const void* data, size_t size);
