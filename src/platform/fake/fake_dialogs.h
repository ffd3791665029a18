#pragma once

#include <QList>
#include <deque>
#include <functional>

#include "platform/dialogs.h"

namespace orvex::platform {

// Answers dialogs from a script and keeps every request for the test to look at.
class FakeDialogs final : public Dialogs {
 public:
  using Dialogs::MessageBox;
  MessageAnswer MessageBox(QObject* owner, const MessageBoxRequest& request) override;
  std::optional<QString> OpenFile(QObject* owner, const OpenFileRequest& request) override;
  std::optional<QString> BrowseForFolder(QObject* owner, const QString& title) override;
  void ShowNotice(QObject*, const MessageBoxRequest& request) override { notices << request; }
  // Records the job; fails when told to, as a machine without a printer does.
  bool Print(QObject* owner, const PrintRequest& request) override;
  // A box open in onMessage takes its Escape answer; later ones answer so at once, without
  // calling onMessage; file and folder dialogs cancel.
  void DismissAll() override { ++dismissals; }

  // Answers for the next message boxes, in order; without one, the default button is pressed.
  std::deque<MessageAnswer> messageAnswers;
  // Run for every message box after its answer is taken and before it is returned: what a
  // test does here happens while the box is open, as in the nested loop of a real one.
  std::function<void(const MessageBoxRequest&)> onMessage;
  // Answers for the next file and folder dialogs; an empty one, or none left, cancels.
  std::deque<QString> fileAnswers;
  std::deque<QString> folderAnswers;

  // How often DismissAll was called.
  int dismissals = 0;

  bool printFails = false;
  QList<PrintRequest> printJobs;

  QList<MessageBoxRequest> messages;
  QList<MessageBoxRequest> notices;
  QList<OpenFileRequest> fileRequests;
  QStringList folderTitles;

  QStringList MessageTexts() const;
};

}  // namespace orvex::platform
