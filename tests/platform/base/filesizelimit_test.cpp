// A file that may grow no further: the process lives on and the write fails as on a full disk. Nothing in the test
// ignores the signal itself (nor does the full disk of the test support); the platform library does, as it does for
// the program.

#include "platform/base/filesizelimit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/base/cfile.h"
#include "platform/base/exception.h"
#include "tests/support/fulldisk.h"
#include "tests/support/scratchtree.h"

TEST(FileSizeLimit, AWriteBeyondTheLimitFailsAsOnAFullDiskAndTheProcessGoesOn) {
  EXPECT_TRUE(IsFileSizeSignalIgnored());
  CScratchTree tree;
  const std::string block(4096, 'x');
  int cause = CFileException::none;
  {
    CFile file;
    ASSERT_TRUE(file.Open("C:\\stor.bin", CFile::modeCreate | CFile::modeWrite));
    const CFullDisk limit(6000);
    try {
      file.Write(block.data(), UINT(block.size()));
      file.Write(block.data(), UINT(block.size()));
    } catch (const CFileException& error) {
      cause = error.m_cause;
    }
  }
  EXPECT_EQ(cause, CFileException::diskFull);
  // A write of the C library meets the same limit: its stream reports the failure.
  const CFullDisk limit(6000);
  std::FILE* stream = std::fopen(tree.Host("stdio.bin").c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  const bool written = std::fwrite(block.data(), 1, block.size(), stream) == block.size() &&
                       std::fwrite(block.data(), 1, block.size(), stream) == block.size() &&
                       std::fflush(stream) == 0;
  std::fclose(stream);
  EXPECT_FALSE(written);
}
