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
#include "LangFile.h"
#include "ShellOpen.h"
#include "FormPlace.h"
#include "SendMsg.h"
#include "VclStyles.h"
#include "WindowBus.h"
#include "WinFctSys.h"
#include "RunMainForm.h"

namespace plovit::frame {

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
  // The click is done with once the page was handed to the desktop, whether
  // or not it could show it: its failure is not told, the dialog closes.
  const bool opened = OpenWebAddress(FAddress);
  emit Opened();
  return opened;
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Open();
}

QColor AboutBandColor(const QPalette& pal) {
  const QColor window = pal.color(QPalette::Base), frame = pal.color(QPalette::Shadow),
               face = pal.color(QPalette::Button), shadow = pal.color(QPalette::Dark),
               light3D = pal.color(QPalette::Midlight);
  QColor c = pal.color(QPalette::Light);
  if (c == window || c == frame) c = light3D;
  if (c == window || c == frame || c == shadow) c = pal.color(QPalette::ToolTipBase);
  auto plain = [&] { return c == window || c == frame || c == face || c == shadow; };
  if (plain()) c = pal.color(QPalette::Inactive, QPalette::Highlight);
  if (plain()) c = light3D;
  if (plain()) c = pal.color(QPalette::Window);
  return c;
}

QPixmap ProgramLogo(int percent) {
  // The icon and the program's name, 150 by 40 pixels at 100 %.
  const int w = 150 * percent / 100, h = 40 * percent / 100;
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.drawPixmap(0, (h - h * 9 / 10) / 2, ProgramIcon(h * 9 / 10, 1.0, false));
  QFont f(QStringLiteral("Sans Serif"));
  f.setPixelSize(h * 6 / 10);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0, 70, 130));
  p.drawText(QRect(h, 0, w - h, h), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Plovit"));
  return pm;
}

namespace {

// A length of the design at 96 dpi, at the form's resolution.
int Scaled(int n, int dpi) { return MulDiv(n, dpi, 96); }

// A sunken horizontal line.
QFrame* HLine() {
  auto* f = new QFrame;
  f->setFrameShape(QFrame::HLine);
  f->setFrameShadow(QFrame::Sunken);
  return f;
}

}  // namespace

// The coloured band on the left.
void TFormAboutBox::BuildBand(const QColor& band, int dpi) {
  ShapeLeft = new QFrame;
  ShapeLeft->setFixedWidth(Scaled(97, dpi));
  ShapeLeft->setAutoFillBackground(true);
  QPalette bp = ShapeLeft->palette();
  bp.setColor(QPalette::Window, band);
  ShapeLeft->setPalette(bp);
}

// The logos of 100, 200 and 300 % (the one of the resolution is shown),
// the program's name, links and versions.
void TFormAboutBox::BuildHeadControls(int dpi) {
  const TAboutTexts& t = AboutTexts();
  QLabel** logos[3] = {&ImageSigla100, &ImageSigla200, &ImageSigla300};
  for (int i = 0; i < 3; ++i) {
    // Each shows at the size the 100 % logo has at the form's resolution.
    QPixmap pm = ProgramLogo(100 * (i + 1));
    pm.setDevicePixelRatio((i + 1) * 96.0 / dpi);
    *logos[i] = new QLabel;
    (*logos[i])->setPixmap(pm);
    (*logos[i])->hide();
  }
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
}

// The logos with the mail and web links on their right.
QHBoxLayout* TFormAboutBox::BuildLogoRow() {
  auto* top = new QHBoxLayout;
  for (QLabel* l : {ImageSigla100, ImageSigla200, ImageSigla300})
    top->addWidget(l, 0, Qt::AlignLeft | Qt::AlignVCenter);
  top->addStretch();
  auto* links = new QVBoxLayout;
  links->addWidget(LabelEmail, 0, Qt::AlignRight);
  links->addWidget(LabelWeb, 0, Qt::AlignRight);
  top->addLayout(links);
  return top;
}

// The icon and the program's name.
QHBoxLayout* TFormAboutBox::BuildNameRow(int dpi) {
  auto* head = new QHBoxLayout;
  head->addWidget(ImageSiglaIcon);
  head->addSpacing(Scaled(5, dpi));
  head->addWidget(LabelNumeProg);
  head->addStretch();
  return head;
}

// The section captions in the band (placed by LayoutAbout); the
// platform, version and site rows.
QGridLayout* TFormAboutBox::BuildInfoRows(int dpi) {
  const TAboutTexts& t = AboutTexts();
  auto section = [this](const QString& text, const char* name) {
    auto* l = new QLabel(text, ShapeLeft);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    return l;
  };
  LabelLeftSoft = section(t.software, "LabelLeftSoft");
  LabelLeftCopy = section(t.legalCaption, "LabelLeftCopy");
  auto* rows = new QGridLayout;
  const QString capt[3] = {t.platform, t.version, t.website};
  const char* captNames[3] = {"LabelPlatf", "LabelVers", "LabelWebSite"};
  QWidget* vals[3] = {LabelInfoPlatf, LabelInfoVer, LabelInfoWebSite};
  for (int i = 0; i < 3; ++i) {
    auto* c = new QLabel(capt[i]);
    c->setObjectName(QLatin1String(captNames[i]));
    if (i == 0) LabelPlatf = c;
    if (i == 2) LabelWebSite = c;
    rows->addWidget(c, i, 0, Qt::AlignLeft | Qt::AlignTop);
    // The ":" 2 pixels after the widest caption, the value 8 after the ":".
    auto* colon = new QLabel(QStringLiteral(":"));
    colon->setContentsMargins(Scaled(2, dpi), 0, 0, 0);
    colon->setFixedWidth(Scaled(2, dpi) + Scaled(8, dpi));
    rows->addWidget(colon, i, 1, Qt::AlignLeft | Qt::AlignTop);
    rows->addWidget(vals[i], i, 2, Qt::AlignLeft | Qt::AlignTop);
  }
  rows->setColumnStretch(2, 1);
  rows->setHorizontalSpacing(0);
  return rows;
}

// The legal notice, the registers' attribution and the Close button.
void TFormAboutBox::BuildNotices() {
  const TAboutTexts& t = AboutTexts();
  LabelAboutCopy = new QLabel(t.legalNotice);
  LabelAboutCopy->setWordWrap(true);
  if (!t.fontName.isEmpty()) {
    QFont f = LabelAboutCopy->font();
    f.setFamily(t.fontName);
    LabelAboutCopy->setFont(f);
  }
  if (t.fontSize - 2 > 7) {
    QFont f = LabelAboutCopy->font();
    f.setPointSize(t.fontSize - 2);
    LabelAboutCopy->setFont(f);
  }
  // The reference registers beside the program carry their source's
  // attribution, as its licence asks.
  LabelDataSource = new QLabel(LangLineOr(
      9285, "Sursa datelor SIRUTA: Institutul Na\u021Bional de Statistic\u0103 (INS) \u2014 registrul SIRUTA S1, "
            "publicat pe data.gov.ro, sub licen\u021Ba Creative Commons Attribution 4.0 International (CC BY 4.0)."));
  LabelDataSource->setObjectName(QStringLiteral("LabelDataSource"));
  LabelDataSource->setWordWrap(true);
  LabelDataSource->setFont(LabelAboutCopy->font());
  ButtonClose = new QPushButton(t.close);
  ButtonClose->setDefault(true);
}

// The band and the right panel; the window's fixed size.
void TFormAboutBox::BuildWindowLayout(QHBoxLayout* top, QHBoxLayout* head, QGridLayout* rows, int dpi) {
  auto* right = new QVBoxLayout;
  right->addLayout(top);
  QFrame* bevelProd = HLine();  // under the logo
  bevelProd->setObjectName(QStringLiteral("BevelProd"));
  right->addWidget(bevelProd);
  right->addLayout(head);
  right->addSpacing(Scaled(12, dpi));
  right->addLayout(rows);
  right->addStretch();
  right->addWidget(HLine());
  right->addWidget(LabelAboutCopy);
  right->addWidget(LabelDataSource);
  right->addWidget(HLine());
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(ButtonClose);
  right->addLayout(bottom);

  auto* rightPanel = new QWidget;
  rightPanel->setLayout(right);
  right->setContentsMargins(Scaled(14, dpi), Scaled(14, dpi), Scaled(14, dpi), Scaled(14, dpi));
  auto* main = new QHBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  main->addWidget(ShapeLeft);
  main->addWidget(rightPanel, 1);
  setFixedSize(Scaled(564, dpi), Scaled(551, dpi));
}

// The controls' object names.
void TFormAboutBox::NameControls() {
  ShapeLeft->setObjectName(QStringLiteral("ShapeLeft"));
  ImageSiglaIcon->setObjectName(QStringLiteral("ImageSiglaIcon"));
  ImageSigla100->setObjectName(QStringLiteral("ImageSigla100"));
  ImageSigla200->setObjectName(QStringLiteral("ImageSigla200"));
  ImageSigla300->setObjectName(QStringLiteral("ImageSigla300"));
  LabelNumeProg->setObjectName(QStringLiteral("LabelNumeProg"));
  LabelEmail->setObjectName(QStringLiteral("LabelEmail"));
  LabelWeb->setObjectName(QStringLiteral("LabelWeb"));
  LabelInfoPlatf->setObjectName(QStringLiteral("LabelInfoPlatf"));
  LabelInfoVer->setObjectName(QStringLiteral("LabelInfoVer"));
  LabelInfoWebSite->setObjectName(QStringLiteral("LabelInfoWebSite"));
  LabelAboutCopy->setObjectName(QStringLiteral("LabelAboutCopy"));
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
}

// The window's events: Close and each link close it.
void TFormAboutBox::ConnectWindow() {
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
  for (TLinkLabel* l : {LabelEmail, LabelWeb, LabelInfoWebSite})
    connect(l, &TLinkLabel::Opened, this, &QDialog::accept);
}

TFormAboutBox::TFormAboutBox(QWidget* parent) : QDialog(parent) {
  const TAboutTexts& t = AboutTexts();
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  const QString style = ui::PendingStyleName();
  if (!style.isEmpty()) ui::ApplyVclStyle(this, style);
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
  const QColor band = AboutBandColor(palette());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  const int dpi = logicalDpiX();
  BuildBand(band, dpi);
  BuildHeadControls(dpi);
  QHBoxLayout* top = BuildLogoRow();
  QHBoxLayout* head = BuildNameRow(dpi);
  QGridLayout* rows = BuildInfoRows(dpi);
  BuildNotices();
  BuildWindowLayout(top, head, rows, dpi);
  NameControls();
  ConnectWindow();
  ButtonClose->setFocus();
  LayoutAbout();

  // Over the main form of the program, else over the CAD window.
  ui::SetFormDpi(this, dpi);  // the sizes above are already at the form's resolution
  QWidget* mainForm = ui::MainForm();
  if (mainForm && mainForm != this) ui::CenterFormOnPoint(this, ui::FormBounds(mainForm).CenterPoint());
  else ui::CenterFormOverCad(this);
  if (!parent && t.cadWindow && IsWindow(t.cadWindow)) {
    FBus = BusWindow::Register(QStringLiteral("TFormAboutBox"), windowTitle());
    SendCopyDataStr(t.cadWindow, FBus ? FBus->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    // Shown for the CAD on its own, it is the run's main form, which the CAD
    // stays right behind.
    if (FBus) MakeRunMainForm(this, QStringLiteral("TFormAboutBox"), FBus->Handle());
  }
  // The guard keeps a dark form from flashing white while it is built, and
  // holds its inner controls back until it is first shown, whatever the style.
  {
    ui::BeginFormShowGuard(this, nullptr, nullptr, nullptr);
    FGuardOn = true;
  }
}

TFormAboutBox::~TFormAboutBox() = default;

void TFormAboutBox::LayoutAbout(int dpi) {
  // The resolution in device pixels: the screen's scale factor counts as well.
  if (dpi <= 0) dpi = qRound(logicalDpiX() * devicePixelRatioF());
  ImageSigla100->setVisible(dpi <= 143);
  ImageSigla200->setVisible(dpi > 143 && dpi <= 239);
  ImageSigla300->setVisible(dpi > 239);
  if (QLayout* l = layout()) l->activate();
  // The link's own (underlined) font: its text stands on the caption's baseline.
  const int top = LabelWebSite->y() + QFontMetrics(LabelWebSite->font()).ascent() -
                  QFontMetrics(LabelInfoWebSite->font()).ascent();
  LabelInfoWebSite->move(LabelInfoWebSite->x(), top);
  // Each section caption in the band, its first line level with the first
  // line of its section.
  const int margin = qMax(2, ShapeLeft->width() / 16);
  const int w = ShapeLeft->width() - 2 * margin;
  const auto place = [&](QLabel* caption, const QWidget* first) {
    caption->resize(w, caption->heightForWidth(w));
    caption->move(margin, first->mapTo(this, QPoint(0, 0)).y() - ShapeLeft->mapTo(this, QPoint(0, 0)).y());
  };
  place(LabelLeftSoft, LabelPlatf);
  place(LabelLeftCopy, LabelAboutCopy);
}

void TFormAboutBox::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  LayoutAbout();
}

void TFormAboutBox::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    LayoutAbout();
    if (FGuardOn) {
      FGuardOn = false;
      ui::EndFormShowGuard(this, nullptr, nullptr, false);
    }
  }
}

void ShowAboutBox(QWidget* owner) {
  TFormAboutBox box(owner);
  box.exec();
}

int RunAboutBox(RunValues& values) {
  AboutTexts().cadWindow = values.cadWindow;
  TFormAboutBox box;
  box.exec();
  return 0;
}

}  // namespace plovit::frame
