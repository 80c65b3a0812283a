#pragma once
// Closing files for tests, written byte by byte from the file layout rather than by the program's writer: a small
// writer of the typed primitives, and a closing of any version with fixed, recognisable values in every field.

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

class CBytes {
 public:
  CBytes& Int(int32_t value) {
    for (int i = 0; i < 4; ++i) data_.push_back(char(uint32_t(value) >> (8 * i)));
    return *this;
  }
  CBytes& Short(int16_t value) {
    for (int i = 0; i < 2; ++i) data_.push_back(char(uint16_t(value) >> (8 * i)));
    return *this;
  }
  // A text: its 16-bit length, its bytes and a zero byte.
  CBytes& Str(const char* text) {
    Short(int16_t(strlen(text)));
    data_ += text;
    data_.push_back('\0');
    return *this;
  }
  CBytes& Raw(const std::string& bytes) {
    data_ += bytes;
    return *this;
  }
  const std::string& Data() const { return data_; }

 private:
  std::string data_;
};

// What a fixture closing varies beyond its version.
struct ClosingFixture {
  int32_t version = 119;
  const char* magic = "SBD";
  int32_t closingKind = 1;
  int32_t closingLocked = 0;
  int32_t electronicFiling = 0;
  const char* signature = "Gammal signatur";
  int32_t doneMarks = 0;  // a count other than 0 stands for data that only the closing check can read
  int32_t accountingProgram = 2;  // 0 none, 1 Vendra, 2 Mivox, 3 Pellor
  int32_t incomeStatementKind = 1;  // 0 by kind of cost, 1 by function
};

// The board record of the board list (flags: five before version 113, seven from it).
inline void AddBoardRecord(CBytes& out, int32_t version, const char* first, const char* last, int32_t role) {
  out.Str(first).Str(last).Str("").Str("anna@example.se").Str("");
  const int flags = version >= 113 ? 7 : 5;
  for (int i = 0; i < flags; ++i) out.Int(i == 1 ? 1 : 0);  // the second flag: managing director
  out.Int(role);
}

inline void AddStoredAmounts(CBytes& out, int32_t version) {
  if (version < 6) return;
  if (version >= 100) {
    for (int i = 0; i < 22; ++i) out.Str(i == 0 ? "12.50" : "").Str(i == 0 ? "-3.00" : "");
    for (int i = 0; i < 22; ++i) out.Str(i == 3 ? "Säljkostnader" : ("Rad " + std::to_string(i)).c_str());
    return;
  }
  for (int i = 0; i < 10; ++i) out.Str((std::to_string(i + 1) + (version > 30 ? ".00" : "")).c_str());
  if (version < 38) return;
  for (int i = 0; i < 20; ++i) out.Str(("t" + std::to_string(i)).c_str());
}

inline void AddHeader(CBytes& out, const ClosingFixture& f) {
  const int32_t v = f.version;
  out.Str(f.magic).Int(v);
  if (v >= 51) out.Int(1);
  out.Str("2010");
  if (v < 40) out.Str("Gamla AB").Str("5566778899").Str("GAMLA");
  out.Str("2010-01-01").Str("2010-12-31");
  if (v >= 7) out.Str("2009-01-01").Str("2009-12-31");
  if (v >= 92) out.Int(f.electronicFiling);
  if (v >= 94) out.Int(1);
  if (v >= 54) out.Str("Extra 1").Str("Extra 2");
  if (v >= 99) out.Int(1).Int(1);
  if (v >= 20) out.Str("2011-06-30").Str("2010-06-30");
  out.Int(f.closingKind).Int(2).Int(3).Str("SIE").Str("V");
  out.Int(5);
  if (v >= 59) out.Int(1).Str("BX").Int(7);
  out.Int(11).Int(12);
  if (v >= 115) out.Int(13);
  out.Int(14);
  if (v >= 5) out.Int(2);
  out.Int(101);
  if (v >= 50) out.Int(102);
  if (v >= 8) out.Int(103);
  if (v >= 35) out.Int(104).Int(-1);
  if (v >= 50) out.Int(106);
  out.Int(3).Int(4);
  if (v >= 49) out.Int(1);
  if (v >= 81) out.Int(2);
  AddStoredAmounts(out, v);
  if (v >= 56) out.Str("ref").Int(1);
  if (v >= 10) out.Int(1).Int(1).Int(0).Int(1);
  out.Int(0);
  if (v == 112 || v == 113) {
    out.Int(1);
    AddBoardRecord(out, v, "Olle", "Gammal", 2);
  }
  if (v >= 19) out.Int(f.closingLocked).Int(0).Str("2010-05-05").Str("Eva");
  if (v >= 29) out.Str("Kommentar");
  if (v >= 109) out.Str("Kommentar 2");
  if (v >= 42) out.Str("Bruttovinst").Str("3000-3999");
  if (v >= 65) out.Int(1);
  if (v >= 66) out.Int(1);
  if (v >= 71) out.Int(0);
  if (v >= 73) out.Str("2011-02-03");
  if (v >= 76) out.Int(f.incomeStatementKind);
  if (v >= 102) out.Int(f.accountingProgram);
  if (v >= 119) out.Int(1);
  if (v >= 84) out.Int(5);
  if (v >= 86)
    for (int i = 1; i <= 14; ++i) out.Str(("s" + std::to_string(i)).c_str());
  if (v >= 87) out.Str("Anteckning");
  if (v >= 88) out.Str("Aktietext");
  if (v >= 91) out.Str("100 aktier");
  if (v >= 95) out.Str("s16").Str("s17");
  if (v >= 96) out.Str("s18").Str("s19");
  if (v >= 78) out.Int(-1).Int(-1).Int(-1).Int(-1).Int(7).Int(0).Int(3).Int(1).Int(5).Int(2);
}

inline void AddCompany(CBytes& out, const ClosingFixture& f) {
  const int32_t v = f.version;
  out.Str("K-17").Str("556677-8899").Str("2010").Str("Nya AB").Str("Gatan 1").Str("SE-111 22 Stockholm");
  if (v >= 82) out.Str("222 33").Str("Uppsala");
  out.Str(f.signature).Str("Gammal användare");
  for (const char* text : {"AB", "C-1", "Kim", "Torget 2", "08-1", "08-2", "info@nya.se", "Kat", "Ansv", "1000"})
    out.Str(text);
  out.Str("500").Str("2.5").Str("3").Str("10").Str("1").Str("1.5").Str("2").Str("3").Str("4");
  if (v >= 72) out.Str("Säte");
  out.Str("3");
  if (v >= 43 && v <= 113) {
    out.Str("Anna Berg").Str("Bo").Str("").Str("Carl Dahl");
    if (v >= 72) out.Str("Fem");
    if (v >= 73) out.Str("Sex");
    if (v >= 90) out.Str("Eva Fors").Str("");
  }
  if (v >= 114) {
    out.Int(1);
    AddBoardRecord(out, v, "Anna", "Berg", 1);
  }
  if (v >= 41) out.Str("NYA");
  if (v >= 85) out.Int(3).Str("Styrelseledamot 1").Str("Gun Holm").Str("Tom").Str("").Str("Övrigt").Str("x");
}

// The sections of a closing without data, in the order and forms of the version.
inline std::string ClosingBytes(const ClosingFixture& f) {
  const int32_t v = f.version;
  CBytes out;
  AddHeader(out, f);
  if (v >= 77) out.Int(0).Int(0);
  if (v >= 79) out.Int(0);
  if (v >= 83) out.Int(0).Int(0);
  if (v >= 109) out.Int(0);
  out.Str("SBT").Int(v).Int(0);
  if (v <= 12)
    out.Short(-1);
  else
    out.Int(0x12345678).Short(1).Short(-1);
  if (v >= 26 && v <= 76) {
    out.Int(0);
    if (v >= 75) out.Int(0);
  }
  if (v >= 40) AddCompany(out, f);
  if (v >= 84) out.Int(f.doneMarks);
  return out.Data();
}

// One account of the account section: number, name, the number as its base account, this year's balance.
inline void AddClosingAccount(CBytes& out, int32_t number, const char* name, const char* balance) {
  out.Int(number).Str(name).Int(number).Int(0).Int(0).Str(balance).Str("").Str("").Str("");
  out.Int(1).Int(0).Int(0).Int(0).Int(0);
}

// The closing's bytes with the account section given in place of the empty one.
inline std::string ClosingBytesWithAccounts(const CBytes& accounts, const ClosingFixture& fixture = ClosingFixture()) {
  std::string bytes = ClosingBytes(fixture);
  CBytes header;
  AddHeader(header, fixture);
  return bytes.replace(header.Data().size(), 8, accounts.Data());
}

// An electronic K2 closing of a trading company, its income statement by kind of cost, taken before the year's
// result (60 000) was booked: the assets (190 000) stand against equity and liabilities of 130 000 until the
// result is carried into equity.
inline std::string UnbookedTradingClosingBytes() {
  ClosingFixture electronicK2;
  electronicK2.electronicFiling = 1;
  electronicK2.incomeStatementKind = 0;
  CBytes accounts;
  accounts.Int(0).Int(8);
  for (const auto& [number, name, balance] :
       {std::tuple{1510, "Kundfordringar", "40000.00"}, {1930, "Företagskonto", "150000.00"},
        {2081, "Aktiekapital", "-50000.00"}, {2091, "Balanserad vinst eller förlust", "-60000.00"},
        {2440, "Leverantörsskulder", "-20000.00"}, {3010, "Försäljning", "-400000.00"},
        {4010, "Inköp av varor", "200000.00"}, {7010, "Löner", "140000.00"}})
    AddClosingAccount(accounts, number, name, balance);
  return ClosingBytesWithAccounts(accounts, electronicK2);
}
