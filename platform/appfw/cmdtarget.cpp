/*
 * Routes commands through message maps: OnCmdMsg finds the entry for an id and code, packs the
 * arguments in a MessageCall and runs its handler. CCmdUI::DoUpdate sends the update request along
 * the same path and, if nobody answers, enables the item according to whether the command has a
 * handler.
 */
#include "platform/appfw/cmdtarget.h"

const CRuntimeClass CCmdTarget::classCCmdTarget{"CCmdTarget", int(sizeof(CCmdTarget)), 0xFFFF, nullptr,
                                                RUNTIME_CLASS(CObject)};
const CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return RUNTIME_CLASS(CCmdTarget); }
static const CRuntimeClassRegistration registrationCCmdTarget(RUNTIME_CLASS(CCmdTarget));

namespace {

// Search has no entry count and stops at an End entry, so even an empty map needs this one.
const AFX_MSGMAP_ENTRY kNoEntries[] = {AFX_MSGMAP_ENTRY{}};

bool InRange(const AFX_MSGMAP_ENTRY& entry, UINT id) { return id >= entry.id && id <= entry.lastId; }

template <class Match>
const AFX_MSGMAP_ENTRY* Search(const AFX_MSGMAP* map, Match match) {
  // Goes from the class's own map towards its bases and takes the first match, so a derived
  // class's entry hides a base's.
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->kind != MapEntryKind::End; ++entry)
      if (match(*entry)) return entry;
  return nullptr;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The null base function ends the chain of maps here.
  static const AFX_MSGMAP map{nullptr, kNoEntries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindCommandEntry(UINT id, int code) const {
  return Search(GetMessageMap(), [&](const AFX_MSGMAP_ENTRY& entry) {
    if (!InRange(entry, id)) return false;
    // Update entries are matched by kind and id range alone; their code is not compared.
    if (code == CN_UPDATE_COMMAND_UI) return entry.kind == MapEntryKind::UpdateCommandUi;
    return entry.kind == MapEntryKind::Command && entry.code == UINT(code);
  });
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
  return Search(GetMessageMap(), [&](const AFX_MSGMAP_ENTRY& entry) {
    return entry.kind == MapEntryKind::Message && entry.message == message;
  });
}

BOOL CCmdTarget::HasCommandHandler(UINT id) { return FindCommandEntry(id, CN_COMMAND) != nullptr; }

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra) {
  const AFX_MSGMAP_ENTRY* entry = FindCommandEntry(id, code);
  if (!entry) return FALSE;
  MessageCall call;
  call.target = this;
  call.message = WM_COMMAND;
  call.wParam = id;
  call.extra = extra;
  if (code == CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(extra);
    // Cleared before the call so that a handler can set it again: OnCmdMsg then answers FALSE and
    // the request can go on to another target.
    ui->m_bContinueRouting = FALSE;
    entry->handler(call);
    return !ui->m_bContinueRouting;
  }
  entry->handler(call);
  return TRUE;
}

void CCmdUI::Enable(BOOL on) {
  m_bEnabled = on;
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) { m_nCheck = check; }

void CCmdUI::SetRadio(BOOL on) { SetCheck(on ? 1 : 0); }

void CCmdUI::SetText(const char* text) {
  m_strText = text ? text : "";
  m_bTextChanged = TRUE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (!target) return FALSE;
  m_bEnableChanged = FALSE;
  const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
  // A handler that called Enable but let routing continue keeps its choice, because
  // m_bEnableChanged is then set.
  if (!handled && disableIfNoHandler && !m_bEnableChanged) Enable(target->HasCommandHandler(m_nID));
  return handled;
}
