#pragma once

#include <QString>

namespace orvex {

// The text with each blank, ",", "?", "*", ";", "%", "/", "\" and ":" replaced by "_"; every
// other character ("~" and "." too) stays.
QString SafeFileName(const QString& text);

}  // namespace orvex
