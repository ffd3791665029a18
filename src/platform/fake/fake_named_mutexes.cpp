/*
 * A name is held while its entry is in the shared table, from Create until the returned mutex is
 * destroyed.
 */
#include "platform/fake/fake_named_mutexes.h"

namespace orvex::platform {

namespace {
class FakeMutex final : public NamedMutex {
 public:
  FakeMutex(std::shared_ptr<FakeNamedMutexes::Table> table, QString name)
      : table_(std::move(table)), name_(std::move(name)) {}
  ~FakeMutex() override { table_->remove(name_); }

 private:
  std::shared_ptr<FakeNamedMutexes::Table> table_;
  QString name_;
};
}  // namespace

NamedMutexResult FakeNamedMutexes::Create(const QString& name) {
  // The second caller gets a plain mutex, whose destruction leaves the holder's entry alone.
  if (table_->contains(name)) return {std::make_unique<NamedMutex>(), true};
  table_->insert(name);
  return {std::make_unique<FakeMutex>(table_, name), false};
}

}  // namespace orvex::platform
