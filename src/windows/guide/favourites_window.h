#pragma once

#include "windows/app/secondary_window.h"

class QComboBox;
class QLineEdit;

namespace orvex {

struct Forms;

// TV-guide favourites and scheduled tasks in one list.
class frmFavs final : public SecondaryWindow {
  Q_OBJECT
 public:
  frmFavs(Program& program, Forms& forms);

  void frmFavs_Load();

  // What tasks made from a favourite record with.
  QComboBox* cbProfile2 = nullptr;
  QComboBox* cbSource2 = nullptr;
  QComboBox* cbBoard = nullptr;
  QLineEdit* edAddPar2 = nullptr;

 private:
  Forms& forms_;
};

}  // namespace orvex
