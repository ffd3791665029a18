#pragma once

#include <memory>

#include "windows/common/secondary_window.h"

class QComboBox;
class QLineEdit;

namespace orvex {

class SettingBindings;

// TV-guide favourites and scheduled tasks in one list.
class frmFavs final : public SecondaryWindow {
  Q_OBJECT
 public:
  explicit frmFavs(Program& program);
  ~frmFavs() override;

  void frmFavs_Load();

  // What tasks made from a favourite record with.
  QComboBox* cbProfile2 = nullptr;
  QComboBox* cbSource2 = nullptr;
  QComboBox* cbBoard = nullptr;
  QLineEdit* edAddPar2 = nullptr;

 private:
  std::unique_ptr<SettingBindings> bindings_;
};

}  // namespace orvex
