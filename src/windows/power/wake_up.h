#pragma once

namespace orvex {

class Program;

// Before a power-off or a hibernation: sets the machine's wake alarm for the next scheduled
// recording, or clears it when none comes, and writes what it did to the journal. A missing or
// refusing helper only costs the wake-up; the power-off or hibernation goes ahead.
void SetWakeUpForNextRecording(Program& program);

}  // namespace orvex
