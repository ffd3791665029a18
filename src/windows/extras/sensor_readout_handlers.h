#pragma once

namespace orvex {

class Program;

// One tick of the sensor timer: reads the sensor's name and value from the tool's file, or
// starts the tool to write it anew, by turns; nothing while the readout is off.
void ReadSensorTick(Program& program);

}  // namespace orvex
