/*
 * Reads and writes mapping tables as whole files, byte for byte. Load and Save both pass their
 * path through Admit first, which checks the folder and name and hands back the host path to open.
 * A failure fills in the number and text of the caller's CStoreError and returns false.
 */
#include "closing/accounts/mappingservice/mappingstore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/filesystem/paths.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"

namespace {

constexpr const char* kExtension = ".IKT";

// Letter case is ignored, so "plan.ikt" passes for ".IKT".
bool EndsWithNoCase(const CString& text, const char* ending) {
  const int length = int(std::char_traits<char>::length(ending));
  return text.GetLength() >= length && text.Right(length).CompareNoCase(ending) == 0;
}

std::filesystem::path Resolved(const std::string& hostPath) {
  std::error_code ignored;
  // The weak form accepts a path whose last parts do not exist yet, which a table saved for the
  // first time needs.
  return std::filesystem::weakly_canonical(hostPath, ignored);
}

bool Fail(CStoreError& error, int32_t number, const char* text) {
  error = {number, text};
  return false;
}

}  // namespace

bool CMappingStore::Admit(const CString& path, std::string& hostPath, CStoreError& error) const {
  if (folder_.IsEmpty()) return Fail(error, kMappingErrorNoFolder, "Ingen mapp för kopplingstabeller är angiven");
  const CString full = GetFullWindowsPath(path);
  CString folder = GetFullWindowsPath(folder_);
  AddBackslash(folder);
  const CString name = GetFileNameOfPath(full);
  // The name must be longer than the extension: ".IKT" alone is refused, "A.IKT" is taken.
  const bool named = EndsWithNoCase(name, kExtension) && name.GetLength() > int(std::char_traits<char>::length(kExtension));
  RemoveBackslash(folder);
  std::string hostFolder;
  // The file's direct parent is compared, so a table in a subfolder is refused too. hostPath may
  // already be filled in on refusal and counts only when the result is true.
  if (!named || WindowsPathToHost(full, hostPath) != ERROR_SUCCESS ||
      WindowsPathToHost(folder, hostFolder) != ERROR_SUCCESS ||
      Resolved(hostPath).parent_path() != Resolved(hostFolder)) {
    return Fail(error, kMappingErrorOutsideFolder, "Kopplingstabeller sparas och hämtas bara i den gemensamma mappen");
  }
  return true;
}

bool CMappingStore::Load(const CString& path, CString& document, CStoreError& error) const {
  std::string hostPath;
  if (!Admit(path, hostPath, error)) return false;
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return Fail(error, kMappingErrorNoSuchFile, "Kopplingstabellen finns inte");
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The document is assigned last, so a refused path or a file that cannot be opened leaves the
  // caller's text as it was.
  document = CString(bytes.str());
  return true;
}

bool CMappingStore::Save(const CString& path, const CString& document, CStoreError& error) const {
  std::string hostPath;
  if (!Admit(path, hostPath, error)) return false;
  // Written beside the file and moved over it, so that a failed write leaves the old table whole.
  const std::string partial = hostPath + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(document.c_str(), document.GetLength());
    // Flushing brings out buffered write errors, such as a full disk, before the old table is
    // replaced. A stream that failed to open also ends up here.
    if (!out.flush()) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return Fail(error, kMappingErrorCannotWrite, "Kopplingstabellen kan inte sparas");
    }
  }
  std::error_code moved;
  std::filesystem::rename(partial, hostPath, moved);
  if (moved) {
    std::filesystem::remove(partial, moved);
    return Fail(error, kMappingErrorCannotWrite, "Kopplingstabellen kan inte sparas");
  }
  return true;
}
