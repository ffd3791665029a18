#pragma once

#include <QString>

namespace orvexrec {

// ffmpeg unescapes a filter graph twice: once when it splits the graph into filters
// ("[],;" are special there) and once more when it splits a filter's arguments into options
// (":" is special there). A text that must reach a filter option unchanged is escaped for the
// option first, then the result for the graph.
QString EscapeFilterOptionValue(const QString& value);
QString EscapeFilterGraphText(const QString& text);

// Both steps, for a value written into a filter graph as key=<value>.
QString EscapeFilterValue(const QString& value);

}  // namespace orvexrec
