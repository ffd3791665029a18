/*
 * Defines the main window's recording members with empty bodies; calling them changes no state,
 * and CheckRecordingMutex returns false on every call.
 */
#include "app/main_window.h"

namespace orvex {

void frmmain::ConnectRecorderHandlers() {}
void frmmain::cmdStart_Click() {}
void frmmain::cmdStartNoLimit_Click() {}
void frmmain::cmdStartOTR_Click() {}
void frmmain::cmdStop_Click() {}
void frmmain::RunOrvex_Init() {}
void frmmain::RunOrvex(const QString&) {}
void frmmain::StopRecording() {}
bool frmmain::CheckRecordingMutex() { return false; }
void frmmain::ReleaseRecordingMutex() {}
void frmmain::UpdateRecordingControls() {}

}  // namespace orvex
