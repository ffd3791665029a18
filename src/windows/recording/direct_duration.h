#pragma once

namespace orvex {

class Program;
class frmmain;

// Moves the direct duration to its next step and the planned end of the running recording with
// it. The one-touch button and the panel's first button step a one-touch recording this way.
void StepDirectDuration(Program& program, frmmain& main);

}  // namespace orvex
