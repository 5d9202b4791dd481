#include "FormFiltreAct.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstdio>

#include "CellEditor.h"
#include "EditorGridVUD.h"
#include "FiltersKit.h"
#include "IniFonts.h"
#include "FiltruAutAct.h"
#include "FisUtil.h"
#include "FormFilterRef.h"
#include "FrmDlgSelItem.h"
#include "FrmFindReplace.h"
#include "MsgVUD.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "PageGeneral.h"
#include "SirutaVUD.h"
#include "StrList.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

QString TA(int line, const char* def) { return FiltersText(line, QString::fromUtf8(def)); }

// The grid menu's shared lines: find, find next, replace, cut, copy, paste, delete, select all.
QString GridMenuText(int i) {
  static const char* ro[] = {"Căutaţi ...", "Căutaţi următorul ...", "Înlocuiţi ...", "Decupaţi",
                             "Copiaţi",     "Inseraţi",             "Ştergeţi",      "Selectaţi tot"};
  return FiltersText(cadastre::olGridFind + i, QString::fromUtf8(ro[i]));
}

}  // namespace

// ---------------------------------------------------------------- common frame

TFormFiltreAct::TFormFiltreAct(QWidget* owner, std::unique_ptr<TFiltreTables> tables, bool authority)
    : QDialog(owner), FTables(std::move(tables)) {
  setObjectName(authority ? QStringLiteral("FormFiltreAutAct") : QStringLiteral("FormFiltreNrAct"));
  setSizeGripEnabled(true);
  setMinimumSize(540, 360);
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  auto* v = new QVBoxLayout(this);
  PageControlFiltre = new QTabWidget(this);
  PageControlFiltre->setObjectName(QStringLiteral("PageControlFiltre"));
  v->addWidget(PageControlFiltre, 1);
  FPanel = new QWidget(this);
  FPanel->setObjectName(QStringLiteral("PanelSwitches"));
  v->addWidget(FPanel);
  auto* bottom = new QHBoxLayout;
  ButtonLoadDef = new QPushButton(TA(3066, "Încărcaţi valorile implicite"), this);
  ButtonLoadDef->setObjectName(QStringLiteral("ButtonLoadDef"));
  ButtonSaveFile = new QToolButton(this);
  ButtonSaveFile->setObjectName(QStringLiteral("ButtonSaveFile"));
  ButtonSaveFile->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  ButtonSaveFile->setToolTip(TA(3067, "Salvaţi filtrele în fişier"));
  ButtonLoadFile = new QToolButton(this);
  ButtonLoadFile->setObjectName(QStringLiteral("ButtonLoadFile"));
  ButtonLoadFile->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  ButtonLoadFile->setToolTip(TA(3068, "Încărcaţi filtrele din fişier"));
  ButtonOK = new QPushButton(TA(3069, "OK"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonCancel = new QPushButton(TA(3070, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonOK->setDefault(true);
  bottom->addWidget(ButtonLoadDef);
  bottom->addWidget(ButtonSaveFile);
  bottom->addWidget(ButtonLoadFile);
  bottom->addStretch(1);
  bottom->addWidget(ButtonOK);
  bottom->addWidget(ButtonCancel);
  v->addLayout(bottom);
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    if (OkClick()) accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] {
    if (!ui::CloseFindReplaceDialog()) reject();
  });
  connect(ButtonLoadDef, &QPushButton::clicked, this, [this] { LoadDefClick(); });
  connect(ButtonSaveFile, &QToolButton::clicked, this, [this] {
    ui::CloseFindReplaceDialog();
    const QString dir = NearestExistingDir(QFileInfo(FLastFilterFile).absolutePath());
    QFileDialog d(this, TA(3071, "Salvează filtre în fişier"), dir, FFileFilter);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(FFileExt);
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) SaveFilterFile(d.selectedFiles().first());
  });
  connect(ButtonLoadFile, &QToolButton::clicked, this, [this] {
    ui::CloseFindReplaceDialog();
    const QString dir = NearestExistingDir(QFileInfo(FLastFilterFile).absolutePath());
    const QString f = QFileDialog::getOpenFileName(this, TA(3072, "Încarcă filtre din fişier"), dir, FFileFilter);
    if (!f.isEmpty()) LoadFilterFile(f);
  });
  PopupMenu = new QMenu(this);
  BuildPopup();
  resize(844, 641);
}

TFormFiltreAct::~TFormFiltreAct() {
  // The editors go before the grids that hold them.
  FEditors.clear();
}

void TFormFiltreAct::ApplyFonts() {
  // The options font on the form; the table font at the options size in the
  // grids' rows and the table size in their headers.
  ApplyFiltersOptFont(this);
  const frame::TIniFonts& fonts = frame::IniFonts();
  for (TXStringGrid* g : XStringGridFiltru)
    if (g) g->SetFontInGrid(fonts.tabFontName, fonts.optFontSize, fonts.tabFontSize, 0);
}

TXStringGrid* TFormFiltreAct::GetGridFiltru(int filter) const {
  return filter >= 1 && filter <= kFilterTableCount ? XStringGridFiltru[filter - 1] : nullptr;
}

void TFormFiltreAct::AddEditor(TXStringGrid* g, int col, std::unique_ptr<TCellEditor> e) {
  e->OnExitEdit = [this, g](QObject*, int c, int r, int, bool, QString& text) {
    CheckText(g, text, g->Cells(c, r));
  };
  g->Columns(col)->SetEditor(e.get());
  FEditors.push_back(std::move(e));
}

void TFormFiltreAct::AddTextEditor(TXStringGrid* g, int col) { AddEditor(g, col, std::make_unique<TEditCellEditor>(this)); }

void TFormFiltreAct::Refuse(TXStringGrid* g, const QString& text) {
  FLastRefusal = TA(3075, "Textul nu poate conţine „•” sau ghilimele: „...”").replace(QStringLiteral("..."), text);
  std::fprintf(stderr, "%s\n", qPrintable(FLastRefusal));
  QToolTip::showText(g->mapToGlobal(QPoint(g->width() / 3, g->height() / 3)), FLastRefusal, g);
}

bool TFormFiltreAct::CheckText(TXStringGrid* g, QString& text, const QString& oldText) {
  if (IsStorableFilterText(text)) return true;
  Refuse(g, text);
  text = oldText;
  return false;
}

void TFormFiltreAct::TablesToGrids() {
  for (int k = 1; k <= kFilterTableCount; ++k) {
    TXStringGrid* g = GetGridFiltru(k);
    const TFiltreTables::TRows& rows = FTables->Rows(k);
    g->SetRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
      for (int c = 0; c < FTables->ColCount(k); ++c) g->SetCells(c + 1, r + 1, rows[r].value(c));
    g->SetCol(1);
    g->SetRow(1);
  }
  AfterTablesToGrids();
}

void TFormFiltreAct::GridsToTables() {
  BeforeGridsToTables();
  for (int k = 1; k <= kFilterTableCount; ++k) {
    TXStringGrid* g = GetGridFiltru(k);
    g->ForceToStopCellEditing();
    TFiltreTables::TRows rows;
    for (int r = 1; r < g->RowCount(); ++r) {
      TStringsArray row;
      for (int c = 1; c <= FTables->ColCount(k); ++c) row.append(g->Cells(c, r));
      rows.append(row);
    }
    FTables->SetRows(k, rows);
  }
}

bool TFormFiltreAct::OkClick() {
  ui::CloseFindReplaceDialog();
  GridsToTables();
  int k = 0, r = 0, c = 0;
  if (FTables->FindUnstorableCell(k, r, c)) {
    PageControlFiltre->setCurrentIndex(k - 1);
    GetGridFiltru(k)->SetCol(c);
    GetGridFiltru(k)->SetRow(r);
    Refuse(GetGridFiltru(k), FTables->Rows(k).at(r - 1).at(c - 1));
    return false;
  }
  QString why;
  if (FTables->SaveToVud(FiltersVudFile(), &why)) {
    TablesToGrids();
    return true;
  }
  // The settings object has told the user; the edits stay in the dialog.
  std::fprintf(stderr, "filters not saved: %s\n", qPrintable(why));
  TablesToGrids();
  return false;
}

void TFormFiltreAct::LoadDefClick() {
  ui::CloseFindReplaceDialog();
  if (AskQuestionVUD(313) != mrYes) return;
  GridsToTables();
  FTables->LoadDefValues();
  if (auto* aut = dynamic_cast<TFiltreAutActTables*>(FTables.get())) {
    aut->ResetSwitches();
    if (aut->HasText(8)) {
      PageControlFiltre->setCurrentIndex(7);
      if (AskQuestionVUD(3132) == mrYes) aut->ResetRows(8);
    }
  }
  TablesToGrids();
}

bool TFormFiltreAct::SaveFilterFile(const QString& fileName) {
  FLastFilterFile = fileName;
  GridsToTables();
  QString why;
  const bool ok = FTables->SaveToFile(fileName, &why);
  if (!ok) std::fprintf(stderr, "filter file not saved: %s\n", qPrintable(why));
  TablesToGrids();
  return ok;
}

bool TFormFiltreAct::LoadFilterFile(const QString& fileName) {
  FLastFilterFile = fileName;
  GridsToTables();
  QString why;
  const bool ok = FTables->LoadFromFile(fileName, &why);
  if (!ok) {
    ShowMsgVUD(0, why);
    std::fprintf(stderr, "filter file not read: %s\n", qPrintable(why));
  }
  TablesToGrids();
  return ok;
}

void TFormFiltreAct::done(int r) {
  ui::CloseFindReplaceDialog();
  SaveFiltersPlacement(this, FPlacement);
  QDialog::done(r);
}

void TFormFiltreAct::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    ShowFiltersHelp();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFormFiltreAct::event(QEvent* e) {
  // The title bar's help button opens the help page instead of the pointer mode.
  if (e->type() == QEvent::EnterWhatsThisMode && isActiveWindow()) {
    OpenTitleBarHelp([] { ShowFiltersHelp(); });
    return true;
  }
  return QDialog::event(e);
}

void TFormFiltreAct::ChangeCase(TTextCase mode) {
  TXStringGrid* g = FXStringGrid;
  if (!g) return;
  const TGridRect s = g->SelRect();
  for (int r = std::max(1, s.Top); r <= s.Bottom && r < g->RowCount(); ++r)
    for (int c = std::max(1, s.Left); c <= s.Right && c < g->ColCount(); ++c)
      g->SetCells(c, r, TFiltreTables::ChangeTextCase(g->Cells(c, r), mode));
}

void TFormFiltreAct::BuildPopup() {
  QMenu* m = PopupMenu;
  m->addAction(TA(3077, "SCHIMBĂ LA MAJUSCULE"), this, [this] { ChangeCase(TTextCase::Upper); });
  m->addAction(TA(3078, "schimbă la minuscule"), this, [this] { ChangeCase(TTextCase::Lower); });
  m->addAction(TA(3079, "Schimbă La Cazul Titlu"), this, [this] { ChangeCase(TTextCase::Title); });
  m->addAction(TA(3080, "Elimină diacriticele caracterelor"), this, [this] { ChangeCase(TTextCase::NoDiacritics); });
  m->addSeparator();
  auto grid = [this] { return FXStringGrid; };
  QAction* find = m->addAction(GridMenuText(0), this, [grid] { if (auto* g = grid()) g->ShowFindReplace(false); });
  QAction* next = m->addAction(GridMenuText(1), this, [grid] {
    TXStringGrid* g = grid();
    if (!g) return;
    const ui::TFindReplaceLast& l = ui::FindReplaceLast();
    if (l.TextToFind.isEmpty()) {
      g->ShowFindReplace(false);
      return;
    }
    bool inside = false;
    g->FindText(l.TextToFind, inside, l.OnlyAscii, l.CaseSensitive, true, true, false, l.InSelection);
  });
  QAction* replace = m->addAction(GridMenuText(2), this, [grid] { if (auto* g = grid()) g->ShowFindReplace(true); });
  m->addSeparator();
  QAction* cut = m->addAction(GridMenuText(3), this, [grid] { if (auto* g = grid()) g->CutSelection(true, false); });
  QAction* copy = m->addAction(GridMenuText(4), this, [grid] { if (auto* g = grid()) g->CopySelectionToClipBoard(); });
  QAction* paste = m->addAction(GridMenuText(5), this, [grid] { if (auto* g = grid()) g->PasteAndSelect(); });
  QAction* del = m->addAction(GridMenuText(6), this, [grid] { if (auto* g = grid()) g->ClearSelection(false); });
  QAction* all = m->addAction(GridMenuText(7), this, [grid] { if (auto* g = grid()) g->SelectAllCells(); });
  // The grids run find, find next and replace by these keys through the
  // menu; cut, copy, paste and select all are the grids' own actions below.
  const std::pair<QAction*, QKeySequence> keys[] = {
      {find, QKeySequence(Qt::CTRL | Qt::Key_F)},               {next, QKeySequence(Qt::Key_F3)},
      {replace, QKeySequence(Qt::CTRL | Qt::Key_H)},            {cut, QKeySequence(Qt::CTRL | Qt::Key_X)},
      {copy, QKeySequence(Qt::CTRL | Qt::Key_C)},               {paste, QKeySequence(Qt::CTRL | Qt::Key_V)},
      {del, QKeySequence(Qt::Key_Delete)},                      {all, QKeySequence(Qt::CTRL | Qt::Key_A)}};
  for (const auto& [a, k] : keys) {
    a->setShortcut(k);
    a->setShortcutContext(Qt::WidgetShortcut);
  }
  connect(m, &QMenu::aboutToShow, this, [=, this] {
    TXStringGrid* g = FXStringGrid;
    replace->setEnabled(g && (g->Options & goEditing));
    cut->setEnabled(g && g->EnabledToCut());
    copy->setEnabled(g && g->EnabledToCopy());
    paste->setEnabled(g && g->EnabledToPaste());
    del->setEnabled(g && g->EnabledToDelete());
  });
}

// Builds the eight pages; each filter's grid is set up by the kind.
static void BuildPages(TFormFiltreAct& f, const std::function<void(int, TXStringGrid*)>& setup,
                       const std::function<QString(int)>& label, std::array<TXStringGrid*, kFilterTableCount>& grids,
                       QMenu* menu, const std::function<void(TXStringGrid*)>& entered,
                       const std::function<bool(TXStringGrid*, const std::vector<QStringList>&)>& checkPaste) {
  for (int k = 1; k <= kFilterTableCount; ++k) {
    auto* page = new QWidget(f.PageControlFiltre);
    auto* v = new QVBoxLayout(page);
    auto* l = new QLabel(label(k), page);
    l->setObjectName(QStringLiteral("LabelFiltru%1").arg(k));
    v->addWidget(l);
    auto* g = new TXStringGrid(page);
    g->setObjectName(QStringLiteral("XStringGridFiltru%1").arg(k));
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->Options |= goEditing;
    g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow;
    g->SetNumberingForCol(0);
    g->Columns(0)->SetLockedForChanges(true);
    g->PopupMenu = menu;
    // Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A while the grid has the keyboard.
    for (QAction* a : menu->actions())
      if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_X) || a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_C) ||
          a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_V) || a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_A))
        g->addAction(a);
    g->OnEnter = [entered](TXStringGrid* gr) { entered(gr); };
    g->OnCheckPaste = [checkPaste](TXStringGrid* gr, int, int, const std::vector<QStringList>& rows) {
      return checkPaste(gr, rows);
    };
    grids[k - 1] = g;
    setup(k, g);
    g->SetColWidths(0, g->S(30));
    InstallCellHint(g);
    v->addWidget(g, 1);
    f.PageControlFiltre->addTab(page, FiltersText(3032, QStringLiteral("Filtrul %1")).arg(k));
  }
}

// ---------------------------------------------------------------- authority

TFormFiltreAutAct::TFormFiltreAutAct(QWidget* owner)
    : TFormFiltreAct(owner, std::make_unique<TFiltreAutActTables>(), true) {
  setWindowTitle(TA(3030, "Editează filtrele autorităţii din act ce sunt folosite la importul datelor din fişiere CGxml"));
  FPlacement = QStringLiteral("FormFiltreAutAct setting");
  FFileFilter = TA(3073, "Filtre autorităţi (*.fia)");
  FFileExt = QStringLiteral("fia");
  BuildPages(
      *this, [this](int k, TXStringGrid* g) { SetupGrid(k, g); }, [this](int k) { return GridLabel(k); },
      XStringGridFiltru, PopupMenu, [this](TXStringGrid* g) { FXStringGrid = g; },
      [this](TXStringGrid* g, const std::vector<QStringList>& rows) {
        for (const QStringList& r : rows)
          for (const QString& t : r)
            if (!IsStorableFilterText(t)) {
              Refuse(g, t);
              return false;
            }
        return true;
      });
  auto* p = new QGridLayout(FPanel);
  p->setContentsMargins(0, 0, 0, 0);
  SizeCheckBoxAplicaNumeUAT =
      new QCheckBox(TA(3060, "Aplică schimbarea numelui UAT-ului conform adresei imobilului (recomandat)"), FPanel);
  SizeCheckBoxAddComisTP =
      new QCheckBox(TA(3061, "Dacă titlul nu are autoritatea introdusă adaugă comisia CJPSDPAT (recomandat)"), FPanel);
  SizeCheckBoxChgAutMaj = new QCheckBox(TA(3062, "Schimbă textul autorităţii la majuscule (nerecomandat)"), FPanel);
  SizeCheckBoxAplicaNumeUAT->setObjectName(QStringLiteral("SizeCheckBoxAplicaNumeUAT"));
  SizeCheckBoxAddComisTP->setObjectName(QStringLiteral("SizeCheckBoxAddComisTP"));
  SizeCheckBoxChgAutMaj->setObjectName(QStringLiteral("SizeCheckBoxChgAutMaj"));
  ButtonAddLocUAT = new QPushButton(TA(3063, "Adaugă UAT-urile unui judeţ"), FPanel);
  ButtonAddNotari = new QPushButton(TA(3064, "Adaugă notari"), FPanel);
  ButtonAddExJud = new QPushButton(TA(3065, "Adaugă executori judecătoreşti"), FPanel);
  ButtonAddLocUAT->setObjectName(QStringLiteral("ButtonAddLocUAT"));
  ButtonAddNotari->setObjectName(QStringLiteral("ButtonAddNotari"));
  ButtonAddExJud->setObjectName(QStringLiteral("ButtonAddExJud"));
  p->addWidget(SizeCheckBoxAplicaNumeUAT, 0, 0);
  p->addWidget(SizeCheckBoxAddComisTP, 1, 0);
  p->addWidget(SizeCheckBoxChgAutMaj, 2, 0);
  p->addWidget(ButtonAddLocUAT, 0, 1);
  p->addWidget(ButtonAddNotari, 1, 1);
  p->addWidget(ButtonAddExJud, 2, 1);
  connect(ButtonAddLocUAT, &QPushButton::clicked, this, [this] { AddUatClick(); });
  connect(ButtonAddNotari, &QPushButton::clicked, this, [this] {
    PageControlFiltre->setCurrentIndex(7);
    TStringsArray names;
    if (ShowFormFilterNotarAll(this, names) && !names.isEmpty()) AddNames(names, {});
  });
  connect(ButtonAddExJud, &QPushButton::clicked, this, [this] {
    PageControlFiltre->setCurrentIndex(7);
    TStringsArray names, titles;
    if (ShowFormFilterExJud(this, names, titles) && !names.isEmpty()) AddNames(names, titles);
  });
  ApplyFonts();
  PlaceFiltersEditor(this, FPlacement, 844, 641);
  GuardFiltersDialog(this);
  Aut().LoadFromVud(FiltersVudFile());
  TablesToGrids();
}

QString TFormFiltreAutAct::GridLabel(int k) const {
  static const char* ro[] = {
      "1. Filtru de schimbare şi păstrare a titulaturii abreviate pentru primele caractere identificate (majuscule sau minuscule sunt ignorate)",
      "2. Filtru de corectare a cuvintelor ce sunt scrise greşit (majuscule sau minuscule sunt ignorate)",
      "3. Filtru de schimbare a numelor instituţiilor (majuscule sau minuscule sunt ignorate)",
      "4. Filtru de schimbare a titulaturii abreviate pentru primele caractere identificate (majuscule sau minuscule sunt ignorate)",
      "5. Filtru de schimbare doar a primului cuvant identificat (majuscule sau minuscule sunt ignorate)",
      "6. Filtru de schimbare a tuturor cuvintelor identificate (senzitiv la majuscule si minuscule)",
      "7. Filtru de schimbare a numelor localităţilor (majuscule sau minuscule sunt ignorate)",
      "8. Filtru de schimbare a numelor proprii şi de agăugare a titulaturii dacă aceasta nu există (majuscule sau minuscule sunt ignorate)"};
  return TA(3032 + k, ro[k - 1]);
}

void TFormFiltreAutAct::SetupGrid(int k, TXStringGrid* g) {
  g->SetColCount(k == 8 ? 4 : 3);
  g->SetCells(1, 0, TA(3049, "Textul căutat"));
  g->SetCells(2, 0, TA(3050, "Schimbă cu textul ..."));
  g->SetColWidths(1, g->S(380));
  g->SetColWidths(2, g->S(k == 8 ? 300 : 380));
  if (k == 8) {
    g->SetCells(3, 0, TA(3051, "Titulatura"));
    g->SetColWidths(3, g->S(80));
  }
  auto e = std::make_unique<TEditCellEditor>(this);
  // Search texts of filters 1 and 4: six characters, upper case, no blanks around.
  e->OnExitEdit = [this, g, k](QObject*, int c, int r, int, bool, QString& text) {
    if (CheckText(g, text, g->Cells(c, r)) && c == 1 && (k == 1 || k == 4))
      text = TFiltreAutActTables::NormAbbrevKey(text);
  };
  for (int c = 1; c < g->ColCount(); ++c) g->Columns(c)->SetEditor(e.get());
  AddEditor(g, 1, std::move(e));
  // Keep the abbreviation rule when the grid of filter 4 is left.
  if (k == 4)
    g->OnExit = [this](TXStringGrid* gr) {
      for (int r = 1; r < gr->RowCount(); ++r) gr->SetCells(1, r, TFiltreAutActTables::NormAbbrevKey(gr->Cells(1, r)));
    };
}

void TFormFiltreAutAct::AfterTablesToGrids() {
  SizeCheckBoxAplicaNumeUAT->setChecked(Aut().AplicaNumeUAT);
  SizeCheckBoxAddComisTP->setChecked(Aut().AddComisTP);
  SizeCheckBoxChgAutMaj->setChecked(Aut().ChgAutMaj);
}

void TFormFiltreAutAct::BeforeGridsToTables() {
  Aut().AplicaNumeUAT = SizeCheckBoxAplicaNumeUAT->isChecked();
  Aut().AddComisTP = SizeCheckBoxAddComisTP->isChecked();
  Aut().ChgAutMaj = SizeCheckBoxChgAutMaj->isChecked();
}

void TFormFiltreAutAct::AddUatClick() {
  PageControlFiltre->setCurrentIndex(6);
  if (!ObjSiruta().IsLoaded()) {
    const QString file = QDir(FiltersProgramFolder()).filePath(QString::fromUtf16(kSirutaFileName));
    if (!ObjSiruta().LoadFromFile(file)) {
      ShowMsgVUD(6, file);
      std::fprintf(stderr, "administrative units not read: %s\n", qPrintable(file));
      return;
    }
  }
  TStringList counties;
  ObjSiruta().LoadJudete(&counties);
  int sel = -1;
  if (ui::DlgSelItemSimple(this, font().family(), TA(3076, "un judeţ"), QString(), counties, {}, sel) != QDialog::Accepted ||
      sel < 0)
    return;
  TStringList units;
  ObjSiruta().LoadSelSirutaTerAdm(true, sel, &units, false);
  GridsToTables();
  Aut().AddUatNames(units.ToStringList());
  TablesToGrids();
  PageControlFiltre->setCurrentIndex(6);
}

void TFormFiltreAutAct::AddNames(const TStringsArray& names, const TStringsArray& titles) {
  GridsToTables();
  Aut().AddNames(names, titles);
  TablesToGrids();
  PageControlFiltre->setCurrentIndex(7);
}

// ---------------------------------------------------------------- number

TFormFiltreNrAct::TFormFiltreNrAct(QWidget* owner)
    : TFormFiltreAct(owner, std::make_unique<TFiltreNrActTables>(), false) {
  setWindowTitle(TA(3031, "Editează filtrele numerelor actelor ce sunt folosite la importul datelor din fişiere CGxml"));
  FPlacement = QStringLiteral("FormFiltreNrAct setting");
  FFileFilter = TA(3074, "Filtre număr acte (*.fina)");
  FFileExt = QStringLiteral("fina");
  FPanel->hide();
  BuildPages(
      *this, [this](int k, TXStringGrid* g) { SetupGrid(k, g); }, [this](int k) { return GridLabel(k); },
      XStringGridFiltru, PopupMenu, [this](TXStringGrid* g) { FXStringGrid = g; },
      [this](TXStringGrid* g, const std::vector<QStringList>& rows) {
        for (const QStringList& r : rows)
          for (const QString& t : r)
            if (!IsStorableFilterText(t)) {
              Refuse(g, t);
              return false;
            }
        return true;
      });
  LabelNota4 = new TElidedLabel(
      TA(3059, "Notă: Programul adaugă automat în această listă denumirile tuturor actelor predefinite, precum şi variantele lor fără prepoziţia \"de\". După adăugare textele sunt sortate descrescător în funcţie de lungimea acestora."),
      PageControlFiltre->widget(3));
  LabelNota4->setObjectName(QStringLiteral("LabelNota4"));
  static_cast<QVBoxLayout*>(PageControlFiltre->widget(3)->layout())->addWidget(LabelNota4);
  ApplyFonts();
  PlaceFiltersEditor(this, FPlacement, 844, 641);
  GuardFiltersDialog(this);
  Tables().LoadFromVud(FiltersVudFile());
  TablesToGrids();
}

QString TFormFiltreNrAct::GridLabel(int k) const {
  static const char* ro[] = {
      "1. Filtru de separare a textului căutat de un număr (majuscule sau minuscule sunt ignorate)",
      "2. Filtru de schimbare a primului cuvânt găsit (majuscule sau minuscule sunt ignorate)",
      "3. Filtru de corectare a greşelilor de scriere (majuscule sau minuscule sunt ignorate)",
      "4. Filtru de identificare a tipurilor de acte (majuscule sau minuscule sunt ignorate)",
      "5. Filtru de identificare a tipurilor de acte folosind textul autorităţii (majuscule sau minuscule sunt ignorate)",
      "6. Filtru de înlocuire a tipurilor de acte (majuscule sau minuscule sunt ignorate)",
      "7. Filtru de identificare a actelor din textele ce încep cu textul căutat (majuscule sau minuscule sunt ignorate)",
      "8. Filtru de curăţare la final a textului rămas (majuscule sau minuscule sunt ignorate)"};
  return TA(3040 + k, ro[k - 1]);
}

void TFormFiltreNrAct::SetupGrid(int k, TXStringGrid* g) {
  const int cols = Tables().ColCount(k);
  g->SetColCount(cols + 1);
  const QString search = TA(3049, "Textul căutat"), ident = TA(3053, "Text de identificare şi ştergere"),
                type = TA(3054, "Tipul de act asociat");
  QStringList heads;
  switch (k) {
    case 1: heads = {search, TA(3052, "Textul ce se adaugă ...")}; break;
    case 2:
    case 3: heads = {search, TA(3050, "Schimbă cu textul ...")}; break;
    case 4:
    case 7: heads = {ident, type}; break;
    case 5: heads = {ident, TA(3055, "Text corespondent în textul autorităţii"), type}; break;
    case 6: heads = {ident, TA(3056, "De la tipul de act"), TA(3057, "La tipul de act")}; break;
    default: heads = {TA(3058, "Textul ce se şterge")}; break;
  }
  for (int c = 1; c <= cols; ++c) {
    g->SetCells(c, 0, heads.value(c - 1));
    g->SetColWidths(c, g->S(cols == 3 ? 250 : 380));
  }
  auto text = std::make_unique<TEditCellEditor>(this);
  TEditCellEditor* te = text.get();
  std::unique_ptr<TComboCellEditor> combo;
  for (int c = 1; c <= cols; ++c) {
    if (TFiltreNrActTables::IsDeedTypeCol(k, c)) {
      if (!combo) {
        combo = std::make_unique<TComboCellEditor>(this);
        cadastre::gui::FillDeedTypeItems(*combo);
      }
      g->Columns(c)->SetEditor(combo.get());
    } else {
      g->Columns(c)->SetEditor(te);
    }
  }
  AddEditor(g, 1, std::move(text));
  if (combo)
    for (int c = 2; c <= cols; ++c)
      if (TFiltreNrActTables::IsDeedTypeCol(k, c)) {
        AddEditor(g, c, std::move(combo));
        break;
      }
}

// ---------------------------------------------------------------- entries

void ShowFormFiltreAutAct(QWidget* owner) {
  if (ConvertOldGridFilterAutAct(FiltersVudFile(), true)) return;
  TFormFiltreAutAct f(owner);
  RunFiltersDialog(f);
}

void ShowFormFiltreNrAct(QWidget* owner) {
  TFormFiltreNrAct f(owner);
  RunFiltersDialog(f);
}

void RegisterFiltersEditors() {
  RegisterOptEditor(QStringLiteral("aut"), [](QWidget* owner) { ShowFormFiltreAutAct(owner); });
  RegisterOptEditor(QStringLiteral("nract"), [](QWidget* owner) { ShowFormFiltreNrAct(owner); });
}

}  // namespace plovit::cadastre::gui
