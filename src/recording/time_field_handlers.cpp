/*
 * Defines the main window's date, duration and stop time members with empty bodies, so calls
 * change nothing.
 */
#include "app/main_window.h"

namespace orvex {

void frmmain::ConnectTimeFieldHandlers() {}
void frmmain::UpdateStopMode() {}
void frmmain::DurationFromStop() {}
void frmmain::StopFromDuration() {}
void frmmain::DurationFromStopDirect() {}
void frmmain::StopFromDurationDirect() {}
void frmmain::cmdMonth_Click() {}
void frmmain::mv1_DateClick(const QDate&) {}

}  // namespace orvex
