#include "FrmMakeMentTeren.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "CellEditor.h"
#include "DlgImages.h"
#include "GridPopup.h"
#include "IniFonts.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PropDlgTexts.h"
#include "ScreenFollow.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

QStringList Utf8List(std::initializer_list<const char*> items) {
  QStringList l;
  for (const char* i : items) l << QString::fromUtf8(i);
  return l;
}

const QStringList& Materials() {
  static const QStringList l = Utf8List(
      {"gard de lemn", "gard de lemn cu fundaţie din beton armat", "gard din zidărie",
       "gard din zidărie cu fundaţie din beton armat", "gard din prefabricate din beton", "gard de sârmă",
       "gard de sârmă ghimpată", "gard din plasă de sârmă", "gard din plasă de sârmă cu fundaţie din beton armat",
       "gard metalic", "gard metalic cu fundaţie din beton armat", "gard de tablă", "gard din nuiele", "poartă acces",
       "poartă metalică", "poartă din plasă", "poartă de lemn", "neîmprejmuit"});
  return l;
}

const QStringList& Observations() {
  static const QStringList l = Utf8List(
      {"(fundaţia gardului este amplasată pe proprietatea vecină)",
       "(fundaţia gardului este amplasată în interiorul acestei proprietăţi)",
       "(gardul este amplasat pe proprietatea vecină)", "(gardul este amplasat în interiorul acestei proprietăţi)",
       "(limita este reprezentată de axul fundaţiei gardului)", "(limită marcată prin ţăruşi)",
       "(limită marcată prin ţăruşi din lemn)", "(limită marcată prin ţăruşi metalici)",
       "(limită marcată prin stâlpi)", "(limită marcată prin stâlpi din lemn)",
       "(limită marcată prin stâlpi metalici)", "(limită marcată prin borne)",
       "(limită marcată prin borne de hotar)"});
  return l;
}

QComboBox* EditableCombo(QWidget* owner, const char* name, const QStringList& items) {
  auto* c = new QComboBox(owner);
  c->setObjectName(QLatin1String(name));
  c->setEditable(true);
  c->addItems(items);
  c->setMaxVisibleItems(int(items.size()));
  c->setCurrentIndex(-1);
  c->setEditText(QString());
  return c;
}

}  // namespace

TFormMakeMentTeren::TFormMakeMentTeren(QWidget* owner, const QStringList& labels)
    : QDialog(owner), FLabels(OfferedPointLabels(labels)) {
  setObjectName(QStringLiteral("FormMakeMentTeren"));
  setWindowTitle(PropTxt(335, "Menţiune teren"));
  const frame::TIniFonts& fonts = frame::IniFonts();
  {
    QFont f = font();
    fonts.SetFontToOpt(f);
    setFont(f);
  }
  auto* v = new QVBoxLayout(this);
  CheckFaraLoc = new QCheckBox(PropTxt(336, "Imobil înregistrat în planul cadastral fără localizare certă datorită "
                                            "lipsei planului parcelar."),
                               this);
  CheckFaraLoc->setObjectName(QStringLiteral("CheckFaraLoc"));
  v->addWidget(CheckFaraLoc);
  auto* top = new QHBoxLayout;
  auto* sidesLabel = new QLabel(PropTxt(337, "&Descrierea laturilor vecinătăţilor"), this);
  sidesLabel->setObjectName(QStringLiteral("LabelLaturi"));
  top->addWidget(sidesLabel, 0, Qt::AlignBottom);
  auto* group = new QGroupBox(PropTxt(338, "Tip împrejmuire"), this);
  group->setObjectName(QStringLiteral("GroupFence"));
  auto* gl = new QHBoxLayout(group);
  auto* bg = new QButtonGroup(this);
  const char* fences[3] = {"Neîmprejmuit", "Complet împrejmuit", "Parţial împrejmuit"};
  for (int i = 0; i < 3; ++i) {
    RadioFence[i] = new QRadioButton(PropTxt(339 + i, fences[i]), group);
    RadioFence[i]->setObjectName(QStringLiteral("RadioFence%1").arg(i));
    bg->addButton(RadioFence[i], i);
    gl->addWidget(RadioFence[i]);
  }
  top->addWidget(group, 1);
  v->addLayout(top);

  BuildSidesGrid(sidesLabel);
  TXStringGrid* g = XStringGridLatVec;
  v->addWidget(g);
  auto* tools = new QHBoxLayout;
  ButtonAdd = PropToolButton(this, "ButtonAdd", QStringLiteral("+"), 351, "Adăugaţi un rând");
  ButtonDel = PropToolButton(this, "ButtonDel", QStringLiteral("-"), 352, "Ştergeţi rândul");
  ButtonUp = PropToolButton(this, "ButtonUp", QStringLiteral("\u2191"), 353, "Mutaţi rândul în sus");
  ButtonDown = PropToolButton(this, "ButtonDown", QStringLiteral("\u2193"), 354, "Mutaţi rândul în jos");
  for (QToolButton* b : {ButtonAdd, ButtonDel, ButtonUp, ButtonDown}) tools->addWidget(b);
  CheckIntermediate =
      new QCheckBox(PropTxt(346, "Adaugă punctele intermediare respecând ordinea punctelor"), this);
  CheckIntermediate->setObjectName(QStringLiteral("CheckIntermediate"));
  CheckIntermediate->setChecked(true);
  tools->addSpacing(g->S(12));
  tools->addWidget(CheckIntermediate);
  tools->addStretch(1);
  v->addLayout(tools);
  auto* marks = new QHBoxLayout;
  CheckLimita = new QCheckBox(PropTxt(347, "Limita este marcată prin"), this);
  CheckLimita->setObjectName(QStringLiteral("CheckLimita"));
  ComboMarks = EditableCombo(this, "ComboMarks",
                             Utf8List({"ţăruşi", "ţăruşi din lemn", "ţăruşi metalici", "stâlpi", "stâlpi din lemn",
                                       "stâlpi metalici", "borne", "borne de hotar"}));
  marks->addWidget(CheckLimita);
  marks->addWidget(ComboMarks, 1);
  v->addLayout(marks);
  auto* fence = new QHBoxLayout;
  CheckGard = new QCheckBox(PropTxt(348, "Gardul"), this);
  CheckGard->setObjectName(QStringLiteral("CheckGard"));
  ComboFenceKind = EditableCombo(
      this, "ComboFenceKind",
      Utf8List({"de lemn", "de lemn cu fundaţie din beton armat", "din zidărie",
                "din zidărie cu fundaţie din beton armat", "din prefabricate din beton", "de sârmă",
                "de sârmă ghimpată", "din plasă de sârmă", "din plasă de sârmă cu fundaţie din beton armat", "metalic",
                "metalic cu fundaţie din beton armat", "de tablă", "din nuiele"}));
  auto* through = new QLabel(PropTxt(349, "ce trece prin punctele"), this);
  through->setObjectName(QStringLiteral("LabelThrough"));
  EditFencePoints = new QLineEdit(this);
  EditFencePoints->setObjectName(QStringLiteral("EditFencePoints"));
  auto* notLimit = new QLabel(PropTxt(350, "nu reprezintă limita de proprietate."), this);
  notLimit->setObjectName(QStringLiteral("LabelNotLimit"));
  fence->addWidget(CheckGard);
  fence->addWidget(ComboFenceKind, 1);
  fence->addWidget(through);
  fence->addWidget(EditFencePoints);
  fence->addWidget(notLimit);
  v->addLayout(fence);
  auto* memoLabel = new QLabel(PropTxt(328, "Textul menţiunii:"), this);
  memoLabel->setObjectName(QStringLiteral("LabelMemo"));
  v->addWidget(memoLabel);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setFixedHeight(fontMetrics().lineSpacing() * 5 + 2 * Memo->frameWidth() + 8);
  v->addWidget(Memo);
  auto* buttons = new QHBoxLayout;
  ButtonSave = new QPushButton(PropTxt(329, "Salvaţi menţiunea"), this);
  ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
  ButtonSave->setDefault(true);
  ButtonCancel = new QPushButton(PropTxt(330, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->addStretch(1);
  buttons->addWidget(ButtonSave);
  buttons->addWidget(ButtonCancel);
  v->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  connect(ButtonSave, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Memo, &QPlainTextEdit::textChanged, this,
          [this] { ButtonSave->setEnabled(!Memo->toPlainText().isEmpty()); });
  connect(bg, &QButtonGroup::idClicked, this, [this] { AllChange(); });
  for (QCheckBox* c : {CheckFaraLoc, CheckIntermediate, CheckLimita, CheckGard})
    connect(c, &QCheckBox::toggled, this, [this] { AllChange(); });
  for (QComboBox* c : {ComboMarks, ComboFenceKind})
    connect(c, &QComboBox::currentTextChanged, this, [this] { AllChange(); });
  connect(EditFencePoints, &QLineEdit::textChanged, this, [this] { AllChange(); });
  connect(ButtonAdd, &QToolButton::clicked, this, [this] { AddRow(); });
  connect(ButtonDel, &QToolButton::clicked, this, [this] { DeleteRow(); });
  connect(ButtonUp, &QToolButton::clicked, this, [this] { MoveRow(true); });
  connect(ButtonDown, &QToolButton::clicked, this, [this] { MoveRow(false); });
  g->OnExit = [this](TXStringGrid*) { AllChange(); };
  g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateEnabled(); };
  g->OnCellTextChanged = [this](TXStringGrid*, int, int, const QString&) { AllChange(); };
  MakeGridPopup(this, g, false, [this] {
    XStringGridLatVec->viewport()->update();
    AllChange();
  })->setObjectName(QStringLiteral("PopupMenuGrid"));
  AllChange();
  Memo->clear();
}

// The grid of the sides: its columns and their editors, in the table font
// with its rows at the options size and a two-line header at the table size.
void TFormMakeMentTeren::BuildSidesGrid(QLabel* sidesLabel) {
  const frame::TIniFonts& fonts = frame::IniFonts();
  XStringGridLatVec = new TXStringGrid(this);
  TXStringGrid* g = XStringGridLatVec;
  g->setObjectName(QStringLiteral("XStringGridLatVec"));
  sidesLabel->setBuddy(g);
  g->SetColCount(5);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExMultiLineOnlyForHeader;
  g->SetCells(1, 0, PropTxt(342, "De la punctul"));
  g->SetCells(2, 0, PropTxt(343, "La punctul"));
  g->SetCells(3, 0, PropTxt(344, "Felul materializării limitei de proprietate"));
  g->SetCells(4, 0, PropTxt(345, "Observaţii"));
  FEdPoints = new TComboCellEditor(this);
  FEdPoints->SetItems(FLabels);
  FEdMaterial = new TComboCellEditor(this);
  FEdMaterial->SetItems(Materials());
  FEdMaterial->SetDropDownCount(20);
  FEdObs = new TComboCellEditor(this);
  FEdObs->SetItems(Observations());
  FEdObs->SetDropDownCount(16);
  g->Columns(1)->SetEditor(FEdPoints);
  g->Columns(2)->SetEditor(FEdPoints);
  g->Columns(3)->SetEditor(FEdMaterial);
  g->Columns(4)->SetEditor(FEdObs);
  g->SetColWidths(0, g->S(24));
  g->SetColWidths(1, g->S(80));
  g->SetColWidths(2, g->S(80));
  g->SetColWidths(3, g->S(260));
  g->SetColWidths(4, g->S(300));
  // The table font, the rows at the options size, a two-line header at the
  // table size.
  g->SetFontInGrid(fonts.tabFontName, fonts.optFontSize, fonts.tabFontSize, 0);
  g->SetDefaultRowHeight(g->S(18) + 1);
  g->SetFirstRowHeight(g->Columns(1)->HeaderFont, 2);
  g->setMinimumSize(g->S(760), g->S(130));
}

TFormMakeMentTeren::~TFormMakeMentTeren() = default;

void TFormMakeMentTeren::ApplyResolution(int dpi) {
  if (!FImages)
    FImages = std::make_unique<TDlgImages>(
        TDlgImages::TButtons{{ButtonAdd, QStringLiteral("Add")},
                             {ButtonDel, QStringLiteral("Remove")},
                             {ButtonUp, QStringLiteral("MoveUp")},
                             {ButtonDown, QStringLiteral("MoveDown")}},
        TDlgImages::TButtons{{ButtonSave, QStringLiteral("SaveFile")}, {ButtonCancel, QStringLiteral("Exit")}});
  FImages->Apply(dpi);
}

void TFormMakeMentTeren::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ui::FollowScreenResolution(this, [this] { ApplyResolution(logicalDpiX()); });
  ApplyResolution(logicalDpiX());
}

bool TFormMakeMentTeren::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) ApplyResolution(logicalDpiX());
  return QDialog::event(e);
}

TMentTerenOptions TFormMakeMentTeren::Options() const {
  TMentTerenOptions o;
  o.faraLocalizare = CheckFaraLoc->isChecked();
  for (int i = 0; i < 3; ++i)
    if (RadioFence[i]->isChecked()) o.fenceType = i;
  const TXStringGrid* g = XStringGridLatVec;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    o.sides.append({g->Cells(1, r), g->Cells(2, r), g->Cells(3, r), g->Cells(4, r)});
  o.addIntermediate = CheckIntermediate->isEnabled() && CheckIntermediate->isChecked();
  o.pointLabels = FLabels;
  o.limitaMarcata = CheckLimita->isEnabled() && CheckLimita->isChecked();
  o.marks = ComboMarks->currentText();
  o.gardul = CheckGard->isChecked();
  o.fenceKind = ComboFenceKind->currentText();
  o.fencePoints = EditFencePoints->text();
  return o;
}

void TFormMakeMentTeren::UpdateEnabled() {
  const bool sides = RadioFence[1]->isChecked() || RadioFence[2]->isChecked();
  XStringGridLatVec->setEnabled(sides);
  CheckIntermediate->setEnabled(!FLabels.isEmpty());
  CheckLimita->setEnabled(RadioFence[0]->isChecked());
  ComboMarks->setEnabled(CheckLimita->isEnabled() && CheckLimita->isChecked());
  ComboFenceKind->setEnabled(CheckGard->isChecked());
  EditFencePoints->setEnabled(CheckGard->isChecked());
  const TXStringGrid* g = XStringGridLatVec;
  const int row = g->Row();
  ButtonAdd->setEnabled(sides && g->GetPossibleToAddRow(row));
  ButtonDel->setEnabled(sides && g->GetPossibleToDelRow(row));
  ButtonUp->setEnabled(sides && g->GetPossibleToMoveUpRow(row));
  ButtonDown->setEnabled(sides && g->GetPossibleToMoveDownRow(row));
}

void TFormMakeMentTeren::AllChange() {
  UpdateEnabled();
  Memo->setPlainText(ComposeMentTeren(Options()));
}

QString TFormMakeMentTeren::MemoText() const { return Memo->toPlainText(); }

void TFormMakeMentTeren::AddRow() {
  TXStringGrid* g = XStringGridLatVec;
  g->InsertRow(g->Row() + 1);
  AllChange();
}

void TFormMakeMentTeren::DeleteRow() {
  TXStringGrid* g = XStringGridLatVec;
  const int row = g->Row();
  if (!g->IsWhiteRow(row)) return;
  g->SelectRow(row);
  if (!g->RowIsEmpty(row) && AskQuestionVUD(302) != 6) return;
  g->DeleteRow(row);
  AllChange();
}

void TFormMakeMentTeren::MoveRow(bool up) {
  TXStringGrid* g = XStringGridLatVec;
  const int row = g->Row();
  const int to = up ? row - 1 : row + 1;
  if (!g->IsWhiteRow(to) || !g->IsWhiteRow(row)) return;
  g->SwapRows(row, to, true);
  AllChange();
}

bool ShowFormMakeMentTeren(QWidget* owner, const TParcela* parcela, QString& mention) {
  QStringList labels;
  if (parcela)
    for (const TParcPoint& p : parcela->LstPoint()) labels << p.GetStrNoPt();
  TFormMakeMentTeren form(owner, labels);
  if (form.exec() != QDialog::Accepted) return false;
  mention = MentionToOneLine(form.MemoText());
  return true;
}

}  // namespace plovit::cadastre::gui
