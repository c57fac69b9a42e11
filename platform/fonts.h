#pragma once

// The windows ask for "MS Sans Serif" and "Arial"; both map to Liberation Sans, which has the
// same metrics, so every machine lays the texts out alike.
void installFontSubstitutions();
