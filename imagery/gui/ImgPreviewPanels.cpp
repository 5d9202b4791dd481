#include "ImgPreviewPanels.h"

#include <QDialog>
#include <QMouseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "FormAboutBox.h"
#include "FormPlace.h"
#include "LangFile.h"
#include "MyIniFis.h"
#include "VclStyles.h"
#include "ProgressBarProc.h"

namespace plovit::imagery::gui {

namespace {
// A left click released over the logo runs ImgAboutBox.
class TLogoClick : public QObject {
 public:
  TLogoClick(QWidget* logo, QWidget* window) : QObject(logo), FWindow(window) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonRelease) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    auto* logo = static_cast<QWidget*>(o);
    if (m->button() != Qt::LeftButton || !logo->rect().contains(m->position().toPoint())) return false;
    if (ImgAboutBox()) ImgAboutBox()(FWindow);
    return true;
  }

 private:
  QWidget* FWindow;
};
}  // namespace

std::function<void(QWidget*)>& ImgAboutBox() {
  static std::function<void(QWidget*)> show = [](QWidget* w) { frame::ShowAboutBox(w); };
  return show;
}

void ApplyImgWindowStyle(QWidget* window, const QString& iniFile) {
  if (iniFile.isEmpty()) return;
  ui::ApplyVclStyle(window, IniReadValue(iniFile, QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName())
                                .toString());
}

void ReadImgWindowPlacement(QWidget* window, const QString& iniFile, const QString& section) {
  TIniRect r;
  int32_t state = 0;
  if (!iniFile.isEmpty()) {
    TIniFis ini(iniFile, true);
    ini.ReadFormBounds(section, r, state);
  }
  const ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
  if (rect.IsEmpty()) ui::CenterFormOverCad(window);
  else ui::PlaceFormOverCad(window, ui::FitRectToMonitor(rect));
  if (!rect.IsEmpty() && state == int32_t(ui::TWindowState::wsMaximized))
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void WriteImgWindowPlacement(const QWidget* window, const QString& iniFile, const QString& section) {
  if (iniFile.isEmpty()) return;
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect rect;
  ui::GetFormPlacement(window, state, rect);
  TIniFis ini(iniFile, false);
  ini.WriteFormBounds(section, ui::FormDpi(window), TIniRect{rect.Left, rect.Top, rect.Right, rect.Bottom},
                      int32_t(state));
  ini.UpdateFile();
}

frame::TImageSigla* AddImgLogo(QWidget* w, QBoxLayout* into, int at, bool buttonHigh) {
  auto* logo = new frame::TImageSigla(w);
  logo->setObjectName(QStringLiteral("ImageSigla"));
  logo->setCursor(Qt::PointingHandCursor);
  const QString hint = frame::LangFile().Loaded() ? frame::LangFile().GetLangHint(9) : QString();
  logo->setToolTip(hint.isEmpty() || hint == QLatin1String("X") ? QStringLiteral("Despre program") : hint);
  logo->installEventFilter(new TLogoClick(logo, w));
  if (buttonHigh) {
    const int side = QPushButton(w).sizeHint().height();
    logo->setFixedSize(side, side);
    logo->setScaledContents(true);
  }
  into->insertWidget(at, logo, 0, Qt::AlignCenter);
  return logo;
}

TImgPreviewParts BuildImgPreviewPanels(QDialog* w, QHBoxLayout* columns, QVBoxLayout* main, const TImgPreviewTexts& t,
                                       QSize previewMin96, int resultMinWidth96) {
  TImgPreviewParts p;
  p.Center = new QGroupBox(t.Preview, w);
  p.Center->setObjectName(QStringLiteral("PanelCen"));
  auto* cv = new QVBoxLayout(p.Center);
  p.Preview = new QLabel(t.NoPreview, p.Center);
  p.Preview->setObjectName(QStringLiteral("ImagePrev"));
  p.Preview->setAlignment(Qt::AlignCenter);
  p.Preview->setFrameShape(QFrame::StyledPanel);
  p.Preview->setMinimumSize(ui::ScaleToFormDpi(w, previewMin96.width()), ui::ScaleToFormDpi(w, previewMin96.height()));
  p.Preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  p.Preview->installEventFilter(w);
  cv->addWidget(p.Preview);
  columns->addWidget(p.Center, 1);

  auto* res = new QGroupBox(t.Result, w);
  res->setObjectName(QStringLiteral("GroupBoxRes"));
  auto* rv = new QVBoxLayout(res);
  const auto label = [res, rv](const QString& text, const char* name) {
    auto* l = new QLabel(text, res);
    l->setObjectName(QLatin1String(name));
    // A narrow column breaks the text into lines.
    l->setWordWrap(true);
    rv->addWidget(l);
    return l;
  };
  p.BitDepth = label(t.BitDepth, "LabelInfoBitDepthOut");
  p.ImageSize = label(t.ImageSize, "LabelInfoImgSizeOut");
  p.FileSize = label(t.FileSize, "LabelInfoFileSizeOut");
  rv->addStretch(1);
  // The logo centred below the results.
  AddImgLogo(w, rv);
  rv->addStretch(1);
  res->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  res->setMinimumWidth(ui::ScaleToFormDpi(w, resultMinWidth96));
  columns->addWidget(res);

  p.Act = new QLabel(w);
  p.Act->setObjectName(QStringLiteral("LabelAct"));
  p.Act->hide();
  p.Progress = new ui::TProgressBarProc(w);
  p.Progress->setObjectName(QStringLiteral("ProgressBarProcAct"));
  p.Progress->setTextVisible(false);
  main->addWidget(p.Act);
  main->addWidget(p.Progress);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  p.Apply = new QPushButton(t.Start, w);
  p.Apply->setObjectName(QStringLiteral("ButtonAplica"));
  p.Apply->setDefault(true);
  p.Cancel = new QPushButton(t.Cancel, w);
  p.Cancel->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->addWidget(p.Apply);
  buttons->addWidget(p.Cancel);
  main->addLayout(buttons);
  return p;
}

}  // namespace plovit::imagery::gui
