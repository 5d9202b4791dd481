#include "FormInfoDosar.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "FormPlace.h"
#include "RecordsKit.h"
#include "WorkRecord.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

QString InfoDosKind() { return QString::fromUtf16(kFormInfoDosarKind); }

QLineEdit* NrEdit(QWidget* owner, const char* name) {
  auto* e = new QLineEdit(owner);
  e->setObjectName(QLatin1String(name));
  e->setMaxLength(kInfoDosarNrMax);
  return e;
}

}  // namespace

TFormInfoDosar::TFormInfoDosar(TXStringGrid* grid, int row, TRowCellWriter writer, TRowDocument doc)
    : TRowWindow(InfoDosKind(), grid, kInfoDosarCol, row, std::move(writer), std::move(doc)) {
  setObjectName(QStringLiteral("FormInfoDosar"));
  setWindowFlag(Qt::Tool);
  // A window shown but never activated still closes (asking when changed).
  CloseUnactivated = true;
  Binding().SetRefusalMsg(3025);
  auto* top = new QVBoxLayout(this);
  const struct {
    const char* box;
    int line;
    const char* title;
    const char* nr;
    const char* date;
    int nrLine, dateLine;
    const char* nrText;
    const char* dateText;
  } pairs[TInfoDosarCtl::kPairs] = {
      {"GroupBoxDosDepEterra", 4271, "Dosarul depus în eTerra", "EditNrDosDep", "DateTimePickerDataDosDep", 4275, 4276,
       "N&umărul", "D&ata"},
      {"GroupBoxRespingere", 4272, "Încheierea de respingere", "EditNrIncResp", "DateTimePickerDataIncResp", 4277,
       4278, "&Numărul", "&Data"},
      {"GroupBoxDosRedepEterra", 4273, "Dosar redepunere în eTerra", "EditNrDosRedep", "DateTimePickerDataDosRedep",
       4277, 4278, "&Numărul", "&Data"},
      {"PanelIncIntab", 4279, "Încheierea de intabulare", "EditNrIncIntab", "DateTimePickerDataIncIntab", 4277, 4278,
       "&Numărul", "&Data"},
  };
  QGroupBox* final = nullptr;
  for (int i = 0; i < TInfoDosarCtl::kPairs; ++i) {
    const auto& p = pairs[i];
    auto* box = new QGroupBox(RecTxt(p.line, p.title), this);
    box->setObjectName(QLatin1String(p.box));
    auto* f = new QFormLayout(box);
    EditNr[i] = NrEdit(box, p.nr);
    DatePicker[i] = new QDateEdit(box);
    DatePicker[i]->setObjectName(QLatin1String(p.date));
    DatePicker[i]->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DatePicker[i]->setCalendarPopup(true);
    auto* ln = new QLabel(RecTxt(p.nrLine, p.nrText), box);
    auto* ld = new QLabel(RecTxt(p.dateLine, p.dateText), box);
    ln->setBuddy(EditNr[i]);
    ld->setBuddy(DatePicker[i]);
    f->addRow(ln, EditNr[i]);
    f->addRow(ld, DatePicker[i]);
    if (i < TInfoDosarCtl::pIncIntab) {
      top->addWidget(box);
      continue;
    }
    // The final situation: the three numbers, then the registration decision.
    final = new QGroupBox(RecTxt(4274, "Situaţie finală dosar"), this);
    final->setObjectName(QStringLiteral("GroupBoxSitFinal"));
    auto* ff = new QFormLayout(final);
    EditNrIE = NrEdit(final, "EditNrIE");
    EditNrCF = NrEdit(final, "EditNrCF");
    EditNrCad = NrEdit(final, "EditNrCad");
    ff->addRow(RecTxt(4280, "Număr IE"), EditNrIE);
    ff->addRow(RecTxt(4281, "Număr CF"), EditNrCF);
    ff->addRow(RecTxt(4282, "Număr cad."), EditNrCad);
    box->setParent(final);
    ff->addRow(box);
    top->addWidget(final);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOk = new QPushButton(RecTxt(4283, "Ok"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(RecTxt(4284, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  top->addLayout(buttons);

  for (int i = 0; i < TInfoDosarCtl::kPairs; ++i) {
    connect(EditNr[i], &QLineEdit::textChanged, this, [this] {
      if (FFilling) return;
      FieldsToCtl();
      UpdateDates();
      SetModified(FCtl.Changed());
    });
    connect(DatePicker[i], &QDateEdit::dateChanged, this, [this] {
      if (FFilling) return;
      FieldsToCtl();
      SetModified(FCtl.Changed());
    });
  }
  // The immovable number typed is copied into the other two at once.
  connect(EditNrIE, &QLineEdit::textEdited, this, [this](const QString& t) {
    FCtl.TypeNrIE(t);
    FFilling = true;
    EditNrCF->setText(FCtl.NrCF);
    EditNrCad->setText(FCtl.NrCad);
    FFilling = false;
    SetModified(FCtl.Changed());
  });
  for (QLineEdit* e : {EditNrCF, EditNrCad})
    connect(e, &QLineEdit::textChanged, this, [this] {
      if (FFilling) return;
      FieldsToCtl();
      SetModified(FCtl.Changed());
    });
  // 474 pixels wide at the default resolution, as tall as its fields need.
  resize(std::max(474 * logicalDpiX() / 96, sizeHint().width()), sizeHint().height());
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    if (Save()) close();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] {
    SetModified(false);
    close();
  });
}

void TFormInfoDosar::SetAllCfgValue(const QString& nrLucr, const TInfoDosar& record) {
  QString t = RecTxt(4270, "Informaţii despre parcursul dosarului în eTerra pentru lucrarea cu numărul ...");
  if (!nrLucr.isEmpty()) t.replace(QStringLiteral("..."), nrLucr);
  setWindowTitle(t);
  FCtl.Set(record);
  CtlToFields();
  SetModified(false);
}

TInfoDosar TFormInfoDosar::GetAllCfgValue() {
  FieldsToCtl();
  return FCtl.Get();
}

void TFormInfoDosar::FieldsToCtl() {
  for (int i = 0; i < TInfoDosarCtl::kPairs; ++i) {
    FCtl.Pairs[i].Nr = EditNr[i]->text();
    FCtl.Pairs[i].Date = DatePicker[i]->date();
  }
  FCtl.NrIE = EditNrIE->text(), FCtl.NrCF = EditNrCF->text(), FCtl.NrCad = EditNrCad->text();
}

void TFormInfoDosar::CtlToFields() {
  FFilling = true;
  for (int i = 0; i < TInfoDosarCtl::kPairs; ++i) {
    EditNr[i]->setText(FCtl.Pairs[i].Nr);
    DatePicker[i]->setDate(FCtl.Pairs[i].Date);
  }
  EditNrIE->setText(FCtl.NrIE), EditNrCF->setText(FCtl.NrCF), EditNrCad->setText(FCtl.NrCad);
  FFilling = false;
  UpdateDates();
}

void TFormInfoDosar::UpdateDates() {
  for (int i = 0; i < TInfoDosarCtl::kPairs; ++i)
    DatePicker[i]->setEnabled(FCtl.DateEnabled(TInfoDosarCtl::TPair(i)));
}

void TFormInfoDosar::WriteSettings() { SaveRecordsPlacement(this, QString::fromUtf16(kFormInfoDosarSection)); }

void TFormInfoDosar::showEvent(QShowEvent* e) {
  TRowWindow::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  // A cascaded window keeps the place the cascade gave it.
  // Without a saved placement it opens centred on the editor.
  if (!property("cascaded").toBool() && !RestoreRecordsPlacement(this, QString::fromUtf16(kFormInfoDosarSection)))
    CentreOnEditor();
  ui::FitFormToWorkArea(this);
}

bool TFormInfoDosar::Save() { return WriteBack(GetAllCfgValue().SaveToCsvString(u',')); }

TFormInfoDosar* FindFormInfoDosar(const TXStringGrid* grid, int row) {
  return static_cast<TFormInfoDosar*>(TRowWindow::Find(grid, row, InfoDosKind()));
}

namespace {

TFormInfoDosar* OpenInfoDosar(TXStringGrid* grid, TRowDocument doc, const QString& nrLucr, int row,
                              TRowCellWriter writer, const std::function<void(TFormInfoDosar*, TInfoDosar&)>& read) {
  if (auto* w = static_cast<TFormInfoDosar*>(TRowWindow::BringForward(grid, row, InfoDosKind()))) return w;
  auto* w = new TFormInfoDosar(grid, row, std::move(writer), std::move(doc));
  TInfoDosar r;
  read(w, r);
  w->SetAllCfgValue(nrLucr, r);
  if (w->PlaceCascaded()) w->setProperty("cascaded", true);
  w->show();
  return w;
}

}  // namespace

TFormInfoDosar* ShowFormInfoDosar(TXStringGrid* grid, TRowDocument doc, const QString& nrLucr, int row,
                                  TRowCellWriter writer) {
  return OpenInfoDosar(grid, std::move(doc), nrLucr, row, std::move(writer), [](TFormInfoDosar* w, TInfoDosar& r) {
    if (const TWorkRecord* rec = w->RowRecord()) r = *rec->Dosar;
  });
}

TFormInfoDosar* ShowFormInfoDosar(TXStringGrid* grid, const QString& infoCsv, const QString& nrLucr, int row,
                                  TRowCellWriter writer) {
  return OpenInfoDosar(grid, {}, nrLucr, row, std::move(writer),
                       [&](TFormInfoDosar*, TInfoDosar& r) { ReadRowCellText(infoCsv, r); });
}

}  // namespace plovit::cadastre::gui
