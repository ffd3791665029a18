#pragma once

#include <QStringList>
#include <QStringView>

namespace orvex::cffav {

// A favourite is a title pattern: it matches the whole title without regard to case; "*" stands
// for any run of characters and "?" for one character. Blanks around either are ignored.
bool FavouriteMatches(QStringView pattern, QStringView title);

bool MatchesAnyFavourite(const QStringList& patterns, QStringView title);

}  // namespace orvex::cffav
