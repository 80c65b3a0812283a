#pragma once
// CBlkData: what the block collection and the closing document ask of a form block (an appendix or a tax form).
// The form engine's blocks derive from it and answer the operations that matter to them; the defaults are the
// answers of a block that has no window, no children and no balances. The collection owns its blocks.

class CBlkCollection;

class CBlkData {
 public:
  CBlkData() = default;
  virtual ~CBlkData();
  CBlkData(const CBlkData&) = delete;
  CBlkData& operator=(const CBlkData&) = delete;

  // Called once right after the catalog made the block, before it has an owner.
  virtual void InitNew() {}
  // Opens the block's window (shown when visible is 1); 1 when it is open.
  virtual int OpenWindow(int /*visible*/) { return 0; }
  virtual void CloseWindow() {}
  // The block is about to leave its collection.
  virtual void OnRemove() {}
  virtual void SetModified() {}
  // A block whose deletion was checked and that cannot live without its parent is not deleted.
  virtual bool IsDeleteChecked() const { return false; }
  virtual bool RequiresParent() const { return false; }
  virtual void UpdateHeader() {}
  virtual void UpdateHeaderBalances() {}
  // Another block was deleted or changed.
  virtual void OnOtherFormChanged(int /*type*/, int /*index*/) {}
  // A child block is leaving: its row in this block goes.
  virtual void RemoveChild(int /*type*/, int /*index*/, int /*uid*/) {}

  int GetFormType() const { return formType_; }
  void SetFormType(int type) { formType_ = type; }
  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  CBlkCollection* GetOwner() const { return owner_; }
  void SetOwner(CBlkCollection* owner, int index) {
    owner_ = owner;
    index_ = index;
  }
  int GetFormUid() const { return uid_; }
  void SetFormUid(int uid) { uid_ = uid; }

  // The parent block by type and index, and by unique id, which survives a reload; (-1, -1) is none.
  int GetParentType() const { return parentType_; }
  int GetParentIndex() const { return parentIndex_; }
  int GetParentUid() const { return parentUid_; }
  void SetParent(int type, int index);
  void SetParentUid(int uid) { parentUid_ = uid; }
  // The owner's block at the parent place, or null.
  CBlkData* GetParent() const;
  // Takes the parent the owner proposes for this block's type.
  void LinkToDefaultParent();

  // While set, the block tells nobody of its changes: its collection is deleting a child of it.
  int suppressChangeNotify = 0;

 private:
  int formType_ = -1;
  int index_ = -1;
  int uid_ = -1;
  int parentType_ = -1;
  int parentIndex_ = -1;
  int parentUid_ = -1;
  CBlkCollection* owner_ = nullptr;
};
