#include "FrmMsgCont.h"
#include "VclStyles.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace plovit::ui {

namespace {

struct TLastPos {
  bool Known = false;
  QPoint TopLeft;
  TMonitor Monitor;
  bool Designed = false;  // the next form takes the remembered place
};

TLastPos& LastPos() {
  static TLastPos p;
  return p;
}

}  // namespace

TMsgContTexts& MsgContTexts() {
  static TMsgContTexts t;
  return t;
}

void ResetMsgContLastPos() { LastPos() = {}; }

TFormMsgCont::TFormMsgCont(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormMsgCont"));
  const auto& t = MsgContTexts();
  if (!t.FontName.isEmpty() && t.FontSize > 0) {
    QFont f(t.FontName);
    f.setPointSize(t.FontSize);
    setFont(f);
  }
  auto s = [this](int v) { return ScaleToFormDpi(this, v); };
  PanelMsg = new QWidget(this);
  PanelMsg->setObjectName(QStringLiteral("PanelMsg"));
  PanelBtn = new QWidget(this);
  PanelBtn->setObjectName(QStringLiteral("PanelBtn"));
  ImageSymbol = new QLabel(PanelMsg);
  ImageSymbol->setObjectName(QStringLiteral("ImageSymbol"));
  ImageSymbol->setGeometry(s(8), s(8), s(32), s(32));
  ImageSymbol->setScaledContents(true);
  LabelMsg = new QLabel(QStringLiteral("Mesaj"), PanelMsg);
  LabelMsg->setObjectName(QStringLiteral("LabelMsg"));
  LabelMsg->setWordWrap(true);
  LabelMsg->setTextFormat(Qt::PlainText);
  CheckBoxNoShow = new QCheckBox(t.NoShow, PanelBtn);
  CheckBoxNoShow->setObjectName(QStringLiteral("CheckBoxNoShow"));
  QFont small = CheckBoxNoShow->font();
  small.setPointSize(8);
  CheckBoxNoShow->setFont(small);
  ButtonYes = new QPushButton(t.Yes, PanelBtn);
  ButtonYes->setObjectName(QStringLiteral("ButtonYes"));
  ButtonYes->setDefault(true);
  ButtonNo = new QPushButton(t.No, PanelBtn);
  ButtonNo->setObjectName(QStringLiteral("ButtonNo"));
  ButtonCancel = new QPushButton(t.Cancel, PanelBtn);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  resize(s(514), s(161));
  PanelMsg->setGeometry(0, 0, width(), height() - s(41));
  PanelBtn->setGeometry(0, height() - s(41), width(), s(41));
  const int btnTop = s(8);
  CheckBoxNoShow->setGeometry(s(3), s(4), s(253), s(33));
  ButtonYes->setGeometry(s(262), btnTop, s(73), s(25));
  ButtonNo->setGeometry(s(342), btnTop, s(73), s(25));
  ButtonCancel->setGeometry(s(422), btnTop, s(85), s(25));
  LabelMsg->setGeometry(s(55), s(11), width() - s(55) - s(7), height() - s(41) - s(11) - s(9));
  ButtonYes->setProperty("modalResult", 6);
  ButtonNo->setProperty("modalResult", 7);
  connect(ButtonYes, &QPushButton::clicked, this, [this] {
    ButtonYesClick();
    done(6);
  });
  connect(ButtonNo, &QPushButton::clicked, this, [this] {
    ButtonNoClick();
    done(ButtonNo->property("modalResult").toInt());
  });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormMsgCont::SetValueForm(const QString& msgTxt, const QString& formCaption, TDlgImageType kind,
                                bool applyForAll) {
  const auto& t = MsgContTexts();
  auto s = [this](int v) { return ScaleToFormDpi(this, v); };
  QString text = msgTxt;
  text.replace(QChar(0x201E), QLatin1Char('"'));
  text.replace(QChar(0x201D), QLatin1Char('"'));
  LabelMsg->setText(text);
  LayOutRows();
  FApplyForAll = applyForAll;
  CheckBoxNoShow->setText(applyForAll ? t.ApplyForAll : t.NoShow);
  CheckBoxNoShow->setVisible(!CheckBoxNoShow->text().isEmpty());
  auto icon = [](QStyle::StandardPixmap sp) { return QApplication::style()->standardIcon(sp).pixmap(64, 64); };
  if (kind == itConfirmation) {
    ImageSymbol->setPixmap(icon(QStyle::SP_MessageBoxQuestion));
    setWindowTitle(t.Confirmation);
  } else {
    CheckBoxNoShow->resize(CheckBoxNoShow->width() + ButtonYes->width() + s(8), CheckBoxNoShow->height());
    ButtonCancel->hide();
    ButtonYes->move(ButtonNo->x(), ButtonYes->y());
    ButtonNo->setGeometry(ButtonCancel->x(), ButtonNo->y(), ButtonCancel->width(), ButtonNo->height());
    ButtonYes->setText(t.OK);
    ButtonNo->setText(t.Cancel);
    ButtonNo->setProperty("modalResult", 2);
    if (kind == itWarning) {
      ImageSymbol->setPixmap(icon(QStyle::SP_MessageBoxWarning));
      setWindowTitle(t.Warning);
    } else if (kind == itInformation) {
      ImageSymbol->setPixmap(icon(QStyle::SP_MessageBoxInformation));
      setWindowTitle(t.Information);
    } else {
      ImageSymbol->setPixmap(icon(QStyle::SP_DialogApplyButton));
      setWindowTitle(t.Thanks);
    }
  }
  if (!formCaption.isEmpty()) setWindowTitle(formCaption);
}

void TFormMsgCont::SetButtonCaptions(const QString& first, const QString& other) {
  if (!first.isEmpty()) ButtonYes->setText(first);
  if (!other.isEmpty()) ButtonNo->setText(other);
  ensurePolished();
  auto s = [this](int v) { return ScaleToFormDpi(this, v); };
  QList<QPushButton*> row;
  for (QPushButton* b : {ButtonYes, ButtonNo, ButtonCancel})
    if (!b->isHidden()) row << b;
  int buttons = 0;
  for (QPushButton* b : row) {
    b->resize(std::max(b->width(), b->sizeHint().width()), b->height());
    buttons += b->width() + s(7);
  }
  const int box = CheckBoxNoShow->isHidden() ? 0 : CheckBoxNoShow->sizeHint().width() + s(6);
  resize(std::max(width(), s(3) + box + buttons), height());
  int right = width();
  for (int i = int(row.size()) - 1; i >= 0; --i) {
    right -= s(7) + row[i]->width();
    row[i]->move(right, row[i]->y());
  }
  CheckBoxNoShow->resize(std::max(0, right - s(6) - CheckBoxNoShow->x()), CheckBoxNoShow->height());
  LayOutRows();
}

void TFormMsgCont::LayOutRows() {
  // The style's fonts first, so that the size is the shown one before the
  // form is placed.
  ensurePolished();
  auto s = [this](int v) { return ScaleToFormDpi(this, v); };
  // The text under the designed height grows the form; the row of the
  // buttons and the check box is as tall as their font needs.
  const int w = width() - s(55) - s(7);
  const int labelH = std::max(s(161) - s(41) - s(11) - s(9), LabelMsg->heightForWidth(w));
  int buttonH = s(25);
  for (QPushButton* b : {ButtonYes, ButtonNo, ButtonCancel}) buttonH = std::max(buttonH, b->sizeHint().height());
  const int boxH = std::max(s(33), CheckBoxNoShow->sizeHint().height());
  const int row = std::max({s(41), buttonH + s(16), boxH + s(8)});
  const int clientH = s(11) + labelH + s(9) + row;
  resize(width(), clientH);
  const int rowTop = clientH - row;
  PanelMsg->setGeometry(0, 0, width(), rowTop);
  LabelMsg->setGeometry(s(55), s(11), w, labelH);
  PanelBtn->setGeometry(0, rowTop, width(), row);
  for (QPushButton* b : {ButtonYes, ButtonNo, ButtonCancel})
    b->setGeometry(b->x(), (row - buttonH) / 2, b->width(), buttonH);
  CheckBoxNoShow->setGeometry(CheckBoxNoShow->x(), (row - boxH) / 2, CheckBoxNoShow->width(), boxH);
}

void TFormMsgCont::ButtonYesClick() { CheckNoShow = CheckBoxNoShow->isChecked(); }

void TFormMsgCont::ButtonNoClick() {
  if (FApplyForAll) CheckNoShow = CheckBoxNoShow->isChecked();
}

void TFormMsgCont::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  const int row = PanelBtn->height();
  PanelBtn->setGeometry(0, height() - row, width(), row);
  PanelMsg->setGeometry(0, 0, width(), std::max(0, height() - row));
}

void TFormMsgCont::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Laid out again with the fonts the shown form has.
  LayOutRows();
  FitFormToWorkArea(this);
}

void TFormMsgCont::done(int r) {
  if (r == 0) r = 2;  // closing the window is a Cancel
  if (FSaveLastPos) {
    auto& l = LastPos();
    l.Known = true;
    l.TopLeft = QPoint(FormBounds(this).Left, FormBounds(this).Top);
    l.Monitor = MonitorOfForm(this);
  }
  QDialog::done(r);
}

namespace {

int RunMsgCont(QWidget* owner, bool designed, bool saveLastPos, bool topMost, const QString& msgTxt,
               const QString& formCaption, TDlgImageType kind, bool& checkNoShow, bool applyForAll,
               const TMsgContButtons& buttons = {}) {
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  TFormMsgCont form(owner);
  if (topMost) form.setWindowFlag(Qt::WindowStaysOnTopHint);
  form.FSaveLastPos = saveLastPos;
  // The text first: the place is that of the form at its final size.
  form.SetValueForm(msgTxt, formCaption, kind, applyForAll);
  if (!buttons.First.isEmpty() || !buttons.Other.isEmpty()) form.SetButtonCaptions(buttons.First, buttons.Other);
  const auto& l = LastPos();
  if (designed) {
    if (l.Known) {
      TRect r = TRect::Bounds(l.TopLeft.x(), l.TopLeft.y(), form.width(), form.height());
      SetFormBoundsRect(&form, FitFormRectToWorkArea(&form, r, l.Monitor.WorkareaRect));
    } else {
      form.move(ScaleToFormDpi(&form, 355), ScaleToFormDpi(&form, 125));
    }
  } else if (owner && owner->isWindow()) {
    CenterFormOnPoint(&form, FormBounds(owner).CenterPoint());
    SetFormBoundsRect(&form, CenterRectOnControl(owner, FormBounds(&form)));
  }
  int r = form.exec();
  checkNoShow = form.CheckNoShow;
  return r;
}

}  // namespace

int ShowMsgCont(QWidget* owner, bool useLastPos, bool topMost, const QString& msgTxt, const QString& formCaption,
                TDlgImageType kind, bool& checkNoShow, bool applyForAll, const TMsgContButtons& buttons) {
  if (!useLastPos && !owner) owner = MainForm();
  return RunMsgCont(owner, useLastPos, true, topMost, msgTxt, formCaption, kind, checkNoShow, applyForAll, buttons);
}

int ShowMsgContAtPoint(QWidget* owner, const QPoint& point, const QString& msgTxt, const QString& formCaption,
                       TDlgImageType kind, bool& checkNoShow, bool applyForAll) {
  bool designed = false;
  if (point.x() >= 0 && point.y() >= 0) {
    designed = true;
    auto& l = LastPos();
    l.Known = true;
    l.TopLeft = point;
    const int sd = ScreenDpi();
    l.Monitor = MonitorOfPoint(point + QPoint(MulDiv(530, sd, DefaultDpi) / 2, MulDiv(200, sd, DefaultDpi) / 2));
  }
  return RunMsgCont(owner, designed, false, false, msgTxt, formCaption, kind, checkNoShow, applyForAll);
}

}  // namespace plovit::ui
