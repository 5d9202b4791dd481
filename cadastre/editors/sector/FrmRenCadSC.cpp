#include "FrmRenCadSC.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>

#include "Container2D.h"
#include "Draw2D.h"
#include "FrameViewPnt.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {
namespace {

// The rotation field: any value may be typed (wrapped when the field is
// left); the arrows wrap at -180 and 180.
class TRotationSpin : public QDoubleSpinBox {
 public:
  using QDoubleSpinBox::QDoubleSpinBox;
  void stepBy(int steps) override { setValue(WrapRotationDeg(value() + steps * singleStep())); }
};

QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy) {
  auto* l = new QLabel(text, parent);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

QString RenCadText(int line, const char* romanian) { return cadastre::LangLineOr(line, romanian); }

TFormRenCadSC::TFormRenCadSC(const TRenCadSCArgs& args, QWidget* parent)
    : QDialog(parent), FArgs(args), FModel(args.mode, args.colId) {
  setObjectName(QStringLiteral("FormRenCadSC"));
  setWindowTitle(args.mode == tmUAT ? RenCadText(9721, "Renumerotare cadastrală sectoare")
                                    : RenCadText(9720, "Renumerotare cadastrală imobile"));
  FModel.SetBackground(int32_t(args.background & 0x00FFFFFF));
  InputDialog = [this](const QString& caption, const QString& prompt, QString& value) {
    return ui::InputQueryDlg(this, caption, prompt, value, 0, 38);
  };

  auto* root = new QVBoxLayout(this);
  FrameViewPnt1 = new TFrameViewPnt(this);
  FrameViewPnt1->setObjectName(QStringLiteral("FrameViewPnt1"));
  root->addWidget(FrameViewPnt1, 1);

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("PanelBottom"));
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  SpinEditRealLbnd = new QDoubleSpinBox(panel);
  SpinEditRealLbnd->setObjectName(QStringLiteral("SpinEditRealLbnd"));
  SpinEditRealLbnd->setRange(0, 10000);
  SpinEditRealLbnd->setDecimals(1);
  SpinEditRealLbnd->setSingleStep(10);
  SpinEditRealLbnd->setSuffix(QStringLiteral(" m"));
  SpinEditRealBndDY = new QDoubleSpinBox(panel);
  SpinEditRealBndDY->setObjectName(QStringLiteral("SpinEditRealBndDY"));
  SpinEditRealBndDY->setRange(-10000, 10000);
  SpinEditRealBndDY->setDecimals(1);
  SpinEditRealBndDY->setSingleStep(1);
  SpinEditRealBndDY->setSuffix(QStringLiteral(" m"));
  ComboBoxPdir = new QComboBox(panel);
  ComboBoxPdir->setObjectName(QStringLiteral("ComboBoxPdir"));
  ComboBoxPdir->addItem(RenCadText(9726, "Sânga-Sus →"));
  ComboBoxPdir->addItem(RenCadText(9727, "← Dreapta-Sus"));
  SpinEditRealUrot = new TRotationSpin(panel);
  SpinEditRealUrot->setObjectName(QStringLiteral("SpinEditRealUrot"));
  SpinEditRealUrot->setRange(-1e6, 1e6);
  SpinEditRealUrot->setDecimals(2);
  SpinEditRealUrot->setSingleStep(1);
  SpinEditRealUrot->setSuffix(QStringLiteral("°"));
  grid->addWidget(Caption(panel, RenCadText(9722, "Lăţimea &benzii"), SpinEditRealLbnd), 0, 0);
  grid->addWidget(SpinEditRealLbnd, 1, 0);
  grid->addWidget(Caption(panel, RenCadText(9723, "&Mută benzile"), SpinEditRealBndDY), 0, 1);
  grid->addWidget(SpinEditRealBndDY, 1, 1);
  grid->addWidget(Caption(panel, RenCadText(9724, "&Punctul de plecare"), ComboBoxPdir), 0, 2);
  grid->addWidget(ComboBoxPdir, 1, 2);
  grid->addWidget(Caption(panel, RenCadText(9725, "Rotaţie sis&tem"), SpinEditRealUrot), 0, 3);
  grid->addWidget(SpinEditRealUrot, 1, 3);
  ButtonRepozIdTeren = new QPushButton(args.mode == tmUAT
                                           ? RenCadText(9729, "Repoziţionează numerele sectoarelor mutate")
                                           : RenCadText(9728, "Repoziţionaţi identificatorii teren mutaţi"),
                                       panel);
  ButtonRepozIdTeren->setObjectName(QStringLiteral("ButtonRepozIdTeren"));
  grid->addWidget(ButtonRepozIdTeren, 1, 4);
  grid->setColumnStretch(5, 1);
  root->addWidget(panel);

  auto* buttons = new QHBoxLayout;
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setVisible(false);
  buttons->addWidget(ProgressBar, 1);
  buttons->addStretch();
  ButtonFind = new QPushButton(RenCadText(9730, "&Căutaţi"), this);
  ButtonFind->setObjectName(QStringLiteral("ButtonFind"));
  ButtonRenum = new QPushButton(RenCadText(9731, "&Renumerotaţi"), this);
  ButtonRenum->setObjectName(QStringLiteral("ButtonRenum"));
  ButtonSave = new QPushButton(RenCadText(9732, "&Salvaţi"), this);
  ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
  ButtonCancel = new QPushButton(RenCadText(9733, "&Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  for (QPushButton* b : {ButtonFind, ButtonRenum, ButtonSave, ButtonCancel}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  ButtonRenum->setDefault(true);
  root->addLayout(buttons);

  // The remembered band width and corner, before the changes are followed.
  SpinEditRealLbnd->setValue(TRenCadSCModel::RememberedWidth());
  ComboBoxPdir->setCurrentIndex(TRenCadSCModel::RememberedCorner());
  FModel.Params.Width = SpinEditRealLbnd->value();
  FModel.Params.Corner = ComboBoxPdir->currentIndex();

  FrameViewPnt1->InitFrame(&FModel.WorkingCopy(), {}, false);
  FrameViewPnt1->SetVisibleToolBtn(false, false, false);
  FrameViewPnt1->Draw2D1->SetColor(TColor(args.background & 0x00FFFFFF));

  if (args.rows) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FModel.Load(*args.rows);
    QApplication::restoreOverrideCursor();
  }

  connect(SpinEditRealLbnd, &QDoubleSpinBox::valueChanged, this, [this] { BuildBands(); });
  connect(SpinEditRealBndDY, &QDoubleSpinBox::valueChanged, this, [this] { BuildBands(); });
  connect(ComboBoxPdir, &QComboBox::currentIndexChanged, this, [this] { BuildBands(); });
  connect(SpinEditRealUrot, &QDoubleSpinBox::valueChanged, this, [this] { RotateView(); });
  connect(SpinEditRealUrot, &QDoubleSpinBox::editingFinished, this, [this] { RotationExit(); });
  connect(ButtonRenum, &QPushButton::clicked, this, [this] { ButtonRenumClick(); });
  connect(ButtonFind, &QPushButton::clicked, this, [this] { ButtonFindClick(); });
  connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
  connect(ButtonRepozIdTeren, &QPushButton::clicked, this, [this] { ButtonRepozIdTerenClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] {
    if (FRunning)
      FStop = true;
    else
      reject();
  });
  BuildBands();
}

TFormRenCadSC::~TFormRenCadSC() = default;

void TFormRenCadSC::UpdateButtons() {
  ButtonRenum->setEnabled(FModel.CanRenumber() && !FRunning);
  ButtonFind->setEnabled(FModel.Count() > 0 && !FRunning);
  ButtonSave->setEnabled(FModel.HasNumbered() && !FRunning);
}

void TFormRenCadSC::BuildBands() {
  FModel.Params.Width = SpinEditRealLbnd->value();
  FModel.Params.Shift = SpinEditRealBndDY->value();
  FModel.Params.Corner = ComboBoxPdir->currentIndex();
  FModel.BuildBands();
  DrawBands();
  UpdateButtons();
}

void TFormRenCadSC::DrawBands() {
  TContainer2D& c = FrameViewPnt1->Draw2D1->Container2D();
  c.ClearAll();
  for (const TPoly2D& p : FModel.Bands().Objects) {
    const TPt2DRec a = p.GetPoint(0), b = p.GetPoint(1);
    c.AddLine(a.X, a.Y, b.X, b.Y, p.GenWidth(), TColor(p.Color()), psSolid);
  }
  const TBandExtent& f = FModel.Bands().Frame;
  FrameViewPnt1->HasMinMax = f.Valid;
  FrameViewPnt1->Xmin = f.Xmin, FrameViewPnt1->Ymin = f.Ymin;
  FrameViewPnt1->Xmax = f.Xmax, FrameViewPnt1->Ymax = f.Ymax;
  FrameViewPnt1->Repaint();
}

void TFormRenCadSC::ZoomExtent() { FrameViewPnt1->SetImobileMinMax(); }

void TFormRenCadSC::RotateView() {
  FModel.SetRotation(SpinEditRealUrot->value());
  BuildBands();
  ZoomExtent();
}

void TFormRenCadSC::RotationExit() {
  const double v = SpinEditRealUrot->value();
  if (v < -180 || v > 180) SpinEditRealUrot->setValue(WrapRotationDeg(v));
}

void TFormRenCadSC::ButtonRenumClick() {
  if (FRunning || !FModel.CanRenumber() || !FModel.Bands().CanNumber()) return;
  QString start = FModel.LastStartNr();
  if (!InputDialog || !InputDialog(RenCadText(9734, "Introduceţi"), FModel.StartPrompt(), start)) return;
  FRunning = true;
  FStop = false;
  UpdateButtons();
  ProgressBar->setVisible(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const TRenCadRun run = FModel.Renumber(start, &FStop, [this](int done, int total) {
    ProgressBar->setMaximum(total);
    ProgressBar->setValue(done);
    QCoreApplication::processEvents();
  });
  QApplication::restoreOverrideCursor();
  ProgressBar->setVisible(false);
  FRunning = false;
  UpdateButtons();
  if (run.Message) return void(ShowMsgVUD(run.Message));
  if (run.Overflow) {
    const QString why = RenCadText(9735, "Numerele ar depăşi valoarea maximă admisă: nu s-a renumerotat nimic!");
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return void(MsgSink().ShowErrMsg(why, true, false, false));
  }
  if (run.Numbered > 0) ZoomExtent();
}

void TFormRenCadSC::ButtonFindClick() {
  QString text;
  if (!InputDialog || !InputDialog(FModel.FindCaption(), FModel.FindPrompt(), text)) return;
  if (!text.isEmpty() && FModel.Count() > 0) {
    const QList<int> found = FModel.Find(text);
    TDraw2D* d = FrameViewPnt1->Draw2D1;
    for (int i : found) {
      double x = 0, y = 0, w = 0;
      FModel.FindTarget(i, d->ClipXMax() - d->ClipXMin(), x, y, w);
      if (w > 0) d->ZoomCenter(x, y, w);
    }
    d->Repaint();
    if (found.isEmpty()) ShowMsgVUD(FModel.NotFoundMessage(), text);
  }
  FrameViewPnt1->Draw2D1->setFocus();
}

void TFormRenCadSC::ButtonRepozIdTerenClick() {
  FModel.RepositionLabels();
  FrameViewPnt1->Repaint();
  FrameViewPnt1->Draw2D1->setFocus();
}

void TFormRenCadSC::ButtonSaveClick() {
  if (!FArgs.rows || !FModel.HasNumbered()) return;
  FLastApply = ApplyRenCadSave(*FArgs.rows, FArgs.colId, FModel.SavePlan(), FArgs.renFilesFise, FArgs.mode,
                               FArgs.afterRow);
  if (!FLastApply.NotRenamed.isEmpty())
    MsgSink().ShowAtentMsg(RenCadText(9736, "Fişele de date ale unor imobile nu au putut fi redenumite:") +
                               QStringLiteral("\n") + FLastApply.NotRenamed.join(u'\n'),
                           true, false);
  accept();
}

void TFormRenCadSC::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && FRunning) {
    FStop = true;
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFormRenCadSC::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FPlaced) {
    FPlaced = true;
    ReadPlacement();
  }
  BuildBands();
  ZoomExtent();
  if (ButtonRenum->isEnabled())
    ButtonRenum->setFocus();
  else
    ButtonCancel->setFocus();
}

void TFormRenCadSC::done(int r) {
  if (FRunning) {
    FStop = true;
    return;
  }
  TRenCadSCModel::Remember(SpinEditRealLbnd->value(), ComboBoxPdir->currentIndex());
  WritePlacement();
  QDialog::done(r);
}

void TFormRenCadSC::ReadPlacement() {
  const double scale = logicalDpiX() / 96.0;
  QRect g(0, 0, int(900 * scale), int(620 * scale));
  bool stored = false;
  if (!FArgs.iniFile.isEmpty()) {
    TIniFis ini(FArgs.iniFile, true);
    const QString s = QString::fromLatin1(kRenCadSCSection);
    const int l = ini.ReadInteger(s, QStringLiteral("Left"), 0), t = ini.ReadInteger(s, QStringLiteral("Top"), 0);
    const int r = ini.ReadInteger(s, QStringLiteral("Right"), 0), b = ini.ReadInteger(s, QStringLiteral("Bottom"), 0);
    if (r - l > 200 && b - t > 150) {
      g = QRect(l, t, r - l, b - t);
      stored = true;
    }
    if (stored && ini.ReadInteger(s, QStringLiteral("WindowState"), 0) == 2) setWindowState(Qt::WindowMaximized);
  }
  if (!stored) {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->frameGeometry()
                             : (screen() ? screen()->availableGeometry() : QRect(0, 0, g.width(), g.height()));
    g.moveCenter(area.center());
  }
  if (const QScreen* sc = screen()) {
    const QRect av = sc->availableGeometry();
    g.setWidth(std::min(g.width(), av.width()));
    g.setHeight(std::min(g.height(), av.height()));
  }
  setGeometry(g);
}

void TFormRenCadSC::WritePlacement() {
  if (FArgs.iniFile.isEmpty()) return;
  TIniFis ini(FArgs.iniFile, false);
  const QString s = QString::fromLatin1(kRenCadSCSection);
  const QRect g = geometry();
  ini.WriteInteger(s, QStringLiteral("Left"), g.left());
  ini.WriteInteger(s, QStringLiteral("Top"), g.top());
  ini.WriteInteger(s, QStringLiteral("Right"), g.right() + 1);
  ini.WriteInteger(s, QStringLiteral("Bottom"), g.bottom() + 1);
  ini.WriteInteger(s, QStringLiteral("WindowState"), isMaximized() ? 2 : 0);
  // An error while writing is left aside: the dialog closes in any case.
  if (!ini.UpdateFile()) std::fprintf(stderr, "%s: the placement was not written\n", qPrintable(FArgs.iniFile));
}

bool ShowFormRenCadSC(QWidget* owner, const TRenCadSCArgs& args) {
  TFormRenCadSC f(args, owner);
  return f.exec() == QDialog::Accepted;
}

}  // namespace plovit::cadastre::gui
