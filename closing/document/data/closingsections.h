#pragma once
// The sections of the closing file that later rooms own (accounts, transactions, action lists, the appendix tree,
// form blocks, the closing check's done marks). The closing file writes and reads them in its fixed order through
// the handler each room registers; a section without a handler is written in its empty form and skipped on read
// as far as its empty form allows.

#include <cstdint>
#include <memory>

class CBaseBokfData;
class CPCacheFile;

enum class EClosingSection : int {
  kAccounts = 1,
  kTransactions,
  kAppendixActions,
  kStandardActions0,
  kStandardActions1,
  kAppendixTree,
  kFormBlocks,
  kDoneMarks,
};

class IClosingSectionHandler {
 public:
  virtual ~IClosingSectionHandler() = default;
  // Writes the section of the closing; false when the file reported a failure.
  virtual bool WriteSection(CBaseBokfData& closing, CPCacheFile& file) = 0;
  // Reads the section as written by a file of the version; false for a damaged section.
  virtual bool ReadSection(CBaseBokfData& closing, CPCacheFile& file, int32_t fileVersion) = 0;
  // A file too old to hold the section: its data is taken over from where such a closing kept it (the old tables
  // in its folder); false when that is damaged.
  virtual bool ReadOlderSection(CBaseBokfData& /*closing*/, int32_t /*fileVersion*/) { return true; }
  // The closing is emptied: the section's data goes with it.
  virtual void ClearSection() {}
};

// Replaces the section's handler; null removes it. The registry owns its handlers.
void RegisterClosingSection(EClosingSection section, std::unique_ptr<IClosingSectionHandler> handler);
// The registered handler, or null.
IClosingSectionHandler* GetClosingSectionHandler(EClosingSection section);

// ClearSection of every registered handler, in the sections' order.
void ClearClosingSections();

// The version of the closing file being read while a load runs, -1 otherwise: older records are converted by it.
extern int32_t loadingFileVersion;

// A section as a closing without its room's data has it: what is written while the room has no handler.
bool WriteEmptySection(EClosingSection section, CPCacheFile& file);
// Reads a section that a file of the version holds, expecting its empty form; false when the section holds data
// (nothing here can read it) or the file is damaged.
bool SkipEmptySection(EClosingSection section, CPCacheFile& file, int32_t fileVersion);
