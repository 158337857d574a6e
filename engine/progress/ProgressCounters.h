#pragma once

#include "engine/Engine.h"

// Counters behind the result pane and the progress display.
namespace hx::engine {

// Call before each counted pane line: every 151st counted line empties the pane first, so
// the pane of a long run never grows without bound.
void CountLogLine(Engine& engine);

// Call after each copied file; every 500 files the pane gets a progress notice, also when
// copied files are not listed one by one.
void CountUpdatedFile(Engine& engine);

// Call once per file handled: advances the overall bar and its percentage text.
void StepProgress(Engine& engine);

// The note for phase 1 (sync listing), 2 (collecting changes) or 3 (copying) of a folder item.
// File items get no notes, and notes are not counted lines.
void NoteItemPhase(Engine& engine, int itemIndex, int phase);

// "12.34%": two decimals, whatever the process locale.
std::string PercentText(float percent);

}  // namespace hx::engine
