#pragma once

#include <QString>

namespace orvex {

struct Forms;

// The full path of the recording tool as the settings dialog shows it; empty when none is chosen.
QString RecToolPath(const Forms& forms);

}  // namespace orvex
