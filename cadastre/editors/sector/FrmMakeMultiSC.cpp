#include "FrmMakeMultiSC.h"
#include "DateEditSections.h"

#include "MsgSink.h"
#include "ProgressBarProc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormPlace.h"
#include "FrmRidAV.h"
#include "ScreenFollow.h"
#include "VclStyles.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {
namespace {

// The progress of a run on the dialog's bar.
class TBarProgress : public TWorkProgress {
 public:
  explicit TBarProgress(QProgressBar* bar) : FBar(bar) {}
  void Start(int count) override {
    FBar->setRange(0, std::max(count, 1));
    FBar->setValue(0);
    FBar->setVisible(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  void Step() override { FBar->setValue(FBar->value() + 1); }
  void Finish() override {
    FBar->setVisible(false);
    QApplication::restoreOverrideCursor();
  }

 private:
  QProgressBar* FBar;
};

QLabel* Caption(const QString& text, QWidget* buddy) {
  auto* l = new QLabel(text);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

TFormMakeMultiSC::TFormMakeMultiSC(const QString& optFile, QWidget* parent) : QDialog(parent), FOptFile(optFile) {
  setObjectName(QStringLiteral("FormMakeMultiSC"));
  setWindowTitle(SCText(8400, "Creare fişiere SCxml"));
  EditNumePrenumeAut = new QLineEdit;
  EditNumePrenumeAut->setObjectName(QStringLiteral("EditNumePrenumeAut"));
  EditNumePrenumeAut->setReadOnly(true);
  EditNumePrenumeAut->setMaxLength(40);
  EditSerNrAut = new QLineEdit;
  EditSerNrAut->setObjectName(QStringLiteral("EditSerNrAut"));
  EditSerNrAut->setReadOnly(true);
  EditSerNrAut->setMaxLength(20);
  ComboBoxColNrSC = new QComboBox;
  ComboBoxColNrSC->setObjectName(QStringLiteral("ComboBoxColNrSC"));
  ComboBoxColNrSC->addItems({SCText(8404, "Planşa"), SCText(8405, "Observaţii de lucru")});
  EditPrefixSC = new QLineEdit;
  EditPrefixSC->setObjectName(QStringLiteral("EditPrefixSC"));
  EditPrefixSC->setMaxLength(32);
  // Characters a file name cannot hold are not typed.
  EditPrefixSC->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/\\\\:*?\"<>|]*")), EditPrefixSC));
  ButtonedEditCaleSaveSC = new QLineEdit;
  ButtonedEditCaleSaveSC->setObjectName(QStringLiteral("ButtonedEditCaleSaveSC"));
  QAction* pick =
      ButtonedEditCaleSaveSC->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
  pick->setToolTip(SCText(8408, "Selectaţi calea"));
  connect(pick, &QAction::triggered, this, [this] { ButtonedEditCaleSaveSCRightButtonClick(); });
  CheckBoxSortIdTeren = new QCheckBox(SCText(8409, "Sortează imobilele crescător după identificatorul teren"));
  CheckBoxSortIdTeren->setObjectName(QStringLiteral("CheckBoxSortIdTeren"));
  DateTimePickerDataLucr = new QDateEdit;
  DateTimePickerDataLucr->setObjectName(QStringLiteral("DateTimePickerDataLucr"));
  DateTimePickerDataLucr->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  DateTimePickerDataLucr->setCalendarPopup(true);
  ui::TypeDatesOverSections(DateTimePickerDataLucr);
  EditNrLucr = new QLineEdit;
  EditNrLucr->setObjectName(QStringLiteral("EditNrLucr"));
  EditNrLucr->setMaxLength(16);
  CheckBoxIncNrLucr = new QCheckBox(SCText(8412, "Incrementează numărul lucrării pentru fiecare sector cadastral"));
  CheckBoxIncNrLucr->setObjectName(QStringLiteral("CheckBoxIncNrLucr"));
  // The program's progress bar of a job.
  ProgressBarProcOper = new ui::TProgressBarProc;
  ProgressBarProcOper->setObjectName(QStringLiteral("ProgressBarProcOper"));
  ProgressBarProcOper->setTextVisible(false);
  ProgressBarProcOper->setVisible(false);
  ButtonMake = new QPushButton(SCText(8413, "Creaţi sectoare"));
  ButtonMake->setObjectName(QStringLiteral("ButtonMake"));
  ButtonMake->setDefault(true);
  ButtonMake->setAutoDefault(true);
  ButtonCancel = new QPushButton(SCText(8414, "Anulaţi"));
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setAutoDefault(false);
  ButtonCancel->installEventFilter(this);
  connect(ButtonMake, &QPushButton::clicked, this, [this] { ButtonMakeClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });

  // Captions above their fields, two to a line where they are short.
  auto* grid = new QGridLayout;
  grid->addWidget(Caption(SCText(8401, "Nume autorizat"), EditNumePrenumeAut), 0, 0);
  grid->addWidget(Caption(SCText(8402, "Serie şi număr autorizaţie"), EditSerNrAut), 0, 1);
  grid->addWidget(EditNumePrenumeAut, 1, 0);
  grid->addWidget(EditSerNrAut, 1, 1);
  grid->addWidget(Caption(SCText(8411, "&Număr lucrare"), EditNrLucr), 2, 0);
  grid->addWidget(Caption(SCText(8410, "D&ată lucrare"), DateTimePickerDataLucr), 2, 1);
  grid->addWidget(EditNrLucr, 3, 0);
  grid->addWidget(DateTimePickerDataLucr, 3, 1);
  grid->addWidget(CheckBoxIncNrLucr, 4, 0, 1, 2);
  grid->addWidget(Caption(SCText(8403, "Coloana în care sunt scrise numerele sectoarelor"), ComboBoxColNrSC), 5, 0, 1, 2);
  grid->addWidget(ComboBoxColNrSC, 6, 0, 1, 2);
  grid->addWidget(Caption(SCText(8406, "&Prefixul numelor fişierelor SCxml ce vor fi salvate"), EditPrefixSC), 7, 0, 1, 2);
  grid->addWidget(EditPrefixSC, 8, 0, 1, 2);
  grid->addWidget(Caption(SCText(8407, "Calea unde vor fi salvate fişierele &SCxml"), ButtonedEditCaleSaveSC), 9, 0, 1, 2);
  grid->addWidget(ButtonedEditCaleSaveSC, 10, 0, 1, 2);
  grid->addWidget(CheckBoxSortIdTeren, 11, 0, 1, 2);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ProgressBarProcOper, 1);
  buttons->addStretch();
  buttons->addWidget(ButtonMake);
  buttons->addWidget(ButtonCancel);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addSpacing(fontMetrics().height() / 2);
  main->addLayout(buttons);
  main->setSizeConstraint(QLayout::SetMinimumSize);

  FormCreate();
}

TFormMakeMultiSC::~TFormMakeMultiSC() { FormDestroy(); }

void TFormMakeMultiSC::FormCreate() {
  FPersAut.Clear();
  FFileSC = nullptr;
  FXStringGridParc = nullptr;
  FSirutaUAT = 0;
  FNrSaved = 0;
  FContinueExec = false;
  DateTimePickerDataLucr->setDate(QDate::currentDate());
  TSCSplitSettings s;
  s.Read(FOptFile);
  ComboBoxColNrSC->setCurrentIndex(s.colNrSC);
  EditPrefixSC->setText(s.prefixSC);
  CheckBoxSortIdTeren->setChecked(s.sortIdTeren);
  CheckBoxIncNrLucr->setChecked(s.incNrLucr);
  ApplyDpi(logicalDpiY());
  // Guarded until it is activated: in a dark style see-through meanwhile.
  {
    ui::BeginFormShowGuard(this, nullptr, nullptr, nullptr);
    FGuardOn = true;
  }
}

void TFormMakeMultiSC::EndShowGuard() {
  if (!FGuardOn) return;
  FGuardOn = false;
  ui::EndFormShowGuard(this, nullptr, nullptr, false);
}

void TFormMakeMultiSC::TakeMainFormStyle() {
  const QWidget* main = ui::MainForm();
  const bool onTop = main && main != this && main->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

void TFormMakeMultiSC::setVisible(bool visible) {
  if (visible && !isVisible()) TakeMainFormStyle();
  QDialog::setVisible(visible);
}

void TFormMakeMultiSC::FormActivate() {
  // The main window's style was taken before the dialog was shown: while the
  // dialog is modal that window cannot change it.
  ApplyDpi(FScreenDpi > 0 ? FScreenDpi : logicalDpiY());
  ui::FitFormToWorkArea(this);
  EndShowGuard();
}

void TFormMakeMultiSC::FormDestroy() {
  // A run still on stops at its next test.
  FContinueExec = false;
}

void TFormMakeMultiSC::FormBeforeMonitorDpiChanged(int oldDpi, int newDpi) {
  if (newDpi < oldDpi) ApplyDpi(newDpi);
}

void TFormMakeMultiSC::FormAfterMonitorDpiChanged(int oldDpi, int newDpi) {
  (void)oldDpi;
  ApplyDpi(newDpi);
}

void TFormMakeMultiSC::WMActivate(bool active) {
  if (!active) return;
  DateTimePickerDataLucr->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
}

void TFormMakeMultiSC::ApplyDpi(int toPPI) {
  if (toPPI <= 0) toPPI = 96;
  FAppliedDpi = toPPI;
  DateTimePickerDataLucr->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  // The folder button's picture at the size of the resolution.
  const int icon = std::max(16, 16 * toPPI / 96);
  if (!ButtonedEditCaleSaveSC->actions().isEmpty()) {
    QPixmap pix = style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(icon, icon);
    if (pix.width() != icon) pix = pix.scaled(icon, icon, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ButtonedEditCaleSaveSC->actions().first()->setIcon(QIcon(pix));
  }
  // The two read-only fields in a lighter shade of the disabled buttons.
  for (QLineEdit* e : {EditNumePrenumeAut, EditSerNrAut}) {
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Disabled, QPalette::Button).lighter(112));
    pal.setColor(QPalette::Text, palette().color(QPalette::Active, QPalette::ButtonText));
    e->setPalette(pal);
  }
  // The check boxes as wide as their captions.
  for (QCheckBox* c : {CheckBoxSortIdTeren, CheckBoxIncNrLucr}) c->setMinimumWidth(c->sizeHint().width());
  // Wide enough for the folder and the longest caption.
  setMinimumWidth(fontMetrics().averageCharWidth() * 62);
}

void TFormMakeMultiSC::ScreenResolutionChanged() {
  const int dpi = windowHandle() && windowHandle()->screen() ? int(windowHandle()->screen()->logicalDotsPerInch())
                                                              : logicalDpiY();
  const int old = FScreenDpi > 0 ? FScreenDpi : FAppliedDpi;
  FScreenDpi = dpi;
  if (dpi == old) return;
  FormBeforeMonitorDpiChanged(old, dpi);
  FormAfterMonitorDpiChanged(old, dpi);
}

void TFormMakeMultiSC::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (windowHandle() && windowHandle()->screen() && FScreenDpi == 0)
    FScreenDpi = int(windowHandle()->screen()->logicalDotsPerInch());
  ui::FollowScreenResolution(this, [this] { ScreenResolutionChanged(); });
  // A window manager that never activates the dialog must not leave it
  // see-through: shown anyway after a moment.
  if (FGuardOn) {
    QTimer::singleShot(1500, this, [this] { EndShowGuard(); });
  }
}

void TFormMakeMultiSC::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::ActivationChange) return;
  const bool active = isActiveWindow();
  if (active && !FActivated) {
    FActivated = true;
    FormActivate();
  }
  WMActivate(active);
}

void TFormMakeMultiSC::SetInput(const TSCSplitInput& in) {
  FPersAut = in.persAut;
  FFileSC = in.fileSC;
  FXStringGridParc = in.rows;
  FSirutaUAT = in.sirutaUAT;
  FSelectCell = in.selectCell;
  EditNumePrenumeAut->setText(in.persAut.GetNumePrenume(false));
  EditNumePrenumeAut->setToolTip(in.persAut.GetTextHint());
  EditSerNrAut->setText(in.persAut.GetSerNr());
  EditNrLucr->setText(in.nrLucr);
  if (in.dataLucr.isValid()) DateTimePickerDataLucr->setDate(in.dataLucr);
  SetFolderText(in.folder);
  EditNrLucr->setFocus();
}

QString TFormMakeMultiSC::FolderText() const { return ButtonedEditCaleSaveSC->text(); }

void TFormMakeMultiSC::SetFolderText(const QString& folder) {
  ButtonedEditCaleSaveSC->setText(folder);
  ButtonedEditCaleSaveSC->setCursorPosition(int(folder.size()));
  const bool cut = ButtonedEditCaleSaveSC->fontMetrics().horizontalAdvance(folder) >
                   ButtonedEditCaleSaveSC->width() - 2 * ButtonedEditCaleSaveSC->height();
  ButtonedEditCaleSaveSC->setToolTip(cut ? folder : QString());
}

void TFormMakeMultiSC::ButtonedEditCaleSaveSCRightButtonClick() { SelectFolderToEdit(); }

void TFormMakeMultiSC::SelectFolderToEdit() {
  const QString title = SCText(8415, "Selectaţi directorul unde vor fi salvate fişierele SCxml");
  QString folder = FolderText().trimmed();
  if (folder.isEmpty() || !DirExists(folder)) folder = QDir::currentPath();
  if (ChooseFolder) {
    folder = ChooseFolder(folder);
    if (folder.isEmpty()) return;
  } else if (!SelectFolderDialog(title, folder, QDir::currentPath())) {
    return;
  }
  SetFolderText(DirWithSlash(folder));
  ButtonedEditCaleSaveSC->setFocus();
}

void TFormMakeMultiSC::ButtonMakeClick() {
  if (FContinueExec) return;
  TSCSplitInput in;
  in.persAut = FPersAut;
  in.fileSC = FFileSC;
  in.rows = FXStringGridParc;
  in.sirutaUAT = FSirutaUAT;
  in.selectCell = FSelectCell;
  in.nrLucr = EditNrLucr->text().trimmed();
  in.dataLucr = DateTimePickerDataLucr->date();
  in.folder = FolderText();
  in.set.colNrSC = ComboBoxColNrSC->currentIndex() == 0 ? 0 : 1;
  in.set.prefixSC = EditPrefixSC->text();
  in.set.sortIdTeren = CheckBoxSortIdTeren->isChecked();
  in.set.incNrLucr = CheckBoxIncNrLucr->isChecked();
  FNrSaved = 0;
  FContinueExec = true;
  ButtonMake->setEnabled(false);
  TBarProgress bar(ProgressBarProcOper);
  FResult = MakeMultiSC(in, [this] { return FContinueExec; }, &bar);
  FContinueExec = false;
  ButtonMake->setEnabled(true);
  FNrSaved = FResult.nrSaved;
  switch (FResult.status) {
    case TSCSplitResult::NoFolder:
    case TSCSplitResult::FolderMissing:
      ui::FocusControlWithMouse(ButtonedEditCaleSaveSC, true, 0);
      return;
    case TSCSplitResult::BadPrefix:
      ui::FocusControlWithMouse(EditPrefixSC, true, 0);
      return;
    case TSCSplitResult::Completed:
      // A bounded number of tries, then the user is told; the split is done.
      if (!in.set.Write(FOptFile))
        MsgSink().ShowErrMsg(QStringLiteral("Setările nu au putut fi salvate în fişierul „%1”.").arg(FOptFile), true,
                             false, true);
      accept();
      return;
    default:
      return;
  }
}

void TFormMakeMultiSC::ButtonCancelClick() {
  if (FContinueExec) {
    FContinueExec = false;  // the run stops at its next test; the dialog stays
    return;
  }
  QDialog::reject();
}

void TFormMakeMultiSC::reject() { ButtonCancelClick(); }

// While a run is on, the normal arrow over "Anulaţi" and the hourglass
// elsewhere.
void TFormMakeMultiSC::ButtonCancelMouseEnter() {
  if (FContinueExec) QApplication::changeOverrideCursor(Qt::ArrowCursor);
}

void TFormMakeMultiSC::ButtonCancelMouseLeave() {
  if (FContinueExec) QApplication::changeOverrideCursor(Qt::WaitCursor);
}

bool TFormMakeMultiSC::eventFilter(QObject* o, QEvent* e) {
  if (o == ButtonCancel) {
    if (e->type() == QEvent::Enter) ButtonCancelMouseEnter();
    else if (e->type() == QEvent::Leave) ButtonCancelMouseLeave();
  }
  return QDialog::eventFilter(o, e);
}

bool ShowFormMakeMultiSC(QWidget* owner, const QString& optFile, TSCSplitInput in, QString& folder, int& nrSaved,
                         const std::function<int(TFormMakeMultiSC&)>& run) {
  nrSaved = 0;
  TFormMakeMultiSC dlg(optFile, owner);
  in.folder = folder;
  dlg.SetInput(in);
  const int r = run ? run(dlg) : dlg.exec();
  if (r != QDialog::Accepted) return false;
  folder = DirWithSlash(dlg.FolderText().trimmed());
  nrSaved = dlg.NrSaved();
  return true;
}

}  // namespace plovit::cadastre::gui
