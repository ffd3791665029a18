#include "windows/extras/sensor_readout_handlers.h"

#include "platform/processes.h"
#include "program/program.h"
#include "rules/extras/sensor_readout.h"

namespace orvex {

void ReadSensorTick(Program& program) {
  switch (MbmTimerStep(program.options.ReadSensor(), program.sensor.MbmPhase)) {
    case MbmAction::None:
      return;
    case MbmAction::StartTool:
      // Not waited for and not checked: a tool that cannot start leaves the file as it was.
      program.services.processes.Start(MbmToolCommandLine(program.paths));
      return;
    case MbmAction::ReadIni: {
      const MbmReading reading = ReadMbmSensor(program.paths, program.options.SensorNumber());
      program.sensor.MbmSensorName = reading.name;
      program.sensor.MbmSensorValue = reading.value;
      return;
    }
  }
}

}  // namespace orvex
