#pragma once
// What the appendix base asks of rooms that come later in the building order: the statement rows of the
// closing's templates, the choose-account and create-account dialogs, the appendix tree and its dialog, and the
// account trace window. Each room installs its part; until then the defaults answer as a closing without them
// would: no statement rows, dialogs cancelled, nothing to redraw.

#include <cstdint>
#include <optional>

#include "platform/base/cstring.h"

class CBlkData2;

class IAppendixServices {
 public:
  virtual ~IAppendixServices() = default;
  // The asset-side flag of the top-level heading above the statement row with the key (balance-sheet rows
  // first, then income-statement rows); none when there is no such row or no top-level heading above it.
  virtual std::optional<bool> TopRowAssetSide(int /*rowKey*/) { return std::nullopt; }
  // The choose-account dialog with the typed text in its search field: the chosen account's text, or none when
  // cancelled.
  virtual std::optional<CString> ChooseAccount(const CString& /*typed*/) { return std::nullopt; }
  // The create-account dialog with the number preset: the created account's number, 0 when cancelled.
  virtual int32_t CreateAccount(int32_t /*number*/) { return 0; }
  // The appendices are numbered again after an appendix number changed.
  virtual void RelinkAppendices() {}
  // The appendix tree's node of the appendix takes its new title; the dialog's tree is redrawn.
  virtual void OnAppendixTitleChanged(CBlkData2& /*appendix*/) {}
  // The appendix list redraws its current row (its finished mark).
  virtual void RefreshAppendixListSelection() {}
  // The active form view takes over the field edit in progress.
  virtual void CommitActiveFieldEdit() {}
  // The account trace window shows the account without being opened.
  virtual void ShowAccountInTracker(int32_t /*account*/) {}
};

// Installs the services (not owned; null restores the defaults) and answers the previous ones.
IAppendixServices* SetAppendixServices(IAppendixServices* services);
IAppendixServices& GetAppendixServices();
