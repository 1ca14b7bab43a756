// The main of every test program: Qt runs offscreen unless told otherwise, so no display is
// needed, also when GoogleTest lists the tests at build time. No box waits for a person, who
// never comes to a test: a box that a test leaves unanswered fails that test at once.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialogs.h"

namespace {

// Answers the boxes of a test that set no responder of its own: No, so that the game goes on
// to the test's end, which reports the box.
bool UnansweredBox(platform::DialogKind, const std::string& text) {
  ADD_FAILURE() << "a box this test does not answer: \"" << text << "\"";
  return false;
}

// A test that shows the real boxes answers each as soon as it shows (a zero timer); one still
// open a few seconds later was answered wrongly, and would wait for ever in its exec().
class RealBoxWatch final : public QObject {
 public:
  static constexpr int AnswerMs = 3000;

  bool eventFilter(QObject* object, QEvent* event) override {
    auto* box = event->type() == QEvent::Show ? qobject_cast<QDialog*>(object) : nullptr;
    if (box && box->isModal()) Watch(box);
    return false;
  }

 private:
  void Watch(QDialog* box) {
    const int show = ++shows_;
    box->setProperty("pelmoShow", show);
    // The box is the timer's context: a box that is gone ends its watch.
    QTimer::singleShot(AnswerMs, box, [box, show] {
      if (!box->isVisible() || box->property("pelmoShow").toInt() != show) return;
      ADD_FAILURE() << "the box \"" << box->windowTitle().toStdString() << "\" was still open "
                    << AnswerMs << " ms after it showed";
      box->done(QDialog::Rejected);
    });
  }

  int shows_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  RealBoxWatch watch;
  app.installEventFilter(&watch);
  const platform::ScopedDialogResponder unanswered(UnansweredBox);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
