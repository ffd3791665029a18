#pragma once

#include <QByteArray>
#include <QStringList>

namespace orvex {

// The lines of a text file, CR LF or LF alike; the end of the last line starts no line of its own.
QStringList TextFileLines(const QByteArray& content);

}  // namespace orvex
