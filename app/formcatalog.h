#pragma once
// The form catalog as the block collection sees it: for each form type id, how a new block of that type is made.
// The form engine registers its entries at start-up; a type without an entry cannot be created.

#include <memory>

class CBlkData;

inline constexpr int kMaxFormType = 132;

using FormFactory = std::unique_ptr<CBlkData> (*)();

// Registers the factory of a type (null removes it) and answers the one it replaces.
FormFactory SetFormFactory(int type, FormFactory factory);
// Null for a type outside 1 to 132 or without an entry.
FormFactory GetFormFactory(int type);
