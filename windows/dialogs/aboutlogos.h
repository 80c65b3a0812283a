#pragma once
// The About box's two logo strips, held as pixel tables: the top logo (498 x 85) and the bottom logo (99 x 20),
// whose magenta pixels are background.

// Adds both to the program's resources unless they are there already.
void EnsureAboutLogos();
