#include "app/main_window.h"

namespace orvex {

void frmmain::ConnectRecurrenceHandlers() {}
void frmmain::UpdateRepeatControls() {}
void frmmain::UpdateRepeatDates() {}
void frmmain::AddTaskFromMain(bool) {}

}  // namespace orvex
