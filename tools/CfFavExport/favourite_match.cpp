/*
 * Matches titles against favourite patterns by walking both strings once, with a single remembered
 * position to return to.
 */
#include "favourite_match.h"

namespace orvex::cffav {

bool FavouriteMatches(QStringView pattern, QStringView title) {
  const QString p = pattern.trimmed().toString().toCaseFolded();
  const QString t = title.trimmed().toString().toCaseFolded();
  // Greedy match that backtracks to the last "*" only: linear in practice, no regex to escape.
  qsizetype pi = 0, ti = 0, starAt = -1, resumeAt = 0;
  while (ti < t.size()) {
    if (pi < p.size() && (p[pi] == u'?' || p[pi] == t[ti])) {
      ++pi;
      ++ti;
    } else if (pi < p.size() && p[pi] == u'*') {
      starAt = pi++;
      resumeAt = ti;
    } else if (starAt >= 0) {
      // Let the last "*" take one more character and try the rest again: for "a*c" and "abcbc" the
      // rest "c" is tried until it meets the final c.
      pi = starAt + 1;
      ti = ++resumeAt;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == u'*') ++pi;
  // Without the second test an empty pattern would match an empty title.
  return pi == p.size() && !p.isEmpty();
}

bool MatchesAnyFavourite(const QStringList& patterns, QStringView title) {
  for (const QString& pattern : patterns) {
    if (FavouriteMatches(pattern, title)) return true;
  }
  return false;
}

}  // namespace orvex::cffav
