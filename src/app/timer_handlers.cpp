/*
 * Holds the main window's timer functions, whose bodies do nothing.
 */
#include "app/main_window.h"

namespace orvex {

void frmmain::ConnectTimerHandlers() {}
void frmmain::tmrMain_Timer() {}
void frmmain::tmrSecond_Timer() {}
void frmmain::tmr100_Timer() {}
void frmmain::tmrMBM_Timer() {}

}  // namespace orvex
