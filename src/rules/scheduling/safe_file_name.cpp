/*
 * Replaces characters one for one, so the result is as long as the text given.
 */
#include "rules/scheduling/safe_file_name.h"

namespace orvex {

QString SafeFileName(const QString& text) {
  static constexpr char16_t kReplaced[] = u" ,?*;%/\\:\"<>|";
  QString safe = text;
  for (QChar& c : safe) {
    if (QStringView(kReplaced).contains(c)) c = QLatin1Char('_');
  }
  return safe;
}

}  // namespace orvex
