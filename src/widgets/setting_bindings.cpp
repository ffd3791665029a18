/*
 * Copies values between the stored settings and the controls bound to their keys. Each binding
 * pairs a key with a variant of control pointers, and std::visit picks the read or write that
 * suits the control's type. Loading goes by key through the single-key Load, while SaveAll walks
 * the bindings themselves.
 */
#include "widgets/setting_bindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/settings.h"
#include "widgets/up_down.h"

namespace orvex {

namespace {

// Merges several lambdas into one callable whose overloads std::visit chooses from; a control type
// that no lambda accepts fails to compile.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

SettingBindings::SettingBindings(std::initializer_list<std::pair<Key, Control>> bindings)
    : bindings_(bindings) {}

// The first binding of the key is the one loaded, and a key without a binding changes nothing.
void SettingBindings::Load(const Settings& settings, Key key) const {
  for (const auto& [boundKey, control] : bindings_) {
    if (boundKey != key) continue;
    std::visit(Overloaded{
                   [&](QAbstractButton* button) { button->setChecked(settings.ReadFlag(key)); },
                   [&](QComboBox* box) { box->setCurrentIndex(settings.ReadInt(key)); },
                   [&](QLineEdit* field) { field->setText(settings.Read(key)); },
                   [&](QLabel* label) { label->setText(settings.Read(key)); },
                   [&](UpDown* spinner) { spinner->ShowValue(settings.ReadInt(key)); },
               },
               control);
    return;
  }
}

void SettingBindings::Load(const Settings& settings, std::initializer_list<Key> keys) const {
  for (const Key key : keys) Load(settings, key);
}

void SettingBindings::LoadAll(const Settings& settings) const {
  for (const auto& binding : bindings_) Load(settings, binding.first);
}

void SettingBindings::SaveAll(const Settings& settings) const {
  for (const auto& [key, control] : bindings_) {
    std::visit(
        Overloaded{
            [&](QAbstractButton* button) { settings.WriteFlag(key, button->isChecked()); },
            // A list without a selection (the channel list without a recording tool, an index
            // past the end of the profiles) keeps the stored index rather than storing -1.
            [&](QComboBox* box) {
              // With 7 stored and five entries in the list, loading leaves the index at -1, and
              // this writes the stored 7 back.
              settings.Write(key, box->currentIndex() >= 0 ? QString::number(box->currentIndex())
                                                           : settings.Read(key));
            },
            [&](QLineEdit* field) { settings.Write(key, field->text()); },
            [&](QLabel* label) { settings.Write(key, label->text()); },
            [&](UpDown* spinner) { settings.Write(key, spinner->value()); },
        },
        control);
  }
}

}  // namespace orvex
