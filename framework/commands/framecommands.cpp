#include "framework/commands/framecommands.h"

#include <utility>

#include "framework/shell/appmainframe.h"

bool CFrameCommandTable::Add(UINT id, uint32_t rule, FrameCommandHandler handler, std::function<bool()> offered) {
  if (Find(id)) return false;
  commands_.push_back(CFrameCommand{id, rule, std::move(handler), std::move(offered)});
  return true;
}

bool CFrameCommandTable::Add(std::span<const CFrameWindowCommand> rows) {
  bool all = true;
  for (const CFrameWindowCommand& row : rows)
    all = Add(row.id, row.rule, [run = row.run](IFrameCommandHost& host) { run(&host.Frame()); }) && all;
  return all;
}

const CFrameCommand* CFrameCommandTable::Find(UINT id) const {
  for (const CFrameCommand& command : commands_)
    if (command.id == id) return &command;
  return nullptr;
}
