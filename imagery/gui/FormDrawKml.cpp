#include "FormDrawKml.h"
#include "ShellOpen.h"

#include "ImgPreviewPanels.h"
#include "ImgTexts.h"

#include <QTimer>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

#include "CommonTexts.h"
#include "CoordixLib.h"
#include "FctStr.h"
#include "FisCoo.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FontLst.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "KmlDraw.h"
#include "LangFile.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "RunMainForm.h"
#include "SendMsg.h"
#include "UMconst.h"
#include "UtilXml.h"

namespace plovit::imagery::gui {

namespace {

constexpr const char* kSection = "FormDrawKml setting";
// The language lines: the model's four captions after 484, the window's own after 709.
constexpr int kModelTexts = 484, kOwnTexts = 709;
// The shared accuracy caption of the model hints.
constexpr int kAccuracyLine = 220;
// The lines of the numbered messages 224 and 225.
constexpr int kKmlMsgLines = 8690;

QString Capt(int line, const char* fallback) {
  const QString t = frame::LangFile().Loaded() ? frame::LangFile().GetLangCapt(line) : QString();
  return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}
QString Hint(int line, const char* fallback) {
  const QString t = frame::LangFile().Loaded() ? frame::LangFile().GetLangHint(line) : QString();
  return t.isEmpty() || t == QLatin1String("X") ? QString::fromUtf8(fallback) : t;
}

// The numbered message with the file's name in place of its "...".
QString KmlMsgText(int nr, const QString& file) {
  const QString text = nr == imagery::kKmlErrCannotRead
                           ? ImgCapt(kKmlMsgLines, "Fişierul Google Earth „...” nu poate fi citit!")
                           : ImgCapt(kKmlMsgLines + 1, "Fişierul Google Earth „...” nu conţine puncte, linii sau poligoane!");
  return FillMsg(text, file);
}

bool IsKmlName(const QString& f) {
  const QString s = QFileInfo(f).suffix().toLower();
  return s == QLatin1String("kml") || s == QLatin1String("kmz");
}

}  // namespace

bool KmlModelNeedsReverse(const coordix::TElemModel& m) { return m.ReversCalc && m.CoordTypeIni != coordix::ctGeo; }

TFormDrawKmlFile::TFormDrawKmlFile(const TDrawKmlSetup& setup, QWidget* parent)
    : QDialog(parent), FSetup(setup), FCfg(setup.CaleProg) {
  setObjectName(QStringLiteral("FormDrawKmlFile"));
  ApplyImgWindowStyle(this, setup.IniFile);
  setWindowFlags(windowFlags() | Qt::WindowContextHelpButtonHint);
  // The coordinate library speaks the program's language in its messages.
  frame::SelectLibraryMsgFile();
  if (QFileInfo(setup.CfgFile).isFile()) FCfg.ReadCfgFromFile(setup.CfgFile, true);
  BuildWindow();
  SetTexts();
  // The models that join a geographic system with a grid system.
  FModels.Fill(config::TransModelsFolder(setup.CaleProg), true);
  ComboBoxSelMtr_DI->addItems(ShownModelNames(FModels.Texts()));
  if (FModels.Count() > 0) {
    const QString file = FCfg.Text("CfgInstrTran", "MtrFileDGE");
    if (!file.isEmpty()) FModels.SelectByRef(file, FCfg.Int("CfgInstrTran", "MtrIndexDGE"));
    if (FModels.Selected() < 0) FModels.Select(0);
  }
  // The Google Earth drawing goes the other way.
  CheckBoxUseReversed_DI->setChecked(!FCfg.Bool("CfgInstrTran", "UseReversedDGE"));
  ReadSettings();
  ComboBoxSelMtr_DI->setCurrentIndex(FModels.Selected());
  SelectModel();
  connect(ComboBoxSelMtr_DI, &QComboBox::currentIndexChanged, this, [this](int i) {
    FModels.Select(i);
    SelectModel();
  });
  if (setup.CadWindow && IsWindow(setup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormDrawKmlFile"), windowTitle());
    SendCopyDataStr(setup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormDrawKmlFile"), FBusWindow->Handle());
  }
}

TFormDrawKmlFile::~TFormDrawKmlFile() = default;

void TFormDrawKmlFile::BuildWindow() {
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  auto* main = new QVBoxLayout(this);
  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("LabelFileKml"));
  main->addWidget(label);
  auto* row = new QHBoxLayout;
  ButtonedEditFileKml = new QLineEdit(this);
  ButtonedEditFileKml->setObjectName(QStringLiteral("ButtonedEditFileKml"));
  ButtonedEditFileKml->setAcceptDrops(true);
  ButtonedEditFileKml->installEventFilter(this);
  QAction* open = ButtonedEditFileKml->addAction(style()->standardIcon(QStyle::SP_FileIcon), QLineEdit::TrailingPosition);
  open->setObjectName(QStringLiteral("ButtonedEditFileKmlRight"));
  connect(open, &QAction::triggered, this, [this] {
    const QString file = ButtonedEditFileKml->text().trimmed();
    if (QFileInfo(file).isFile()) plovit::OpenLocalPath(file);
  });
  label->setBuddy(ButtonedEditFileKml);
  ButtonSelFileKml = new QToolButton(this);
  ButtonSelFileKml->setObjectName(QStringLiteral("ButtonSelFileKml"));
  ButtonSelFileKml->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  row->addWidget(ButtonedEditFileKml, 1);
  row->addWidget(ButtonSelFileKml);
  main->addLayout(row);
  auto* g = new QGridLayout;
  auto* lm = new QLabel(this);
  lm->setObjectName(QStringLiteral("LabelSelMtr_DI"));
  ComboBoxSelMtr_DI = new QComboBox(this);
  ComboBoxSelMtr_DI->setObjectName(QStringLiteral("ComboBoxSelMtr_DI"));
  lm->setBuddy(ComboBoxSelMtr_DI);
  g->addWidget(lm, 0, 0);
  g->addWidget(ComboBoxSelMtr_DI, 0, 1, 1, 2);
  CheckBoxUseReversed_DI = new QCheckBox(this);
  CheckBoxUseReversed_DI->setObjectName(QStringLiteral("CheckBoxUseReversed_DI"));
  CheckBoxUseReversed_DI->setEnabled(false);
  g->addWidget(CheckBoxUseReversed_DI, 1, 1, 1, 2);
  const auto sys = [&](int r, const char* labelName, QLineEdit*& name, const char* nameObj, QLineEdit*& kind,
                       const char* kindObj) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(labelName));
    name = new QLineEdit(this);
    name->setObjectName(QLatin1String(nameObj));
    name->setReadOnly(true);
    kind = new QLineEdit(this);
    kind->setObjectName(QLatin1String(kindObj));
    kind->setReadOnly(true);
    kind->setMaximumWidth(90);
    g->addWidget(l, r, 0);
    g->addWidget(name, r, 1);
    g->addWidget(kind, r, 2);
  };
  sys(2, "LabelDenSysIni_DI", EditDenSysIni_DI, "EditDenSysIni_DI", EditTipCooIni_DI, "EditTipCooIni_DI");
  sys(3, "LabelDenSysFin_DI", EditDenSysFin_DI, "EditDenSysFin_DI", EditTipCooFin_DI, "EditTipCooFin_DI");
  g->setColumnStretch(1, 1);
  main->addLayout(g);
  main->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonDraw = new QPushButton(this);
  ButtonDraw->setObjectName(QStringLiteral("ButtonDraw"));
  ButtonDraw->setDefault(true);
  ButtonDraw->setEnabled(false);
  ButtonCancel = new QPushButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->addWidget(ButtonDraw);
  buttons->addWidget(ButtonCancel);
  main->addLayout(buttons);
  connect(ButtonSelFileKml, &QToolButton::clicked, this, [this] { ChooseFile(); });
  connect(ButtonedEditFileKml, &QLineEdit::textChanged, this, [this] { UpdateDraw(); });
  connect(ButtonedEditFileKml, &QLineEdit::editingFinished, this, [this] {
    ButtonedEditFileKml->end(false);
    UpdateDraw();
  });
  connect(ButtonDraw, &QPushButton::clicked, this, [this] { ButtonDrawClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &TFormDrawKmlFile::reject);
  setMinimumWidth(480);
  setFixedHeight(290);
}

void TFormDrawKmlFile::SetTexts() {
  frame::TLangFile& L = frame::LangFile();
  const auto set = [&](QWidget* w, const QString& t) {
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
  };
  set(findChild<QLabel*>(QStringLiteral("LabelSelMtr_DI")), Capt(kModelTexts + 1, "Selectaţi modelul de transformare:"));
  set(findChild<QLabel*>(QStringLiteral("LabelDenSysIni_DI")), Capt(kModelTexts + 2, "Sistem de coordonate iniţial"));
  set(findChild<QLabel*>(QStringLiteral("LabelDenSysFin_DI")), Capt(kModelTexts + 3, "Sistem de coordonate final"));
  CheckBoxUseReversed_DI->setText(Capt(kModelTexts + 4, "Utilizează transformarea inversă"));
  const QString caption = Capt(kOwnTexts + 1, "Desenare fişier Google Earth");
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + caption);
  set(findChild<QLabel*>(QStringLiteral("LabelFileKml")), Capt(kOwnTexts + 2, "Fişierul Google Earth:"));
  ButtonSelFileKml->setToolTip(Hint(kOwnTexts + 2, "Selectaţi fişierul"));
  findChild<QAction*>(QStringLiteral("ButtonedEditFileKmlRight"))->setToolTip(Capt(kOwnTexts + 3, "Deschideţi fişierul"));
  ButtonDraw->setText(Capt(kOwnTexts + 4, "Desenează"));
  ButtonCancel->setText(L.Loaded() ? L.GetBtnCapt(1) : QStringLiteral("Renunţă"));
}

void TFormDrawKmlFile::SelectModel() {
  ButtonDraw->setEnabled(false);
  const int i = FModels.Selected();
  if (i < 0) {
    CheckBoxUseReversed_DI->setChecked(false);
    for (QLineEdit* e : {EditDenSysIni_DI, EditTipCooIni_DI, EditDenSysFin_DI, EditTipCooFin_DI}) e->clear();
    ComboBoxSelMtr_DI->setToolTip(QString());
    return;
  }
  const coordix::TElemModel& m = FModels.At(i);
  QString accuracy = frame::CommonTexts().Line(kAccuracyLine);
  if (accuracy.isEmpty()) accuracy = QStringLiteral("Precizie");
  ComboBoxSelMtr_DI->setToolTip((m.DescTrans.isEmpty() ? QString() : ShownModelInfo(m.DescTrans) + QStringLiteral("\r\n\r\n")) +
                                accuracy + QStringLiteral(": ") + RealToStrFix(m.AcurTot, 3) + QStringLiteral("m"));
  const bool reversed = KmlModelNeedsReverse(m);
  CheckBoxUseReversed_DI->setChecked(reversed);
  const QString ini = m.DenSysIni, fin = m.DenSysFin;
  const QString kIni = CoordKindCaption(int(m.CoordTypeIni), m.CoordDimIni == coordix::cd3D, true);
  const QString kFin = CoordKindCaption(int(m.CoordTypeFin), m.CoordDimFin == coordix::cd3D, true);
  EditDenSysIni_DI->setText(reversed ? fin : ini);
  EditTipCooIni_DI->setText(reversed ? kFin : kIni);
  EditDenSysFin_DI->setText(reversed ? ini : fin);
  EditTipCooFin_DI->setText(reversed ? kIni : kFin);
  for (QLineEdit* e : {EditDenSysIni_DI, EditTipCooIni_DI, EditDenSysFin_DI, EditTipCooFin_DI}) e->setCursorPosition(0);
  // Draw stays off after a change of model until the file field is touched
  // again: the user looks at the file once more for the new model.
}

void TFormDrawKmlFile::UpdateDraw() {
  ButtonDraw->setEnabled(FModels.Selected() >= 0 && QFileInfo(ButtonedEditFileKml->text().trimmed()).isFile());
}

void TFormDrawKmlFile::SetKmlFile(const QString& file) {
  ButtonedEditFileKml->setText(file);
  ButtonedEditFileKml->end(false);
  if (!file.isEmpty()) FLastIniDir = QFileInfo(file).absolutePath();
  UpdateDraw();
}

void TFormDrawKmlFile::ChooseFile() {
  const frame::TCommonTexts& t = frame::CommonTexts();
  QString filter = QtNameFilters(t.Line(198)).join(QStringLiteral(";;"));
  filter = QStringLiteral("Google Earth (*.kml *.kmz)") + (filter.isEmpty() ? QString() : QStringLiteral(";;") + filter);
  const QString all = QtNameFilters(t.Line(185)).join(QStringLiteral(";;"));
  if (!all.isEmpty()) filter += QStringLiteral(";;") + all;
  const QString start = ButtonedEditFileKml->text().trimmed().isEmpty()
                            ? NearestExistingDir(FLastIniDir)
                            : QDir(NearestExistingDir(FLastIniDir)).filePath(QFileInfo(ButtonedEditFileKml->text()).fileName());
  const QString title = ButtonSelFileKml->toolTip();
  // A name typed without an extension is a ".kml" file.
  const QString chosen =
      AskFile ? AskFile(title, start, filter) : AskOpenFileWithExt(this, title, start, filter, QStringLiteral("kml"));
  if (!chosen.isEmpty()) SetKmlFile(chosen);
}

bool TFormDrawKmlFile::eventFilter(QObject* o, QEvent* e) {
  if (o == ButtonedEditFileKml) {
    if (e->type() == QEvent::KeyPress) {
      // A character no path holds is refused with a beep ("/" separates this system's folders).
      const QString text = static_cast<QKeyEvent*>(e)->text();
      if (text.size() == 1 && text[0].isPrint() && !IsValidPathChar(text[0])) {
        QApplication::beep();
        return true;
      }
    } else if (e->type() == QEvent::DragEnter) {
      auto* d = static_cast<QDragEnterEvent*>(e);
      if (d->mimeData()->hasUrls()) d->acceptProposedAction();
      return true;
    } else if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      for (const QUrl& u : d->mimeData()->urls())
        if (u.isLocalFile() && IsKmlName(u.toLocalFile())) {
          activateWindow();
          SetKmlFile(u.toLocalFile());
          break;
        }
      d->acceptProposedAction();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

bool TFormDrawKmlFile::ButtonDrawClick() {
  const int sel = FModels.Selected();
  const QString file = ButtonedEditFileKml->text().trimmed();
  if (!QFileInfo(file).isFile() || !IsKmlName(file)) return false;
  const auto showError = [this](const QString& t) {
    if (ShowError) ShowError(t);
    else ui::ShowErrMsg(t);
  };
  if (sel < 0) {
    // Without a model nothing is drawn, but the file is read all the same:
    // a file that cannot be drawn says so.
    TXmlDoc doc;
    QString error;
    int errNo = 0;
    imagery::TKmlReader reader;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = imagery::LoadKmlDocument(file, doc, error, &errNo) && reader.ReadDocument(doc);
    QApplication::restoreOverrideCursor();
    if (!read) {
      if (!errNo && error.isEmpty()) errNo = imagery::kKmlErrNothingToDraw;
      std::fprintf(stderr, "Plovit KML: %s\n", qPrintable(errNo ? KmlMsgText(errNo, file) : error));
      showError(errNo ? KmlMsgText(errNo, file) : error);
    }
    return false;
  }
  const config::TModelRef ref = FModels.Ref(sel);
  imagery::TKmlDrawJob job;
  job.kmlFile = file;
  job.modelFile = config::TransModelsFolder(FSetup.CaleProg) + ref.File;
  job.modelIndex = ref.Index;
  job.reversed = CheckBoxUseReversed_DI->isChecked();
  job.gridFolder = config::TransGridsFolder(FSetup.CaleProg);
  job.lspFile = FSetup.LspFile;
  // The labels of the polygons take the area texts' font and height at the plan's scale.
  const int units = FCfg.Int("CfgUnits", "TipSysUnits");
  const double divisor = units == 1 ? 12 : 1000;
  const QString font = FCfg.Text("CfgSupr", "Font");
  job.lsp.textHeight = FCfg.Real("CfgSupr", "Htxt") * FCfg.Real("CfgPlan", "scpl") / divisor;
  job.lsp.fontName = TFontLst::GetFontNameFromNameAndFile(font);
  job.lsp.fontFile = font.section(QLatin1Char(';'), 1);
  job.lsp.shx = job.lsp.fontFile.endsWith(QLatin1String(".shx"), Qt::CaseInsensitive);
  imagery::TKmlReader reader;
  QString error;
  int errNo = 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool drawn = imagery::DrawKmlFile(job, reader, error, &errNo);
  QApplication::restoreOverrideCursor();
  if (!drawn) {
    std::fprintf(stderr, "Plovit KML: %s\n", qPrintable(error));
    showError(errNo ? KmlMsgText(errNo, file) : error);
    return false;
  }
  // The points through the point list, their labels placed by the point report.
  FPointsWritten = 0;
  if (!reader.points.empty()) {
    QChar sep = QChar(FCfg.Int("CfgFile", "BChCsv"));
    TCoo coo(FSetup.ExchFile, sep, -100, FCfg.Int("CfgFile", "tipnez"), FCfg.Int("CfgUnits", "nrzeccoo"),
             FCfg.Int("CfgUnits", "nrzeccoo"), FCfg.Int("CfgUnits", "nrzeccota"), FCfg.Int("CfgUnits", "nrzeccota"),
             DefaultPlainUnit(units == 1), false, false);
    coo.SetSize(int(reader.points.size()));
    for (int i = 0; i < int(reader.points.size()); ++i) {
      const imagery::TKmlPoint& p = reader.points[size_t(i)];
      TRecCoo r;
      r.dp = p.name;
      r.x = p.lon;  // the point list's own axis order: second, first
      r.y = p.lat;
      r.z = p.hasAlt ? p.alt : 0;
      r.gcod = 1;
      r.codOn = true;
      coo.SetE(i, r);
    }
    if (FCfg.Bool("CfgPuncte", "codElimPcte")) coo.ElimPcteComune(FCfg.Real("CfgPuncte", "Dmin"), false, QString(), {});
    if (FCfg.Bool("CfgPuncte", "codOrdPcte")) coo.ReordoneazaPcte();
    coo.TradCodAndSetMinMaxChar();
    coo.RaportarePuncte(FCfg.Bool("CfgPuncte", "codOptPcte"), CadFontKind(FCfg.Text("CfgPuncte", "Font").toUpper()),
                        FCfg.Int("CfgPlan", "tipplan"), FCfg.Int("CfgUnits", "nrzeccota"), FCfg.Real("CfgPlan", "scpl"),
                        FCfg.Real("CfgPuncte", "Htxt"), FCfg.Real("CfgPuncte", "Wtxt"), FCfg.Real("CfgPuncte", "Utxt"),
                        FCfg.Real("CfgPuncte", "Dpct"), divisor);
    if (!coo.SaveToPozProcFile()) {
      const QString why = QStringLiteral("%1: %2").arg(FSetup.ExchFile, coo.LastError());
      std::fprintf(stderr, "Plovit KML: the points were not written: %s\n", qPrintable(why));
      ui::ShowErrMsg(why);
      return false;
    }
    FPointsWritten = coo.Size();
  }
  FinishClose();
  accept();
  return true;
}

void TFormDrawKmlFile::ReadSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  const TIniFis ini(FSetup.IniFile, true);
  const QString sec = QLatin1String(kSection);
  ui::TRect r{ini.ReadInteger(sec, "Left", 0), ini.ReadInteger(sec, "Top", 0), ini.ReadInteger(sec, "Right", 0),
              ini.ReadInteger(sec, "Bottom", 0)};
  if (r.IsEmpty()) ui::CenterFormOverCad(this);
  else ui::PlaceFormOverCad(this, ui::FitRectToMonitor(r));
  if (ini.SectionExists(sec)) {
    const int index = ini.ReadInteger(sec, "MtrIndex", FModels.Selected());
    if (index >= 0 && index < FModels.Count()) FModels.Select(index);
    CheckBoxUseReversed_DI->setChecked(ini.ReadBool(sec, "UseReversed", CheckBoxUseReversed_DI->isChecked()));
    FLastIniDir = ini.ReadString(sec, "LastIniDir", QString());
  }
}

void TFormDrawKmlFile::WriteSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  TIniFis ini(FSetup.IniFile, false);
  const QString sec = QLatin1String(kSection);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect rect;
  ui::GetFormPlacement(this, state, rect);
  ini.WriteInteger(sec, "DPI", ui::FormDpi(this));
  ini.WriteInteger(sec, "WindowState", int(state));
  ini.WriteInteger(sec, "Left", rect.Left);
  ini.WriteInteger(sec, "Right", rect.Right);
  ini.WriteInteger(sec, "Top", rect.Top);
  ini.WriteInteger(sec, "Bottom", rect.Bottom);
  ini.WriteInteger(sec, "MtrIndex", FModels.Selected());
  ini.WriteBool(sec, "UseReversed", CheckBoxUseReversed_DI->isChecked());
  ini.WriteString(sec, "LastIniDir", FLastIniDir);
  SaveIniWithRetries(ini);
}

void TFormDrawKmlFile::FinishClose() {
  if (FClosed) return;
  FClosed = true;
  WriteSettings();
  if (FClosingCall.isEmpty()) FClosingCall = QStringLiteral("(SetImgTransform)");
}

void TFormDrawKmlFile::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once framed, the whole window, title bar included, stands on its work
  // area (after the placement that waited for the frame too).
  ui::FitFormToWorkAreaWhenFramed(this);
}

void TFormDrawKmlFile::closeEvent(QCloseEvent* e) {
  FinishClose();
  QDialog::closeEvent(e);
}

void TFormDrawKmlFile::reject() {
  FinishClose();
  QDialog::reject();
}

int RunDrawKml(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TDrawKmlSetup s;
  s.CaleProg = paths.caleProg;
  s.CfgFile = paths.cfgFileName;
  s.IniFile = paths.iniFileName;
  s.ExchFile = paths.exchFileName;
  s.LspFile = paths.entitiesLspFileName;
  s.CadWindow = values.cadWindow;
  TFormDrawKmlFile form(s);
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::imagery::gui
