#pragma once

class SettingsStore;

// The board's brightness entry: read at set-up as "Quillmere"/"Properties"/"mybrightness",
// written by the brightness keys as "Quillmere"/"properties"/"myBrightness" (the same entry,
// the store ignores case). The value read is held within the brightness bounds.
double readBrightness(const SettingsStore &store);
void saveBrightness(const SettingsStore &store, double brightness);
