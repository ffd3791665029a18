#pragma once

#include "platform/dialogs.h"

namespace orvex {

// The module's file in the program folder, and the name of its one entry.
inline constexpr char kPrintModuleFile[] = "orvex-print.so";
inline constexpr char kPrintEntry[] = "OrvexPrintLines";
using PrintLinesFunction = bool (*)(const platform::PrintRequest&);

}  // namespace orvex
