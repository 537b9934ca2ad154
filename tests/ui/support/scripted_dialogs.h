#pragma once

#include <QString>
#include <QStringList>
#include <deque>

#include "common/dialogs.h"

namespace zr4::ui::test {

// Records every message and question the program shows and answers questions from a queue.
// It installs itself on construction and removes itself on destruction.
class ScriptedDialogs : public Dialogs {
 public:
  ScriptedDialogs() { setDialogs(this); }
  ~ScriptedDialogs() override { setDialogs(nullptr); }

  // Queue the answers to the next questions, in order.
  void answer(Answer a) { answers_.push_back(a); }

  void inform(const QString& text, const QString& title) override {
    messages.append(text);
    titles.append(title);
  }
  Answer askYesNo(const QString& text, const QString& title) override { return ask(text, title, Answer::No); }
  Answer askYesNoCancel(const QString& text, const QString& title) override {
    return ask(text, title, Answer::Cancel);
  }
  Answer askYesNoOverList(const QString& text, const QString& list, const QString& title) override {
    details.append(list);
    return ask(text, title, Answer::No);
  }

  QStringList messages;   // texts of informs, in order
  QStringList questions;  // texts of questions, in order
  QStringList titles;     // titles of informs, in order
  QStringList details;    // the lists of questions asked over a list, in order
  int unansweredQuestions = 0;

 private:
  Answer ask(const QString& text, const QString& title, Answer fallback) {
    questions.append(text);
    titles.append(title);
    if (answers_.empty()) {
      ++unansweredQuestions;
      return fallback;
    }
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  std::deque<Answer> answers_;
};

}  // namespace zr4::ui::test
