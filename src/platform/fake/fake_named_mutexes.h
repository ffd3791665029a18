#pragma once

#include <QSet>
#include <memory>

#include "platform/named_mutex.h"

namespace orvex::platform {

// Named mutexes in a table of this process. Two program contexts in one test share the table
// to play two instances of the program.
class FakeNamedMutexes final : public NamedMutexes {
 public:
  using Table = QSet<QString>;
  explicit FakeNamedMutexes(std::shared_ptr<Table> table = std::make_shared<Table>())
      : table_(std::move(table)) {}

  NamedMutexResult Create(const QString& name) override;
  bool Held(const QString& name) const { return table_->contains(name); }
  std::shared_ptr<Table> table() const { return table_; }

 private:
  std::shared_ptr<Table> table_;
};

}  // namespace orvex::platform
