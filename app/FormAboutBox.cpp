#include "FormAboutBox.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "CommandTable.h"
#include "FisWebAdr.h"
#include "ShellOpen.h"
#include "VclStyles.h"
#include "WinFctSys.h"

namespace plovit::app {

TAboutTexts& AboutTexts() {
  static TAboutTexts t;
  return t;
}

namespace {
// The program's icon, drawn: a levelling staff and a target circle. The mask
// form has a light ring so that it shows on dark backgrounds.
QPixmap ProgramIcon(int size, qreal dpr, bool mask) {
  QPixmap pm(QSize(size, size) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  if (mask) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
  }
  const qreal m = mask ? s * 0.14 : s * 0.04;
  const QRectF r(m, m, s - 2 * m, s - 2 * m);
  p.setBrush(QColor(0, 94, 160));
  p.setPen(QPen(QColor(0, 50, 90), s / 32.0));
  p.drawEllipse(r);
  p.setPen(QPen(Qt::white, s / 14.0));
  p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.15), QPointF(r.center().x(), r.bottom() - r.height() * 0.15));
  p.drawLine(QPointF(r.left() + r.width() * 0.15, r.center().y()), QPointF(r.right() - r.width() * 0.15, r.center().y()));
  p.setBrush(QColor(230, 120, 0));
  p.setPen(Qt::NoPen);
  p.drawEllipse(r.center(), r.width() * 0.12, r.width() * 0.12);
  return pm;
}
}  // namespace

TImageSigla::TImageSigla(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setFixedSize(40, 40);
  Refresh();
}

void TImageSigla::SetIconType(TIconType t) {
  if (t == FIconType) return;
  FIconType = t;
  Refresh();
}

void TImageSigla::Refresh() {
  if (StopChange) return;
  bool mask = false;
  switch (FIconType) {
    case itAdaptedToBackground: mask = ui::GetStyleIconNeedMask(); break;
    case itOnlyMainWithMask: mask = true; break;
    case itOnlyMain: mask = false; break;
  }
  FIconSize = mask ? 40 : 32;
  setPixmap(ProgramIcon(FIconSize, devicePixelRatioF(), mask));
}

void TImageSigla::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange ||
      e->type() == QEvent::ActivationChange)
    Refresh();
}

TLinkLabel::TLinkLabel(const QString& address, const QString& shown, QWidget* parent)
    : QLabel(shown, parent), FAddress(address) {
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, QColor(0, 80, 200));
  setPalette(pal);
}

bool TLinkLabel::Open() {
  if (!IsOpenableWebAddress(FAddress)) return false;
  if (!OpenWebAddress(FAddress)) return false;
  emit Opened();
  return true;
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Open();
}

TFormAboutBox::TFormAboutBox(QWidget* parent) : QDialog(parent) {
  const TAboutTexts& t = AboutTexts();
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  if (!t.fontName.isEmpty()) setFont(QFont(t.fontName));
  if (t.fontSize > 0) {
    QFont f = font();
    f.setPointSize(t.fontSize);
    setFont(f);
  }
  QString caption = t.about;
  caption.replace(QStringLiteral("..."), t.appName);
  setWindowTitle(caption);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  auto* band = new QFrame;
  band->setFixedWidth(97);
  band->setAutoFillBackground(true);
  QPalette bp = band->palette();
  bp.setColor(QPalette::Window, QColor(0, 94, 160));
  band->setPalette(bp);

  ImageSiglaIcon = new TImageSigla;
  LabelNumeProg = new QLabel(t.appName + QStringLiteral(" V") + GetAppVersion());
  QFont bold = LabelNumeProg->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.6);
  LabelNumeProg->setFont(bold);
  const QString web = GetWebAdr(WebAdrProgramPage), maker = GetWebAdr(WebAdrMakerPage),
                mail = GetWebAdr(WebAdrSupportMail);
  LabelEmail = new TLinkLabel(QStringLiteral("mailto:") + StripMailto(mail), StripMailto(mail));
  LabelWeb = new TLinkLabel(maker, UrlWithoutScheme(maker));
  LabelInfoWebSite = new TLinkLabel(web, UrlWithoutScheme(web));
  LabelInfoVer = new QLabel(GetAppVersionFull());
  LabelInfoPlatf = new QLabel(QStringLiteral("%1-bit %2").arg(QSysInfo::WordSize).arg(QSysInfo::prettyProductName()));

  auto* head = new QHBoxLayout;
  head->addWidget(ImageSiglaIcon);
  head->addSpacing(5);
  head->addWidget(LabelNumeProg);
  head->addStretch();
  auto* links = new QVBoxLayout;
  links->addWidget(LabelEmail, 0, Qt::AlignRight);
  links->addWidget(LabelWeb, 0, Qt::AlignRight);
  head->addLayout(links);

  auto section = [](const QString& text) {
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
  };
  auto* rows = new QGridLayout;
  const QString capt[3] = {t.platform, t.version, t.website};
  QWidget* vals[3] = {LabelInfoPlatf, LabelInfoVer, LabelInfoWebSite};
  for (int i = 0; i < 3; ++i) {
    rows->addWidget(new QLabel(capt[i]), i, 0);
    rows->addWidget(new QLabel(QStringLiteral(":")), i, 1);
    rows->addWidget(vals[i], i, 2);
  }
  rows->setColumnStretch(2, 1);
  rows->setHorizontalSpacing(8);
  auto hline = [] {
    auto* f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
  };
  LabelAboutCopy = new QLabel(t.legalNotice);
  LabelAboutCopy->setWordWrap(true);
  if (t.fontSize - 2 > 7) {
    QFont f = LabelAboutCopy->font();
    f.setPointSize(t.fontSize - 2);
    LabelAboutCopy->setFont(f);
  }
  ButtonClose = new QPushButton(t.close);
  ButtonClose->setDefault(true);

  auto* right = new QVBoxLayout;
  right->addLayout(head);
  right->addWidget(hline());
  right->addSpacing(12);
  right->addWidget(section(t.software));
  right->addLayout(rows);
  right->addStretch();
  right->addWidget(hline());
  right->addWidget(section(t.legalCaption));
  right->addWidget(LabelAboutCopy);
  right->addWidget(hline());
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(ButtonClose);
  right->addLayout(bottom);

  auto* rightPanel = new QWidget;
  rightPanel->setLayout(right);
  right->setContentsMargins(14, 14, 14, 14);
  auto* main = new QHBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  main->addWidget(band);
  main->addWidget(rightPanel, 1);
  setFixedSize(564, 501);

  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
  for (TLinkLabel* l : {LabelEmail, LabelWeb, LabelInfoWebSite})
    connect(l, &TLinkLabel::Opened, this, &QDialog::accept);
  ButtonClose->setFocus();
}

void ShowAboutBox(QWidget* owner) {
  TFormAboutBox box(owner);
  box.exec();
}

int RunAboutBox(RunValues&) {
  TFormAboutBox box;
  box.exec();
  return 0;
}

}  // namespace plovit::app
