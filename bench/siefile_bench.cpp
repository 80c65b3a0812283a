// Reading a generated SIE 4 file of about 50 MB (accounts, balances, vouchers with quoted texts) through CSieFile,
// as an import does: every line, its label looked up, the fields of the labels it knows taken out.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/files/siefile.h"
#include "platform/base/drives.h"

namespace {

constexpr std::uintmax_t kTargetSize = 50u << 20;

void WriteHead(CSieFile& file) {
  file.WriteRecord("FLAGGA", "0");
  file.WriteRecord("PROGRAM", "Fjolmar", "1.0");
  file.WriteRecord("FORMAT", "PC8");
  file.WriteRecord("GEN", "20240115");
  file.WriteRecord("SIETYP", "4");
  file.WriteRecord("ORGNR", "556000-0000");
  file.WriteRecord("FNAMN", "Exempelbolaget i Västerås AB");
  file.WriteRecord("RAR", "0", "20230101", "20231231");
  file.WriteRecord("RAR", "-1", "20220101", "20221231");
}

void WriteAccounts(CSieFile& file) {
  for (int account = 1000; account < 9000; account += 3) {
    const std::string number = std::to_string(account);
    const std::string name = "Konto " + number + " för årets löpande händelser";
    file.WriteRecord("KONTO", number.c_str(), name.c_str());
    file.WriteRecord("SRU", number.c_str(), std::to_string(7200 + account % 100).c_str());
    const std::string amount = std::to_string(account * 37 % 100000) + ".50";
    file.WriteRecord("IB", "0", number.c_str(), amount.c_str());
    file.WriteRecord("UB", "0", number.c_str(), amount.c_str());
  }
}

void WriteVoucher(CSieFile& file, int number) {
  const std::string id = std::to_string(number);
  const std::string date = "2023" + std::string(number % 12 < 9 ? "0" : "") + std::to_string(number % 12 + 1) + "15";
  const std::string text = "Faktura " + id + " från leverantör \"Öst & Väst\"";
  file.WriteRecord("VER", "A", id.c_str(), date.c_str(), text.c_str(), "20240110");
  file.WriteRecord("{");
  const std::string amount = std::to_string(number % 9000 + 100) + ".25";
  file.WriteRecord("TRANS", "2440", "{}", ("-" + amount).c_str(), date.c_str(), "Leverantörsskuld");
  file.WriteRecord("TRANS", "4010", "{1 \"7\"}", amount.c_str(), date.c_str(), "Inköp av varor");
  file.WriteRecord("}");
}

// The file, written once per run of the program as an export writes it, and removed when the program ends.
class CGeneratedSieFile {
 public:
  CGeneratedSieFile()
      : host_(std::filesystem::temp_directory_path() / ("siefile_bench_" + std::to_string(::getpid()) + ".se")) {
    CSieFile file;
    file.OpenWrite(Path());
    WriteHead(file);
    WriteAccounts(file);
    for (int number = 1; file.IsOpen(); ++number) {
      WriteVoucher(file, number);
      if (number % 1000 == 0 && std::filesystem::file_size(host_) >= kTargetSize) break;
    }
    file.CloseFile();
  }
  ~CGeneratedSieFile() { std::filesystem::remove(host_); }
  CString Path() const { return HostPathToWindows(host_.string()); }
  std::uintmax_t Size() const { return std::filesystem::file_size(host_); }

 private:
  std::filesystem::path host_;
};

const CGeneratedSieFile& GeneratedFile() {
  static const CGeneratedSieFile file;
  return file;
}

void ReadSie4File(benchmark::State& state) {
  const CString path = GeneratedFile().Path();
  const auto size = GeneratedFile().Size();
  const CString keywords = "FLAGGA\tFNAMN\tORGNR\tRAR\tKONTO\tSRU\tIB\tUB\tVER\tTRANS";
  for (auto _ : state) {
    CSieFile file;
    if (!file.OpenRead(path)) {
      state.SkipWithError("the generated file cannot be opened");
      return;
    }
    int64_t fields = 0;
    for (CString line; file.ReadLine(line);) {
      const int label = CSieFile::GetLabelIndex(line, keywords);
      const int count = label == 9 ? 5 : label >= 0 ? 3 : 0;  // a transaction has the most fields
      for (int n = 1; n <= count; ++n) fields += CSieFile::GetField(line, n).GetLength();
    }
    benchmark::DoNotOptimize(fields);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
  state.counters["MB"] = double(size) / (1 << 20);
}
BENCHMARK(ReadSie4File)->Unit(benchmark::kMillisecond);

}  // namespace
