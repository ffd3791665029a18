#pragma once

#include <initializer_list>
#include <utility>
#include <variant>
#include <vector>

#include "core/setting_keys.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvex {

class Settings;
class UpDown;

// One window's settings: each key with the control that holds it while the program runs. The
// window's load and the exit's save both go through this one table, so a key is bound once.
class SettingBindings {
 public:
  using Control = std::variant<QAbstractButton*, QComboBox*, QLineEdit*, QLabel*, UpDown*>;

  SettingBindings() = default;
  SettingBindings(std::initializer_list<std::pair<Key, Control>> bindings);

  // Sets the key's control from the file: a check or option box from its flag, a list's
  // selection, a field's or label's text, a spinner's value. Lists must be filled first.
  void Load(const Settings& settings, Key key) const;
  void Load(const Settings& settings, std::initializer_list<Key> keys) const;
  void LoadAll(const Settings& settings) const;
  // Writes every key from its control.
  void SaveAll(const Settings& settings) const;

 private:
  std::vector<std::pair<Key, Control>> bindings_;
};

}  // namespace orvex
