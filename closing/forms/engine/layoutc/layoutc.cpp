// The layout compiler run at build time: compiles layout sources into the C++ table of the program's type-257
// resources, which RegisterLayoutResources adds to the program's module.
//   layoutc <output.cpp> <source.lay>...
// A source that does not compile stops the build with its file, line and message.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "closing/forms/engine/layoutsource.h"

namespace {

bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

std::string ByteLiteral(const std::string& bytes) {
  std::string out;
  char hex[8];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(uint8_t(bytes[i])));
    if (i % 24 == 0) out += "\n    \"";
    out += hex;
    if (i % 24 == 23 || i + 1 == bytes.size()) out += "\"";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: layoutc <output.cpp> <source.lay>...\n";
    return 2;
  }
  std::ostringstream table, entries;
  std::set<int32_t> ids;
  for (int i = 2; i < argc; ++i) {
    std::string source;
    if (!ReadFile(argv[i], source)) {
      std::cerr << argv[i] << ": cannot read\n";
      return 1;
    }
    const CLayoutCompileResult result = CompileLayoutSource(source);
    if (!result.Ok()) {
      std::cerr << argv[i] << ": " << result.error << '\n';
      return 1;
    }
    if (!ids.insert(result.id).second) {
      std::cerr << argv[i] << ": layout " << result.id << " is defined twice\n";
      return 1;
    }
    table << "constexpr char kLayout" << result.id << "[] =" << ByteLiteral(result.bytes) << ";\n";
    entries << "    {\"#" << result.id << "\", \"#257\", std::string_view(kLayout" << result.id << ", "
            << result.bytes.size() << ")},\n";
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Made by layoutc from the layout sources; do not edit.\n"
         "#include \"closing/forms/engine/layoutresources.h\"\n\n"
         "#include <string_view>\n\n"
         "#include \"platform/base/resourcedata.h\"\n\n"
         "namespace {\n\n"
      << table.str()
      << "\nconst CustomResource kLayouts[] = {\n"
      << entries.str()
      << "};\n\n}  // namespace\n\n"
         "std::span<const CustomResource> GetLayoutResources() { return kLayouts; }\n\n"
         "void RegisterLayoutResources() { AddCustomResources(GetProgramModule(), kLayouts); }\n";
  return out ? 0 : 1;
}
