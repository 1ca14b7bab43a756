// Controls on a scrollable, fixed-place client area. Each control's widget is a small Qt class
// of its own that draws it and hands its mouse and keys back to the control.
#include "controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "application.h"
#include "heldkeys.h"

namespace platform {

namespace {

bool IsCursorKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// A frame that shows on the green table and on a white card alike: black outside, yellow
// inside, in whole pixels so that it stays sharp at any scale.
constexpr int FrameBlack = 2, FrameYellow = 2, FrameWidth = FrameBlack + FrameYellow;

// The pixels the frame around a rectangle covers.
QRegion FrameRing(const QRect& around) {
  const QRect outer = around.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth);
  return QRegion(outer).subtracted(QRegion(around));
}

void PaintFrame(QPainter& painter, const QRect& around) {
  const QRect inner = around.adjusted(-FrameYellow, -FrameYellow, FrameYellow, FrameYellow);
  QPainterPath black, yellow;
  black.addRect(around.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth));
  black.addRect(inner);
  yellow.addRect(inner);
  yellow.addRect(around);
  painter.fillPath(black, Qt::black);
  painter.fillPath(yellow, QColor(255, 221, 0));
}

// A widget of ours that tells a screen reader what it is.
class Described {
 public:
  virtual ~Described() = default;
  virtual QAccessibleInterface* Describe() = 0;
};

QAccessibleInterface* DescribeOurWidgets(const QString&, QObject* object) {
  auto* described = dynamic_cast<Described*>(object);
  return described ? described->Describe() : nullptr;
}

// A widget described by its role and its name (the widget's accessible name). A control can
// hold a screen reader's focus without the keyboard focus, and a control with a click handler
// has a press action that clicks it, exactly when a mouse click could. The click is queued, so
// that a screen reader's call returns at once even when the click opens a box; by the time it
// runs a box may have opened, so it asks again.
class ControlDescription final : public QAccessibleWidget {
 public:
  ControlDescription(QWidget* widget, std::function<QAccessible::Role()> role,
                     TControl* control = nullptr)
      : QAccessibleWidget(widget), role_(std::move(role)), control_(control) {}

  QAccessible::Role role() const override { return role_(); }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (control_ && control_->HasAccessibleFocus()) state.focusable = state.focused = true;
    return state;
  }
  QStringList actionNames() const override {
    return Clickable() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    if (action != pressAction() || !Clickable() || !control_->CanBeClicked()) return;
    TControl* control = control_;
    QMetaObject::invokeMethod(
        widget(),
        [control] {
          if (control->CanBeClicked()) control->Click();
        },
        Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  bool Clickable() const { return control_ && control_->HasClickHandler(); }

  std::function<QAccessible::Role()> role_;
  TControl* control_;
};

// A sentence for a screen reader: a notification that shows for a moment and draws nothing.
// Each sentence gets one of its own, as a screen reader reads the name only when it comes to
// the event and would lose a sentence said over an earlier one.
class Notification final : public QWidget, public Described {
 public:
  Notification(QWidget& parent, const QString& text) : QWidget(&parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    setAccessibleName(text);
    QTimer::singleShot(std::chrono::seconds(10), this, &QObject::deleteLater);
  }
  QAccessibleInterface* Describe() override {
    return new ControlDescription(this, [] { return QAccessible::Notification; });
  }
};

}  // namespace

// --- TControl ---

TControl::TControl(TForm& form, QWidget& widget, std::string name, int left, int top, int width,
                   int height)
    : form_(form), widget_(widget), name_(std::move(name)) {
  widget_.setGeometry(left, top, width, height);
}

TControl::~TControl() = default;

int TControl::Left() const { return widget_.x(); }
int TControl::Top() const { return widget_.y(); }
int TControl::Width() const { return widget_.width(); }
int TControl::Height() const { return widget_.height(); }

void TControl::SetLeft(int left) {
  widget_.move(left, widget_.y());
  form_.ControlsChanged();
}

void TControl::SetTop(int top) {
  widget_.move(widget_.x(), top);
  form_.ControlsChanged();
}

void TControl::Resize(int width, int height) {
  widget_.resize(width, height);
  form_.ControlsChanged();
}

bool TControl::Visible() const { return !widget_.isHidden(); }

void TControl::SetVisible(bool visible) {
  if (Visible() == visible) return;
  widget_.setVisible(visible);
  form_.ControlsChanged();
}

void TControl::SetAccessibleName(const std::string& name) {
  widget_.setAccessibleName(QString::fromLatin1(name));
}

bool TControl::HasAccessibleFocus() const { return form_.accessibleFocus_ == this; }

bool TControl::CanBeClicked() const {
  return Visible() && !form_.closed_ && !QApplication::activeModalWidget();
}

void TControl::Click() {
  if (!onClick_) return;
  RunHandler(onClick_);
  form_.Handled();
}

// --- TImage ---

class TImage::View final : public QWidget, public Described {
 public:
  explicit View(QWidget& parent) : QWidget(&parent) { setFocusPolicy(Qt::NoFocus); }
  TImage* owner = nullptr;

  // A picture that can be clicked is a button to a screen reader; the others are pictures.
  QAccessibleInterface* Describe() override {
    TImage* image = owner;
    return new ControlDescription(
        this,
        [image] { return image->HasClickHandler() ? QAccessible::Button : QAccessible::Graphic; },
        image);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner->picture_) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, owner->picture_->Rendered(size(), devicePixelRatioF()));
  }
  // The control takes every click on it, so nothing beneath ever sees one. A click is a press
  // and a release of the left button, both on the control.
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) owner->Click();
  }

 private:
  bool pressed_ = false;
};

TImage::TImage(TForm& form, std::string name, int left, int top, int width, int height)
    : TImage(form, std::move(name), left, top, width, height, new View(form.Canvas())) {}

TImage::TImage(TForm& form, std::string name, int left, int top, int width, int height, View* view)
    : TControl(form, *view, std::move(name), left, top, width, height), view_(*view) {
  view_.owner = this;
}

void TImage::SetPicture(std::shared_ptr<const TPicture> picture) {
  picture_ = std::move(picture);
  view_.update();
}

void TImage::Repaint() { view_.repaint(); }

// --- TLabel ---

class TLabel::View final : public QWidget, public Described {
 public:
  View(QWidget& parent, const QFont& font, QColor background)
      : QWidget(&parent), background_(background) {
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
  }
  TLabel* owner = nullptr;

  QAccessibleInterface* Describe() override {
    TLabel* label = owner;
    return new ControlDescription(
        this,
        [label] { return label->statusLine_ ? QAccessible::StatusBar : QAccessible::StaticText; },
        label);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromLatin1(owner->caption_));
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  QColor background_;
};

TLabel::TLabel(TForm& form, std::string name, int left, int top, int width, int height,
               std::string caption, const QFont& font, QColor background)
    : TLabel(form, std::move(name), left, top, width, height, std::move(caption),
             new View(form.Canvas(), font, background)) {}

TLabel::TLabel(TForm& form, std::string name, int left, int top, int width, int height,
               std::string caption, View* view)
    : TControl(form, *view, std::move(name), left, top, width, height),
      view_(*view),
      caption_(std::move(caption)) {
  view_.owner = this;
  SetAccessibleName(caption_);
}

void TLabel::SetStatusLine() {
  statusLine_ = true;
  Form().statusLine_ = this;
}

void TLabel::SetCaption(const std::string& caption) {
  PrepareText();
  caption_ = caption;
  const QFontMetrics metrics(view_.font());
  const QFontMetricsF exact(view_.font());
  // An empty label keeps a small box, as an auto-sized label does; the height is the font's
  // whole cell, ascent and descent each rounded up.
  const int width = caption_.empty() ? 4 : metrics.horizontalAdvance(QString::fromLatin1(caption_));
  const int height = static_cast<int>(std::ceil(exact.ascent()) + std::ceil(exact.descent()));
  Resize(width, height);
  SetAccessibleName(caption_);
  view_.update();
}

// --- TButton ---

class TButton::View final : public QPushButton {
 public:
  View(QWidget& parent, const std::string& caption, const QFont& font)
      : QPushButton(QString::fromLatin1(caption), &parent) {
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { owner->Click(); });
  }
  TButton* owner = nullptr;

 protected:
  // Qt moves the focus off a button that is disabled or hidden, onto whatever button comes next;
  // the next Space would press a button the player never chose. The focus stays here instead.
  bool focusNextPrevChild(bool next) override {
    if (!isEnabled() || isHidden()) return true;
    return QPushButton::focusNextPrevChild(next);
  }
  // A hidden button takes no key, as a disabled one takes none: Tab, Escape and the cursor keys
  // go on to the window.
  bool event(QEvent* event) override {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && isHidden()) return false;
    return QPushButton::event(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    owner->Form().ButtonFocused(event->reason());
    QPushButton::focusInEvent(event);
  }
  // Enter presses the focused button, as Space does; there is no default button. The cursor
  // keys belong to the window, not to the button (which would move the focus with them).
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      event->accept();
      owner->Click();
      return;
    }
    if (IsCursorKey(event->key())) {
      event->ignore();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

TButton::TButton(TForm& form, std::string name, int left, int top, int width, int height,
                 const std::string& caption, const QFont& font)
    : TButton(form, std::move(name), left, top, width, height,
              new View(form.Canvas(), caption, font)) {
  SetAccessibleName(caption);
}

TButton::TButton(TForm& form, std::string name, int left, int top, int width, int height,
                 View* view)
    : TControl(form, *view, std::move(name), left, top, width, height) {
  view->owner = this;
}

bool TButton::Enabled() const { return Widget().isEnabled(); }

void TButton::SetEnabled(bool enabled) {
  Widget().setEnabled(enabled);
  if (enabled) Form().FollowFocusedButton();
}

std::string TButton::Caption() const {
  return static_cast<const QPushButton&>(Widget()).text().toLatin1().toStdString();
}

// Only a button can hold the focus, so only a button shown again can take it back.
void TButton::SetVisible(bool visible) {
  TControl::SetVisible(visible);
  if (visible) Form().FollowFocusedButton();
}

void TButton::Click() {
  if (Enabled() && Visible()) TControl::Click();
}

// --- TForm ---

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
  // Sees every key and mouse press in the window before the control under it does. The focus
  // frame shows from a key that moves the focus or the cursor until the next mouse press, as
  // the player goes from the keyboard to the mouse and back.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool mouse = event->type() == QEvent::MouseButtonPress;
    const bool key =
        event->type() == QEvent::KeyPress && MovesFocus(*static_cast<QKeyEvent*>(event));
    if ((mouse || key) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
      if (owner_.keyboardInUse_ != key) {
        owner_.keyboardInUse_ = key;
        owner_.RepaintFrames();
      }
      if (mouse && owner_.onMousePress_) owner_.onMousePress_();
    }
    return QScrollArea::eventFilter(watched, event);  // it follows the canvas's size
  }
  static bool MovesFocus(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab || IsCursorKey(event.key());
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (!owner_.KeyPress(*event)) QScrollArea::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    owner_.closed_ = true;
    QScrollArea::closeEvent(event);
  }
  // The focus frame shows only while the window is active. Qt gives the focus of a window
  // that becomes active to its focus widget, right after this.
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange) {
      if (isActiveWindow()) owner_.HoldFocusForHiddenButton();
      owner_.RepaintFrames();
    }
    QScrollArea::changeEvent(event);
  }

 private:
  TForm& owner_;
};

// Above every control, and transparent to the mouse: the frame around the marked control and
// around the button that has the keyboard focus. It also holds Qt's focus for a hidden button
// that has it (see HoldFocusForHiddenButton); Tab never comes here.
class TForm::Frames final : public QWidget, public Described {
 public:
  Frames(TForm& owner, QWidget& canvas) : QWidget(&canvas), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::ClickFocus);
    connect(qApp, &QApplication::focusChanged, this, [this] { Refresh(); });
  }

  // Repaints where a frame was or now is, and nowhere else: the overlay lies over the whole
  // table, and repainting all of it would repaint every card beneath at each move.
  void Refresh() {
    const QRegion rings = Rings();
    if (rings == drawn_) return;
    update(rings.united(drawn_));
    drawn_ = rings;
  }

  // Only drawing: nothing a screen reader should present.
  QAccessibleInterface* Describe() override {
    class Hidden final : public QAccessibleWidget {
     public:
      using QAccessibleWidget::QAccessibleWidget;
      QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
      }
    };
    return new Hidden(this, QAccessible::Client);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (const QRect& framed : Framed()) PaintFrame(painter, framed);
  }

 private:
  // The marked control while it shows, and the focused button, greyed or not, while it shows,
  // the keyboard is in use and the window active.
  std::vector<QRect> Framed() const {
    std::vector<QRect> framed;
    if (const TControl* marked = owner_.marked_; marked && marked->Visible()) {
      framed.push_back(marked->Widget().geometry());
    }
    const TButton* focused = owner_.FocusedButton();
    if (owner_.keyboardInUse_ && focused && focused->Visible() && window()->isActiveWindow()) {
      framed.push_back(focused->Widget().geometry());
    }
    return framed;
  }
  QRegion Rings() const {
    QRegion rings;
    for (const QRect& framed : Framed()) rings += FrameRing(framed);
    return rings;
  }

  TForm& owner_;
  QRegion drawn_;  // where the frames were last drawn
};

TForm::TForm() : view_(std::make_unique<View>(*this)), canvas_(new QWidget) {
  static const bool described = [] {
    QAccessible::installFactory(DescribeOurWidgets);
    return true;
  }();
  (void)described;
  IgnoreHeldKeys();
  view_->setWidget(canvas_);
  canvas_->setAutoFillBackground(true);
  view_->viewport()->setAutoFillBackground(true);
  frames_ = new Frames(*this, *canvas_);
}

TForm::~TForm() = default;

QWidget& TForm::Widget() { return *view_; }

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

void TForm::Close() {
  if (closed_) return;
  view_->close();
}

bool TForm::Visible() const { return view_->isVisible(); }

std::vector<TControl*> TForm::Controls() const {
  std::vector<TControl*> controls;
  controls.reserve(controls_.size());
  for (const auto& control : controls_) controls.push_back(control.get());
  return controls;
}

TControl* TForm::FindControl(const std::string& name) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const auto& control) { return control->Name() == name; });
  return found == controls_.end() ? nullptr : found->get();
}

// Qt stacks the widgets in the order they were made, which is the designed stacking order.
TControl* TForm::ControlAt(int x, int y) const {
  const QWidget* hit = canvas_->childAt(x, y);
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const auto& control) { return &control->Widget() == hit; });
  return found == controls_.end() ? nullptr : found->get();
}

void TForm::FocusFirstButton() {
  QWidget* first = canvas_->nextInFocusChain();
  for (QWidget* w = first; w && w != canvas_; w = w->nextInFocusChain()) {
    if (w->isVisibleTo(canvas_) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void TForm::Added() {
  frames_->raise();
  ControlsChanged();
}

// The scrolled area is what the visible controls occupy; scroll bars appear when the client
// area is smaller than that.
void TForm::ControlsChanged() {
  QRect extent(0, 0, 1, 1);
  for (const auto& control : controls_) {
    if (control->Visible()) extent |= control->Widget().geometry();
  }
  const QSize wanted(extent.right() + 1, extent.bottom() + 1);
  if (canvas_->size() != wanted) canvas_->resize(wanted);
  if (frames_->size() != wanted) frames_->resize(wanted);
  frames_->Refresh();
}

void TForm::RepaintFrames() {
  if (frames_) frames_->Refresh();
}

void TForm::SetCancelButton(ui::Button* button) { cancelButton_ = dynamic_cast<TButton*>(button); }

void TForm::SetMarked(const ui::Control* marked) {
  const auto* control = dynamic_cast<const TControl*>(marked);
  marked_ = control;
  if (control) view_->ensureWidgetVisible(const_cast<QWidget*>(&control->Widget()), 8, 8);
  frames_->Refresh();
}

void TForm::Announce(const std::string& text) {
  // Inside the status bar a screen reader says the sentence alone, without a role word.
  QWidget& parent = statusLine_ ? statusLine_->Widget() : *canvas_;
  // A sentence is long said when more have come after it; only the newest few are kept, also
  // where no event loop runs to let them go.
  constexpr std::size_t MaxSentences = 16;
  while (sentences_.size() >= MaxSentences) {
    delete sentences_.front().data();
    sentences_.pop_front();
  }
  auto* sentence = new Notification(parent, QString::fromLatin1(text));
  sentences_.emplace_back(sentence);
  sentence->show();
}

namespace {

void TellFocus(QWidget& widget) {
  QAccessibleEvent event(&widget, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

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
  QAccessible::State focused;
  focused.focused = true;
  QAccessibleStateChangeEvent event(&widget, focused);
  QAccessible::updateAccessibility(&event);
}

// Qt's focus never leaves a button by itself (see TButton::View), so the window's focus widget
// is the focused button, unless the frames hold the focus for a hidden one.
const TButton* TForm::FocusedButton() const {
  const QWidget* focus = view_->focusWidget();
  if (focus && focus == frames_) return hiddenFocus_;
  for (const auto& control : controls_) {
    if (&control->Widget() == focus) return dynamic_cast<const TButton*>(control.get());
  }
  return nullptr;
}

// Tab, Shift+Tab, a click or the window's first showing put the focus on a button, or Qt gave
// it back. Qt tells the reader of the button, so a card keeps the reader's focus only when the
// focus came back by itself.
void TForm::ButtonFocused(Qt::FocusReason reason) {
  hiddenFocus_ = nullptr;
  if (reason != Qt::OtherFocusReason) DropAccessibleFocus();
}

// Qt's focus goes back to the focused button once it can be pressed again: Qt does not give a
// disabled button the focus when its window becomes active again, and a hidden one's focus was
// held by the frames.
void TForm::FollowFocusedButton() {
  const TButton* focused = FocusedButton();
  if (!focused || !focused->Enabled() || !focused->Visible()) return;
  QWidget& button = const_cast<QWidget&>(focused->Widget());
  if (view_->focusWidget() != &button || (view_->isActiveWindow() && !button.hasFocus())) {
    button.setFocus(Qt::OtherFocusReason);
  }
}

// A window that becomes active gives its focus to the next button in tab order when the
// focused one is hidden. The frames, which Tab never reaches, hold it instead, placed right
// after the button so that Tab and Shift+Tab still go on from there.
void TForm::HoldFocusForHiddenButton() {
  const TButton* focused = FocusedButton();
  if (!focused || focused->Visible() || view_->focusWidget() == frames_) return;
  QWidget::setTabOrder(const_cast<QWidget*>(&focused->Widget()), frames_);
  frames_->setFocus(Qt::OtherFocusReason);
  hiddenFocus_ = focused;
}

void TForm::Handled() {
  if (onHandled_) onHandled_();
}

// Escape with no Shift, Ctrl or Alt presses the cancel button while it is visible and enabled;
// otherwise it does nothing. The cursor keys go to the window's cursor.
bool TForm::KeyPress(QKeyEvent& event) {
  const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (IsCursorKey(event.key())) {
    event.accept();
    if (plain && onCursorKey_) OnCursorKey(event.key());
    return true;
  }
  if (event.key() != Qt::Key_Escape) return false;
  event.accept();
  if (plain && cancelButton_ && cancelButton_->Visible() && cancelButton_->Enabled()) {
    cancelButton_->Click();
  }
  return true;
}

void TForm::OnCursorKey(int key) {
  switch (key) {
    case Qt::Key_Left:
      return onCursorKey_(CursorKey::Left);
    case Qt::Key_Right:
      return onCursorKey_(CursorKey::Right);
    case Qt::Key_Home:
      return onCursorKey_(CursorKey::Home);
    case Qt::Key_End:
      return onCursorKey_(CursorKey::End);
    case Qt::Key_Up:
      return onCursorKey_(CursorKey::Up);
  }
}

}  // namespace platform
