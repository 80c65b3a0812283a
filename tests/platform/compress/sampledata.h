#pragma once
// Reproducible inputs for the compression tests and benchmark: noise, text like the closings' data files, and
// binary records with small numbers in them.

#include <cstdint>
#include <string>

class CSampleData {
 public:
  explicit CSampleData(uint64_t seed) : state_(seed * 2 + 1) {}

  // Bytes without any structure.
  std::string Noise(size_t size) {
    std::string out(size, '\0');
    for (char& c : out) c = char(Next() >> 56);
    return out;
  }

  // Lines of words, accounts and amounts in Windows-1252, ended by CR LF.
  std::string Text(size_t size) {
    static const char* const words[] = {"Konto",  "Företagskonto", "Kassa",   "Bank",     "moms",     "Utgående",
                                        "balans", "verifikation",  "år",      "bokslut",  "Ingående", "skatt",
                                        "och",    "för",           "på",      "leverantör", "kund",   "Äldre"};
    std::string out;
    out.reserve(size + 64);
    while (out.size() < size) {
      const uint64_t r = Next();
      out += words[(r >> 8) % std::size(words)];
      out += ' ';
      if ((r & 7) == 0) out += std::to_string(1000 + (r >> 20) % 9000) + ' ';
      if ((r & 15) == 1) out += std::to_string((r >> 32) % 100000) + "," + std::to_string(10 + (r >> 40) % 90) + ' ';
      if ((r & 7) == 2) out += "\r\n";
    }
    out.resize(size);
    return out;
  }

  // Fixed-size records of little-endian numbers, most of them small, with a few text fields.
  std::string Records(size_t size) {
    std::string out;
    uint32_t serial = 0;
    while (out.size() < size) {
      const uint64_t r = Next();
      const uint32_t fields[] = {++serial, uint32_t(r % 50), uint32_t((r >> 16) % 4000), uint32_t(r >> 40)};
      for (uint32_t field : fields)
        for (int i = 0; i < 4; ++i) out += char(field >> (8 * i));
      out.append((r & 1) ? "1930\0\0\0\0" : "2610\0\0\0\0", 8);
    }
    out.resize(size);
    return out;
  }

  // Text, records and noise in turns, in blocks of a few to some hundred kilobytes.
  std::string Mixed(size_t size) {
    std::string out;
    out.reserve(size + 256 * 1024 + 4096);
    while (out.size() < size) {
      const size_t block = 4096 + Next() % (256 * 1024);
      switch (Next() % 4) {
        case 0: out += Noise(block / 4); break;
        case 1: out += Records(block); break;
        default: out += Text(block); break;
      }
    }
    out.resize(size);
    return out;
  }

 private:
  uint64_t Next() {  // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ull;
  }

  uint64_t state_;
};
