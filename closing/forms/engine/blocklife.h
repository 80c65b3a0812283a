#pragma once
// Who must hear that a form block ends: rooms that keep plain pointers to blocks (the chart's listeners) register
// here, so that no pointer outlives its block, whichever way the block goes (deleted from the collection, replaced
// by Recreate, or dropped with the closing).

class CBlkData;

class IBlockLifeObserver {
 public:
  virtual ~IBlockLifeObserver() = default;
  // The block is being destroyed.
  virtual void OnBlockDeleted(CBlkData* block) = 0;
  // Recreate put fresh in the place of old, which is destroyed next.
  virtual void OnBlockReplaced(CBlkData* old, CBlkData* fresh) = 0;
};

// One observer; null removes it. Answers the one it replaces.
IBlockLifeObserver* SetBlockLifeObserver(IBlockLifeObserver* observer);
IBlockLifeObserver* GetBlockLifeObserver();
