#pragma once
// The forms of this room become the classes of their catalog entries.
void RegisterAssetForms();
