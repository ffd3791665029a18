#pragma once

#include <QString>

namespace orvex {

// The text with each blank, ",", "?", "*", ";", "%", "/", "\", ":", '"', "<", ">" and "|"
// replaced by "_"; every other character ("~" and "." too) stays. The last four are kept out of
// names because a quoted command line or another system's file name cannot carry them.
QString SafeFileName(const QString& text);

}  // namespace orvex
