#pragma once

#include <QString>
#include <QStringView>

namespace orvex {

// The reason an outside tool gave for failing: the first line it wrote to its standard error
// that is not blank, without the "name: " it puts first ("jt: no scheduler" gives "no
// scheduler"). Empty when it gave none.
QString ToolReason(const QString& errorOutput, QStringView toolName);

}  // namespace orvex
