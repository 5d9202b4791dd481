#include "FormFilterRef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

#include "FiltersKit.h"
#include "IniFonts.h"
#include "FrmFindReplace.h"
#include "OptVUDLang.h"
#include "MyIniFis.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

QString TR(int line, const char* def) { return FiltersText(line, QString::fromUtf8(def)); }

void SetComboItems(QComboBox* c, const TStringsArray& items, int index) {
  const QSignalBlocker block(c);
  c->clear();
  c->addItems(items);
  c->setCurrentIndex(index < items.size() ? index : -1);
}

}  // namespace

// The filter band: the name and the boxes under their captions.
QGridLayout* TFormFilterRef::BuildFilterBand(bool notar, int boxes) {
  auto* band = new QGridLayout;
  const QStringList labels = notar ? QStringList{TR(3002, "Nume"), TR(3003, "Camera"), TR(3004, "Judeţul"),
                                                  TR(3005, "Circumscriptia"), TR(3006, "Localitate")}
                                   : QStringList{TR(3002, "Nume"), TR(3003, "Camera"), TR(3004, "Judeţul"),
                                                  TR(3005, "Circumscriptia"), TR(3007, "Stare")};
  for (int i = 0; i < labels.size(); ++i) band->addWidget(new QLabel(labels[i], this), 0, i);
  EditNume = new QLineEdit(this);
  EditNume->setObjectName(QStringLiteral("ButtonedEditNume"));
  EditNume->setClearButtonEnabled(true);
  band->addWidget(EditNume, 1, 0);
  static const char* names[4] = {"ComboBoxCam", "ComboBoxJud", "ComboBoxCirc", "ComboBoxLoc"};
  for (int b = 0; b < boxes; ++b) {
    Boxes[b] = new QComboBox(this);
    Boxes[b]->setObjectName(QString::fromLatin1(names[b]));
    if (!(notar && b == 3)) Boxes[b]->setMaxVisibleItems(16);  // the localities: the default count
    band->addWidget(Boxes[b], 1, b + 1);
    Boxes[b]->installEventFilter(this);
  }
  if (!notar) {
    ComboBoxStare = new QComboBox(this);
    ComboBoxStare->setObjectName(QStringLiteral("ComboBoxStare"));
    ComboBoxStare->addItems({QString::fromUtf16(kItemToate), TR(3008, "Activ"), TR(3009, "Suspendat")});
    ComboBoxStare->installEventFilter(this);
    band->addWidget(ComboBoxStare, 1, 4);
  }
  return band;
}

// The list's grid and its menu.
void TFormFilterRef::BuildGrid(bool notar) {
  XStringGridDate = new TXStringGrid(this);
  XStringGridDate->setObjectName(QStringLiteral("XStringGridDate"));
  TXStringGrid* g = XStringGridDate;
  g->SetColCount(notar ? 6 : 9);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->OptionsEx = goExHilightColTitle | goExHilightRow;
  const QStringList heads = notar ? QStringList{TR(3002, "Nume"), TR(3003, "Camera"), TR(3004, "Judeţul"),
                                                 TR(3005, "Circumscripţia"), TR(3006, "Localitate")}
                                  : QStringList{TR(3002, "Nume"),    TR(3003, "Camera"),  TR(3004, "Judeţul"),
                                                 TR(3005, "Circumscripţia"), TR(3010, "Asociat"), TR(3011, "Sediul"),
                                                 TR(3012, "Telefon"), TR(3013, "Email")};
  for (int c = 0; c < heads.size(); ++c) g->SetCells(c + 1, 0, heads[c]);
  const std::vector<int> widths = notar ? std::vector<int>{34, 280, 130, 140, 140, 135}
                                        : std::vector<int>{34, 180, 100, 95, 100, 90, 90, 85, 85};
  for (size_t c = 0; c < widths.size(); ++c) g->SetColWidths(int(c), g->S(widths[c]));
  g->SetNumberingForCol(0);
  InstallCellHint(g);
  BuildPopup();
}

// The bottom bar: the titles' choices and the dialog's buttons.
QHBoxLayout* TFormFilterRef::BuildBottomBar(bool notar) {
  auto* bottom = new QHBoxLayout;
  if (notar) {
    CheckBoxAddTitl = new QCheckBox(TR(3014, "Adaugă titulatura"), this);
    EditTextTitl = new QLineEdit(this);
    EditTextTitl->setObjectName(QStringLiteral("EditTextTitl"));
    EditTextTitl->setMaximumWidth(XStringGridDate->S(120));
    bottom->addWidget(CheckBoxAddTitl);
    bottom->addWidget(EditTextTitl);
  } else {
    CheckBoxAddTitl = new QCheckBox(TR(3015, "Adaugă BEJ la titulatura persoanei (nerecomandat)"), this);
    CheckBoxAddAsoc = new QCheckBox(TR(3016, "Adaugă birourile asociate"), this);
    CheckBoxAddAsoc->setObjectName(QStringLiteral("CheckBoxAddAsoc"));
    bottom->addWidget(CheckBoxAddTitl);
    bottom->addWidget(CheckBoxAddAsoc);
  }
  CheckBoxAddTitl->setObjectName(QStringLiteral("CheckBoxAddTitul"));
  bottom->addStretch(1);
  ButtonAdd = new QPushButton(TR(3017, "Adaugă"), this);
  ButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
  ButtonCancel = new QPushButton(TR(3018, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonAdd->setDefault(true);
  bottom->addWidget(ButtonAdd);
  bottom->addWidget(ButtonCancel);
  return bottom;
}

// The window's events: the filters, the title, the buttons and the grid.
void TFormFilterRef::ConnectWindow(int boxes) {
  for (int b = 0; b < boxes; ++b)
    connect(Boxes[b], &QComboBox::currentIndexChanged, this, [this, b] { BoxChanged(b); });
  if (ComboBoxStare)
    connect(ComboBoxStare, &QComboBox::currentIndexChanged, this, [this](int i) {
      FList.StateIndex = i;
      FillGrid();
    });
  if (EditTextTitl) {
    connect(CheckBoxAddTitl, &QCheckBox::toggled, EditTextTitl, &QWidget::setEnabled);
    connect(EditTextTitl, &QLineEdit::editingFinished, this,
            [this] { EditTextTitl->setText(TrimBlanks(EditTextTitl->text())); });
  }
  TXStringGrid* g = XStringGridDate;
  connect(ButtonAdd, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, [this] {
    if (!ui::CloseFindReplaceDialog()) reject();
  });
  connect(EditNume, &QLineEdit::textChanged, this, [this](const QString& t) {
    FList.NameFilter = t;
    FillGrid();
  });
  g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateButtonAdd(); };
  g->OnSelectionMoved = [this](TXStringGrid*, const TGridRect&, const TGridRect&) { UpdateButtonAdd(); };
  g->viewport()->installEventFilter(this);
}

// The window's place and the columns' widths as they were saved.
void TFormFilterRef::RestoreGridPlacement() {
  TXStringGrid* g = XStringGridDate;
  resize(g->S(904), g->S(501));
  RestoreFiltersPlacement(this, PlacementSection());
  {
    TIniFis prog(FiltersSettingsFile(), true);
    QList<int32_t> w;
    for (int c = 0; c < g->ColCount(); ++c) w << g->ColWidths(c);
    prog.ReadIntItems(PlacementSection(), QStringLiteral("GridDate"), logicalDpiX(),
                      prog.ReadInteger(PlacementSection(), QStringLiteral("DPI"), kDefaultDpi), w);
    for (int c = 0; c < w.size() && c < g->ColCount(); ++c)
      if (w[c] > 0) g->SetColWidths(c, w[c]);
  }
}

// The table: the title names its file; a missing or an empty list is said.
void TFormFilterRef::LoadList(bool notar) {
  const QString pattern = notar ? TR(3000, "Selectaţi notarii (Fişier: „...”)")
                                : TR(3001, "Selectaţi executorii judecătoreşti (Fişier: „...”)");
  if (FList.LoadFromFolder(FiltersProgramFolder())) {
    setWindowTitle(QString(pattern).replace(QStringLiteral("..."), FList.FileName()));
    // The shipped table holds its header only, until the official list replaces it.
    if (FList.Entries().isEmpty()) {
      const QString file = QDir(FiltersProgramFolder()).filePath(FList.FileName());
      LabelMissing->setText(TR(3020, "Lista „...” nu conţine nicio intrare: înlocuiţi-o cu lista oficială (aceleaşi "
                                     "coloane)")
                                .replace(QStringLiteral("..."), QDir::toNativeSeparators(file)));
      LabelMissing->show();
    }
  } else {
    setWindowTitle(pattern);
    const QString missing = QDir(FiltersProgramFolder()).filePath(FList.FileName());
    LabelMissing->setText(TR(3019, "Lista nu a fost găsită: „...”").replace(QStringLiteral("..."), missing));
    LabelMissing->show();
    std::fprintf(stderr, "reference list not found: %s\n", qPrintable(missing));
  }
}

// The saved choices (each box's change rebuilds the ones below).
void TFormFilterRef::RestoreChoices(TRefKind kind, int boxes) {
  TRefChoices ch;
  {
    const TIniFis vud(FiltersVudFile(), true);
    ch.Read(vud, kind);
  }
  for (int b = 0; b < boxes; ++b) FillBox(b);
  for (int b = 0; b < boxes; ++b) {
    // The last box takes its index without its change handling (executor: the circumscription).
    if (b == boxes - 1)
      FList.SetBoxIndexOnly(b, ch.index[b] < FList.BoxItems(b).size() ? ch.index[b] : -1);
    else
      FList.SetBoxIndex(b, ch.index[b]);
    for (int k = b; k < boxes; ++k) FillBox(k);
  }
  if (ComboBoxStare) {
    ComboBoxStare->setCurrentIndex(ch.index[3] >= 0 && ch.index[3] < 3 ? ch.index[3] : -1);
    FList.StateIndex = ComboBoxStare->currentIndex();
  }
  CheckBoxAddTitl->setChecked(ch.addTitle);
  if (EditTextTitl) {
    EditTextTitl->setText(ch.title);
    EditTextTitl->setEnabled(ch.addTitle);
  }
  if (CheckBoxAddAsoc) CheckBoxAddAsoc->setChecked(ch.addAsoc);
  if (!FList.FileExists()) ButtonAdd->setEnabled(false);
}

TFormFilterRef::TFormFilterRef(QWidget* owner, TRefKind kind, bool selOnlyName)
    : QDialog(owner), FList(kind), FSelOnlyName(selOnlyName) {
  const bool notar = kind == TRefKind::Notar;
  setObjectName(notar ? QStringLiteral("FormFilterNotar") : QStringLiteral("FormFilterExJud"));
  setSizeGripEnabled(true);
  setMinimumSize(480, 280);
  auto* v = new QVBoxLayout(this);
  const int boxes = notar ? 4 : 3;
  v->addLayout(BuildFilterBand(notar, boxes));  // the name and the boxes
  BuildGrid(notar);                             // the list
  v->addWidget(XStringGridDate, 1);
  LabelMissing = new QLabel(this);
  LabelMissing->setObjectName(QStringLiteral("LabelMissing"));
  LabelMissing->setStyleSheet(QStringLiteral("color: #b00000"));
  LabelMissing->hide();
  v->addWidget(LabelMissing);
  v->addLayout(BuildBottomBar(notar));          // the titles and the buttons
  ConnectWindow(boxes);
  // The options font on the form; the table font at the options size in the
  // grid's rows and the table size in its header; on top while the main
  // form is.
  ApplyFiltersOptFont(this);
  const frame::TIniFonts& fonts = frame::IniFonts();
  XStringGridDate->SetFontInGrid(fonts.tabFontName, fonts.optFontSize, fonts.tabFontSize, 0);
  GuardFiltersDialog(this, false);

  RestoreGridPlacement();
  LoadList(notar);                              // the table, then the saved choices
  RestoreChoices(kind, boxes);
}

TFormFilterRef::~TFormFilterRef() {
  XStringGridDate->viewport()->removeEventFilter(this);
  for (QComboBox* c : {Boxes[0], Boxes[1], Boxes[2], Boxes[3], ComboBoxStare})
    if (c) c->removeEventFilter(this);
}

void TFormFilterRef::BuildPopup() {
  static const char* ro[] = {"Căutaţi ...", "Căutaţi următorul ...", "Înlocuiţi ...", "Decupaţi",
                             "Copiaţi",     "Inseraţi",             "Ştergeţi",      "Selectaţi tot"};
  auto text = [](int i) { return FiltersText(cadastre::olGridFind + i, QString::fromUtf8(ro[i])); };
  TXStringGrid* g = XStringGridDate;
  auto* m = new QMenu(this);
  m->setObjectName(QStringLiteral("PopupMenuGrid"));
  m->addAction(text(0), QKeySequence(QStringLiteral("Ctrl+F")), this, [g] { g->ShowFindReplace(false); });
  m->addAction(text(1), QKeySequence(Qt::Key_F3), this, [g] {
    const ui::TFindReplaceLast& l = ui::FindReplaceLast();
    if (l.TextToFind.isEmpty()) {
      g->ShowFindReplace(false);
      return;
    }
    bool inside = false;
    g->FindText(l.TextToFind, inside, l.OnlyAscii, l.CaseSensitive, true, true, false, l.InSelection);
  });
  QAction* replace = m->addAction(text(2), QKeySequence(QStringLiteral("Ctrl+H")), this, [g] { g->ShowFindReplace(true); });
  m->addSeparator();
  QAction* cut = m->addAction(text(3), QKeySequence(QStringLiteral("Ctrl+X")), this, [g] { g->CutSelection(true, false); });
  QAction* copy = m->addAction(text(4), QKeySequence(QStringLiteral("Ctrl+C")), this, [g] { g->CopySelectionToClipBoard(); });
  QAction* paste = m->addAction(text(5), QKeySequence(QStringLiteral("Ctrl+V")), this, [g] { g->PasteAndSelect(); });
  QAction* del = m->addAction(text(6), QKeySequence(Qt::Key_Delete), this, [g] { g->ClearSelection(false); });
  m->addAction(text(7), QKeySequence(QStringLiteral("Ctrl+A")), this, [g] { g->SelectAllCells(); });
  // A read-only list: only copying, finding and selecting.
  connect(m, &QMenu::aboutToShow, this, [=] {
    replace->setEnabled(false);
    cut->setEnabled(false);
    paste->setEnabled(false);
    del->setEnabled(false);
    copy->setEnabled(g->EnabledToCopy());
  });
  g->PopupMenu = m;
}

QString TFormFilterRef::PlacementSection() const {
  return FList.Kind() == TRefKind::Notar ? QStringLiteral("FormFiltreNotar setting")
                                         : QStringLiteral("FormFiltreExJud setting");
}

void TFormFilterRef::FillBox(int box) {
  if (Boxes[box]) SetComboItems(Boxes[box], FList.BoxItems(box), FList.BoxIndex(box));
}

void TFormFilterRef::BoxChanged(int box) {
  FList.SetBoxIndex(box, Boxes[box]->currentIndex());
  for (int b = box + 1; b < FList.BoxCount(); ++b) FillBox(b);
  FillGrid();
}

void TFormFilterRef::FillGrid() {
  if (FStopSelect) return;
  TXStringGrid* g = XStringGridDate;
  FShown = FList.Filtered();
  g->SetRowCount(std::max(2, int(FShown.size()) + 1));
  for (int r = 1; r < g->RowCount(); ++r)
    for (int c = 1; c < g->ColCount(); ++c)
      g->SetCells(c, r, r - 1 < FShown.size() ? FList.GridText(FShown[r - 1], c) : QString());
  g->SetCol(1);
  g->SetRow(1);
  UpdateButtonAdd();
}

void TFormFilterRef::UpdateButtonAdd() {
  if (!FList.FileExists()) {
    ButtonAdd->setEnabled(false);
    return;
  }
  if (!FSelOnlyName) {
    ButtonAdd->setEnabled(true);
    return;
  }
  const TXStringGrid* g = XStringGridDate;
  const TGridRect s = g->Selection();
  ButtonAdd->setEnabled(g->Col() == 1 && !g->Cells(1, g->Row()).isEmpty() && s.Top == s.Bottom);
}

bool TFormFilterRef::eventFilter(QObject* watched, QEvent* e) {
  // Backspace or Delete in a box brings it back to "Toate".
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    for (QComboBox* c : {Boxes[0], Boxes[1], Boxes[2], Boxes[3], ComboBoxStare})
      if (c && watched == c && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        c->hidePopup();
        if (c->currentIndex() != 0) c->setCurrentIndex(0);
        return true;
      }
  }
  // A double click picks, in the single-pick mode, when "Adaugă" may.
  if (FSelOnlyName && watched == XStringGridDate->viewport() && e->type() == QEvent::MouseButtonDblClick &&
      ButtonAdd->isEnabled()) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void TFormFilterRef::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FStopSelect) return;
  if (EditTextTitl && !EditNume->text().isEmpty() && !EditTextTitl->text().isEmpty())
    EditNume->setText(TRefList::StripTitle(EditNume->text(), EditTextTitl->text()));
  FStopSelect = false;
  FillGrid();
}

void TFormFilterRef::done(int r) {
  ui::CloseFindReplaceDialog();
  // The choices and the placement; a failure is reported and never keeps the dialog.
  TRefChoices ch;
  for (int b = 0; b < FList.BoxCount(); ++b) ch.index[b] = Boxes[b]->currentIndex();
  if (ComboBoxStare) ch.index[3] = ComboBoxStare->currentIndex();
  ch.addTitle = CheckBoxAddTitl->isChecked();
  if (EditTextTitl) ch.title = EditTextTitl->text();
  if (CheckBoxAddAsoc) ch.addAsoc = CheckBoxAddAsoc->isChecked();
  {
    TIniFis vud(FiltersVudFile(), false);
    ch.Write(vud, FList.Kind());
    vud.UpdateFile();
    vud.SetOnlyRead(true);
  }
  SaveFiltersPlacement(this, PlacementSection(), [this](TIniFis& ini) {
    QList<int32_t> w;
    for (int c = 0; c < XStringGridDate->ColCount(); ++c) w << XStringGridDate->ColWidths(c);
    ini.WriteIntItems(PlacementSection(), QStringLiteral("GridDate"), w);
  });
  QDialog::done(r);
}

// ---------------------------------------------------------------- entries

QString ShowFormFilterNotar(QWidget* owner, const QString& nameFilter) {
  TFormFilterRef f(owner, TRefKind::Notar, true);
  f.EditNume->setText(nameFilter);
  f.ButtonAdd->setEnabled(false);
  if (RunFiltersDialog(f) != QDialog::Accepted || f.Shown().isEmpty()) return {};
  const int row = f.XStringGridDate->Row();
  return TRefList::PickResult(f.XStringGridDate->Cells(1, row), f.CheckBoxAddTitl->isChecked(),
                              f.EditTextTitl->text());
}

bool ShowFormFilterNotarAll(QWidget* owner, TStringsArray& names) {
  names.clear();
  TFormFilterRef f(owner, TRefKind::Notar, false);
  f.CheckBoxAddTitl->hide();
  f.EditTextTitl->hide();
  if (RunFiltersDialog(f) != QDialog::Accepted || f.Shown().isEmpty()) return false;
  for (int e : f.Shown()) names.append(TrimBlanks(f.List().Name(e)));
  return true;
}

bool ShowFormFilterExJud(QWidget* owner, TStringsArray& names, TStringsArray& titles) {
  names.clear();
  titles.clear();
  TFormFilterRef f(owner, TRefKind::ExJud, false);
  if (RunFiltersDialog(f) != QDialog::Accepted || f.Shown().isEmpty()) return false;
  f.List().ExJudResult(f.Shown(), f.CheckBoxAddTitl->isChecked(), f.CheckBoxAddAsoc->isChecked(), names, titles);
  return true;
}

}  // namespace plovit::cadastre::gui
