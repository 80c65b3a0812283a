#pragma once
// The program's own button pictures, named as the buttons' captions name them ("b_lC_BTNCHANGE:&Ändra" draws
// BTNCHANGE): small 16 x 16 symbols on the transparent colour, and the larger tiles of the start pages.

// Adds the pictures to the resource module once a run.
void EnsureButtonPictures();
