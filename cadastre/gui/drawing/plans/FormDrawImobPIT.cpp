// TFormDrawImobPIT: the batch PIT drawing dialog.
#include "FormDrawImobPIT.h"

#include "CadWindow.h"
#include "CommonTexts.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PadSettings.h"
#include "PlanEditorSeams.h"
#include "PlovCfgFile.h"
#include "ShellOpen.h"
#include "WorkRowStore.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace plovit::cadastre::gui {

namespace {

constexpr int kLineCaption = 1147, kLineFisBaza = 1148, kLineSelFile = 1149, kLineOpenFile = 1150,
              kLineDlgTitle = 1151, kLineFirstId = 1152, kLineFirstSwitch = 1158, kLineGrosPoly = 1169,
              kLineColorPoly = 1170, kLineByLayer = 1171, kLineDraw = 1083, kLineSetEti = 1084,
              kLineClose = 1081;

QString& DrawPitSearchText() {
  static QString text;
  return text;
}

// The placeholders: key, built-in label, default.
struct TPitIdKey {
  const char* key;
  const char* label;
  const char* def;
};
constexpr TPitIdKey kPitIdKeys[6] = {
    {"TextIdDesc", "Text identificare entitate text cu descrierea imobilului (tarla, parcelă, adresă, nr. cad.):",
     "DESCRIERE_IMOBIL"},
    {"TextIdSupraf", "Text identificare entitate text cu suprafaţa:", "SUPRAFATA_IMOBIL"},
    {"TextIdPers", "Text identificare entitate text cu numele titularilor imobilului:", "TITULARI_IMOBIL"},
    {"TextIdTabCoo", "Text identificare entitate text pentru înlocuirea acesteia cu tabelul cu coordonate:",
     "TABEL_COORDONATE"},
    {"TextIdExec", "Text identificare entitate text executant:", "EXECUTANT"},
    {"TextIdDataLucr", "Text identificare entitate text dată lucrare:", "DATA_LUCRARE"}};

// The switches: key, built-in caption, default.
struct TPitSwitchKey {
  const char* key;
  const char* caption;
  bool def;
};
constexpr TPitSwitchKey kPitSwitchKeys[11] = {{"DrawImob", "Desenează imobilul", true},
                                              {"DrawEti", "Desenează etichetele", true},
                                              {"DrawOriz", "Desenează orizontal textele imobilului", false},
                                              {"DimPoly", "Cotează polilinia parcelei teren", true},
                                              {"HasPoly", "Haşurează polilinia folosind haşura curentă", true},
                                              {"DrawPers", "Desenează numele titularilor", true},
                                              {"DrawPts", "Desenează punctele parcelei", true},
                                              {"OptPts", "Optimizează textele punctelor", true},
                                              {"DrawTabCoo", "Desenează tabel calcul analitic suprafaţă", true},
                                              {"PurgeDwg", "Purjează desenul", false},
                                              {"ChgPolyImob", "Modifică polilinia imobilului desenat", false}};

QColor CadScreenColor(int color) {
  const unsigned bgr = CadColorToRGB(color);
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QIcon ColorIcon(const QColor& c) {
  QPixmap p(12, 12);
  p.fill(c);
  return QIcon(p);
}

bool IsDrawingFile(const QString& file) {
  const QString ext = QFileInfo(file).suffix().toLower();
  return ext == QLatin1String("dwg") || ext == QLatin1String("dxf");
}

}  // namespace

TFormDrawImobPIT::TFormDrawImobPIT(QWidget* owner, const TPitBatchIn& in, const TPitDrawEnv& env,
                                   const QString& baseDwg)
    : TFormPitBatch(owner, in, env.Editor, QStringLiteral("DrawImobPIT"), DrawPitSearchText()), FEnv(env) {
  setObjectName(QStringLiteral("FormDrawImobPIT"));
  setWindowTitle(PitLine(kLineCaption, "Desenare planuri de încadrare în tarla (PIT) imobile în fişiere DWG"));

  // The base drawing.
  auto* options = new QWidget;
  auto* g = new QGridLayout(options);
  int row = 0;
  auto* labelBaza = new QLabel(PitLine(kLineFisBaza, "Fişierul cu baza de desen a planşelor PIT:"), options);
  labelBaza->setToolTip(PitLine(kLineFisBaza, ";Fişierul dwg din care au fost preluate parcelele", true));
  g->addWidget(labelBaza, row++, 0, 1, 2);
  ButtonedEditFisBazaDwg = new QLineEdit(options);
  ButtonedEditFisBazaDwg->setObjectName(QStringLiteral("ButtonedEditFisBazaDwg"));
  ToolButtonSelFile = new QToolButton(options);
  ToolButtonSelFile->setText(QStringLiteral("…"));
  ToolButtonSelFile->setToolTip(PitLine(kLineSelFile, ";Selectaţi fişierul", true));
  ToolButtonOpenFile = new QToolButton(options);
  ToolButtonOpenFile->setText(QStringLiteral("↗"));
  ToolButtonOpenFile->setToolTip(PitLine(kLineOpenFile, ";Deschideţi fişierul", true));
  auto* baseRow = new QHBoxLayout();
  baseRow->addWidget(ButtonedEditFisBazaDwg, 1);
  baseRow->addWidget(ToolButtonSelFile);
  baseRow->addWidget(ToolButtonOpenFile);
  g->addLayout(baseRow, row++, 0, 1, 2);

  // The six placeholders.
  QLabel** labels[6] = {&LabelTextIdDesc, &LabelTextIdSupraf, &LabelTextIdPers, &LabelTextIdTabCoo, &LabelTextIdExec,
                        &LabelTextIdDataLucr};
  QLineEdit** edits[6] = {&EditTextIdDesc, &EditTextIdSupraf, &EditTextIdPers, &EditTextIdTabCoo, &EditTextIdExec,
                          &EditTextIdDataLucr};
  for (int i = 0; i < 6; ++i) {
    *labels[i] = new QLabel(PitLine(kLineFirstId + i, kPitIdKeys[i].label), options);
    (*labels[i])->setWordWrap(true);
    *edits[i] = new QLineEdit(QString::fromUtf8(kPitIdKeys[i].def), options);
    (*edits[i])->setObjectName(QStringLiteral("EditTextId") + QString::fromLatin1(kPitIdKeys[i].key + 6));
    g->addWidget(*labels[i], row++, 0, 1, 2);
    g->addWidget(*edits[i], row++, 0, 1, 2);
    QLineEdit* e = *edits[i];
    connect(e, &QLineEdit::textEdited, this, [this, e] { FilterEdit(e, [](QChar c) { return c != u'"'; }); });
  }

  // The switches.
  QCheckBox** boxes[11] = {&CheckBoxDrawImob, &CheckBoxDrawEti,    &CheckBoxDrawOriz, &CheckBoxDimPoly,
                           &CheckBoxHasPoly,  &CheckBoxDrawPers,   &CheckBoxDrawPts,  &CheckBoxOptPts,
                           &CheckBoxDrawTabCoo, &CheckBoxPurgeDwg, &CheckBoxChgPolyImob};
  for (int i = 0; i < 11; ++i) {
    *boxes[i] = new QCheckBox(PitLine(kLineFirstSwitch + i, kPitSwitchKeys[i].caption), options);
    (*boxes[i])->setObjectName(QStringLiteral("CheckBox") + QString::fromLatin1(kPitSwitchKeys[i].key));
    (*boxes[i])->setChecked(kPitSwitchKeys[i].def);
    g->addWidget(*boxes[i], row++, 0, 1, 2);
    connect(*boxes[i], &QCheckBox::toggled, this, [this] { ApplyEnableRules(); });
  }
  LabelGrosPoly = new QLabel(PitLine(kLineGrosPoly, "Grosime polilinie:"), options);
  EditRealGrosPoly = new QDoubleSpinBox(options);
  EditRealGrosPoly->setDecimals(2);
  EditRealGrosPoly->setRange(0, 10);
  EditRealGrosPoly->setValue(0.2);
  g->addWidget(LabelGrosPoly, row, 0);
  g->addWidget(EditRealGrosPoly, row++, 1);
  LabelColorPoly = new QLabel(PitLine(kLineColorPoly, "Culoare polilinie:"), options);
  ComboBoxColorPoly = new QComboBox(options);
  ComboBoxColorPoly->addItem(ColorIcon(CadScreenColor(7)), PitLine(kLineByLayer, "ByLayer"));
  for (int c = 1; c <= 255; ++c) ComboBoxColorPoly->addItem(ColorIcon(CadScreenColor(c)), CadColorName(c));
  ComboBoxColorPoly->setCurrentIndex(0);
  g->addWidget(LabelColorPoly, row, 0);
  g->addWidget(ComboBoxColorPoly, row++, 1);
  ButtonSetEti = new QPushButton(PitLine(kLineSetEti, "Alegeţi aspectul etichetelor suprafeţelor"), options);
  ButtonSetEti->setObjectName(QStringLiteral("ButtonSetEti"));
  ToolButtonSelFile->setObjectName(QStringLiteral("ToolButtonSelFile"));
  ToolButtonOpenFile->setObjectName(QStringLiteral("ToolButtonOpenFile"));
  LabelGrosPoly->setObjectName(QStringLiteral("LabelGrosPoly"));
  EditRealGrosPoly->setObjectName(QStringLiteral("EditRealGrosPoly"));
  LabelColorPoly->setObjectName(QStringLiteral("LabelColorPoly"));
  ComboBoxColorPoly->setObjectName(QStringLiteral("ComboBoxColorPoly"));
  g->addWidget(ButtonSetEti, row++, 0, 1, 2);
  g->setRowStretch(row, 1);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(options);
  scroll->setWidgetResizable(true);

  ButtonDraw = new QPushButton(PitLine(kLineDraw, "Desenaţi"), this);
  ButtonDraw->setObjectName(QStringLiteral("ButtonDraw"));
  ButtonClose = new QPushButton(PitLine(kLineClose, "Închideţi"), this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ButtonClose->setDefault(true);
  auto* body = new QHBoxLayout();
  body->addWidget(GridPanel, 1);
  body->addWidget(scroll);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(ButtonDraw);
  buttons->addWidget(ButtonClose);
  auto* top = new QVBoxLayout(this);
  top->addLayout(body, 1);
  top->addLayout(buttons);

  ButtonedEditFisBazaDwg->setText(baseDwg);
  ButtonedEditFisBazaDwg->setCursorPosition(int(baseDwg.size()));  // the end of the name in view
  connect(ButtonedEditFisBazaDwg, &QLineEdit::textEdited, this, [this] {
    // The path's own delimiter stays allowed.
    FilterEdit(ButtonedEditFisBazaDwg, IsValidPathChar);
  });
  connect(ButtonedEditFisBazaDwg, &QLineEdit::textChanged, this, [this] { BaseDwgChanged(); });
  connect(ButtonedEditFisBazaDwg, &QLineEdit::editingFinished, this,
          [this] { ButtonedEditFisBazaDwg->setCursorPosition(int(ButtonedEditFisBazaDwg->text().size())); });
  connect(ToolButtonSelFile, &QToolButton::clicked, this, [this] { SelectBaseDwg(); });
  connect(ToolButtonOpenFile, &QToolButton::clicked, this, [this] { OpenBaseDwg(); });
  connect(ButtonDraw, &QPushButton::clicked, this, [this] { ButtonDrawClick(); });
  connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
  connect(ButtonSetEti, &QPushButton::clicked, this, [this] { ButtonSetEtiClick(); });
  BaseDwgChanged();
  ReadSettings();
  SetOptionsArea(scroll, Qt::Horizontal, 340);
  HoldFirstPaint();
}

QString TFormDrawImobPIT::OptionsFile() const {
  return FEnv.OptionsFile.isEmpty() ? PadOptionsFile() : FEnv.OptionsFile;
}

void TFormDrawImobPIT::ReadSettings() {
  const auto ini = OpenOptionsReadOnly(OptionsFile());
  if (ini) {
    const QString sec = QString::fromLatin1(kDrawPitSection);
    QLineEdit* edits[6] = {EditTextIdDesc, EditTextIdSupraf, EditTextIdPers, EditTextIdTabCoo, EditTextIdExec,
                           EditTextIdDataLucr};
    for (int i = 0; i < 6; ++i)
      edits[i]->setText(ini->ReadString(sec, QString::fromLatin1(kPitIdKeys[i].key), edits[i]->text()));
    QCheckBox* boxes[11] = {CheckBoxDrawImob, CheckBoxDrawEti,    CheckBoxDrawOriz, CheckBoxDimPoly,
                            CheckBoxHasPoly,  CheckBoxDrawPers,   CheckBoxDrawPts,  CheckBoxOptPts,
                            CheckBoxDrawTabCoo, CheckBoxPurgeDwg, CheckBoxChgPolyImob};
    for (int i = 0; i < 11; ++i)
      boxes[i]->setChecked(ini->ReadBool(sec, QString::fromLatin1(kPitSwitchKeys[i].key), boxes[i]->isChecked()));
    const double gros = ini->ReadFloat(sec, QStringLiteral("GrosPoly"), EditRealGrosPoly->value());
    if (std::isfinite(gros)) EditRealGrosPoly->setValue(std::clamp(gros, 0.0, 10.0));
    const int color = ini->ReadInteger(sec, QStringLiteral("ColorPoly"), ComboBoxColorPoly->currentIndex());
    ComboBoxColorPoly->setCurrentIndex(color >= 0 && color <= 255 ? color : 0);
  }
  ApplyEnableRules();
}

void TFormDrawImobPIT::WriteSettings() const {
  // Failures are ignored: the dialog closes all the same.
  TIniFis ini(OptionsFile(), false);
  if (ini.MemoryOnly()) {
    ini.SetOnlyRead(true);
    return;
  }
  const QString sec = QString::fromLatin1(kDrawPitSection);
  const QLineEdit* edits[6] = {EditTextIdDesc, EditTextIdSupraf, EditTextIdPers, EditTextIdTabCoo, EditTextIdExec,
                               EditTextIdDataLucr};
  for (int i = 0; i < 6; ++i) ini.WriteString(sec, QString::fromLatin1(kPitIdKeys[i].key), edits[i]->text());
  const QCheckBox* boxes[11] = {CheckBoxDrawImob, CheckBoxDrawEti,    CheckBoxDrawOriz, CheckBoxDimPoly,
                                CheckBoxHasPoly,  CheckBoxDrawPers,   CheckBoxDrawPts,  CheckBoxOptPts,
                                CheckBoxDrawTabCoo, CheckBoxPurgeDwg, CheckBoxChgPolyImob};
  for (int i = 0; i < 11; ++i) ini.WriteBool(sec, QString::fromLatin1(kPitSwitchKeys[i].key), boxes[i]->isChecked());
  ini.WriteFloat(sec, QStringLiteral("GrosPoly"), EditRealGrosPoly->value());
  ini.WriteInteger(sec, QStringLiteral("ColorPoly"), ComboBoxColorPoly->currentIndex());
  ini.UpdateFile();
  ini.SetOnlyRead(true);
}

void TFormDrawImobPIT::ApplyEnableRules() {
  const bool imob = CheckBoxDrawImob->isChecked();
  CheckBoxDrawEti->setEnabled(imob);
  CheckBoxDimPoly->setEnabled(imob);
  CheckBoxHasPoly->setEnabled(imob);
  const bool oriz = imob && CheckBoxDrawEti->isChecked();
  CheckBoxDrawOriz->setEnabled(oriz);
  // The label-style button also waits for the configuration dialog's hook.
  ButtonSetEti->setEnabled(oriz && FEnv.Cfg && LabelStyleHooks().EditCfg);
  const bool pers = CheckBoxDrawPers->isChecked();
  LabelTextIdPers->setEnabled(pers);
  EditTextIdPers->setEnabled(pers);
  const bool pts = CheckBoxDrawPts->isChecked();
  CheckBoxOptPts->setEnabled(pts);
  CheckBoxDrawTabCoo->setEnabled(pts);
  const bool tab = pts && CheckBoxDrawTabCoo->isChecked();
  LabelTextIdTabCoo->setEnabled(tab);
  EditTextIdTabCoo->setEnabled(tab);
  const bool chg = CheckBoxChgPolyImob->isChecked();
  LabelGrosPoly->setEnabled(chg);
  EditRealGrosPoly->setEnabled(chg);
  LabelColorPoly->setEnabled(chg);
  ComboBoxColorPoly->setEnabled(chg);
}

void TFormDrawImobPIT::BaseDwgChanged() {
  const QString file = ButtonedEditFisBazaDwg->text();
  const QFileInfo fi(file);
  // The file's icon when it exists; the whole name as the hint when it does not fit.
  for (QAction* a : ButtonedEditFisBazaDwg->actions()) {
    ButtonedEditFisBazaDwg->removeAction(a);
    delete a;
  }
  if (!file.isEmpty() && fi.isFile())
    ButtonedEditFisBazaDwg->addAction(QFileIconProvider().icon(fi), QLineEdit::LeadingPosition);
  const QFontMetrics fm(ButtonedEditFisBazaDwg->font());
  ButtonedEditFisBazaDwg->setToolTip(fm.horizontalAdvance(file) > ButtonedEditFisBazaDwg->width() - 6 ? file
                                                                                                        : QString());
}

void TFormDrawImobPIT::SelectBaseDwg() {
  QString file = ButtonedEditFisBazaDwg->text();
  QString filter = frame::CommonTexts().Filters[192 - frame::TCommonTexts::kFirstFilterLine];
  if (filter.isEmpty()) filter = QStringLiteral("Fişiere desen (*.dwg)|*.dwg|");
  const QString dir = !file.isEmpty() && DirExists(ExtractFileDir(file)) ? ExtractFileDir(file) : FIn.CaleLucr;
  int index = 1;
  if (ExecFileDialog(nullptr, file, index, {filter}, PitLine(kLineDlgTitle, "Alegeţi fişierul cu desenul"), dir,
                     false, false))
    ButtonedEditFisBazaDwg->setText(file);
}

void TFormDrawImobPIT::OpenBaseDwg() {
  const QString file = ButtonedEditFisBazaDwg->text().trimmed();
  if (file.isEmpty()) return;
  if (const WindowHandle cad = FindCadWindowOfFile(0, file)) {
    // The CAD that has the drawing open: to the front, and the one worked with.
    CadMainWnd = cad;
    RequestActivateWindow(cad);
    return;
  }
  // A name from the settings or typed by hand opens nothing but a drawing.
  if (!QFileInfo(file).isFile() || !IsDrawingFile(file)) {
    QApplication::beep();
    return;
  }
  CadMainWnd = 0;
  OpenLocalPath(QFileInfo(file).absoluteFilePath());
}

void TFormDrawImobPIT::SetSingleWork(const TPitWorkRow& work) {
  SetWorks({work});
  XStringGridLucr->SetRowCount(2);
}

void TFormDrawImobPIT::WorksLoaded() { ButtonDraw->setFocus(); }

void TFormDrawImobPIT::ButtonDrawClick() {
  setResult(0);
  if ((FIn.Rows && FIn.Rows->IsEmpty()) || FWorks.empty()) return;
  const QString base = BaseDwg();
  if (base.isEmpty() || !QFileInfo(base).isFile()) {
    cadastre::ShowMsgVUD(100, base);
    ButtonedEditFisBazaDwg->setFocus();
    if (FIn.Opt.MutaMouse) QCursor::setPos(ToolButtonSelFile->mapToGlobal(ToolButtonSelFile->rect().center()));
    return;
  }
  const TPitCheck c = PitCheckDraw(FWorks, CheckedRows(), FIn);
  if (!TakeCheck(c, true)) return;  // the pointer goes to the failing cell
  FLstDwgFiles = c.Dwg;
  accept();
}

void TFormDrawImobPIT::ButtonCloseClick() {
  FLstDwgFiles.clear();
  reject();
}

void TFormDrawImobPIT::ButtonSetEtiClick() { EditLabelStyle(FEnv.Cfg, FEditor, FEnv.ImageSigla); }

QString TFormDrawImobPIT::BaseDwg() const { return ButtonedEditFisBazaDwg->text().trimmed(); }

void TFormDrawImobPIT::GetChoices(TPitPlanArgs& a) const {
  a.TextIdDesc = EditTextIdDesc->text();
  a.TextIdSupraf = EditTextIdSupraf->text();
  a.TextIdPers = EditTextIdPers->text();
  a.TextIdTabCoo = EditTextIdTabCoo->text();
  a.TextIdExec = EditTextIdExec->text();
  a.TextIdDataLucr = EditTextIdDataLucr->text();
  a.DrawImob = CheckBoxDrawImob->isChecked();
  a.DrawEti = CheckBoxDrawEti->isChecked();
  a.DrawOriz = CheckBoxDrawOriz->isChecked();
  a.DimPoly = CheckBoxDimPoly->isChecked();
  a.HasPoly = CheckBoxHasPoly->isChecked();
  a.DrawPers = CheckBoxDrawPers->isChecked();
  a.DrawPts = CheckBoxDrawPts->isChecked();
  a.OptPts = CheckBoxOptPts->isChecked();
  a.DrawTabCoo = CheckBoxDrawTabCoo->isChecked();
  a.PurgeDwg = CheckBoxPurgeDwg->isChecked();
  a.ChgPolyImob = CheckBoxChgPolyImob->isChecked();
  a.GrosPoly = EditRealGrosPoly->value();
  a.ColorPoly = ComboBoxColorPoly->currentIndex();
}

void TFormDrawImobPIT::Closing() { WriteSettings(); }

namespace {

bool RunDrawPit(TFormDrawImobPIT& f, QString& baseDwg, QStringList& lstDwgFiles, TPitPlanArgs& choices) {
  if (f.exec() != QDialog::Accepted || f.LstDwgFiles().isEmpty()) return false;
  lstDwgFiles = f.LstDwgFiles();
  baseDwg = f.BaseDwg();
  f.GetChoices(choices);
  return true;
}

}  // namespace

bool ShowFormDrawImobPIT(QWidget* owner, const TPitBatchIn& in, const TPitDrawEnv& env, QString& baseDwg,
                         QStringList& lstDwgFiles, TPitPlanArgs& choices) {
  lstDwgFiles.clear();
  if (!in.Rows) return false;
  TFormDrawImobPIT f(owner, in, env, baseDwg);
  return RunDrawPit(f, baseDwg, lstDwgFiles, choices);
}

bool ShowFormDrawImobPITCP(QWidget* owner, const TPitDrawEnv& env, const QString& caleLucr, const QString& nrLucr,
                           const QString& folder, const QString& dwgFile, QString& baseDwg,
                           QStringList& lstDwgFiles, TPitPlanArgs& choices) {
  lstDwgFiles.clear();
  TPitBatchIn in;  // no table; the documentation options stay cleared
  in.CaleLucr = caleLucr.isEmpty() || caleLucr.endsWith(u'/') ? caleLucr : caleLucr + u'/';
  TFormDrawImobPIT f(owner, in, env, baseDwg);
  f.SetSingleWork({nrLucr, folder, dwgFile});
  return RunDrawPit(f, baseDwg, lstDwgFiles, choices);
}

}  // namespace plovit::cadastre::gui
