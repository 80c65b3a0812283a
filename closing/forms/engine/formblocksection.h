#pragma once
// The form-block section of the closing file: the closing's blocks written and read by the collection's SaveAll
// and LoadAll at the place the closing file gives the section.

// Registers the section's handler with the closing file.
void RegisterFormBlockSection();
