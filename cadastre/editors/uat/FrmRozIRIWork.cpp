// The parts of TFormRozIRI around its table: the work panel, the status
// area, the check window's docking panels with the attached-files report,
// and the placement of the window beside the screen's edges and the CAD.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QRubberBand>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <QAction>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CooRows.h"
#include "FisUtil.h"
#include "FrmIntCooInv.h"
#include "GenValueOptVUD.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "FormAboutBox.h"
#include <QMouseEvent>
#include "FormPlace.h"
#include "FormReplaceStr.h"
#include "FrmRozIRI.h"
#include "DateEditSections.h"
#include "RozIRIOpts.h"
#include "RozIRICells.h"
#include "RozIRIRenum.h"
#include "RozIRIStatus.h"
#include "RozIRIDock.h"
#include "RozIRICheck.h"
#include "MsgListSC.h"
#include "RozIRIRegister.h"
#include "RozIRIDocs.h"
#include "RozIRIDraw.h"
#include "RozIRISync.h"
#include "GenSCRules.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "ShellOpen.h"
#include "UATAttachReport.h"
#include "UATPanelVisit.h"
#include "UATWorkPaths.h"
#include "UATWorkSteps.h"
#include "SirutaVUD.h"
#include "VclStyles.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "PanelKit.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

// The work date's edit: today's date, its calendar, a date typed over the
// shown one taken part by part.
QDateEdit* NewWorkDateEdit(QWidget* parent) {
  auto* d = NewNamed<QDateEdit>("DateTimePickerDataLucr", parent);
  d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  d->setCalendarPopup(true);
  d->setDate(QDate::currentDate());
  ui::TypeDatesOverSections(d);
  return d;
}

constexpr int kOptPanelWidth = 360;  // the work panel's width at 96 dpi
constexpr int kQuestClearAdr = 312;

}  // namespace

// ---- the placement buttons ---------------------------------------------------------------------

void TFormRozIRI::BuildPlacementButtons(QWidget* parent, QLayout* bar) {
  TPlacementHooks hooks;
  hooks.busHandle = [this] { return BusHandle(); };
  // The narrowest editor that keeps the status area (the file buttons and
  // the clock) at its own narrowest: the frame, what the bottom row holds
  // beside the area, and the area's least width.
  hooks.minWidthBeside = [this] {
    return (frameGeometry().width() - width()) + (width() - PanelBtnDre->width()) +
           PanelBtnDre->minimumSizeHint().width();
  };
  hooks.hideHints = [] { ui::HideColorHint(); };
  FPlacement = new TEditorPlacement(this, hooks);
  FPlacement->BuildEdgeButtons(parent, bar);
  FPlacement->BuildArrangeButtons(parent, bar);
}

// ---- the work panel ------------------------------------------------------------------------------

QWidget* TFormRozIRI::BuildOptionsPanel(QWidget* parent) {
  const plovit::ui::TWorkPanelKit kit(parent, "PanelOptLucr", this);
  QWidget* w = kit.Panel();
  QVBoxLayout* lay = kit.Column();
  const auto group = [&](const QString& title) { return kit.Group(title); };
  const auto edit = [&](const char* name, int maxLen) { return kit.Edit(name, maxLen); };
  const auto combo = [&](const char* name) { return kit.Combo(name); };
  const auto fileAction = [&](QLineEdit* e, QStyle::StandardPixmap icon, const QString& hint,
                              std::function<void()> run) {
    QAction* a = e->addAction(style()->standardIcon(icon), QLineEdit::TrailingPosition);
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
  };

  QFormLayout* unit = group(UATText(7759, "Unitatea administrativ-teritorială"));
  ComboBoxJud = combo("ComboBoxJud");
  ComboBoxTeritAdm = combo("ComboBoxTeritAdm");
  EditBCPI = edit("EditBCPI", 0);
  EditBCPI->setReadOnly(true);
  ToolButtonClearAdr = NewNamed<QToolButton>("ToolButtonClearAdr", w);
  ToolButtonClearAdr->setText(UATText(7760, "Curăţă câmpurile adresei"));
  connect(ToolButtonClearAdr, &QToolButton::clicked, this, [this] { ClearAdrClick(); });
  unit->addRow(UATText(7761, "&Judeţul"), ComboBoxJud);
  unit->addRow(UATText(7762, "&Teritoriul administrativ"), ComboBoxTeritAdm);
  unit->addRow(UATText(7763, "&Biroul CF"), EditBCPI);
  unit->addRow(ToolButtonClearAdr);
  connect(ComboBoxJud, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!FFilling) ChooseJud(i);
  });
  connect(ComboBoxTeritAdm, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!FFilling) ChooseUat(i);
  });

  QFormLayout* files = group(UATText(7764, "Fişiere şi căi"));
  ButtonedEditCaleFisSC = edit("ButtonedEditCaleFisSC", 0);
  fileAction(ButtonedEditCaleFisSC, QStyle::SP_DirOpenIcon,
             UATText(7765, "Selectaţi directorul de unde vor fi preluate fişierele SCxml"), [this] {
               if (IsBusy()) return;
               const QString before = ButtonedEditCaleFisSC->text();
               const QString start = SectorPickerStart(before, FEditor->FileNameUAT());
               const QString d = QFileDialog::getExistingDirectory(
                   this, UATText(7765, "Selectaţi directorul de unde vor fi preluate fişierele SCxml"), start,
                   QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
               if (d.isEmpty()) return;
               CaleFisSCChanged(before, d);
             });
  ButtonedEditFisDwg = edit("ButtonedEditFisDwg", 0);
  ButtonedEditFisDwg->setToolTip(UATText(7766, "Fişierul dwg din care au fost preluate parcelele"));
  fileAction(ButtonedEditFisDwg, QStyle::SP_FileIcon, UATText(7767, "Deschideţi fişierul"),
             [this] { OpenWorkFile(TUATFileKind::Drawing, ButtonedEditFisDwg->text()); });
  ButtonedEditFisMdb = edit("ButtonedEditFisMdb", 0);
  fileAction(ButtonedEditFisMdb, QStyle::SP_FileDialogStart, UATText(7768, "Selectaţi fişierul"), [this] {
    if (IsBusy()) return;
    const QString cur = ButtonedEditFisMdb->text();
    const QString abs = ResolveWorkPath(cur, FEditor->FileNameUAT());
    const QString f = QFileDialog::getOpenFileName(
        this,
        UATText(7769, "Alegeţi fişierul cu baza de date extrasă din DDAPT a UAT-ului ...")
            .replace(QStringLiteral("..."), ComboBoxTeritAdm->currentText()),
        cur.isEmpty() ? FDbInitialDir : QFileInfo(abs).absolutePath(),
        UATText(7770, "Fişier bază de date Access (*.mdb)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (f.isEmpty()) return;
    FDbInitialDir = QFileInfo(f).absolutePath();
    const QString uat = FEditor->FileNameUAT();
    const QString rel = uat.isEmpty() ? f : DelPathPrefix(ExtractFilePath(uat), f);
    if (rel == cur) return;
    FVisit->ControlEnter(cur);
    ButtonedEditFisMdb->setText(rel);
    FVisit->ControlExit(ButtonedEditFisMdb->objectName(), rel);
  });
  files->addRow(UATText(7771, "Calea fişierelor &SCxml"), ButtonedEditCaleFisSC);
  files->addRow(UATText(7772, "&Fişierul cu datele grafice"), ButtonedEditFisDwg);
  files->addRow(UATText(7773, "&Fişierul cu baza de date extrasă din DDAPT"), ButtonedEditFisMdb);

  QFormLayout* aut = group(UATText(7774, "Persoana autorizată"));
  EditNumePrenumeAut = edit("EditNumePrenumeAut", 0);
  EditNumePrenumeAut->setReadOnly(true);
  EditSerNrAut = edit("EditSerNrAut", 0);
  EditSerNrAut->setReadOnly(true);
  EditNrLucr = edit("EditNrLucr", 40);
  DateTimePickerDataLucr = NewWorkDateEdit(w);
  DateTimePickerDataLucr->installEventFilter(this);
  ButtonedEditFisSemnAut = edit("ButtonedEditFisSemnAut", 0);
  fileAction(ButtonedEditFisSemnAut, QStyle::SP_FileIcon, UATText(7767, "Deschideţi fişierul"),
             [this] { OpenWorkFile(TUATFileKind::Signature, ButtonedEditFisSemnAut->text()); });
  // The signature's choice (ButtonSelFisSemnAut): the button inside the edit.
  fileAction(ButtonedEditFisSemnAut, QStyle::SP_DialogOpenButton, UATText(7768, "Selectaţi fişierul"), [this] {
    if (IsBusy()) return;
    const QString cur = ButtonedEditFisSemnAut->text();
    // The known image files together, then each kind on its own.
    const QStringList filters = {
        UATText(7776, "Toate fişierele cunoscute (*.bmp, *.tif, *.tiff, *.png)") +
            QStringLiteral(" (*.bmp *.tif *.tiff *.png)"),
        UATText(8901, "Imagini Windows Bitmap (*.bmp)"),
        UATText(8902, "Imagini TIFF (*.tif, *.tiff)") + QStringLiteral(" (*.tif *.tiff)"),
        UATText(8903, "Imagini PNG (*.png)")};
    const QString f = QFileDialog::getOpenFileName(
        this, UATText(7775, "Alege fişierul cu semnătura şi ştampila scanate"),
        QFileInfo(cur).absoluteDir().exists() ? cur : QString(), filters.join(QStringLiteral(";;")), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (f.isEmpty() || f == cur) return;
    FVisit->ControlEnter(cur);
    ButtonedEditFisSemnAut->setText(f);
    FPanel.PersAut.FisSemn = f;
    FVisit->ControlExit(ButtonedEditFisSemnAut->objectName(), f);
  })->setObjectName(QStringLiteral("ButtonSelFisSemnAut"));
  // The person's button: the documentation options on the authorised person.
  auto* nameRow = new QHBoxLayout;
  nameRow->setContentsMargins(0, 0, 0, 0);
  nameRow->addWidget(EditNumePrenumeAut, 1);
  ButtonEditNumeAut = NewNamed<QToolButton>("ButtonEditNumeAut", w);
  ButtonEditNumeAut->setText(QStringLiteral("..."));
  ButtonEditNumeAut->setToolTip(UATText(9699, "Editaţi persoana autorizată"));
  connect(ButtonEditNumeAut, &QToolButton::clicked, this, [this] { FOpts->ButtonEditNumeAutClick(); });
  nameRow->addWidget(ButtonEditNumeAut);
  aut->addRow(UATText(7777, "Nume autorizat"), nameRow);
  aut->addRow(UATText(7778, "Serie şi număr autorizaţie"), EditSerNrAut);
  auto* nrRow = new QHBoxLayout;
  nrRow->setContentsMargins(0, 0, 0, 0);
  nrRow->addWidget(EditNrLucr, 1);
  nrRow->addWidget(FRegister->BuildRegLucrMenuUAT(w));
  auto* nrLabel = new QLabel(UATText(7779, "&Număr lucrare"), w);
  nrLabel->setBuddy(EditNrLucr);  // Alt+N still reaches the work number
  aut->addRow(nrLabel, nrRow);
  aut->addRow(UATText(7780, "D&ată lucrare"), DateTimePickerDataLucr);
  aut->addRow(UATText(7781, "Fişierul cu semnătura scanată"), ButtonedEditFisSemnAut);

  QFormLayout* opt = group(UATText(7782, "Opţiuni de verificare"));
  CheckBoxAcceptGoluri =
      NewNamed<QCheckBox>("CheckBoxAcceptGoluri", UATText(7783, "Acceptă goluri în interiorul UAT-ului"), w);
  CheckBoxAcceptGoluri->installEventFilter(this);
  CheckBoxAcceptIzolate =
      NewNamed<QCheckBox>("CheckBoxAcceptIzolate", UATText(7784, "Acceptă sectoare cadastrale izolate"), w);
  CheckBoxAcceptIzolate->installEventFilter(this);
  EditOmitDblNrCad = edit("EditOmitDblNrCad", 2000);
  EditOmitDblNrCF = edit("EditOmitDblNrCF", 2000);
  EditOmitDblNrIE = edit("EditOmitDblNrIE", 2000);
  opt->addRow(CheckBoxAcceptGoluri);
  opt->addRow(CheckBoxAcceptIzolate);
  opt->addRow(UATText(7785, "Numere cadastrale dublate"), EditOmitDblNrCad);
  opt->addRow(UATText(7786, "Numere CF dublate"), EditOmitDblNrCF);
  opt->addRow(UATText(7787, "Numere IE dublate"), EditOmitDblNrIE);
  for (QLineEdit* e : {ButtonedEditCaleFisSC, ButtonedEditFisDwg, ButtonedEditFisMdb, ButtonedEditFisSemnAut})
    connect(e, &QLineEdit::textChanged, this, [this, e] { ShowPathEnd(e); });
  lay->addStretch(1);
  return w;
}

bool TFormRozIRI::InPanel(const QWidget* w) const {
  return w && SplitViewOptLucr && (w == SplitViewOptLucr || SplitViewOptLucr->isAncestorOf(w));
}

QString TFormRozIRI::ControlValueText(const QWidget* w) const {
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (const auto* c = qobject_cast<const QCheckBox*>(w)) return c->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
  if (const auto* d = qobject_cast<const QDateEdit*>(w)) return SCDateText(d->date());
  if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return {};
}

void TFormRozIRI::SetControlValueText(const QString& control, const QString& text) {
  QWidget* w = SplitViewOptLucr->findChild<QWidget*>(control);
  if (!w) return;
  FFilling = true;
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
  else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(text == QStringLiteral("T"));
  else if (auto* d = qobject_cast<QDateEdit*>(w)) d->setDate(SCDateFromText(text));
  FFilling = false;
  if (w == ButtonedEditCaleFisSC) FEditor->SetDirFisSC(text);
  if (w == ButtonedEditFisSemnAut) FPanel.PersAut.FisSemn = text;
  UpdateTitleLabel();
}

void TFormRozIRI::ShowPathEnd(QLineEdit* e) {
  // A path wider than its edit shows its end, the whole text as the hint.
  const QFontMetrics fm(e->font());
  const int room = e->width() - ui::ScaleToFormDpi(this, 6) - 20 * int(e->actions().size());
  const bool wide = fm.horizontalAdvance(e->text()) > room;
  if (e != ButtonedEditFisDwg) e->setToolTip(wide ? e->text() : QString());
  if (wide && !e->hasFocus()) e->setCursorPosition(int(e->text().size()));
  else if (!e->hasFocus()) e->setCursorPosition(0);
}

void TFormRozIRI::FillAddressBoxes() {
  FFilling = true;
  const auto fill = [](QComboBox* c, const QStringList& items, int index, bool enabled) {
    QStringList now;
    for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
    if (now != items) {
      c->clear();
      c->addItems(items);
    }
    c->setCurrentIndex(index);
    c->setEnabled(enabled);
  };
  fill(ComboBoxJud, FAddress->JudItems(), FAddress->Jud(), true);
  fill(ComboBoxTeritAdm, FAddress->UatItems(), FAddress->Uat(), FAddress->UatEnabled());
  QFont f = ComboBoxTeritAdm->font();
  f.setBold(true);
  ComboBoxTeritAdm->setFont(f);
  // The chosen UAT in bold, its list when it drops down in the plain font.
  QFont plain = f;
  plain.setBold(false);
  ComboBoxTeritAdm->view()->setFont(plain);
  ComboBoxJud->setToolTip(FAddress->HintJud());
  // Without the register the county list would stand empty: the box says
  // which file is missing and where it goes.
  if (FAddress->JudItems().isEmpty()) {
    const QString file = SirutaRegisterFile(UATProgDirOf(FFiles));
    ComboBoxJud->setPlaceholderText(UATText(3394, "Lipseşte registrul „...” din dosarul programului")
                                        .replace(QStringLiteral("..."), QFileInfo(file).fileName()));
    ComboBoxJud->setToolTip(UATText(3395, "Lista judeţelor este goală: copiaţi registrul SIRUTA în „...”")
                                .replace(QStringLiteral("..."), QDir::toNativeSeparators(file)));
  } else {
    ComboBoxJud->setPlaceholderText(QString());
  }
  ComboBoxTeritAdm->setToolTip(FAddress->HintUat());
  EditBCPI->setText(FAddress->Bcpi());
  FFilling = false;
  SelSirutaChanged();
}

void TFormRozIRI::SelSirutaChanged() {
  if (!FEditor) return;
  FEditor->SelSiruta = FAddress->SelSiruta();
  FEditor->FileUAT().NumeJud = UATChosenCounty(*FAddress);
  FEditor->FileUAT().NumeUAT = UATChosenName(*FAddress);
  FEditor->HistoryMoved();
  UpdateTitleLabel();
}

void TFormRozIRI::ChooseJud(int index) {
  FAddress->ChooseJud(index);
  FillAddressBoxes();
}

void TFormRozIRI::ChooseUat(int index) {
  FAddress->ChooseUat(index);
  FillAddressBoxes();
}

void TFormRozIRI::ClearAdrClick() {
  if (!BeginWindowCommand()) return;
  if (FAddress->Jud() < 0 && (FAddress->Uat() < 0 || !FAddress->UatEnabled())) return;
  if (AskQuestionVUD(kQuestClearAdr) != mrYes) return;
  const int32_t before = FAddress->SelSiruta();
  FAddress->Clear();
  FillAddressBoxes();
  // Outside a visit of the panel the change is a step of its own.
  if (FAddress->SelSiruta() != before && !FVisit->InVisit()) {
    FVisit->PanelEnter(before);
    FVisit->PanelExit(FAddress->SelSiruta());
  }
}

QString TFormRozIRI::TitleText() const { return FTitleFull; }

void TFormRozIRI::UpdateTitleLabel() {
  if (!LabelTitluDateLucr || !FAddress) return;
  FTitleFull = UATTitleText(EditNumePrenumeAut ? EditNumePrenumeAut->text() : QString(),
                            ComboBoxTeritAdm ? ComboBoxTeritAdm->currentText() : QString());
  LabelTitluDateLucr->setToolTip(FTitleFull);
  ShowTitleStrip();
}

void TFormRozIRI::ShowTitleStrip() {
  if (!LabelTitluDateLucr) return;
  const int room = std::max(0, LabelTitluDateLucr->contentsRect().width() - 2 * LabelTitluDateLucr->margin());
  const QString shown = LabelTitluDateLucr->fontMetrics().elidedText(FTitleFull, Qt::ElideRight, room);
  if (shown != LabelTitluDateLucr->text()) LabelTitluDateLucr->setText(shown);
}

void TFormRozIRI::InfoToPanel() {
  FFilling = true;
  const TInfoUAT& info = FEditor->FileUAT().Info();
  TUATPanel p;
  if (info.IsEmpty()) {
    FAddress->Clear();
  } else {
    SetInfoUATToPanel(info, FEditor->FileNameUAT(), p, *FAddress);
  }
  FPanel = p;
  EditNumePrenumeAut->setText(p.PersAut.GetNumePrenume(false));
  EditNumePrenumeAut->setToolTip(p.PersAut.GetTextHint());
  EditSerNrAut->setText(p.PersAut.GetSerNr());
  ButtonedEditFisSemnAut->setText(p.PersAut.FisSemn);
  EditNrLucr->setText(p.NrLucr);
  DateTimePickerDataLucr->setDate(p.DataLucr);
  EditOmitDblNrCad->setText(p.OmitDblNrCad);
  EditOmitDblNrCF->setText(p.OmitDblNrCF);
  EditOmitDblNrIE->setText(p.OmitDblNrIE);
  CheckBoxAcceptGoluri->setChecked(p.AcceptGoluri);
  CheckBoxAcceptIzolate->setChecked(p.AcceptIzolate);
  ButtonedEditCaleFisSC->setText(p.CaleFisSC);
  ButtonedEditFisDwg->setText(p.DwgFile);
  ButtonedEditFisMdb->setText(p.MdbFile);
  FFilling = false;
  FillAddressBoxes();
  // The code read is the work's own: no difference to mark.
  FEditor->FileSiruta = FEditor->SelSiruta;
  FEditor->HistoryMoved();
}

void TFormRozIRI::PanelToInfo() {
  FPanel.NrLucr = EditNrLucr->text();
  FPanel.DataLucr = DateTimePickerDataLucr->date();
  FPanel.OmitDblNrCad = EditOmitDblNrCad->text();
  FPanel.OmitDblNrCF = EditOmitDblNrCF->text();
  FPanel.OmitDblNrIE = EditOmitDblNrIE->text();
  FPanel.AcceptGoluri = CheckBoxAcceptGoluri->isChecked();
  FPanel.AcceptIzolate = CheckBoxAcceptIzolate->isChecked();
  FPanel.CaleFisSC = ButtonedEditCaleFisSC->text().trimmed();
  FPanel.MdbFile = ButtonedEditFisMdb->text().trimmed();
  FPanel.DwgFile = ButtonedEditFisDwg->text().trimmed();
  FPanel.PersAut.FisSemn = ButtonedEditFisSemnAut->text().trimmed();
  const TInfoUAT& cur = FEditor->FileUAT().Info();
  FPanel.PersAut = FPanel.PersAut.IsEmpty() ? cur.PersAut : FPanel.PersAut;
  FPanel.CaleDocs = cur.CaleDocs;
  FPanel.HasValidGeom = cur.HasValidGeom;
  // The panel's changes are steps of their own (the visit): taking its
  // values into the work marks nothing.
  TInfoUAT info;
  GetInfoUATFromPanel(FPanel, *FAddress, FEditor->FileNameUAT(), RoundCoo ? NrZecCoo : -1, info);
  FEditor->Document().SetInfoDerived(info);
  FEditor->FileUAT().NumeJud = UATChosenCounty(*FAddress);
  FEditor->FileUAT().NumeUAT = UATChosenName(*FAddress);
  FFilling = true;
  ButtonedEditFisDwg->setText(FPanel.DwgFile);
  FFilling = false;
}

void TFormRozIRI::CaleFisSCChanged(const QString& before, const QString& typed) {
  const QString t = SectorFolderTyped(typed, FEditor->FileNameUAT());
  FFilling = true;
  ButtonedEditCaleFisSC->setText(t);
  FFilling = false;
  FEditor->SetDirFisSC(t);
  if (t == before) return;
  const bool outside = !FVisit->InVisit();
  if (outside) FVisit->PanelEnter(FAddress->SelSiruta());
  FVisit->ControlEnter(before);
  FVisit->ControlExit(ButtonedEditCaleFisSC->objectName(), t);
  if (outside) FVisit->PanelExit(FAddress->SelSiruta());
}

void TFormRozIRI::TakeUATAndFolderOf(const QString& file, int32_t siruta, bool noFileBefore) {
  const bool takeDir =
      noFileBefore && ButtonedEditCaleFisSC && ButtonedEditCaleFisSC->text().trimmed().isEmpty() && !file.isEmpty();
  if (FAddress->SelSiruta() <= 0 && siruta > 0) ChooseUATOfCode(siruta);
  if (takeDir) CaleFisSCChanged(ButtonedEditCaleFisSC->text(), QFileInfo(file).absolutePath() + u'/');
}

QString TFormRozIRI::WorkNumberText() const { return EditNrLucr->text(); }

void TFormRozIRI::SetWorkNumberText(const QString& nr) { EditNrLucr->setText(nr); }

void TFormRozIRI::FocusWorkNumber() {
  if (!EditNrLucr->isEnabled() || !EditNrLucr->isVisible()) return;
  EditNrLucr->setFocus();
  EditNrLucr->selectAll();
}

QString TFormRozIRI::SectorFolderText() const { return ButtonedEditCaleFisSC->text(); }

void TFormRozIRI::SetMdbFileText(const QString& file) { ButtonedEditFisMdb->setText(file); }

void TFormRozIRI::ChooseUATOfCode(int32_t siruta) {
  const bool outside = !FVisit->InVisit();
  if (outside) FVisit->PanelEnter(FAddress->SelSiruta());
  if (UATChooseOfCode(*FAddress, siruta)) {
    FillAddressBoxes();
    UpdateTitleLabel();
  }
  if (outside) FVisit->PanelExit(FAddress->SelSiruta());
}

void TFormRozIRI::CallAfterOpenDirDelay(std::function<void()> call) {
  if (DelayedCall)
    DelayedCall(OpenDirDelayMs, std::move(call));
  else
    QTimer::singleShot(std::max(0, OpenDirDelayMs), this, std::move(call));
}

void TFormRozIRI::SirutaForLimits(int& countyIndex, int32_t& siruta) const {
  countyIndex = FAddress ? FAddress->Jud() : -1;
  siruta = FEditor ? FEditor->SelSiruta : 0;
}

QStringList TFormRozIRI::TarlaleOfSectors() { return FSync ? FSync->GatherSectorData(TUATGatherKind::Tarlale).Union : QStringList(); }

bool TFormRozIRI::TakeDrawingFile(const QString& file) {
  if (!ButtonedEditFisDwg || ButtonedEditFisDwg->text() == file) return false;
  ButtonedEditFisDwg->setText(file);
  ButtonedEditFisDwg->setCursorPosition(int(file.size()));
  return true;
}

QString TFormRozIRI::DrawingFileText() const { return ButtonedEditFisDwg ? ButtonedEditFisDwg->text() : QString(); }

QString TFormRozIRI::ChosenUATText() const { return ComboBoxTeritAdm ? ComboBoxTeritAdm->currentText() : QString(); }

QString TFormRozIRI::MdbFileText() const { return ButtonedEditFisMdb->text(); }

QString TFormRozIRI::AuthorNameText() const { return EditNumePrenumeAut ? EditNumePrenumeAut->text() : QString(); }

QString TFormRozIRI::ChosenCountyText() const { return ComboBoxJud ? ComboBoxJud->currentText() : QString(); }

QDate TFormRozIRI::WorkDate() const {
  return DateTimePickerDataLucr ? DateTimePickerDataLucr->date() : QDate::currentDate();
}

QString TFormRozIRI::AuthorNumberText() const { return EditSerNrAut->text(); }

void TFormRozIRI::ShowPersAut(const TPersAut& person) {
  FPanel.PersAut = person;
  FFilling = true;
  EditNumePrenumeAut->setText(person.GetNumePrenume(false));
  EditNumePrenumeAut->setToolTip(person.IsEmpty() ? QString() : person.GetTextHint());
  EditSerNrAut->setText(person.GetSerNr());
  ButtonedEditFisSemnAut->setText(person.FisSemn);
  FFilling = false;
  UpdateTitleLabel();
}

void TFormRozIRI::CellHintsChanged() {
  if (FHintCache) FHintCache->Reset();
}

void TFormRozIRI::OpenWorkFile(TUATFileKind kind, const QString& text) {
  if (text.trimmed().isEmpty()) return;
  const QString f = kind == TUATFileKind::Signature ? LocalWorkPath(text) : ResolveWorkPath(text, FEditor->FileNameUAT());
  if (kind == TUATFileKind::Drawing) {
    // A CAD that shows the drawing already becomes the one to talk to and
    // comes forward; the drawing is not opened twice.
    if (const WindowHandle cad = FindCadWindowOfFile(BusHandle(), f)) {
      CadMainWnd = cad;
      ui::RestoreIfMinimized(cad);
      ui::ActivateWindow(cad);
      return;
    }
    if (QFileInfo(f).isFile()) CadMainWnd = 0;
  }
  switch (UATMayShellOpen(kind, f)) {
    case TUATOpenCheck::Ok:
      if (!OpenLocalPath(f)) std::fprintf(stderr, "The file \"%s\" could not be opened.\n", qPrintable(f));
      return;
    case TUATOpenCheck::Missing:
      ShowMissingFileVUD(f);
      return;
    case TUATOpenCheck::WrongKind:
      std::fprintf(stderr, "The file \"%s\" is not of the kind this field names.\n", qPrintable(f));
      MsgSink().ShowErrMsg(UATText(7788, "Fişierul „...” nu este de tipul cerut de acest câmp.")
                               .replace(QStringLiteral("..."), f),
                           true, false, true);
      return;
  }
}

bool TFormRozIRI::TakesCtrlKeys(const QWidget* w) const {
  if (!w || w->window() != this) return false;
  // The docked check and limits windows keep their own keys.
  if ((FFormCheck && (w == FFormCheck || FFormCheck->isAncestorOf(w))) ||
      (FFormLim && (w == FFormLim || FFormLim->isAncestorOf(w))))
    return false;
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         w == XStringGridParc || XStringGridParc->isAncestorOf(w);
}

std::function<void()> TFormRozIRI::CtrlKeyCommand(const QKeyEvent& k) {
  if ((k.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return {};
  // The table menu's entries, with their enabled state (points renumbering
  // only for a work with points).
  const auto entry = [this](const char* name) -> std::function<void()> {
    return [this, name] {
      QAction* a = PopupMenuGridParc ? PopupMenuGridParc->findChild<QAction*>(QLatin1String(name)) : nullptr;
      if (a && a->isEnabled()) a->trigger();
    };
  };
  switch (k.key()) {
    case Qt::Key_E: return entry("FindIdTeren");
    case Qt::Key_I: return entry("RowsLoadFiles");
    case Qt::Key_P: return entry("RenumPoints");
    case Qt::Key_R: return entry("RenumCadSect");
    case Qt::Key_T: return entry("RenIdTeren");
    case Qt::Key_K: return [this] { RapFisAtasClick(); };
    case Qt::Key_O: return [this] { OpenClick(); };
    case Qt::Key_S: return [this] { SaveClick(); };
    case Qt::Key_G:
      return [this] {
        if (!EditSelSectNr->isVisible() || !EditSelSectNr->isEnabled()) return;
        EditSelSectNr->setFocus();
        EditSelSectNr->selectAll();
      };
    default: return {};
  }
}

bool TFormRozIRI::CtrlOpenSaveFileKeyDown(const QKeyEvent& k) {
  const std::function<void()> run = CtrlKeyCommand(k);
  if (run) run();
  return bool(run);
}

void TFormRozIRI::FocusChanged(QWidget* from, QWidget* to) {
  if (XStringGridParc && TakesCtrlKeys(to)) to->installEventFilter(this);
  if (!FVisit || FFilling) return;
  const bool wasIn = InPanel(from), isIn = InPanel(to);
  if (isIn && !FVisit->InVisit()) FVisit->PanelEnter(FAddress->SelSiruta());
  if (wasIn && !isIn && FVisit->InVisit()) {
    FVisit->PanelExit(FAddress->SelSiruta());
    UpdateTitleLabel();
  }
}

void TFormRozIRI::EndPanelVisit() {
  // A work closed, opened or replaced while the focus is still in the panel:
  // the control's edit and the panel's step are taken as when the focus leaves.
  QWidget* w = QApplication::focusWidget();
  if (!FVisit || FFilling || !FVisit->InVisit() || !InPanel(w)) return;
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  eventFilter(w, &out);
  FVisit->PanelExit(FAddress->SelSiruta());
  UpdateTitleLabel();
}

void TFormRozIRI::ImageSiglaClick() {
  if (IsBusy()) return;
  ui::HideColorHint();
  XStringGridParc->ForceToStopCellEditing();
  if (ShowAboutBoxUAT) ShowAboutBoxUAT();
  else frame::ShowAboutBox(this);
}

bool TFormRozIRI::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!XStringGridParc) return QMainWindow::eventFilter(o, e);  // still being built
  // The window's Ctrl keys go before the control's own meaning of them: the
  // override keeps the control from taking the key, the press runs it.
  if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && TakesCtrlKeys(w)) {
    const auto* k = static_cast<QKeyEvent*>(e);
    // Ctrl+Z and Ctrl+Y on the table reach the work's history unless a text
    // is being typed into the cell.
    // Ctrl+Shift+Z is the redo too.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool undoKey = mods == Qt::ControlModifier && k->key() == Qt::Key_Z;
    const bool redoKey = (mods == Qt::ControlModifier && k->key() == Qt::Key_Y) ||
                         (mods == (Qt::ControlModifier | Qt::ShiftModifier) && k->key() == Qt::Key_Z);
    if (w == XStringGridParc && (undoKey || redoKey) && LeaveCellForHistoryUAT()) {
      if (e->type() == QEvent::KeyPress) undoKey ? UndoClickUAT() : RedoClickUAT();
      e->accept();
      return true;
    }
    if (e->type() == QEvent::ShortcutOverride && CtrlKeyCommand(*k)) {
      e->accept();
      return true;
    }
    if (e->type() == QEvent::KeyPress && CtrlOpenSaveFileKeyDown(*k)) return true;
  }
  if (o == LabelTitluDateLucr && e->type() == QEvent::Resize) ShowTitleStrip();
  if (o == FStatus->LogoLabel() && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    ImageSiglaClick();
    return true;
  }
  // Scrolling through the identifiers with the wheel does not move the CAD.
  if (o == XStringGridParc->viewport() && e->type() == QEvent::Wheel && XStringGridParc->Col() == kUATColHandle)
    FCells->ZoomWheelTurned();
  if (o == XStringGridParc->viewport() && e->type() == QEvent::Resize) FCells->PlaceRowMenuButton();
  if (o == FDocs->SizeButtonSaveDocsCG && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape && FDocs->SizeButtonSaveDocsCGKeyPress(QChar(27))) return true;
  }
  if (o == XStringGridParc->viewport() && GridViewportEvent(e)) return true;
  if (o == EditSelSectNr && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Down) {
      XStringGridParc->SetCol(kUATColSectNr);
      XStringGridParc->setFocus();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (XStringGridParc->Col() != kUATColSectNr)
        SelSectNrChanged(EditSelSectNr->text());
      else if (XStringGridParc->Cells(kUATColSectNr, XStringGridParc->Row()) == EditSelSectNr->text())
        XStringGridParc->setFocus();
      return true;
    }
    return false;
  }
  // Copy, paste, cut and delete are done on the key's press, as steps of the
  // work's history; the grid's own ones (direct changes of the cells) act on
  // the release, which therefore goes no further. A key that reaches the
  // table itself is no typing, whether or not a cell's editor is shown; the
  // keypad's Delete and Delete with Shift or Ctrl clear as Delete does.
  if (o == XStringGridParc && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
    auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool clip = mods == Qt::ControlModifier &&
                      (k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_X);
    const bool del = k->key() == Qt::Key_Delete && (mods & ~(Qt::ShiftModifier | Qt::ControlModifier)) == 0;
    if (e->type() == QEvent::KeyRelease && (clip || del)) return true;
    if (e->type() == QEvent::KeyPress && clip) {
      if (k->key() == Qt::Key_V) PasteCells();
      else CopyCells(k->key() == Qt::Key_X);
      return true;
    }
    if (e->type() == QEvent::KeyPress && del) {
      DeleteCells();
      return true;
    }
  }
  if (FFormCheck && o == FFormCheck && e->type() == QEvent::Hide && FFormCheck->isHidden() && FFormCheck->IsDocked()) {
    // Closed while docked: its panel goes away with it, and the panel and
    // its size stay remembered for the next opening.
    FDock->CheckWindowHidden();
    return false;
  }
  if (FFormCheck && o == FFormCheck && e->type() == QEvent::ParentChange) {
    FDock->CheckWindowReparented();
    return false;
  }
  if (!InPanel(w)) return QMainWindow::eventFilter(o, e);
  if (e->type() == QEvent::FocusIn && !FFilling) {
    if (!FOptOpen) SetOptPanelOpen(true);
    FVisit->ControlEnter(ControlValueText(w));
    if (w == ButtonedEditCaleFisSC) FCaleFisSCOnEnter = ButtonedEditCaleFisSC->text();
    if (w == DateTimePickerDataLucr) FDataLucrOnEnter = ControlValueText(w);
  } else if (e->type() == QEvent::FocusOut && !FFilling) {
    if (w == EditOmitDblNrCad || w == EditOmitDblNrCF || w == EditOmitDblNrIE) {
      auto* le = static_cast<QLineEdit*>(w);
      bool changed = false;
      const QString n = NormalizeOmitDblNr(le->text(), &changed);
      if (changed) {
        FFilling = true;
        le->setText(n);
        FFilling = false;
        QApplication::beep();
      }
      FVisit->ControlExit(w->objectName(), n);
    } else if (w == EditNrLucr || w == CheckBoxAcceptGoluri || w == CheckBoxAcceptIzolate) {
      FVisit->EditExit(w->objectName(), ControlValueText(w));
    } else if (w == DateTimePickerDataLucr) {
      DataLucrChanged(FDataLucrOnEnter);
      FVisit->ControlExit(w->objectName(), ControlValueText(w));
    } else if (w == ButtonedEditCaleFisSC) {
      CaleFisSCChanged(FCaleFisSCOnEnter, ButtonedEditCaleFisSC->text());
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QDateEdit*>(w) || qobject_cast<QCheckBox*>(w)) {
      if (w == ButtonedEditFisSemnAut) FPanel.PersAut.FisSemn = ButtonedEditFisSemnAut->text();
      FVisit->ControlExit(w->objectName(), ControlValueText(w));
    }
    UpdateTitleLabel();
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      SetOptPanelOpen(false);
      XStringGridParc->setFocus();
      return true;
    }
    if (auto* c = qobject_cast<QComboBox*>(w); c && (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace)) {
      c->setCurrentIndex(-1);
      return true;
    }
    // A character a path cannot hold, typed into a path edit ("/" is the
    // separator here and is taken).
    const bool path = w == ButtonedEditCaleFisSC || w == ButtonedEditFisDwg || w == ButtonedEditFisMdb ||
                      w == ButtonedEditFisSemnAut;
    if (path && !k->text().isEmpty() && IsRefusedPathChar(k->text().at(0)) && k->text().at(0) >= QChar(0x20)) {
      ui::ShowColorHint(w, UATText(7789, "Caracter neacceptat!"), 0, false, false, 0);
      QApplication::beep();
      return true;
    }
  }
  return QMainWindow::eventFilter(o, e);
}

void TFormRozIRI::SetOptPanelOpen(bool open, bool animate) {
  if (open == FOptOpen) return;
  FOptOpen = open;
  if (ImageMenu->isChecked() != open) ImageMenu->setChecked(open);
  PlaceOptPanel();
  const QRect target = SplitViewOptLucr->geometry();
  FSlide->stop();
  if (open) {
    SplitViewOptLucr->show();
    SplitViewOptLucr->raise();
  }
  if (!animate || !isVisible()) {
    SplitViewOptLucr->setVisible(open);
  } else {
    const QRect shut(target.x(), target.y(), 0, target.height());
    FSlide->setStartValue(open ? shut : target);
    FSlide->setEndValue(open ? target : shut);
    connect(FSlide, &QPropertyAnimation::finished, this, [this, open] {
      SplitViewOptLucr->setVisible(open && FOptOpen);
      if (FOptOpen) PlaceOptPanel();
    }, Qt::SingleShotConnection);
    FSlide->start();
  }
  EditSelSectNr->setVisible(!open);
  LabelNrTotImob->setVisible(!open);
  if (open) {
    for (QLineEdit* e : {ButtonedEditFisSemnAut, ButtonedEditCaleFisSC, ButtonedEditFisMdb, ButtonedEditFisDwg})
      ShowPathEnd(e);
  } else {
    if (InPanel(QApplication::focusWidget())) XStringGridParc->setFocus();
    UpdateTitleLabel();
  }
}

void TFormRozIRI::PlaceOptPanel() {
  const QWidget* c = centralWidget();
  const QSize s = SCOptPanelSize(std::min(ui::ScaleToFormDpi(this, kOptPanelWidth - 2), c->width() - 8), c->height(),
                                 PanelToolbar->geometry().bottom() + 1, c->height() - PanelBtnDre->geometry().top());
  SplitViewOptLucr->setGeometry(4, PanelToolbar->geometry().bottom() + 2, s.width(), s.height());
}

void TFormRozIRI::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  FStatus->LayoutStatusArea();
  if (FOptOpen && FSlide->state() != QAbstractAnimation::Running) PlaceOptPanel();
}

// ---- before a command ---------------------------------------------------------------------------

void TFormRozIRI::PrepareAction() {
  ui::HideColorHint();
  SetOptPanelOpen(false, false);
  XStringGridParc->ForceToStopCellEditing();  // a cell still being typed is taken before the command
}

bool TFormRozIRI::BeginWindowCommand() {
  if (IsBusy()) return false;
  ui::HideColorHint();
  TakeCellEdits();
  return true;
}

void TFormRozIRI::TakeCellEdits() {
  XStringGridParc->ForceToStopCellEditing();
  if (FFormLim) FFormLim->TakeCellEdit();
}

bool TFormRozIRI::BeginSectorCommand() {
  if (IsBusy()) return false;
  PrepareAction();
  if (!FStore->IsEmpty()) return true;
  ShowMsgVUD(kMsgNoSectorsUAT);
  return false;
}

bool TFormRozIRI::FailInPanel(QWidget* w, int msg, const QString& arg) {
  SetOptPanelOpen(true, false);
  ShowMsgVUD(msg, arg);
  SplitViewOptLucr->ensureWidgetVisible(w);
  w->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  return false;
}

void TFormRozIRI::PointerOnto(QWidget* w) {
  ui::MoveMouseToControl(w, UATReadOptVUD(UATOptFileOf(FFiles)).MutaMouse, 2);
}

bool TFormRozIRI::CheckAutorLucr() {
  // The person and the authorisation are given in the documentation options:
  // the pointer goes onto their button.
  if (EditNumePrenumeAut->text().trimmed().isEmpty()) {
    ShowMsgVUD(7);
    PointerOnto(findChild<QToolButton*>(QStringLiteral("ToolButtonOptVUD")));
    return false;
  }
  if (EditSerNrAut->text().trimmed().isEmpty()) {
    ShowMsgVUD(8);
    PointerOnto(findChild<QToolButton*>(QStringLiteral("ToolButtonOptVUD")));
    return false;
  }
  if (EditNrLucr->text().trimmed().isEmpty() && ShowMsgAtentNrLucr)
    AskSilenceable(ShowMsgAtentNrLucr, GetWarningVUD(523), "ShowMsgAtentNrLucrSC");
  return true;
}

bool TFormRozIRI::CheckJudUAT() {
  QComboBox* box = FAddress->Jud() < 0 ? ComboBoxJud : FAddress->Uat() < 0 ? ComboBoxTeritAdm : nullptr;
  if (!box) return true;
  FailInPanel(box, box == ComboBoxJud ? 81 : 82);
  PointerOnto(box);
  return false;
}

bool TFormRozIRI::CheckCaleFisSC() {
  const TUATPanelFail f = UATCheckSectorFolder(ButtonedEditCaleFisSC->text(), FEditor->FileNameUAT());
  return !f || FailInPanel(ButtonedEditCaleFisSC, f.Msg, f.Arg);
}

bool TFormRozIRI::CheckFisMdb(bool optional) {
  const TUATPanelFail f = UATCheckMdbFile(ButtonedEditFisMdb->text(), FEditor->FileNameUAT(), optional);
  if (!f) return true;
  FailInPanel(ButtonedEditFisMdb, f.Msg, f.Arg);
  PointerOnto(ButtonedEditFisMdb);
  return false;
}

bool TFormRozIRI::CheckFisSemnAut(bool addSemn) {
  const TUATPanelFail f = UATCheckSignFile(ButtonedEditFisSemnAut->text(), addSemn);
  if (!f) return true;
  FailInPanel(ButtonedEditFisSemnAut, f.Msg, f.Arg);
  // The pointer onto the button inside the edit that chooses the file.
  QWidget* choose = nullptr;
  if (auto* a = ButtonedEditFisSemnAut->findChild<QAction*>(QStringLiteral("ButtonSelFisSemnAut")))
    for (QToolButton* b : ButtonedEditFisSemnAut->findChildren<QToolButton*>())
      if (b->defaultAction() == a) choose = b;
  PointerOnto(choose ? choose : ButtonedEditFisSemnAut);
  return false;
}

namespace {

// Under a visual style the read-only edits (name, authorisation, total
// area, land-book office) on the style's disabled face lightened a little,
// in its edit text, and the six splitters in its medium grey; without one
// they follow the window again.
void StyleReadOnlyEditsAndSplitters(QWidget* form, std::initializer_list<QLineEdit*> edits, bool styled) {
  const QPalette app = QApplication::palette();
  for (QLineEdit* e : edits) {
    if (!e) continue;
    QPalette pal;
    if (styled) {
      pal.setColor(QPalette::Base, ui::GetHighLightColor(app.color(QPalette::Disabled, QPalette::Button), 5));
      pal.setColor(QPalette::Text, app.color(QPalette::Active, QPalette::Text));
    }
    e->setPalette(pal);
  }
  for (const char* name : {"SplitterLeftChk", "SplitterRightChk", "SplitterBottomChk", "SplitterLeftLim",
                           "SplitterRightLim", "SplitterBottomLim"})
    if (auto* h = form->findChild<QSplitterHandle*>(QLatin1String(name))) {
      QPalette pal;
      if (styled) pal.setColor(QPalette::Window, ui::GetStyleColorMedGray());
      h->setPalette(pal);
      h->setAutoFillBackground(styled);
    }
}

}  // namespace

// ---- the status area ----------------------------------------------------------------------------

// The window laid out for a screen resolution: the sizes fixed in pixels at
// 96 DPI scaled to it, the edits and buttons beside them matched, the long
// paths showing their ends, the check boxes whole, the status area and the
// companion windows laid out again, the work panel in front.
void TFormRozIRI::SetSizesToScreenDpi(int dpi, bool resizeBigButtons) {
  if (dpi <= 0) dpi = 96;
  PanelToolbar->setUpdatesEnabled(false);
  // The menus', the message boxes' and the hints' fonts of the screen at
  // the window and options sizes of the font settings.
  frame::IniFonts().SetScreenFontsAt(dpi);
  DateTimePickerDataLucr->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  FStatus->SizeToScreenDpi(dpi);
  if (resizeBigButtons) {
    // The four big buttons as high as their two-line neighbours need.
    for (QToolButton* b : {FCheck->ToolButtonCheckDataUAT, FDocs->SizeButtonSaveDocsCG, FDraw->SizeButtonSaveDrawUAT})
      if (b) b->setMinimumHeight(std::max(b->sizeHint().height(), EditSelSectNr->sizeHint().height()));
  }
  // The table in the colours of the active visual style.
  XStringGridParc->SetStyleColors();
  XStringGridParc->viewport()->update();
  // Under a visual style the title strip and the total in the style's blue.
  const bool styled = ui::StyleServicesEnabled();
  for (QLabel* l : {LabelTitluDateLucr, LabelNrTotImob}) {
    QPalette pal;  // only the roles set here; the others follow the window
    if (styled) pal.setColor(QPalette::WindowText, QColor(51, 153, 255));
    // The total on the style's button face.
    if (styled && l == LabelNrTotImob) pal.setColor(QPalette::Window, ui::GetStyleBtnFaceColor(l));
    l->setPalette(pal);
  }
  LabelNrTotImob->setAutoFillBackground(styled);
  StyleReadOnlyEditsAndSplitters(this, {EditNumePrenumeAut, EditSerNrAut, EditRealStot, EditBCPI}, styled);
  // The works-register button as high as the work number's edit.
  if (QToolButton* reg = FRegister->RegLucrButton()) reg->setFixedHeight(EditNrLucr->sizeHint().height());
  for (QCheckBox* c : {CheckBoxAcceptGoluri, CheckBoxAcceptIzolate}) c->setMinimumWidth(c->sizeHint().width());
  for (QLineEdit* e : {ButtonedEditFisSemnAut, ButtonedEditCaleFisSC, ButtonedEditFisMdb, ButtonedEditFisDwg})
    ShowPathEnd(e);
  FStatus->LayoutStatusArea();
  AlignToolbarToColumns();
  PanelToolbar->setUpdatesEnabled(true);
  if (FFormCheck) FFormCheck->SetSizesToScreenDpi(dpi);
  if (FOptOpen && (!FSlide || FSlide->state() != QAbstractAnimation::Running)) PlaceOptPanel();
  SplitViewOptLucr->raise();
}

void TFormRozIRI::AlignToolbarToColumns() {
  if (!XStringGridParc || !PanelSelSectNr || !PanelNrTotImob) return;
  const TXStringGrid* g = XStringGridParc;
  if (g->ColCount() < 4) return;
  // From the row's left edge to the table's first column: the panels left of
  // the table (the check or limits window docked there) come in between.
  const int rowLeft = PanelSelSectNr->mapTo(this, QPoint(0, 0)).x();
  const int tableLeft = g->viewport()->mapTo(this, QPoint(0, 0)).x();
  const int col2Right = g->ColWidths(0) + 1 + g->ColWidths(1) + 1 + g->ColWidths(2);
  EditSelSectNr->setFixedWidth(g->ColWidths(2) + 2);
  PanelSelSectNr->setFixedWidth(std::max(EditSelSectNr->width(), tableLeft - rowLeft + col2Right + 1));
  PanelNrTotImob->setFixedWidth(g->ColWidths(3) + 1);
}

void TFormRozIRI::SetSizesToFormDpi() { SetSizesToScreenDpi(ui::FormDpi(this), true); }

// ---- the check window -----------------------------------------------------------------------------

void TFormRozIRI::OpenCheckWindow() {
  if (FFormCheck) {
    // Closed while docked, it comes back into its panel at the size it was left with.
    if (FFormCheck->IsDocked() && FFormCheck->isHidden() && FFormCheck->parentWidget()->isHidden())
      FDock->ShowDockPanel(FFormCheck->parentWidget(), true);
    FFormCheck->show();
    if (!FFormCheck->IsDocked()) FFormCheck->raise();
    return;
  }
  FFormCheck = NewNamed<TFormCheckTabSC>("FormCheckTabSC", tmUAT);
  FFormCheck->SetTable(FStore, this);
  FFormCheck->HintControl = XStringGridParc;
  FFormCheck->ExtAllNode = GenValueOptVUD.OptUAT.ExtAllNodeCheck;
  FFormCheck->EvitSelSectErr = GenValueOptVUD.OptUAT.EvitSelSectErr;
  FFormCheck->TipZoomCad = GenValueOptVUD.OptUAT.GetTipZoomCad();
  FFormCheck->setWindowTitle(UATText(7790, "Mesaje UAT"));
  // The sectors, or the sectors' properties, its messages name in a new window.
  FFormCheck->OpenSelSectToFileEvent = [this] { OpenSelSectInNewWindowClick(); };
  FFormCheck->OpenSelImobToFileEvent = [this] { OpenSelImobInNewWindowClick(); };
  FFormCheck->LspFile = UATLspFileOf(FFiles);
  FFormCheck->ExchFile = FFiles.exchFile;
  FFormCheck->CloseSplitView = [this] { SetOptPanelOpen(false, false); };
  FFormCheck->GetLayDate = [this] { FDraw->CheckWindowDrawParams(); };
  FFormCheck->installEventFilter(this);
  // Its switches and its docking toggle as the last run left them
  // ("FormCheckTabUAT setting"); a window not dockable leaves the panel.
  FFormCheck->ReadSettings(FFiles.iniFile);
  FDock->AttachCheckWindow();
  if (!FFormCheck->Dockable && FFormCheck->IsDocked()) FFormCheck->SetUndocking();
}

void TFormRozIRI::GoToCell(int col, int row, int colWidth) {
  TXStringGrid* g = XStringGridParc;
  if (row == 0 && col > 0 && col < g->ColCount() && g->RowCount() > g->FixedRows()) {
    // A place of a whole column: the column (or the block of columns) over every data row.
    SetOptPanelOpen(false, false);
    const int right = std::min(g->ColCount() - 1, col + std::max(1, colWidth) - 1);
    g->MarkSelection(right, g->RowCount() - 1, right, g->RowCount() - 1);
    g->MarkSelection(col, g->FixedRows(), right, g->RowCount() - 1);
    return;
  }
  if (row < g->FixedRows() || row >= g->RowCount()) return;
  SetOptPanelOpen(false, false);
  if (col < 0) {
    g->SelectRow(row);
    return;
  }
  g->SetCol(std::clamp(col, 1, g->ColCount() - 1));
  g->SetRow(row);
  if (colWidth > 1)
    g->SetSelection(TGridRect{col, row, std::min(col + colWidth - 1, g->ColCount() - 1), row});
}

void TFormRozIRI::SetHasValidGeom(bool valid) { FEditor->FileUAT().Info().HasValidGeom = valid; }

void TFormRozIRI::SelectRows(int firstRow, int lastRow) {
  TXStringGrid* g = XStringGridParc;
  if (firstRow < g->FixedRows() || lastRow >= g->RowCount() || firstRow > lastRow) return;
  g->SetSelection(TGridRect{1, firstRow, g->ColCount() - 1, lastRow});
}

TUATEditor::TCadStart TFormRozIRI::NewWindowCadStart() const {
  TUATEditor::TCadStart cad;
  cad.cadWindow = FStart.cadWindow ? FStart.cadWindow : quint64(GetCadWnd());
  cad.fontDir = FStart.fontDir;
  cad.dwgFile = ResolveWorkPath(ButtonedEditFisDwg->text(), FEditor->FileNameUAT());
  cad.cadKind = FStart.cadKind;
  cad.cadVersion = FStart.cadVersion;
  return cad;
}

void TFormRozIRI::OpenSelSectInNewWindowClick() {
  if (!BeginWindowCommand()) return;
  const TUATEditor::TCadStart cad = NewWindowCadStart();
  if (!UATAnyRowMarked(*FStore)) {
    ui::ShowColorHint(XStringGridParc, UATText(7802, "Nu a fost marcat niciun sector cadastral în fereastra cu mesaje."),
                      0, true, false, 0);
    return;
  }
  PanelToInfo();
  FEditor->OpenSelSectInNewWindow(cad, StartProgram);  // a failure names itself
}

void TFormRozIRI::OpenSelImobInNewWindowClick() {
  if (!BeginWindowCommand()) return;
  std::vector<TFileUAT::TFileRowIdx> props;
  if (FFormCheck)
    props = UATNamedProps(FFormCheck->Model().SaveItemsInSectIdTeren(), [this](int r) { return FEditor->GetFileSC(r); });
  if (props.empty()) {
    ui::ShowColorHint(XStringGridParc, UATText(7826, "Nu au fost identificate imobile în fereastra cu mesaje."), 0,
                      true, false, 0);
    return;
  }
  FEditor->OpenSelImobInNewWindow(NewWindowCadStart(), props, StartProgram);  // a failure names itself
}

void TFormRozIRI::ToolButtonReplaceStrClick() {
  if (!BeginSectorCommand()) return;
  // The sector folder as the work panel has it, checked: one that does not
  // exist is said (a warning that can be silenced), and the window then finds
  // the sector files beside the UAT file.
  const QString typed = SectorFolderTyped(ButtonedEditCaleFisSC->text(), FEditor->FileNameUAT());
  FEditor->SetDirFisSC(typed);
  if (const TUATPanelFail missing = UATCheckSectorFolder(ButtonedEditCaleFisSC->text(), FEditor->FileNameUAT())) {
    if (ShowMsgAtentCaleFisSC)
      AskSilenceable(ShowMsgAtentCaleFisSC, GetWarningVUD(581, ExcludeTrailingSlash(missing.Arg)), "ShowMsgAtentCaleFisSC");
    FEditor->UseWorkFolderForSectors();
  }
  QPointer<TFormRozIRI> self = this;
  auto host = [self] {
    return WorkRowsHost([self]() -> TWorkRowStore* { return self ? self->FStore : nullptr; },
                        [self](int c, int r) {
                          self->XStringGridParc->SetCol(c);
                          self->XStringGridParc->SetRow(r);
                        });
  };
  ShowFormReplaceStr(XStringGridParc, TStreetTable::UAT, FAddress->SelSiruta(), true,
                     GenValueOptVUD.OptSectCad.SaveFileBak, [self, host](TFormReplaceStr* w) {
                       w->TableHost = host;
                       // A saved file's time kept with its row, as the table's
                       // own reading of the files does.
                       w->SectorFiles.SetStamp = [self](int row, int64_t stamp) {
                         if (self) self->FStore->SetCellTagRecorded(kUATColFile, row, stamp);
                       };
                       w->ReloadStrFromGrid();
                     });
  // The window is closed: the rows follow the work's folder again.
  if (self) FEditor->SetDirFisSC(typed);
}

void TFormRozIRI::ViewAllCooClick() {
  if (!BeginSectorCommand()) return;
  bool renumber = false;
  {
    // The hourglass from the gathering of the points until the view is done
    // with them, whatever way it ends; the view itself, while it is open,
    // under the normal cursor, as every dialog.
    const TUATWaitCursor wait;
    repaint();
    std::vector<TParcPoint> pts;
    FEditor->FileUAT().GetAllPoints(GenValueOptVUD.OptUAT.WorkWithPts, pts);
    if (pts.empty()) {
      ShowMsgVUD(1501);
      return;
    }
    // The coordinate view reads the program-wide parcel.
    TParcela parc;
    for (const TParcPoint& p : pts) parc.AddPoint(p);
    TParcela* const saved = ParcelaCoo;
    ParcelaCoo = &parc;
    struct TRestoreParcel {
      TParcela* saved;
      ~TRestoreParcel() { ParcelaCoo = saved; }
    } restoreParcel{saved};
    const QString title =
        UATCooViewTitle(ComboBoxTeritAdm->currentText(), ComboBoxJud->currentText(), GenValueOptVUD.ChEnum);
    const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
    frame::TPlovCfgFile cfg = UATReadCfgFile(paths.caleProg, paths.cfgFileName);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    struct TRestoreViewCursor {
      ~TRestoreViewCursor() { QApplication::restoreOverrideCursor(); }
    } restoreViewCursor;
    renumber = ShowFormIntCooInv(this, &cfg, title);
  }
  // The view's renumbering renumbers the points of the whole UAT, as its
  // menu entry does.
  if (renumber) FRenum->RenumPointsClick();
}

// ---- the attached-files report ---------------------------------------------------------------------

void TFormRozIRI::RapFisAtasClick() {
  if (!BeginSectorCommand()) return;
  if (!IsValidSectorTable(false, true, true, false)) return;
  int props = 0;
  if (!FEditor->CheckSectFiles(&props)) return;
  OpenCheckWindow();
  FFormCheck->ClearAllMsg();
  FStatus->StartTimeElapsed();
  // The check button shows the run and Stop in the check window ends it.
  std::optional<TUATReportView> view;
  view.emplace(FFormCheck, FFormCheck->ExtAllNode);
  ProcessRunning = true;
  sc::BeginProcessSC(FCheck->ProcessButtonUAT(), tmUAT, 1);
  FStatus->StartProgress(props);
  FStatus->LayoutStatusArea();
  const std::vector<TUATReportSector> sectors =
      UATReportSectors(*FStore, [this](int r) { return FEditor->GetFileSC(r); });
  int steps = 0;
  TUATReportHooks h;
  h.Start = [this](int n) { FStatus->StartProgress(n); };
  h.Step = [this, &steps] {
    FStatus->StepProgress();
    if (++steps % 100 == 0) QApplication::processEvents();
  };
  h.Stop = [] { return !ProcessRunning; };
  h.RowScanned = [this](int row) {
    XStringGridParc->SetRow(row);
    QApplication::processEvents();
  };
  const TUATAttachReport rep = BuildAttachReport(sectors, h);
  if (!rep.Stopped) {
    const QString elapsed = CMElapsedText(ElapsedMs());
    FFormCheck->HoldUpdates(true);
    sc::TMsgNodeSC fileNode = nullptr, firstMissing = nullptr, last = nullptr;
    for (const TUATReportLine& l : AttachReportLines(rep, ComboBoxTeritAdm->currentText(), elapsed)) {
      sc::TMsgLineSC m;
      m.Text = l.Text;
      m.IsBold = l.Bold;
      if (l.File >= 0 && l.Record >= 0) {
        const TUATAttachFile& f = rep.Files[size_t(l.File)];
        const TInfoFileAtach a = f.Records.GetInfoFileAtach(l.Record);
        m.Form = sc::TMsgLineSC::lfFile;
        m.IsChild = true;
        m.AddToNode = fileNode;
        m.Col = kUATColSectNr;
        m.Row = a.RowSect;
        m.SendToFileSC = true;
        m.FileSC = FEditor->GetFileSC(a.RowSect);
        m.ColFileSC = a.ColImob;
        m.RowFileSC = a.RowImob;
        m.LimImob = a.LimImob;
        last = FFormCheck->AddLine(m);
      } else {
        m.TextIsFile = l.File >= 0;
        last = FFormCheck->AddLine(m);
        if (l.File >= 0) {
          fileNode = last;
          if (l.File == rep.FirstMissing) firstMissing = last;
        }
      }
    }
    FFormCheck->HoldUpdates(false);
    if (firstMissing) {
      FFormCheck->SelectNode(firstMissing);
      FFormCheck->ScrollIntoView(firstMissing);
    } else if (last) {
      FFormCheck->ScrollIntoView(last);
    }
    ui::ShowColorHint(XStringGridParc,
                      QStringLiteral("Număr fişiere cu acte ataşate: %1\nNumăr fişiere existente: %2 din %1")
                          .arg(rep.Files.size())
                          .arg(rep.Existing),
                      0, true, false, 0);
  }
  FStatus->EndProgress();
  sc::EndProcessSC(FCheck->ProcessButtonUAT(), tmUAT, 0);
  view.reset();
  ProcessRunning = false;
  FStatus->HoldTimeElapsed();
  FStatus->LayoutStatusArea();
  XStringGridParc->SetCol(kUATColSectNr);
}

bool TFormRozIRI::IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines) {
  ui::HideColorHint();
  if (FStore->IsEmpty()) {
    ShowMsgVUD(730);
    return false;
  }
  if (!CheckAutorLucr()) return false;
  if (checkCounty && !CheckJudUAT()) return false;
  if (checkFolder && !CheckCaleFisSC()) return false;
  const TSectorCheckUAT r = gui::IsValidSectorTable(*FStore, checkHandles, checkOutlines);
  if (r.Ok) return true;
  XStringGridParc->SetCol(r.Col);
  XStringGridParc->SetRow(r.Row);
  XStringGridParc->setFocus();
  std::fprintf(stderr, "%s\n", qPrintable(r.Text));
  MsgSink().ShowErrMsg(r.Text, true, false, false);
  // The pointer onto the cell to mend, when the options ask for it.
  const QRect cell = XStringGridParc->CellRect(r.Col, r.Row);
  if (!cell.isEmpty() && UATReadOptVUD(UATOptFileOf(FFiles)).MutaMouse)
    QCursor::setPos(XStringGridParc->viewport()->mapToGlobal(cell.center()));
  return false;
}

void TFormRozIRI::CheckLine(const QString& text, bool bold) {
  if (!FFormCheck) return;
  sc::TMsgLineSC m;
  m.Text = text;
  m.IsBold = bold;
  FFormCheck->AddLine(m);
}

void TFormRozIRI::CheckRowLine(const QString& text, bool bold, bool child, int col, int row) {
  if (!FFormCheck) return;
  sc::TMsgLineSC m;
  // A line of a row leads to its cell.
  if (row > 0) m.Form = sc::TMsgLineSC::lfFile;
  m.Text = text;
  m.IsBold = bold;
  m.IsChild = child;
  m.Col = col;
  m.Row = row;
  FFormCheck->AddLine(m);
}

int TFormRozIRI::ClientWidth() const { return centralWidget()->width(); }

void TFormRozIRI::RestartElapsed() { FIniTimeElapsed->restart(); }

namespace {
QRect GlobalRectOf(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }
}  // namespace

QRect TFormRozIRI::ClientGlobalRect() const { return GlobalRectOf(centralWidget()); }

QRect TFormRozIRI::TableAreaGlobalRect() const { return GlobalRectOf(PanelGen); }

QRect TFormRozIRI::GridAreaGlobalRect() const { return GlobalRectOf(FSplitGridParc); }

void TFormRozIRI::ReadUnitCheckOptions(TFormCheckTabSC::TUATCheckRun& run) const {
  run.AcceptGoluri = CheckBoxAcceptGoluri && CheckBoxAcceptGoluri->isChecked();
  run.AcceptIzolate = CheckBoxAcceptIzolate && CheckBoxAcceptIzolate->isChecked();
  run.OmitNrIE = EditOmitDblNrIE ? EditOmitDblNrIE->text() : QString();
  run.OmitNrCad = EditOmitDblNrCad ? EditOmitDblNrCad->text() : QString();
  run.OmitNrCF = EditOmitDblNrCF ? EditOmitDblNrCF->text() : QString();
}

void TFormRozIRI::BeginCheckReport() {
  if (!FFormCheck) return;
  FFormCheck->ClearAllMsg();
  FFormCheck->HoldUpdates(true);
}

void TFormRozIRI::EndCheckReport() {
  if (!FFormCheck) return;
  FFormCheck->HoldUpdates(false);
  FFormCheck->FullExpand();
}

// Filling the selected cells needs one column of the selection open to changes.
void TFormRozIRI::UpdateFillSelButton() {
  auto* b = findChild<QToolButton*>(QStringLiteral("ToolButtonCompletSelRub"));
  if (!b || !XStringGridParc) return;
  const TGridRect sel = XStringGridParc->SelRect();
  bool open = false;
  for (int c = std::max(sel.Left, XStringGridParc->FixedCols()); c <= sel.Right && c < XStringGridParc->ColCount(); ++c)
    if (!XStringGridParc->Columns(c)->LockedForChanges()) open = true;
  b->setEnabled(open);
}

void TFormRozIRI::SetEnabledPanels(bool enabled) {
  for (QWidget* p : {PanelToolbar, PanelGen, PanelBtnDre})
    if (p) p->setEnabled(enabled);
}

void TFormRozIRI::SetEnabledMenuGrid() {
  if (FClearHint) ui::HideColorHint();
  if (!PopupMenuGridParc) return;
  UpdateFillSelButton();
  const auto en = [this](const char* name, bool on) {
    if (auto* a = PopupMenuGridParc->findChild<QAction*>(QLatin1String(name))) a->setEnabled(on);
  };
  auto* fill = findChild<QToolButton*>(QStringLiteral("ToolButtonCompletSelRub"));
  en("CompletSelRub", fill && fill->isEnabled());
  en("RenumPoints", GenValueOptVUD.OptUAT.WorkWithPts);
  TXStringGrid* g = XStringGridParc;
  en("Replace", (g->Options & goEditing) != 0);
  en("CutGrid", g->EnabledToCut());
  en("CopyGrid", g->EnabledToCopy());
  en("PasteGrid", g->EnabledToPaste());
  en("DeleteGrid", g->EnabledToDelete());
  en("SelectallGrid", true);
  en("FindNext", true);
  en("Undo1", FDoc && FDoc->CanUndo());
  en("Redo1", FDoc && FDoc->CanRedo());
}

}  // namespace plovit::cadastre::gui
