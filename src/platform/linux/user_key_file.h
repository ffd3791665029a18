#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace orvex::platform {

// The user's protection key: $XDG_CONFIG_HOME/orvex-start/key, mode 0600, made at first use.
std::optional<QByteArray> LoadOrCreateUserKey(const QString& keyFile);
QString DefaultUserKeyFile();

}  // namespace orvex::platform
