// Controls on a scrollable, fixed-place client area.
#include "controls.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "application.h"

namespace platform {

namespace {

QString FromLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// --- TControl ---

TControl::TControl(QWidget& widget, TForm& form, std::string name)
    : widget_(widget), form_(form), name_(std::move(name)) {}

void TControl::SetLeft(int left) {
  widget_.move(left, widget_.y());
  form_.ControlsChanged();
}

void TControl::SetTop(int top) {
  widget_.move(widget_.x(), top);
  form_.ControlsChanged();
}

void TControl::SetVisible(bool visible) {
  if (Visible() == visible) return;
  widget_.setVisible(visible);
  form_.ControlsChanged();
}

void TControl::SetAccessibleName(const std::string& name) {
  widget_.setAccessibleName(FromLatin1(name));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  widget_.setGeometry(left, top, width, height);
  form_.ControlsChanged();
}

void TControl::Click() {
  if (onClick_) RunHandler(onClick_);
}

// --- TImage ---

TImage::TImage(TForm& form, std::string name, int left, int top, int width, int height)
    : QWidget(&form.Canvas()), TControl(*this, form, std::move(name)) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setFocusPolicy(Qt::NoFocus);
  SetBounds(left, top, width, height);
  form.Register(*this);
}

void TImage::SetPicture(std::shared_ptr<const TPicture> picture) {
  picture_ = std::move(picture);
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (!picture_) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_->Rendered(size(), devicePixelRatioF()));
}

// The control takes every click on it, so nothing beneath ever sees one.
void TImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) Click();
}

// --- TLabel ---

TLabel::TLabel(TForm& form, std::string name, int left, int top, int width, int height,
               std::string caption, const QFont& font, QColor background)
    : QWidget(&form.Canvas()),
      TControl(*this, form, std::move(name)),
      caption_(std::move(caption)),
      background_(background) {
  setFont(font);
  setFocusPolicy(Qt::NoFocus);
  SetBounds(left, top, width, height);
  SetAccessibleName(caption_);
  form.Register(*this);
}

void TLabel::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  const QFontMetrics metrics(font());
  const QFontMetricsF exact(font());
  // An empty label keeps a small box, as an auto-sized label does; the height is the font's
  // whole cell, ascent and descent each rounded up.
  const int width = caption_.empty() ? 4 : metrics.horizontalAdvance(FromLatin1(caption_));
  const int height = static_cast<int>(std::ceil(exact.ascent()) + std::ceil(exact.descent()));
  SetBounds(x(), y(), width, height);
  SetAccessibleName(caption_);
  update();
}

void TLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  painter.setPen(Qt::black);
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FromLatin1(caption_));
}

void TLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

// --- TButton ---

TButton::TButton(TForm& form, std::string name, int left, int top, int width, int height,
                 const std::string& caption, const QFont& font)
    : QPushButton(FromLatin1(caption), &form.Canvas()), TControl(*this, form, std::move(name)) {
  setFont(font);
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  SetBounds(left, top, width, height);
  SetAccessibleName(caption);
  connect(this, &QPushButton::clicked, this, [this] { TControl::Click(); });
  form.Register(*this);
}

std::string TButton::Caption() const { return text().toLatin1().toStdString(); }

void TButton::Click() {
  if (isEnabled() && !isHidden()) TControl::Click();
}

// Enter presses the focused button, as Space does; there is no default button.
void TButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    Click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

// --- TForm ---

TForm::TForm() : canvas_(new QWidget) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  setWidget(canvas_);
  canvas_->setAutoFillBackground(true);
  viewport()->setAutoFillBackground(true);
  setAttribute(Qt::WA_QuitOnClose, true);
}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TForm::SetBackground(QColor colour) {
  QPalette palette = canvas_->palette();
  palette.setColor(QPalette::Window, colour);
  canvas_->setPalette(palette);
  viewport()->setPalette(palette);
}

void TForm::SetPlacement(int outerLeft, int outerTop, int clientWidth, int clientHeight) {
  resize(clientWidth, clientHeight);
  move(outerLeft, outerTop);
  ControlsChanged();
}

void TForm::Close() {
  if (closed_) return;
  close();
}

void TForm::Register(TControl& control) { controls_.push_back(&control); }

TControl* TForm::FindControl(const std::string& name) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const TControl* c) { return c->Name() == name; });
  return found == controls_.end() ? nullptr : *found;
}

TControl* TForm::ControlAt(int x, int y) const {
  // Buttons lie above every picture and label; within each group, later lies over earlier.
  const auto hit = [&](const TControl* c, bool wantButton) {
    const bool isButton = dynamic_cast<const TButton*>(c) != nullptr;
    return isButton == wantButton && c->Visible() && c->Widget().geometry().contains(x, y);
  };
  for (bool buttons : {true, false}) {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
      if (hit(*it, buttons)) return *it;
    }
  }
  return nullptr;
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

// The scrolled area is what the visible controls occupy; scroll bars appear when the client
// area is smaller than that.
void TForm::ControlsChanged() {
  QRect extent(0, 0, 1, 1);
  for (const TControl* control : controls_) {
    if (control->Visible()) extent |= control->Widget().geometry();
  }
  const QSize wanted(extent.right() + 1, extent.bottom() + 1);
  if (canvas_->size() != wanted) canvas_->resize(wanted);
}

void TForm::keyPressEvent(QKeyEvent* event) {
  const bool plainEscape = event->key() == Qt::Key_Escape &&
                           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plainEscape && cancelButton_ && cancelButton_->Visible() && cancelButton_->Enabled()) {
    event->accept();
    cancelButton_->Click();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QScrollArea::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QScrollArea::closeEvent(event);
}

}  // namespace platform
