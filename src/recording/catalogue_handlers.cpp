/*
 * Defines catalogue members of the main window with empty bodies.
 */
#include "app/main_window.h"

namespace orvex {

void frmmain::ConnectCatalogueHandlers() {}
void frmmain::ReadPresets() {}
void frmmain::cbSource_Click() {}

}  // namespace orvex
