/*
 * Each dialog call records its request first and then answers without waiting for a user. Message
 * boxes, file dialogs and folder dialogs draw on separate queues, front first. A call that begins
 * after a dismissal leaves its queue untouched.
 */
#include "platform/fake/fake_dialogs.h"

namespace orvex::platform {

namespace {
MessageAnswer FirstButton(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
      return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
      return MessageAnswer::Yes;
  }
  return MessageAnswer::Ok;
}

MessageAnswer TakeFront(std::deque<MessageAnswer>& queue, MessageAnswer fallback) {
  if (queue.empty()) return fallback;
  const MessageAnswer front = queue.front();
  queue.pop_front();
  return front;
}

std::optional<QString> TakeFront(std::deque<QString>& queue) {
  if (queue.empty()) return std::nullopt;
  const QString front = queue.front();
  queue.pop_front();
  // The empty entry is already used up here, so it cancels one dialog and the next gets the entry
  // behind it.
  if (front.isEmpty()) return std::nullopt;
  return front;
}
}  // namespace

MessageAnswer FakeDialogs::MessageBox(QObject*, const MessageBoxRequest& request) {
  messages << request;
  if (dismissals > 0) return EscapeAnswer(request.buttons);
  // Taken before the callback runs, so a box opened inside it gets the next answer: with Yes and
  // No queued, the outer box returns Yes and the inner one No.
  const MessageAnswer answer =
      TakeFront(messageAnswers, request.defaultButton.value_or(FirstButton(request.buttons)));
  // A copy: the callback may replace itself.
  if (const auto callback = onMessage) callback(request);
  // The callback may have dismissed everything, so the count is read again; the answer already
  // taken is then dropped.
  return dismissals > 0 ? EscapeAnswer(request.buttons) : answer;
}

std::optional<QString> FakeDialogs::OpenFile(QObject*, const OpenFileRequest& request) {
  fileRequests << request;
  if (dismissals > 0) return std::nullopt;
  return TakeFront(fileAnswers);
}

std::optional<QString> FakeDialogs::BrowseForFolder(QObject*, const QString& title) {
  folderTitles << title;
  if (dismissals > 0) return std::nullopt;
  return TakeFront(folderAnswers);
}

bool FakeDialogs::Print(QObject*, const PrintRequest& request) {
  printJobs << request;
  return !printFails;
}

QStringList FakeDialogs::MessageTexts() const {
  QStringList texts;
  for (const MessageBoxRequest& request : messages) texts << request.text;
  return texts;
}

}  // namespace orvex::platform
