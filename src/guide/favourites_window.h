#pragma once

#include "app/secondary_window.h"

namespace orvex {

struct Forms;

// TV-guide favourites and scheduled tasks in one list.
class frmFavs final : public SecondaryWindow {
  Q_OBJECT
 public:
  frmFavs(Program& program, Forms& forms);

  void frmFavs_Load();

 private:
  Forms& forms_;
};

}  // namespace orvex
