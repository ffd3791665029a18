#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "guide_state.h"

namespace orvex::guide {

// The details of a programme as captions and values, in the order shown; empty values left out.
QList<std::pair<QString, QString>> ProgrammeDetails(const GuideState& state, ProgrammeRef ref);

// The favourite pattern offered for a programme: its title.
QString OfferedFavourite(const GuideState& state, ProgrammeRef ref);

}  // namespace orvex::guide
