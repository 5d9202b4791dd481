#include "MsgBoxes.h"
#include "FctStr.h"
#include "MsgSink.h"
#include "HintWindows.h"

#include "ScreenProvider.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace plovit::ui {

QPointer<QWidget> MsgOwnerForm;

namespace {

struct TButtonDef {
  const char* Name;
  int ModalResult;
};
const TButtonDef kButtons[13] = {{"Yes", mrYes},       {"No", mrNo},           {"OK", mrOk},
                                 {"Cancel", mrCancel}, {"Abort", mrAbort},     {"Retry", mrRetry},
                                 {"Ignore", mrIgnore}, {"All", mrAll},         {"NoToAll", mrNoToAll},
                                 {"YesToAll", mrYesToAll}, {"Help", mrNone},   {"Close", mrClose},
                                 {"Iunderstand", mrOk}};

TClipboardWriter& ClipboardWriter() {
  static TClipboardWriter w;
  return w;
}

bool WriteClipboard(const QString& text) {
  if (ClipboardWriter()) return ClipboardWriter()(text);
  QClipboard* cb = QGuiApplication::clipboard();
  if (!cb) return false;
  cb->setText(text);
  return true;
}

// A caption of the platform's kind ("&&" an ampersand, "&" marks the access
// key) as the plain text a label shows.
QString CaptionToPlain(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

// The font at a resolution: the same point size drawn with dpi pixels per inch.
QFont FontAtDpi(QFont f, int dpi) {
  double pt = f.pointSizeF();
  if (pt <= 0) pt = f.pixelSize() * 72.0 / DefaultDpi;
  f.setPixelSize(qMax(1, qRound(pt * dpi / 72.0)));
  return f;
}

QFont MessageFont() { return QApplication::font("QMessageBox"); }


QPixmap KindIcon(TMsgBoxType kind, int size) {
  QStyle::StandardPixmap sp = QStyle::SP_MessageBoxWarning;
  switch (kind) {
    case mtWarning: sp = QStyle::SP_MessageBoxWarning; break;
    case mtError: sp = QStyle::SP_MessageBoxCritical; break;
    case mtInformation: sp = QStyle::SP_MessageBoxInformation; break;
    case mtConfirmation: sp = QStyle::SP_MessageBoxQuestion; break;
  }
  return QApplication::style()->standardIcon(sp).pixmap(size, size);
}

// The common prelude of the message routines; false when nothing is to be shown.
struct TPrelude {
  bool Show = true;
  TPrelude(bool beepWhenInactive, bool bringToFront, bool endOnEmpty, const QString& msg) {
    HideColorHint();
    QCoreApplication::processEvents();
    if (bringToFront && !QApplication::activeWindow()) {
      if (beepWhenInactive) plovit::Beep();
      BringAppToFront(false);
    }
    if (endOnEmpty && msg.isEmpty()) Show = false;
  }
};

class TCursorGuard {
 public:
  TCursorGuard() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~TCursorGuard() { QApplication::restoreOverrideCursor(); }
};

int PlainBox(const QString& caption, const QString& msg, QMessageBox::StandardButtons buttons, bool topMost) {
  QMessageBox box(QMessageBox::NoIcon, caption, CaptionToPlain(msg), buttons);
  if (topMost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  int r = box.exec();
  switch (r) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return mrCancel;
  }
}

}  // namespace

TMsgBoxTexts& MsgTexts() {
  static TMsgBoxTexts t;
  return t;
}

QString MsgButtonName(TMsgBoxButton b) { return QString::fromLatin1(kButtons[b].Name); }
int MsgButtonModalResult(TMsgBoxButton b) { return kButtons[b].ModalResult; }

void SetMsgClipboardWriter(TClipboardWriter writer) { ClipboardWriter() = std::move(writer); }

QSize AverageCharSize(const QFont& font) {
  QFontMetrics fm(font);
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return QSize(fm.horizontalAdvance(letters) / 52, fm.height());
}

QString DoubleAmpersands(const QString& s) {
  QString r = s;
  r.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return r;
}

// ---- TMessageForm ----------------------------------------------------------------------

TMessageForm::TMessageForm(QWidget* owner) : QDialog(owner) {
  setFont(MessageFont());
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

QString TMessageForm::ClipboardText() const {
  const QString crlf = QStringLiteral("\r\n");
  const QString d = QString(27, QLatin1Char('-')) + crlf;
  QString b;
  for (QPushButton* btn : FButtons) {
    QString c = btn->text();
    c.remove(QLatin1Char('&'));
    b += c + QStringLiteral("   ");
  }
  return d + windowTitle() + crlf + d + FMessageText + crlf + d + b + crlf + d;
}

void TMessageForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_C && (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier |
                                                 Qt::MetaModifier)) == Qt::ControlModifier) {
    plovit::Beep();
    // A clipboard that cannot be written is told in an error message over
    // the form, which stays open; the failure never leaves the key handler.
    bool ok = false;
    try {
      ok = WriteClipboard(ClipboardText());
    } catch (...) {
      ok = false;
    }
    e->accept();
    if (!ok) ShowErrMsg(MsgTexts().ClipboardError, true, false, false);
    return;
  }
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    if (FEscape) FEscape->click();
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TMessageForm::closeEvent(QCloseEvent* e) {
  if (result() == 0) setResult(mrCancel);
  QDialog::closeEvent(e);
}

TMessageForm* CreateMsgForm(const TMonitor& monitor, const QString& msg, TMsgBoxType kind,
                            TMsgBoxButtons buttons, bool topMost) {
  auto* form = new TMessageForm(nullptr);
  if (topMost) form->setWindowFlag(Qt::WindowStaysOnTopHint);
  const TRect wa = monitor.WorkareaRect;
  const int dpi = monitor.PixelsPerInch;
  SetFormDpi(form, dpi);
  form->setFont(FontAtDpi(MessageFont(), dpi));
  const int iconSize = MulDiv(32, dpi, DefaultDpi);

  QSize avg = AverageCharSize(form->font());
  const int avgW = avg.width(), avgH = avg.height();
  const int horzMargin = MulDiv(8, avgW, 4), vertMargin = MulDiv(8, avgH, 8);
  const int horzSpacing = MulDiv(10, avgW, 4), vertSpacing = MulDiv(10, avgH, 8);
  int buttonWidth = MulDiv(50, avgW, 4);
  const int buttonHeight = MulDiv(14, avgH, 8), buttonSpacing = MulDiv(4, avgW, 4);
  QFontMetrics fm(form->font());
  for (int b = 0; b < 13; ++b) {
    if (!(buttons & MsgButton(TMsgBoxButton(b)))) continue;
    int w = fm.horizontalAdvance(CaptionToPlain(MsgTexts().Buttons[b])) + 8;
    if (w > buttonWidth) buttonWidth = w;
  }

  const QString shown = CaptionToPlain(msg);
  QRect tr = fm.boundingRect(QRect(0, 0, qMax(1, (wa.Width() * 2) / 5), 0),
                             Qt::TextWordWrap | Qt::TextExpandTabs, shown);
  const int textW = shown.isEmpty() ? 0 : tr.width(), textH = shown.isEmpty() ? 0 : tr.height();
  int iconTextWidth = textW + iconSize + horzSpacing;  // every kind has an icon
  int iconTextHeight = qMax(textH, iconSize);
  int n = 0;
  for (int b = 0; b < 13; ++b)
    if (buttons & MsgButton(TMsgBoxButton(b))) ++n;
  int groupWidth = n ? n * buttonWidth + (n - 1) * buttonSpacing : 0;
  int clientW = qMax(iconTextWidth, groupWidth) + 2 * horzMargin;
  int clientH = iconTextHeight + buttonHeight + vertSpacing + 2 * vertMargin;
  form->setFixedSize(clientW, clientH);
  form->move(monitor.Left() + wa.Width() / 2 - clientW / 2, monitor.Top() + wa.Height() / 2 - clientH / 2);
  form->setWindowTitle(MsgTexts().Captions[kind]);

  auto* image = new QLabel(form);
  image->setObjectName(QStringLiteral("Image"));
  image->setPixmap(KindIcon(kind, iconSize));
  image->setScaledContents(true);
  image->setGeometry(horzMargin, vertMargin, iconSize, iconSize);

  auto* label = new QLabel(form);
  label->setObjectName(QStringLiteral("Message"));
  label->setFont(form->font());
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setText(shown);
  label->setGeometry(iconTextWidth - textW + horzMargin, vertMargin, textW, textH);
  form->Message = label;
  form->FMessageText = shown;

  int defaultKind = (buttons & MsgButton(mbOK)) ? mbOK : (buttons & MsgButton(mbYes)) ? mbYes : mbRetry;
  int escapeKind = (buttons & MsgButton(mbCancel)) ? mbCancel : (buttons & MsgButton(mbNo)) ? mbNo : mbOK;
  int x = (clientW - groupWidth) / 2;
  QPushButton* first = nullptr;
  for (int b = 0; b < 13; ++b) {
    if (!(buttons & MsgButton(TMsgBoxButton(b)))) continue;
    auto* btn = new QPushButton(MsgTexts().Buttons[b], form);
    btn->setObjectName(MsgButtonName(TMsgBoxButton(b)));
    int mr = kButtons[b].ModalResult;
    btn->setProperty("modalResult", mr);
    QObject::connect(btn, &QPushButton::clicked, form, [form, mr] {
      if (mr != mrNone) form->done(mr);
    });
    if (b == defaultKind) {
      btn->setDefault(true);
      form->FDefault = btn;
    }
    if (b == escapeKind) form->FEscape = btn;
    btn->setGeometry(x, iconTextHeight + vertMargin + vertSpacing, buttonWidth, buttonHeight);
    x += buttonWidth + buttonSpacing;
    form->FButtons.append(btn);
    if (!first) first = btn;
  }
  QPushButton* focus = form->FDefault ? form->FDefault : first;
  if (focus) form->setProperty("plovitActiveControl", QVariant::fromValue<QObject*>(focus));
  if (focus) focus->setFocus();
  return form;
}

int ShowMsgFormAt(const QString& msg, TMsgBoxType kind, TMsgBoxButtons buttons, int x, int y, bool topMost) {
  QWidget* ref = MsgOwnerForm.data();
  if (!ref) ref = QApplication::activeWindow();
  if (!ref) ref = MainForm();
  TMonitor m = ref ? MonitorOfForm(ref) : PrimaryMonitor();
  std::unique_ptr<TMessageForm> form(CreateMsgForm(m, msg, kind, buttons, topMost));
  TRect b = FormBounds(form.get());
  int left = b.Left, top = b.Top;
  const int w = b.Width(), h = b.Height();
  if (x >= m.Left()) left = x;
  if (y >= m.Top()) top = y;
  if (x < m.Left() && y < m.Top() && ref) {
    TRect rb = FormBounds(ref);
    left = rb.Left + (rb.Width() - w) / 2;
    top = rb.Top + (rb.Height() - h) / 2;
  }
  const TRect wa = m.WorkareaRect;
  if (left < m.Left()) left = m.Left();
  if (top < m.Top()) top = m.Top();
  if (left + w > m.Left() + wa.Width()) left = m.Left() + wa.Width() - w - 1;
  if (top + h > m.Top() + wa.Height()) top = m.Top() + wa.Height() - h - 1;
  form->move(left, top);
  if (auto* f = qobject_cast<QWidget*>(form->property("plovitActiveControl").value<QObject*>()))
    QMetaObject::invokeMethod(f, [f] { f->setFocus(); }, Qt::QueuedConnection);
  return form->exec();
}

int ShowMsgForm(const QString& msg, TMsgBoxType kind, TMsgBoxButtons buttons, bool topMost) {
  return ShowMsgFormAt(msg, kind, buttons, -1, -1, topMost);
}

void ShowErrMsg(const QString& msg, bool useOwnForm, bool topMost, bool beep) {
  TPrelude pre(false, true, true, msg);
  if (!pre.Show) return;
  QString m = DoubleAmpersands(msg);
  TCursorGuard cursor;
  if (beep) plovit::Beep();
  if (useOwnForm) ShowMsgForm(m, mtError, MsgButton(mbOK), topMost);
  else PlainBox(MsgTexts().Captions[mtError], m, QMessageBox::Ok, topMost);
}

void ShowAtentMsg(const QString& msg, bool useOwnForm, QWidget* control, bool topMost) {
  TPrelude pre(true, true, true, msg);
  if (!pre.Show) return;
  QString m = DoubleAmpersands(msg);
  TCursorGuard cursor;
  if (!useOwnForm) {
    PlainBox(MsgTexts().Captions[mtWarning], m, QMessageBox::Ok, topMost);
    return;
  }
  int x = -1, y = -1;
  if (control) {
    QPoint p = control->mapToGlobal(QPoint(0, control->height()));
    TMonitor mon = MonitorOfPoint(p);
    const TRect& wa = mon.WorkareaRect;
    if (p.x() < wa.Left || p.y() < wa.Top || p.x() >= wa.Right || p.y() >= wa.Bottom) {
      x = y = -1;
    } else {
      x = p.x();
      y = p.y();
    }
  }
  ShowMsgFormAt(m, mtWarning, MsgButton(mbOK), x, y, topMost);
}

int ShowConfirmMsg(const QString& msg, bool useOwnForm, bool withYesToAll, bool withCancel, bool topMost) {
  TPrelude pre(true, true, false, msg);
  QString m = DoubleAmpersands(msg);
  TCursorGuard cursor;
  if (useOwnForm) {
    TMsgBoxButtons b = MsgButton(mbYes) | MsgButton(mbNo);
    if (withYesToAll) b |= MsgButton(mbYesToAll);
    if (withCancel) b |= MsgButton(mbCancel);
    return ShowMsgForm(m, mtConfirmation, b, topMost);
  }
  return PlainBox(MsgTexts().Captions[mtConfirmation], m,
                  withCancel ? (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                             : (QMessageBox::Yes | QMessageBox::No),
                  topMost);
}

void ShowConfirmNotice(const QString& msg, bool useOwnForm, bool topMost) {
  TPrelude pre(false, false, false, msg);
  QString m = DoubleAmpersands(msg);
  TCursorGuard cursor;
  if (useOwnForm) ShowMsgForm(m, mtConfirmation, MsgButton(mbCancel), topMost);
  else PlainBox(MsgTexts().Captions[mtConfirmation], m, QMessageBox::Ok | QMessageBox::Cancel, topMost);
}

void ShowInfoMsg(const QString& msg, bool useOwnForm, bool understandButton, bool topMost) {
  TPrelude pre(true, true, true, msg);
  if (!pre.Show) return;
  QString m = DoubleAmpersands(msg);
  TCursorGuard cursor;
  if (useOwnForm)
    ShowMsgForm(m, mtInformation, understandButton ? MsgButton(mbIunderstand) : MsgButton(mbOK), topMost);
  else
    PlainBox(MsgTexts().Captions[mtInformation], m, QMessageBox::Ok, topMost);
}

void ShowErrSaveFile(const QString& fileName) {
  QFileInfo fi(fileName);
  QString text = FillDots(MsgTexts().SaveFileError, {fi.fileName(), fi.path()});
  ShowErrMsg(text, true, true, true);
}

// ---- input boxes -------------------------------------------------------------------------

bool InputQueryDlg(QWidget* owner, const QString& caption, const QString& prompt, QString& value,
                   int maxLength, int minWidthChars) {
  HideColorHint();
  QCoreApplication::processEvents();
  QDialog form(OwnerOrApplication(owner));
  QWidget* ref = !owner ? MainForm() : owner->isWindow() ? owner : QApplication::activeWindow();
  int dpi = ref ? FormDpi(ref) : ScreenDpi();
  SetFormDpi(&form, dpi);
  QFont f = FontAtDpi(form.font(), dpi);
  if (!MsgTexts().FontName.isEmpty()) f.setFamily(MsgTexts().FontName);
  if (MsgTexts().FontSize > 0) f.setPixelSize(qMax(1, qRound(MsgTexts().FontSize * dpi / 72.0)));
  form.setFont(f);
  QSize avg = AverageCharSize(f);
  const int avgW = avg.width(), avgH = avg.height();
  form.setWindowTitle(caption);
  const int w = qMax(minWidthChars, 38) * (avgW + 1);
  const int clientW = MulDiv(28, avgW, 4) + w;
  auto* label = new QLabel(prompt, &form);
  label->setWordWrap(true);
  const int labelW = w + MulDiv(12, avgW, 4);
  label->setMaximumWidth(labelW);
  label->move(MulDiv(8, avgW, 4), MulDiv(4, avgH, 8));
  label->setFixedWidth(labelW);
  label->adjustSize();
  auto* edit = new QLineEdit(&form);
  edit->setObjectName(QStringLiteral("Edit"));
  edit->setGeometry(label->x(), label->y() + label->height() + 5, labelW, edit->sizeHint().height());
  if (maxLength > 0) edit->setMaxLength(maxLength);
  edit->setText(value);
  edit->selectAll();
  const int bw = MulDiv(50, avgW, 4), bh = MulDiv(14, avgH, 8);
  const int btop = edit->y() + edit->height() + MulDiv(16, dpi, DefaultDpi);
  auto* ok = new QPushButton(MsgTexts().Buttons[mbOK], &form);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  ok->setGeometry(clientW - 2 * bw - MulDiv(48, avgW, 4), btop, bw, bh);
  auto* cancel = new QPushButton(MsgTexts().Buttons[mbCancel], &form);
  cancel->setObjectName(QStringLiteral("Cancel"));
  cancel->setGeometry(ok->x() + bw + MulDiv(16, avgW, 4), btop, bw, bh);
  QObject::connect(ok, &QPushButton::clicked, &form, [&form] { form.done(mrOk); });
  QObject::connect(cancel, &QPushButton::clicked, &form, [&form] { form.done(mrCancel); });
  const int clientH = cancel->y() + cancel->height() + MulDiv(22, dpi, DefaultDpi);
  form.setFixedSize(clientW, clientH);
  TRect r = CenterRectOnControl(ref, TRect::Bounds(0, 0, clientW, clientH));
  SetFormBoundsRect(&form, r);
  FitFormToWorkArea(&form);
  edit->setFocus();
  if (form.exec() == mrOk) {
    value = edit->text();
    return true;
  }
  return false;
}

QString InputBoxDlg(QWidget* owner, const QString& caption, const QString& prompt, const QString& def,
                    int maxLength, int minWidthChars) {
  QString v = def;
  return InputQueryDlg(owner, caption, prompt, v, maxLength, minWidthChars) ? v : def;
}

namespace {

class TMemoDialog : public QDialog {
 public:
  using QDialog::QDialog;
  QPlainTextEdit* Memo = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == Memo && e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
      }
    }
    return QDialog::eventFilter(o, e);
  }
};

bool RunMemoDialog(const QString& caption, const QString& prompt, const QString& firstLine,
                   const QString& fontName, int fontSize, int minLines, QStringList& lines, bool readOnly,
                   bool wordWrap, bool withOK) {
  HideColorHint();
  QApplication::restoreOverrideCursor();
  QCoreApplication::processEvents();
  BringAppToFront(true);
  TMemoDialog form(nullptr);
  QWidget* main = MainForm();
  TMonitor mon = main ? MonitorOfForm(main) : PrimaryMonitor();
  int dpi = main ? FormDpi(main) : ScreenDpi();
  SetFormDpi(&form, dpi);
  QFont f = FontAtDpi(form.font(), dpi);
  if (!fontName.isEmpty()) f.setFamily(fontName);
  else if (!MsgTexts().FontName.isEmpty()) f.setFamily(MsgTexts().FontName);
  int size = fontSize > 0 ? fontSize : MsgTexts().FontSize;
  if (size > 0) f.setPixelSize(qMax(1, qRound(size * dpi / 72.0)));
  form.setFont(f);
  QSize avg = AverageCharSize(f);
  const int avgW = avg.width(), avgH = avg.height();
  form.setWindowTitle(caption);
  auto* layout = new QVBoxLayout(&form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  int promptHeight = 0;
  if (!prompt.isEmpty()) {
    auto* label = new QLabel(prompt, &form);
    label->setWordWrap(true);
    int mx = MulDiv(7, dpi, DefaultDpi), my = MulDiv(3, dpi, DefaultDpi);
    label->setContentsMargins(mx, my, mx, my);
    layout->addWidget(label);
    promptHeight = label->sizeHint().height();
  }
  auto* memo = new QPlainTextEdit(&form);
  memo->setObjectName(QStringLiteral("Memo"));
  form.Memo = memo;
  memo->installEventFilter(&form);
  memo->setReadOnly(readOnly);
  memo->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  memo->setTabChangesFocus(false);
  QStringList all;
  if (!firstLine.isEmpty()) all << firstLine;
  all << lines;
  memo->setPlainText(all.join(QLatin1Char('\n')));
  QTextCursor c = memo->textCursor();
  c.movePosition(QTextCursor::Start);
  memo->setTextCursor(c);
  layout->addWidget(memo, 1);
  auto* panel = new QWidget(&form);
  const int panelH = MulDiv(28, avgH, 8);
  panel->setFixedHeight(panelH);
  auto* pl = new QHBoxLayout(panel);
  pl->addStretch(1);
  const int bw = MulDiv(50, avgW, 4), bh = MulDiv(14, avgH, 8);
  QPushButton* ok = nullptr;
  if (withOK) {
    ok = new QPushButton(MsgTexts().Buttons[mbOK], panel);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setFixedSize(bw, bh);
    pl->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &form, [&form] { form.done(mrOk); });
  }
  auto* close = new QPushButton(MsgTexts().Buttons[mbClose], panel);
  close->setObjectName(QStringLiteral("Close"));
  close->setFixedSize(bw, bh);
  pl->addWidget(close);
  QObject::connect(close, &QPushButton::clicked, &form, [&form] { form.done(mrCancel); });
  layout->addWidget(panel);
  int l = qMax(qMax(static_cast<int>(all.size()), minLines), 6);
  int sb = form.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  int clientH = (avgH + 2) * l + promptHeight + panelH + sb + 4;
  int clientW = MulDiv(540, avgW, 4);
  form.setMinimumSize(MulDiv(92, avgW, 4) + bw, 3 * avgH + promptHeight + panelH + sb + 10);
  form.resize(clientW, clientH);
  SetFormPosition(&form, TPosition::poMainFormCenter);
  const TRect wa = mon.WorkareaRect;
  TRect r = CenterRectOnMainForm(TRect::Bounds(0, 0, clientW, clientH));
  if (clientH >= wa.Height()) r = CenterRectOnMainForm(TRect::Bounds(0, 0, clientW, (wa.Height() * 7) / 8));
  SetFormBoundsRect(&form, r);
  FitFormToWorkArea(&form);
  if (withOK) memo->setFocus();
  else close->setFocus();
  if (form.exec() == mrOk) {
    lines = memo->toPlainText().split(QLatin1Char('\n'));
    return true;
  }
  return false;
}

}  // namespace

bool InputMemoDlg(const QString& caption, const QString& prompt, const QString& firstLine,
                  const QString& fontName, int fontSize, int minLines, QString& text, bool readOnly,
                  bool wordWrap, bool withOK) {
  QStringList lines = text.isEmpty() ? QStringList() : text.split(QRegularExpression("\r\n|\n|\r"));
  if (!RunMemoDialog(caption, prompt, firstLine, fontName, fontSize, minLines, lines, readOnly, wordWrap, withOK))
    return false;
  text = lines.join(QStringLiteral("\r\n"));
  return true;
}

bool InputMemoLinesDlg(const QString& caption, const QString& prompt, const QString& firstLine,
                       const QString& fontName, int fontSize, int minLines, QStringList& lines,
                       bool readOnly, bool wordWrap, bool withOK) {
  QStringList copy = lines;
  if (!RunMemoDialog(caption, prompt, firstLine, fontName, fontSize, minLines, copy, readOnly, wordWrap, withOK))
    return false;
  lines = copy;
  return true;
}

}  // namespace plovit::ui
