// A library loaded on first use: a present one resolves its functions (and those of the libraries it needs), a
// missing library or symbol answers null, a table of its functions is whole or null, and loading from several
// threads at once loads it once.

#include "platform/base/lazylibrary.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// In the order of the names given below.
struct ZlibFunctions {
  decltype(&zlibVersion) version = nullptr;
  decltype(&crc32) crc = nullptr;
};

}  // namespace

TEST(LazyLibrary, APresentLibraryResolvesItsFunctionsAndMissingNamesAnswerNull) {
  CLazyLibrary zlib("libz.so.1");
  EXPECT_NE(zlib.Symbol("zlibVersion"), nullptr);
  EXPECT_EQ(zlib.Symbol("noSuchFunctionInZlib"), nullptr);

  CLazyLibrary absent("libfjolmar-no-such-library.so.9");
  EXPECT_FALSE(absent.Load());
  EXPECT_EQ(absent.Symbol("zlibVersion"), nullptr);
}

TEST(LazyLibrary, AFunctionTableHoldsEveryFunctionTypedOrIsNull) {
  const CLazyFunctions<ZlibFunctions> zlib("libz.so.1", {"zlibVersion", "crc32"});
  const ZlibFunctions* functions = zlib.Get();
  ASSERT_NE(functions, nullptr);
  EXPECT_EQ(std::string(functions->version()).rfind(ZLIB_VERSION, 0), 0u) << "the version the header names";
  const Bytef abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(functions->crc(0, abc, 3), 0x352441c2u) << "each member points at the function of its own name";

  const CLazyFunctions<ZlibFunctions> oneMissing("libz.so.1", {"zlibVersion", "noSuchFunctionInZlib"});
  EXPECT_EQ(oneMissing.Get(), nullptr) << "every function or none";
  const CLazyFunctions<ZlibFunctions> absent("libfjolmar-no-such-library.so.9", {"zlibVersion", "crc32"});
  EXPECT_EQ(absent.Get(), nullptr);
}

TEST(LazyLibrary, ThreadsAskingAtOnceShareOneLoad) {
  CLazyLibrary zlib("libz.so.1");
  std::vector<void*> found(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < found.size(); ++i) threads.emplace_back([&, i] { found[i] = zlib.Symbol("crc32"); });
  for (std::thread& thread : threads) thread.join();
  for (void* each : found) {
    EXPECT_NE(each, nullptr);
    EXPECT_EQ(each, found.front());
  }
}
