// A library loaded on first use: a present one resolves its functions (and those of the libraries it needs), a
// missing library or symbol answers null, and loading from several threads at once loads it once.

#include "platform/base/lazylibrary.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <thread>
#include <vector>

TEST(LazyLibrary, APresentLibraryResolvesItsFunctionsAndMissingNamesAnswerNull) {
  CLazyLibrary zlib("libz.so.1");
  decltype(&zlibVersion) version = nullptr;
  ASSERT_TRUE(zlib.Resolve(version, "zlibVersion"));
  EXPECT_EQ(std::string(version()).rfind(ZLIB_VERSION, 0), 0u) << "the version the header names";
  decltype(&zlibVersion) missing = version;
  EXPECT_FALSE(zlib.Resolve(missing, "noSuchFunctionInZlib"));
  EXPECT_EQ(missing, nullptr);

  CLazyLibrary absent("libfjolmar-no-such-library.so.9");
  EXPECT_FALSE(absent.Load());
  EXPECT_EQ(absent.Symbol("zlibVersion"), nullptr);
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
