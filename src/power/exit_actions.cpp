/*
 * Both functions ignore their arguments, and the query simply answers false.
 */
#include "power/exit_actions.h"

namespace orvex {

void ApplyExitAction(Program&, Forms&) {}

bool IsMediaMvpRunning(Program&) { return false; }

}  // namespace orvex
