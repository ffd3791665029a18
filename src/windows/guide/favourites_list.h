#pragma once

namespace orvex {

class Program;
struct Forms;

// Rebuilds the combined favourites and task list. Not built yet: does nothing.
void FillFavList(Program& program, Forms& forms);

}  // namespace orvex
