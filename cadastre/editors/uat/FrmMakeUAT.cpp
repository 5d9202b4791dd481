#include "FrmMakeUAT.h"
#include "DateEditSections.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "FrmRozIRI.h"
#include "MsgSink.h"
#include "ProgressBarProc.h"
#include "ProcessFlag.h"
#include "UATMakeInput.h"

namespace plovit::cadastre::gui {

TFormMakeUAT::TFormMakeUAT(const QString& optFile, const TPersAut& persAut, const QString& nrLucr,
                           const QDate& dataLucr, QWidget* parent)
    : QDialog(parent), FOptFile(optFile), FPersAut(persAut) {
  setObjectName(QStringLiteral("FormMakeUAT"));
  setWindowTitle(UATText(9607, "Creare cadastru UAT importând imobilele din fişierele CGxml"));
  auto* top = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  top->addLayout(form);

  auto* autRow = new QHBoxLayout;
  EditNumePrenumeAut = NewNamed<QLineEdit>("EditNumePrenumeAut", this);
  EditNumePrenumeAut->setReadOnly(true);
  EditNumePrenumeAut->setText((persAut.Nume + u' ' + persAut.Prenume).trimmed());
  EditSerNrAut = NewNamed<QLineEdit>("EditSerNrAut", this);
  EditSerNrAut->setReadOnly(true);
  EditSerNrAut->setText((persAut.SerAut + u' ' + persAut.NrAut).trimmed());
  autRow->addWidget(EditNumePrenumeAut, 3);
  autRow->addWidget(EditSerNrAut, 2);
  form->addRow(UATText(9634, "Persoana autorizată"), autRow);

  ButtonedEditCaleSaveSC =
      PathEdit("ButtonedEditCaleSaveSC", UATText(9609, "Selectaţi directorul unde vor fi salvate fişierele SCxml"), this);
  form->addRow(UATText(9608, "Calea fişierelor SCxml"), ButtonedEditCaleSaveSC->parentWidget());
  EditPrefixSC = NewNamed<QLineEdit>("EditPrefixSC", this);
  EditPrefixSC->setMaxLength(32);
  form->addRow(UATText(9610, "Prefix fişiere SCxml"), EditPrefixSC);
  ButtonedEditCaleImpCG = PathEdit("ButtonedEditCaleImpCG",
                                   UATText(9612, "Selectaţi directorul de unde vor fi preluate fişierele CGxml"), this);
  form->addRow(UATText(9611, "Calea fişierelor CGxml"), ButtonedEditCaleImpCG->parentWidget());
  connect(ButtonedEditCaleImpCG, &QLineEdit::editingFinished, this, [this] { CountCGxml(); });
  CheckBoxIncludeSubdir = NewNamed<QCheckBox>("CheckBoxIncludeSubdir", UATText(9613, "Include subdirectoarele"), this);
  connect(CheckBoxIncludeSubdir, &QCheckBox::clicked, this, [this] { CountCGxml(); });
  LabelNrFisCG = NewNamed<QLabel>("LabelNrFisCG", this);
  QFont it = LabelNrFisCG->font();
  it.setItalic(true);
  LabelNrFisCG->setFont(it);
  LabelNrFisCG->hide();
  auto* sub = new QHBoxLayout;
  sub->addWidget(CheckBoxIncludeSubdir);
  sub->addWidget(LabelNrFisCG, 1);
  form->addRow(QString(), sub);
  CheckBoxEvitaImobDbl =
      new QCheckBox(UATText(9614, "Evită dublarea imobilelor cu acelaşi identificator teren"), this);
  CheckBoxEvitaImobDbl->setObjectName(QStringLiteral("CheckBoxEvitaImobDbl"));
  form->addRow(QString(), CheckBoxEvitaImobDbl);
  ButtonedEditCaleActe = PathEdit("ButtonedEditCaleActe",
                                  UATText(9616, "Selectaţi directorul de unde vor fi preluate actele scanate"), this);
  form->addRow(UATText(9615, "Calea actelor scanate"), ButtonedEditCaleActe->parentWidget());
  CheckBoxAddActe = NewNamed<QCheckBox>("CheckBoxAddActe", UATText(9619, "Ataşează actele identificate"), this);
  form->addRow(QString(), CheckBoxAddActe);
  ButtonedEditFisMdb =
      PathEdit("ButtonedEditFisMdb", UATText(9618, "Alegeţi fişierul cu baza de date extrasă din DDAPT"), this, true);
  form->addRow(UATText(9617, "Baza de date DDAPT"), ButtonedEditFisMdb->parentWidget());
  EditNrLucr = NewNamed<QLineEdit>("EditNrLucr", nrLucr, this);
  EditNrLucr->setMaxLength(16);
  DateTimePickerDataLucr =
      NewNamed<QDateEdit>("DateTimePickerDataLucr", dataLucr.isValid() ? dataLucr : QDate::currentDate(), this);
  DateTimePickerDataLucr->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  DateTimePickerDataLucr->setCalendarPopup(true);
  ui::TypeDatesOverSections(DateTimePickerDataLucr);
  auto* lucr = new QHBoxLayout;
  lucr->addWidget(EditNrLucr, 1);
  lucr->addWidget(new QLabel(UATText(9622, "Data lucrării"), this));
  lucr->addWidget(DateTimePickerDataLucr);
  form->addRow(UATText(9620, "Număr lucrare"), lucr);
  CheckBoxIncNrLucr =
      new QCheckBox(UATText(9621, "Incrementează numărul lucrării pentru fiecare sector cadastral"), this);
  CheckBoxIncNrLucr->setObjectName(QStringLiteral("CheckBoxIncNrLucr"));
  form->addRow(QString(), CheckBoxIncNrLucr);

  // The program's progress bar of a job.
  ProgressBarProcOper = NewNamed<ui::TProgressBarProc>("ProgressBarProcOper", this);
  ProgressBarProcOper->hide();
  top->addWidget(ProgressBarProcOper);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonMake = NewNamed<QPushButton>("ButtonMake", UATText(9624, "&Creaţi cadastru UAT"), this);
  ButtonMake->setDefault(true);
  ButtonCancel = NewNamed<QPushButton>("ButtonCancel", UATText(9625, "&Anulaţi"), this);
  buttons->addWidget(ButtonMake);
  buttons->addWidget(ButtonCancel);
  top->addLayout(buttons);
  connect(ButtonMake, &QPushButton::clicked, this, [this] { MakeClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
  ReadSettings();
  setMinimumWidth(fontMetrics().averageCharWidth() * 90);
}

QLineEdit* TFormMakeUAT::PathEdit(const char* name, const QString& title, QWidget* parent, bool file) {
  auto* box = new QWidget(parent);
  auto* l = new QHBoxLayout(box);
  l->setContentsMargins(0, 0, 0, 0);
  auto* e = new QLineEdit(box);
  e->setObjectName(QString::fromLatin1(name));
  auto* b = new QToolButton(box);
  b->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
  b->setText(QStringLiteral("…"));
  b->setToolTip(title);
  l->addWidget(e, 1);
  l->addWidget(b);
  connect(b, &QToolButton::clicked, this, [this, e, title, file] {
    if (FRunning) return;
    QString picked;
    if (file) {
      const QString start = QFileInfo(e->text()).absolutePath();
      picked = MdbDialog ? MdbDialog(start)
                         : QFileDialog::getOpenFileName(this, title, start,
                                                        UATText(9626, "Fişier bază de date Access (*.mdb)") +
                                                            QStringLiteral(" (*.mdb)"));
    } else {
      picked = FolderDialog ? FolderDialog(title, e->text()) : QFileDialog::getExistingDirectory(this, title, e->text());
    }
    if (picked.isEmpty()) return;
    e->setText(file ? picked : UATFolderWithSlash(picked));
    e->setCursorPosition(int(e->text().size()));
    e->setToolTip(e->text());
    if (e == ButtonedEditCaleImpCG) CountCGxml();
  });
  return e;
}

QString TFormMakeUAT::DirSC() const { return UATFolderWithSlash(ButtonedEditCaleSaveSC->text()); }
QString TFormMakeUAT::FisMdb() const { return ButtonedEditFisMdb->text().trimmed(); }

void TFormMakeUAT::CountCGxml() {
  FNrFisCGident = 0;
  const QString dir = ButtonedEditCaleImpCG->text().trimmed();
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
    LabelNrFisCG->hide();
    return;
  }
  FNrFisCGident = int(ListCGxmlFiles(dir, CheckBoxIncludeSubdir->isChecked()).size());
  LabelNrFisCG->setText(UATText(9623, "(număr fişiere CGxml identificate: %1)").arg(FNrFisCGident));
  LabelNrFisCG->show();
}

bool TFormMakeUAT::Validate() {
  const TMakeUATFault f = CheckMakeUATInput(Input(), [this] {
    CountCGxml();
    return FNrFisCGident;
  });
  if (f.Field == TMakeUATField::None) return true;
  const QString text = UATText(f.Line, f.Romanian);
  MsgSink().ShowErrMsg(f.Path.isEmpty() ? text : FillDots(text, {f.Path}), true, false, true);
  QLineEdit* e = f.Field == TMakeUATField::DirSC   ? ButtonedEditCaleSaveSC
                 : f.Field == TMakeUATField::DirCG ? ButtonedEditCaleImpCG
                 : f.Field == TMakeUATField::DirActe ? ButtonedEditCaleActe
                                                     : ButtonedEditFisMdb;
  e->setFocus();
  e->selectAll();
  return false;
}

TMakeUATIn TFormMakeUAT::Input() const {
  TMakeUATIn in;
  in.DirSC = ButtonedEditCaleSaveSC->text().trimmed();
  in.PrefixSC = EditPrefixSC->text().trimmed();
  in.DirCG = ButtonedEditCaleImpCG->text().trimmed();
  in.IncludeSubdir = CheckBoxIncludeSubdir->isChecked();
  in.EvitaImobDbl = CheckBoxEvitaImobDbl->isChecked();
  in.DirActe = ButtonedEditCaleActe->text().trimmed();
  in.AddActe = CheckBoxAddActe->isChecked();
  in.FisMdb = FisMdb();
  in.NrLucr = EditNrLucr->text().trimmed();
  in.IncNrLucr = CheckBoxIncNrLucr->isChecked();
  in.DataLucr = DateTimePickerDataLucr->date();
  in.PersAut = FPersAut;
  return in;
}

void TFormMakeUAT::MakeClick() {
  if (FRunning || !Validate()) return;
  TMakeUATIn in = Input();
  FStop = false;
  // Cancel here, or Stop of the check window (the program's running flag).
  in.Poll = [this] { return !FStop && ProcessRunning.load(); };
  in.ProcessEvents = [] { QApplication::processEvents(); };
  in.Progress = [this](int step, int total) {
    ProgressBarProcOper->setRange(0, std::max(1, total));
    ProgressBarProcOper->setValue(step);
  };
  FRunning = true;
  ProcessRunning = true;
  ButtonMake->setEnabled(false);
  ProgressBarProcOper->setValue(0);
  ProgressBarProcOper->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ButtonCancel->setCursor(Qt::ArrowCursor);
  FRun = MakeUATFromCGxml(in);
  QApplication::restoreOverrideCursor();
  ProgressBarProcOper->hide();
  ButtonMake->setEnabled(true);
  FRunning = false;
  ProcessRunning = false;
  if (FRun.NoSector) {
    MsgSink().ShowErrMsg(UATText(9635, "Nu au fost identificate sectoare cadastrale în fişierele selectate!"), true,
                         false, true);
    return;
  }
  if (FRun.Stopped || FRun.Cancelled || FRun.NrFisCG == 0) return;
  WriteMakeUATOptions(FOptFile, Input());
  accept();
}

void TFormMakeUAT::CancelClick() {
  if (FRunning) {
    FStop = true;
    return;
  }
  reject();
}

void TFormMakeUAT::closeEvent(QCloseEvent* e) {
  if (FRunning) {
    FStop = true;
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void TFormMakeUAT::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    CancelClick();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFormMakeUAT::ReadSettings() {
  const TMakeUATIn o = ReadMakeUATOptions(FOptFile);
  EditPrefixSC->setText(o.PrefixSC);
  CheckBoxIncludeSubdir->setChecked(o.IncludeSubdir);
  CheckBoxEvitaImobDbl->setChecked(o.EvitaImobDbl);
  CheckBoxAddActe->setChecked(o.AddActe);
  CheckBoxIncNrLucr->setChecked(o.IncNrLucr);
}

bool ShowFormMakeUAT(QWidget* parent, const QString& optFile, const TPersAut& persAut, const QString& nrLucr,
                     const QDate& dataLucr, TMakeUATRun& run, QString& dirSC, QString& fisMdb) {
  run = TMakeUATRun();
  dirSC.clear();
  fisMdb.clear();
  TFormMakeUAT f(optFile, persAut, nrLucr, dataLucr, parent);
  if (f.exec() != QDialog::Accepted) return false;
  run = f.Run();
  dirSC = f.DirSC();
  fisMdb = f.FisMdb();
  return true;
}

}  // namespace plovit::cadastre::gui
