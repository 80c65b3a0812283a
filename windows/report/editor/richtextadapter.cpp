// The text panes' adapter and default format.

#include "windows/report/editor/richtextadapter.h"

#include <cstring>
#include <string>

#include "closing/document/data/basebokfdata.h"
#include "closing/report/print/textmarkup.h"

namespace {

// True only inside LoadText's EM_SETTEXTEX, which is sent synchronously, so a handler run by that
// message can tell loading from the user's typing.
bool loadingRichText = false;

// In twips, twentieths of a point: 9 * 20 = 180 gives 9 points.
constexpr LONG kDefaultFontTwips = 9 * 20;

// Collects the streamed RTF chunk by chunk into the string the cookie points at.
DWORD CollectRtfChunk(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* written) {
  // The chunk has no terminating null, so its length must come from count.
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), size_t(count));
  *written = count;
  // Zero lets the control go on streaming; another value would stop it.
  return 0;
}

}  // namespace

bool IsRichTextLoading() { return loadingRichText; }

bool IsAnnualReportLocked() {
  const CBaseBokfData* closing = GetClosingData();
  // Without closing data the report counts as unlocked.
  return closing && closing->IsLocked(kLockPartReport);
}

void RichTextAdapter::LoadText(const char* rtf) {
  if (!pane_ || !pane_->m_hWnd) return;
  SETTEXTEX how;
  loadingRichText = true;
  // A null text empties the pane.
  pane_->SendMessage(EM_SETTEXTEX, WPARAM(reinterpret_cast<uintptr_t>(&how)), LPARAM(rtf ? rtf : ""));
  loadingRichText = false;
  pane_->SetReadOnly(IsAnnualReportLocked());
  stale_ = true;
}

CString RichTextAdapter::GetText() const {
  if (!pane_ || !pane_->m_hWnd) return CString();
  // Each call streams into a string of its own, so that two panes read at once cannot mix their texts.
  std::string rtf;
  EDITSTREAM stream;
  stream.dwCookie = DWORD_PTR(reinterpret_cast<uintptr_t>(&rtf));
  stream.pfnCallback = CollectRtfChunk;
  // The callback runs before StreamOut returns, so the cookie may point at a local string.
  pane_->StreamOut(SF_RTF, stream);
  return RtfToMarkup(rtf.c_str());
}

void RichTextAdapter::Toggle(DWORD mask, DWORD effect) {
  if (!pane_ || !pane_->m_hWnd || IsAnnualReportLocked()) return;
  if (stale_) {
    format_ = CHARFORMAT2{};
    pane_->GetSelectionCharFormat(format_);
  }
  // The control sets the mask bit only when the whole selection agrees on the attribute. An
  // all-bold selection therefore loses bold, while a partly bold one becomes bold throughout.
  if (format_.dwMask & mask) format_.dwEffects ^= effect;
  else format_.dwEffects |= effect;
  // Narrowed to the one attribute, so that the selection's font, size and other effects stay as
  // they are.
  format_.dwMask = mask;
  pane_->SetSelectionCharFormat(format_);
  stale_ = true;
}

void RichTextAdapter::ToggleBold() { Toggle(CFM_BOLD, CFE_BOLD); }
void RichTextAdapter::ToggleItalic() { Toggle(CFM_ITALIC, CFE_ITALIC); }
void RichTextAdapter::ToggleUnderline() { Toggle(CFM_UNDERLINE, CFE_UNDERLINE); }
void RichTextAdapter::ToggleSuperscript() { Toggle(CFM_SUPERSCRIPT, CFE_SUPERSCRIPT); }

void RichTextDefaultFormat::ApplyDefaultFont() {
  if (!pane_ || !pane_->m_hWnd) return;
  CHARFORMAT2 format;
  // Only size and face are marked as valid, so the other default attributes are left alone.
  format.dwMask = CFM_SIZE | CFM_FACE;
  format.yHeight = kDefaultFontTwips;
  std::strncpy(format.szFaceName, "Arial", sizeof(format.szFaceName) - 1);
  pane_->SetDefaultCharFormat(format);
}
