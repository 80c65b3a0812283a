#include "tests/support/closingfixture.h"

#include "testpaths.h"

std::string ClosingTest::Fixture(const std::string& name) {
  std::ifstream in(std::string(FJOLMAR_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
