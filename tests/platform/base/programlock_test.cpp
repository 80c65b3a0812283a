#include "platform/base/programlock.h"

#include <gtest/gtest.h>

#include "platform/base/cfile.h"
#include "platform/base/errors.h"
#include "tests/support/scratchtree.h"
#include "tests/support/secondprogram.h"

namespace {

constexpr UINT kLockOpen = CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyRead;

// Opens and locks the file as a program holding it would; the error of a failure in *error.
bool OpenAndLock(CFile& file, DWORD* error) {
  if (!file.Open("C:\\lock.dat", kLockOpen)) {
    *error = GetLastError();
    return false;
  }
  if (LockFileAgainstOtherPrograms(file)) return true;
  *error = GetLastError();
  file.Abort();
  return false;
}

}  // namespace

TEST(LockFileAgainstOtherPrograms, SecondProgramMeetsASharingViolationUntilTheFileCloses) {
  CScratchTree tree;
  DWORD childError = 0;
  CSecondProgram second([&] {
    CFile file;
    return !OpenAndLock(file, &childError) && childError == DWORD(ERROR_SHARING_VIOLATION);
  });
  ASSERT_TRUE(second.Started());
  EXPECT_FALSE(second.Run()) << "nothing holds the file yet: the second program locks it";

  CFile held;
  DWORD error = 0;
  ASSERT_TRUE(OpenAndLock(held, &error)) << error;
  EXPECT_TRUE(second.Run()) << "the second program must meet a sharing violation";
  held.Close();
  EXPECT_FALSE(second.Run()) << "closing the file releases the lock";
}

TEST(LockFileAgainstOtherPrograms, AClosedFileIsRefused) {
  CFile file;
  EXPECT_FALSE(LockFileAgainstOtherPrograms(file));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}
