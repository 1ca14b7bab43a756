// The form's window: a scroll area whose canvas holds the controls in stacking order, with the
// frames above them.
#include "formwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

#include "accessibility.h"
#include "application.h"
#include "frames.h"
#include "heldkeys.h"

namespace platform {

class TForm::View final : public QScrollArea, public Described {
 public:
  explicit View(TForm& owner) : owner_(owner) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setAttribute(Qt::WA_QuitOnClose, true);
    qApp->installEventFilter(this);
  }

  // The window is a window to a screen reader, whatever widget makes it scroll.
  QAccessibleInterface* Describe() override {
    return new ControlDescription(this, [] { return QAccessible::Window; });
  }

 protected:
  // Sees every key and mouse press in the window before the control under it does: the form's
  // keyboard takes its keys before any control sees them.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool mouse = event->type() == QEvent::MouseButtonPress;
    const bool key = event->type() == QEvent::KeyPress;
    if ((mouse || key) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
      if (key && owner_.KeyEvent(*static_cast<QKeyEvent*>(event))) return true;
      if (mouse) owner_.MouseEvent(watched, event->spontaneous());
    }
    return QScrollArea::eventFilter(watched, event);  // it follows the canvas's size
  }
  void closeEvent(QCloseEvent* event) override {
    owner_.closed_ = true;
    QScrollArea::closeEvent(event);
  }
  // The focus frame shows only while the window is active. Qt gives the focus of a window
  // that becomes active to its focus widget, right after this.
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange) {
      if (isActiveWindow()) owner_.WindowActivated();
      owner_.RepaintFrames();
    }
    QScrollArea::changeEvent(event);
  }

 private:
  TForm& owner_;
};

TForm::TForm() : view_(std::make_unique<View>(*this)), canvas_(new QWidget) {
  InstallDescriptions();
  IgnoreHeldKeys();  // before the view's keyboard sees a key
  view_->setWidget(canvas_);
  canvas_->setAutoFillBackground(true);
  view_->viewport()->setAutoFillBackground(true);
  frames_ = new FrameOverlay(*canvas_, [this] { return Framed(); });
}

TForm::~TForm() = default;

QWidget& TForm::Widget() { return *view_; }
const QWidget& TForm::Widget() const { return *view_; }

void TForm::SetCaption(const std::string& caption) {
  view_->setWindowTitle(QString::fromLatin1(caption));
}

void TForm::SetBackground(QColor colour) {
  QPalette palette = canvas_->palette();
  palette.setColor(QPalette::Window, colour);
  canvas_->setPalette(palette);
  view_->viewport()->setPalette(palette);
}

void TForm::SetFont(const QFont& font) { view_->setFont(font); }

void TForm::SetPlacement(int outerLeft, int outerTop, int clientWidth, int clientHeight) {
  view_->resize(clientWidth, clientHeight);
  view_->move(outerLeft, outerTop);
  ControlsChanged();
}

void TForm::ShowAndFocus() {
  view_->show();
  PrepareText();  // the window is mapped now, and its first paint is still to come
  FocusFirstButton();
}

void TForm::End() { view_->close(); }

bool TForm::Visible() const { return view_->isVisible(); }

std::vector<TControl*> TForm::Controls() const {
  std::vector<TControl*> controls;
  controls.reserve(controls_.size());
  for (const auto& control : controls_) controls.push_back(control.get());
  return controls;
}

// Qt stacks the widgets in the order they were made, which is the designed stacking order.
TControl* TForm::ControlAt(int x, int y) const {
  const QWidget* hit = canvas_->childAt(x, y);
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const auto& control) { return &control->Widget() == hit; });
  return found == controls_.end() ? nullptr : found->get();
}

void TForm::Added() { ControlsChanged(); }

// The scrolled area is what the visible controls occupy; scroll bars appear when the client
// area is smaller than that.
void TForm::ControlsChanged() {
  QRect extent(0, 0, 1, 1);
  for (const auto& control : controls_) {
    if (control->Visible()) extent |= control->Widget().geometry();
  }
  const QSize wanted(extent.right() + 1, extent.bottom() + 1);
  if (canvas_->size() != wanted) canvas_->resize(wanted);
  frames_->Refresh();
}

void TForm::RepaintFrames() {
  if (frames_) frames_->Refresh();
}

void TForm::SetMarked(const ui::Control* control) {
  FormCore::SetMarked(control);
  if (marked_) view_->ensureWidgetVisible(const_cast<QWidget*>(&marked_->Widget()), 8, 8);
  frames_->Refresh();
}

void TForm::Announce(const std::string& text) {
  // Inside the status bar a screen reader says the sentence alone, without a role word.
  QWidget& parent = statusLine_ ? statusLine_->Widget() : *canvas_;
  auto* sentence = new Notification(parent, QString::fromLatin1(text));
  // One that drops out goes now, also where no event loop runs to let it go.
  if (const auto dropped = sentences_.Push(sentence)) delete dropped->data();
  sentence->show();
}

void TForm::SetAccessibleFocus(const ui::Control* target) {
  const auto* control = dynamic_cast<const TControl*>(target);
  const bool taken = accessibleFocus_ && !control;
  if (control != accessibleFocus_) DropAccessibleFocus();
  accessibleFocus_ = control;
  // A focus event from a window in the background would pull the screen reader there.
  if (!view_->isActiveWindow()) return;
  if (control) {
    TellFocus(const_cast<QWidget&>(control->Widget()));
  } else if (const TButton* focused = FocusedButton(); taken && focused && focused->Visible()) {
    TellFocus(const_cast<QWidget&>(focused->Widget()));
  }
}

// The control's state no longer says focused; whoever takes the focus tells the reader.
void TForm::DropAccessibleFocus() {
  if (!accessibleFocus_) return;
  QWidget& widget = const_cast<QWidget&>(accessibleFocus_->Widget());
  accessibleFocus_ = nullptr;
  TellFocusLeft(widget);
}

// The marked control while it shows, and the focused button, greyed or not, while it shows,
// the keyboard is in use and the window active.
std::vector<QRect> TForm::Framed() const {
  std::vector<QRect> framed;
  if (ui::KeyboardFocus::FramedMark(marked_)) framed.push_back(marked_->Widget().geometry());
  if (FocusFrameShows()) framed.push_back(FocusedButton()->Widget().geometry());
  return framed;
}

}  // namespace platform
