#pragma once
// The property and yearly forms' room: the property kinds (fastighet.h), the per-property lists 127, 129 and 130
// (blkfastighetub.h), the property levy summary 126 (blkfastighetsamling.h), the annual VAT return 128
// (blkmomsarsvis.h) and the standard income on tax allocation reserves 110 (blkschablonpfond.h). Each hands its
// figure to the tax computation 074 of the tax forms' room; 110 also to 015 and 060.

// Names the classes of the room's forms in the form catalog.
void RegisterPropertyForms();
