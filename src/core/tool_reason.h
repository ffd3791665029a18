#pragma once

#include <QString>
#include <QStringView>

namespace orvex {

// The reason an outside tool gave for failing: the last line it wrote to its standard error
// that holds any text, as one line of a sensible length (a control character would split a log
// line), without the "name: " the tool puts first when its name is given ("jt: no scheduler"
// gives "no scheduler"). Empty when it wrote none.
QString ToolReason(const QString& errorOutput, QStringView toolName = {});

}  // namespace orvex
