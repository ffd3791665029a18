#pragma once

namespace orvex {

class Program;

// Rebuilds the combined favourites and task list. Not built yet: does nothing.
void FillFavList(Program& program);

}  // namespace orvex
