/*
 * Toggling goes through the virtual setters, so an appendix status also marks its owner, when it
 * has one, modified and refreshes the status text.
 */
#include "closing/forms/kit/blkstatus.h"

#include "closing/forms/kit/blkdata2.h"

void CStatus::ToggleDone() {
  if (state_ == kNone || state_ == kChanged)
    SetFinished();
  else if (state_ == kFinished)
    Clear();
}

void CBlkStatus::Clear() {
  state_ = kNone;
  if (!owner_) return;
  owner_->SetModified();
  owner_->UpdateStatusText();
}

void CBlkStatus::SetFinished() {
  // Read before the overwrite, since only a real transition may call OnMarkedFinished.
  const bool wasFinished = state_ == kFinished;
  state_ = kFinished;
  if (!owner_) return;
  owner_->SetModified();
  if (wasFinished) return;
  owner_->OnMarkedFinished();
  owner_->UpdateStatusText();
}

void CBlkStatus::SetChanged() {
  state_ = kChanged;
  if (!owner_) return;
  owner_->SetModified();
  owner_->UpdateStatusText();
}
