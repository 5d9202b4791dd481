#include "FormTextePAD.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "CellEditor.h"
#include "FrmFindReplace.h"
#include "GenValueOptVUD.h"
#include "IniFonts.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PADDrawLspTypes.h"
#include "DocPagesLang.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
constexpr int kMaxTextLength = 80;
}

const TTexteTable& TextePADTable() {
  static const TTexteTable t = [] {
    TTexteTable r;
    r.Caption = QStringLiteral("Editează textele tabelelor din PAD");
    r.Section = QStringLiteral("GridTextsAnxPAD");
    r.Labels = {QStringLiteral("Scara"),
                QStringLiteral("Număr cadastral"),
                QStringLiteral("Suprafaţa măsurată a imobilului"),
                QStringLiteral("Suprafaţa măsurată a imobilului prescurtată"),
                QStringLiteral("Adresa imobilului"),
                QStringLiteral("Număr de carte funciară"),
                QStringLiteral("Unitatea Administrativ Teritorială"),
                QStringLiteral("Titlu tabel mişcare în cazul dezlipirii"),
                QStringLiteral("Titlu tabel mişcare în cazul alipirii"),
                QStringLiteral("Titlu tabel mişcare în cazul rectificare hotar"),
                QStringLiteral("Situaţia actuală"),
                QStringLiteral("Situaţia viitoare"),
                QStringLiteral("Înainte de alipire"),
                QStringLiteral("După alipire"),
                QStringLiteral("Înainte de dezlipire"),
                QStringLiteral("După dezlipire"),
                QStringLiteral("Înainte de rectificarea hotarului"),
                QStringLiteral("După rectificarea hotarului"),
                QStringLiteral("Înainte de alipire / dezlipire UI"),
                QStringLiteral("După alipire / dezlipire UI"),
                QStringLiteral("Număr cadastral prescurtat"),
                QStringLiteral("Suprafaţa"),
                QStringLiteral("Categoria de folosinţă"),
                QStringLiteral("Descrierea imobilului"),
                QStringLiteral("Total"),
                QStringLiteral("A. Date referitoare la teren"),
                QStringLiteral("Număr parcelă"),
                QStringLiteral("Menţiuni"),
                QStringLiteral("B. Date referitoare la construcţii"),
                QStringLiteral("Cod"),
                QStringLiteral("Destinaţia"),
                QStringLiteral("Suprafaţa construită la sol"),
                QStringLiteral("Suprafaţa totală măsurată a imobilului"),
                QStringLiteral("Suprafaţa din act"),
                QStringLiteral("Executant"),
                QStringLiteral("Text confirmare autorizat"),
                QStringLiteral("Semnătura şi ştampila autorizat"),
                QStringLiteral("Data"),
                QStringLiteral("Inspector"),
                QStringLiteral("Text confirmare inspector"),
                QStringLiteral("Semnătura şi parafa inspector"),
                QStringLiteral("Ştampila BCPI")};
    // The drawing of the annex reads the same defaults.
    for (const QString& d : ::plovit::cadastre::DefaultTextePADValues()) r.Defaults << d;
    return r;
  }();
  return t;
}

const TTexteTable& TextePlnsRelTable() {
  static const TTexteTable t = [] {
    TTexteTable r;
    r.Caption = QStringLiteral("Editează textele tabelelor din planşa cu releveul apartament");
    r.Section = QStringLiteral("GridTextePlnsRelev");
    r.Labels = {QStringLiteral("Scara"),
                QStringLiteral("Număr cadastral al terenului"),
                QStringLiteral("Adresa imobilului"),
                QStringLiteral("Număr de carte funciară colectivă"),
                QStringLiteral("Cod unitate individuală (UI)"),
                QStringLiteral("Unitatea Administrativ Teritorială"),
                QStringLiteral("Număr de carte funciară individuală"),
                QStringLiteral("Executant"),
                QStringLiteral("Semnătura şi ştampila autorizat"),
                QStringLiteral("Data"),
                QStringLiteral("Recepţionat"),
                QStringLiteral("Semnătura şi parafa inspector")};
    const auto def = ::plovit::cadastre::DefaultTextePlnsRel();
    r.Defaults = QStringList(def.begin(), def.end());
    return r;
  }();
  return t;
}

QString& FormTexteOptionsFile() {
  static QString name;
  return name;
}

QString FormTexteOptionsFileName() {
  if (!FormTexteOptionsFile().isEmpty()) return FormTexteOptionsFile();
  return QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + u'/' +
         QString::fromLatin1(kFileOptVUD);
}

TFormTexte::TFormTexte(QWidget* owner, const TTexteTable& table) : QDialog(owner), FTable(table) {
  ApplyDocPagesLang();
  const TFormTexteTexts& t = FormTexteTexts();
  // The captions and row labels of the two tables have lines of their own.
  const bool pad = &table == &TextePADTable();
  setWindowTitle(LangOr(pad ? 2135 : 2136, table.Caption));
  const int labelLine = pad ? 2140 : 2185;
  auto* v = new QVBoxLayout(this);
  XStringGridTexte = new TXStringGrid(this);
  XStringGridTexte->setObjectName(QStringLiteral("XStringGridTexte"));
  TXStringGrid* g = XStringGridTexte;
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetColCount(2);
  g->SetRowCount(int(table.Labels.size()) + 1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow;
  g->SetCells(0, 0, t.ColLabels);
  g->SetCells(1, 0, t.ColText);
  for (int i = 0; i < table.Labels.size(); ++i) g->SetCells(0, i + 1, LangOr(labelLine + i, table.Labels[i]));
  g->Columns(0)->SetLockedForChanges(true);
  // The options font on the dialog; the table font on the grid, its rows at
  // the options size, its header at the table size.
  ApplyOptFont(this);
  const frame::TIniFonts& fonts = frame::IniFonts();
  g->SetFontInGrid(fonts.tabFontName, fonts.optFontSize, fonts.tabFontSize, 0);
  FEditor = new TEditCellEditor(this);
  FEditor->SetMaxLength(kMaxTextLength);
  g->Columns(1)->SetEditor(FEditor);
  const QFontMetrics fm(g->font());
  int w0 = fm.horizontalAdvance(t.ColLabels);
  for (int i = 1; i < g->RowCount(); ++i) w0 = std::max(w0, fm.horizontalAdvance(g->Cells(0, i)));
  g->SetColWidths(0, w0 + g->S(16));
  g->SetColWidths(1, g->S(420));
  g->setMouseTracking(true);
  g->viewport()->setMouseTracking(true);
  g->viewport()->installEventFilter(this);
  v->addWidget(g, 1);
  auto* buttons = new QHBoxLayout;
  ButtonDefaults = new QPushButton(t.Defaults, this);
  ButtonOk = new QPushButton(t.Ok, this);
  ButtonCancel = new QPushButton(t.Cancel, this);
  ButtonDefaults->setObjectName(QStringLiteral("ButtonDefaults"));
  ButtonOk->setObjectName(QStringLiteral("ButtonOK"));
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonOk->setDefault(true);
  buttons->addWidget(ButtonDefaults);
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  v->addLayout(buttons);
  connect(ButtonOk, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
  connect(ButtonDefaults, &QPushButton::clicked, this, [this] { LoadDefaultsClick(); });
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenuGrid"));
  PreparePopup();
  g->PopupMenu = PopupMenu;
  resize(g->ColWidths(0) + g->ColWidths(1) + 40, 560);
  LoadTexts();
}

TFormTexte::~TFormTexte() { XStringGridTexte->viewport()->removeEventFilter(this); }

void TFormTexte::LoadTexts() {
  TIniFis ini(FormTexteOptionsFileName(), true);
  const bool has = ini.SectionExists(FTable.Section);
  for (int i = 0; i < FTable.Labels.size(); ++i) {
    const QString key = QStringLiteral("Text") + QString::number(i);
    const QString def = FTable.Defaults.value(i);
    XStringGridTexte->SetCells(1, i + 1, has ? ini.ReadStringGhili(FTable.Section, key, def) : def);
  }
  XStringGridTexte->Modified = false;
}

QStringList TFormTexte::Texts() const {
  QStringList r;
  for (int i = 0; i < FTable.Labels.size(); ++i) r << XStringGridTexte->Cells(1, i + 1);
  return r;
}

bool TFormTexte::SaveTexts() {
  XStringGridTexte->ForceToStopCellEditing();
  if (!XStringGridTexte->Modified) return true;
  TIniFis ini(FormTexteOptionsFileName(), false);
  const QStringList texts = Texts();
  for (int i = 0; i < texts.size(); ++i)
    ini.WriteStringGhili(FTable.Section, QStringLiteral("Text") + QString::number(i), texts[i]);
  // A file that could not be read is never written over (the settings
  // object told the user); one that cannot be written is told here once.
  const bool ok = !ini.MemoryOnly() && ini.UpdateFile();
  ini.SetOnlyRead(true);
  if (ok) XStringGridTexte->Modified = false;
  return ok;
}

void TFormTexte::LoadDefaultsClick() {
  if (cadastre::AskQuestionVUD(313) != mrYes) return;
  for (int i = 0; i < FTable.Labels.size(); ++i) XStringGridTexte->SetCells(1, i + 1, FTable.Defaults.value(i));
  XStringGridTexte->Modified = true;
}

void TFormTexte::OkClick() {
  ui::CloseFindReplaceDialog();
  if (SaveTexts()) accept();
}

void TFormTexte::CancelClick() {
  // The first press closes an open find or replace window only.
  if (ui::CloseFindReplaceDialog()) return;
  reject();
}

QString TFormTexte::HintFor(int row) const {
  if (row < 1 || row >= XStringGridTexte->RowCount()) return {};
  const QString text = XStringGridTexte->Cells(1, row);
  const QFontMetrics fm(XStringGridTexte->font());
  return fm.horizontalAdvance(text) > XStringGridTexte->ColWidths(1) - XStringGridTexte->S(4) ? text : QString();
}

bool TFormTexte::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseMove && watched == XStringGridTexte->viewport()) {
    int col = -1, row = -1;
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    const QString hint = XStringGridTexte->MouseToCell(p, col, row) && col == 1 ? HintFor(row) : QString();
    // The hint changes only when the text under the mouse changes.
    if (hint != FLastHint) {
      FLastHint = hint;
      XStringGridTexte->setToolTip(hint);
    }
  }
  return QDialog::eventFilter(watched, e);
}

void TFormTexte::done(int r) {
  ui::CloseFindReplaceDialog();
  QDialog::done(r);
}

void TFormTexte::PreparePopup() {
  const TFormTexteTexts& t = FormTexteTexts();
  TXStringGrid* g = XStringGridTexte;
  PopupMenu->addAction(t.Find, this, [g] { g->ShowFindReplace(false); });
  PopupMenu->addAction(t.FindNext, this, [g] {
    const ui::TFindReplaceLast& l = ui::FindReplaceLast();
    if (l.TextToFind.isEmpty()) {
      g->ShowFindReplace(false);
      return;
    }
    bool inside = false;
    g->FindText(l.TextToFind, inside, l.OnlyAscii, l.CaseSensitive, true, true, false, l.InSelection);
  });
  QAction* replace = PopupMenu->addAction(t.Replace, this, [g] { g->ShowFindReplace(true); });
  PopupMenu->addSeparator();
  QAction* cut = PopupMenu->addAction(t.Cut, this, [g] { g->CutSelection(true, false); });
  QAction* copy = PopupMenu->addAction(t.Copy, this, [g] { g->CopySelectionToClipBoard(); });
  QAction* paste = PopupMenu->addAction(t.Paste, this, [g] { g->PasteAndSelect(); });
  QAction* del = PopupMenu->addAction(t.Delete, this, [g] { g->ClearSelection(false); });
  PopupMenu->addAction(t.SelectAll, this, [g] { g->SelectAllCells(); });
  connect(PopupMenu, &QMenu::aboutToShow, this, [=] {
    replace->setEnabled(g->Options & goEditing);
    cut->setEnabled(g->EnabledToCut());
    copy->setEnabled(g->EnabledToCopy());
    paste->setEnabled(g->EnabledToPaste());
    del->setEnabled(g->EnabledToDelete());
  });
}

std::function<int(TFormTexte&)>& FormTexteExec() {
  static std::function<int(TFormTexte&)> exec;
  return exec;
}

namespace {
void RunTexte(TFormTexte& f) {
  if (FormTexteExec())
    FormTexteExec()(f);
  else
    f.exec();
}
}  // namespace

void ShowFormTextePAD(QWidget* owner) {
  TFormTextePAD f(owner);
  RunTexte(f);
}

void ShowFormTextePlnsRel(QWidget* owner) {
  TFormTextePlnsRel f(owner);
  RunTexte(f);
}

}  // namespace plovit::cadastre::gui
