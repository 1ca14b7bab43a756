// Controls on a scrollable, fixed-place client area. Each control's widget is a small Qt class
// of its own that draws it and hands its mouse and keys back to the control.
#include "controls.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "application.h"

namespace platform {

// --- TControl ---

TControl::TControl(TForm& form, QWidget& widget, std::string name, int left, int top, int width,
                   int height)
    : form_(form), widget_(widget), name_(std::move(name)) {
  widget_.setGeometry(left, top, width, height);
}

// The widget is not deleted here: each view is made as a child of the canvas, and Qt deletes
// children with their parent.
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

// This asks for the control's own flag, not isVisible(): a control in a window that is not shown
// yet still counts as visible, so ControlsChanged() can measure it before the first show.
bool TControl::Visible() const { return !widget_.isHidden(); }

void TControl::SetVisible(bool visible) {
  if (Visible() == visible) return;
  widget_.setVisible(visible);
  form_.ControlsChanged();
}

void TControl::SetAccessibleName(const std::string& name) {
  widget_.setAccessibleName(QString::fromLatin1(name));
}

// Mouse, keyboard and Escape clicks all end up here, so each handler runs under RunHandler().
void TControl::Click() {
  if (onClick_) RunHandler(onClick_);
}

// --- TImage ---

class TImage::View final : public QWidget {
 public:
  explicit View(QWidget& parent) : QWidget(&parent) { setFocusPolicy(Qt::NoFocus); }
  TImage* owner = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner->picture_) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, owner->picture_->Rendered(size(), devicePixelRatioF()));
  }
  // The control takes every click on it, so nothing beneath ever sees one. A click is a press
  // and a release of the left button, both on the control.
  void mousePressEvent(QMouseEvent* event) override {
    // A press of another button while the left one is held clears the flag, so the left release
    // that follows is no click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt sends the release to the widget that got the press even when the pointer has left it,
    // hence the test against rect().
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // The handler comes last, after the flag is cleared and the event accepted, because it may
    // open a box that handles further events before it returns.
    if (click) owner->Click();
  }

 private:
  bool pressed_ = false;
};

// The view is made first and passed to the second constructor, because the TControl base needs the
// widget while view_ needs its exact type.
TImage::TImage(TForm& form, std::string name, int left, int top, int width, int height)
    : TImage(form, std::move(name), left, top, width, height, new View(form.Canvas())) {}

TImage::TImage(TForm& form, std::string name, int left, int top, int width, int height, View* view)
    : TControl(form, *view, std::move(name), left, top, width, height), view_(*view) {
  view_.owner = this;
}

void TImage::SetPicture(std::shared_ptr<const TPicture> picture) {
  picture_ = std::move(picture);
  // update() only queues a paint for the event loop; a handler that blocks afterwards needs
  // Repaint() to get the picture drawn.
  view_.update();
}

void TImage::Repaint() { view_.repaint(); }

// --- TLabel ---

class TLabel::View final : public QWidget {
 public:
  View(QWidget& parent, const QFont& font, QColor background)
      : QWidget(&parent), background_(background) {
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
  }
  TLabel* owner = nullptr;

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
  // The view paints its text itself, so a screen reader learns it only from the accessible name,
  // which must follow each change of caption.
  SetAccessibleName(caption_);
}

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  const QFontMetrics metrics(view_.font());
  const QFontMetricsF exact(view_.font());
  // An empty label keeps a small box, as an auto-sized label does; the height is the font's
  // whole cell, ascent and descent each rounded up.
  const int width = caption_.empty() ? 4 : metrics.horizontalAdvance(QString::fromLatin1(caption_));
  // Rounding the parts separately can give one pixel more than rounding their sum: ascent 10.1 and
  // descent 2.3 give 11 + 3 = 14, not 13.
  const int height = static_cast<int>(std::ceil(exact.ascent()) + std::ceil(exact.descent()));
  Resize(width, height);
  SetAccessibleName(caption_);
  // A new caption of the same size causes no repaint through Resize(), so one is asked for here.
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
    // The lambda reads owner at the click, so it can be connected while owner is still null. Qt
    // emits clicked for the mouse and Space.
    connect(this, &QPushButton::clicked, this, [this] { owner->Click(); });
  }
  TButton* owner = nullptr;

 protected:
  // Enter presses the focused button, as Space does; there is no default button.
  void keyPressEvent(QKeyEvent* event) override {
    // Enter on the number pad carries KeypadModifier, which is masked out; with Shift, Ctrl or Alt
    // the key goes on to QPushButton.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      event->accept();
      owner->Click();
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

void TButton::SetEnabled(bool enabled) { Widget().setEnabled(enabled); }

std::string TButton::Caption() const {
  return static_cast<const QPushButton&>(Widget()).text().toLatin1().toStdString();
}

void TButton::Click() {
  // Qt blocks a disabled button by itself, but Click() can also be called from code, where only
  // this test stops the handler.
  if (Enabled() && Visible()) TControl::Click();
}

// --- TForm ---

class TForm::View final : public QScrollArea {
 public:
  explicit View(TForm& owner) : owner_(owner) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setAttribute(Qt::WA_QuitOnClose, true);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Keys that the focused control ignores travel up through its parents to this view, which is
    // how Escape arrives from a button.
    if (!owner_.KeyPress(*event)) QScrollArea::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    // closed_ tells a closed form from one merely not shown yet, so that ShowMainForm() does not
    // open it again.
    owner_.closed_ = true;
    QScrollArea::closeEvent(event);
  }

 private:
  TForm& owner_;
};

TForm::TForm() : view_(std::make_unique<View>(*this)), canvas_(new QWidget) {
  // The scroll area takes ownership of the canvas here, so canvas_ is never deleted by hand.
  view_->setWidget(canvas_);
  canvas_->setAutoFillBackground(true);
  view_->viewport()->setAutoFillBackground(true);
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
  // The canvas covers only the extent of the controls; the viewport shows around it and needs the
  // same colour.
  view_->viewport()->setPalette(palette);
}

void TForm::SetFont(const QFont& font) { view_->setFont(font); }

void TForm::SetPlacement(int outerLeft, int outerTop, int clientWidth, int clientHeight) {
  // For a window Qt's resize() leaves the frame out and move() counts it in, which is why the size
  // is the client's and the position the outer one.
  view_->resize(clientWidth, clientHeight);
  view_->move(outerLeft, outerTop);
  ControlsChanged();
}

void TForm::ShowAndFocus() {
  view_->show();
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

// Gives the first control of that name in the list, or nullptr if there is none.
TControl* TForm::FindControl(const std::string& name) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const auto& control) { return control->Name() == name; });
  return found == controls_.end() ? nullptr : found->get();
}

// Qt stacks the widgets in the order they were made, which is the designed stacking order.
TControl* TForm::ControlAt(int x, int y) const {
  // childAt() takes canvas coordinates, whatever the scroll position, and passes over hidden
  // widgets. Over bare canvas it gives null, which matches no control.
  const QWidget* hit = canvas_->childAt(x, y);
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const auto& control) { return &control->Widget() == hit; });
  return found == controls_.end() ? nullptr : found->get();
}

void TForm::FocusFirstButton() {
  // The focus chain is a ring, so the walk ends when it is back at the canvas. Images and labels
  // take no focus and are passed over; if no button qualifies, the focus stays as it was.
  QWidget* first = canvas_->nextInFocusChain();
  for (QWidget* w = first; w && w != canvas_; w = w->nextInFocusChain()) {
    if (w->isVisibleTo(canvas_) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

// The scrolled area is what the visible controls occupy; scroll bars appear when the client
// area is smaller than that.
void TForm::ControlsChanged() {
  // Starting from one pixel at the origin keeps the canvas from being empty when no control is
  // visible, and keeps the origin inside the extent.
  QRect extent(0, 0, 1, 1);
  for (const auto& control : controls_) {
    if (control->Visible()) extent |= control->Widget().geometry();
  }
  // QRect's right() is left + width - 1, so 1 is added back: a lone control at 40, 30 of 100 x 20
  // has right 139 and bottom 49, and the canvas becomes 140 x 50.
  const QSize wanted(extent.right() + 1, extent.bottom() + 1);
  if (canvas_->size() != wanted) canvas_->resize(wanted);
}

// Escape with no Shift, Ctrl or Alt presses the cancel button while it is visible and enabled;
// otherwise it does nothing.
bool TForm::KeyPress(QKeyEvent& event) {
  // False hands the key back to the scroll area. Escape gives true even when it presses nothing,
  // so it goes no further.
  if (event.key() != Qt::Key_Escape) return false;
  event.accept();
  const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && cancelButton_ && cancelButton_->Visible() && cancelButton_->Enabled()) {
    cancelButton_->Click();
  }
  return true;
}

}  // namespace platform
