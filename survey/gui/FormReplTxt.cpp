#include "FormReplTxt.h"

#include "CalcRadTexts.h"
#include "CellEditor.h"
#include "CommandTable.h"
#include "FormPlace.h"
#include "GridCooFiles.h"
#include "GridEditMenu.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "RunMainForm.h"
#include "ScreenProvider.h"
#include "SendMsg.h"
#include "TablePlacement.h"
#include "VclStyles.h"
#include "WindowBus.h"
#include "XStringGrid.h"
#include "FrmFindReplace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

namespace plovit::survey::gui {

namespace {

enum : int {
  lnRpCaption = 875, lnRpLabel, lnRpColId, lnRpColOld, lnRpColNew, lnRpPrefix, lnRpSufix, lnRpPromptPrefix, lnRpPromptSufix,
};
// Lines of this window in the block 5910-5919.
enum : int { lnRpUnmappable = 5910, lnRpSaveFailed };
const char kRpSection[] = "FormReplTxt setting";

// The lines of the whole language file (the window's block too) through the survey side's reader.
QString RpCapt(int line, const char* builtin) { return RadCapt(line, builtin); }

// The exchange file is emptied, never deleted.
void EmptyRpFile(const QString& name) {
  if (name.isEmpty() || !QFile::exists(name)) return;
  QFile f(name);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.close();
}

}  // namespace

TFormReplTxt::TFormReplTxt(const TReplTxtSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("FormReplTxt"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  if (!FSetup.IniFile.isEmpty()) {
    ui::ApplyVclStyle(this, IniReadValue(FSetup.IniFile, QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName())
                                .toString());
    const TIniFis ini(FSetup.IniFile, true);
    FStrPrefix = ini.ReadStringGhili(QString::fromLatin1(kRpSection), QStringLiteral("StrPrefix"), QString());
    FStrSufix = ini.ReadStringGhili(QString::fromLatin1(kRpSection), QStringLiteral("StrSufix"), QString());
  }
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  AskAffix = [this](bool prefix, QString& text) {
    return ui::InputQueryDlg(this, RpCapt(172, "Introducere"), prefix ? FSTitlPrefix : FSTitlSufix, text, 0, 38);
  };
  AskUnmappable = [](const QString& chars) {
    QString t = RpCapt(lnRpUnmappable, "Aceste caractere nu pot fi scrise în desen şi devin „?”: ...\nScrieţi textele aşa?");
    t.replace(QStringLiteral("..."), chars);
    return ui::ShowConfirmMsg(t) == ui::mrYes;
  };
  ShowError = [](const QString& t) { ui::ShowErrMsg(t); };
  BuildWindow();
  CreateMenu();
  resize(ui::ScaleToFormDpi(this, 620), ui::ScaleToFormDpi(this, 380));
  ReadTablePlacement(FSetup.IniFile, QString::fromLatin1(kRpSection), this, XStringGridTxt, QStringLiteral("GridTxt"));
  LoadExchange();
  if (FSetup.CadWindow && IsWindow(FSetup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormReplTxt"), windowTitle());
    SendCopyDataStr(FSetup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormReplTxt"), FBusWindow->Handle());
  }
}

TFormReplTxt::~TFormReplTxt() {
  XStringGridTxt->PopupMenu = nullptr;
  XStringGridTxt->OnCellSelected = nullptr;
  XStringGridTxt->OnEndReplaceText = nullptr;
  XStringGridTxt->OnCellTextChanged = nullptr;
  XStringGridTxt->OnEnter = nullptr;
  XStringGridTxt->OnExit = nullptr;
  XStringGridTxt->Columns(3)->SetEditor(nullptr);
  delete FEdNew;
}

void TFormReplTxt::BuildWindow() {
  setWindowTitle(QStringLiteral("Plovit - ") + RpCapt(lnRpCaption, "Înlocuire texte"));
  LabelTexts = new QLabel(RpCapt(lnRpLabel, "Textele selectate:"), this);
  LabelTexts->setObjectName(QStringLiteral("LabelTexts"));
  auto tool = [this](const char* name, const QString& text) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
  };
  ToolButtonAddPrefix = tool("ToolButtonAddPrefix", RpCapt(lnRpPrefix, "Adaugă prefix"));
  ToolButtonAddSufix = tool("ToolButtonAddSufix", RpCapt(lnRpSufix, "Adaugă sufix"));
  FSTitlPrefix = RpCapt(lnRpPromptPrefix, "Textul pus înaintea fiecărui text nou:");
  FSTitlSufix = RpCapt(lnRpPromptSufix, "Textul pus după fiecare text nou:");
  auto* top = new QHBoxLayout;
  top->addWidget(LabelTexts);
  top->addStretch();
  top->addWidget(ToolButtonAddPrefix);
  top->addWidget(ToolButtonAddSufix);

  XStringGridTxt = new TXStringGrid(this);
  XStringGridTxt->setObjectName(QStringLiteral("XStringGridTxt"));
  TXStringGrid* g = XStringGridTxt;
  g->SetColCount(4);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow;
  g->SetNumberingForCol(0);
  g->SetColWidths(0, g->S(32));
  const QString titles[] = {RpCapt(lnRpColId, "Identificator entitate"), RpCapt(lnRpColOld, "Textul entităţii"),
                            RpCapt(lnRpColNew, "Înlocuieşte cu ...")};
  const int widths[] = {150, 170, 170};
  for (int c = 0; c < 3; ++c) {
    g->SetCells(c + 1, 0, titles[c]);
    g->Columns(c + 1)->SetCaption(titles[c]);
    g->SetColWidths(c + 1, g->S(widths[c]));
  }
  // The table font's name at the options size, for the rows and the titles.
  {
    const frame::TIniFonts& fonts = frame::IniFonts();
    g->SetFontInGrid(fonts.tabFontName, fonts.optFontSize, fonts.optFontSize, 0);
  }
  g->Columns(1)->SetLockedForChanges(true);
  g->Columns(2)->SetLockedForChanges(true);
  FEdNew = new TEditCellEditor(this);
  // No limit while the editor takes a cell's text: the row's own limit is
  // set once it holds it, so a longer existing text is never cut.
  FEdNew->SetMaxLength(0);
  g->Columns(3)->SetEditor(FEdNew);
  FEdNew->OnEnterEdit = [this](QObject*, int, int row, int, QString&) {
    const QList<TReplRow> rows = Rows();
    const int i = row - 1;
    FEdNew->SetMaxLength(i >= 0 && i < rows.size() ? ReplEditLimit(rows[i]) : kReplTypedMaxLen);
  };
  FEdNew->OnExitEdit = [this](QObject*, int, int row, int, bool changed, QString& text) {
    FEdNew->SetMaxLength(0);
    TXStringGrid* grid = XStringGridTxt;
    if (changed && (grid->Cells(1, row).isEmpty() || grid->Cells(2, row).isEmpty())) {
      text.clear();
      Beep();
    }
    QTimer::singleShot(0, this, [this] { UpdateButtons(); });
  };
  g->OnCellTextChanged = [this](TXStringGrid* grid, int col, int row, const QString& old) {
    if (col == 3 && (grid->Cells(1, row).isEmpty() || grid->Cells(2, row).isEmpty())) grid->SetCells(col, row, old);
    UpdateButtons();
  };
  g->OnEndReplaceText = [this](TXStringGrid*, const TGridCoordArray&) {
    UpdateButtons();
    UpdateGridMenu();
  };
  g->OnExit = [this](TXStringGrid*) { UpdateButtons(); };

  ButtonReplace = new QPushButton(RpCapt(15, "Înlocuieşte"), this);
  ButtonReplace->setObjectName(QStringLiteral("ButtonReplace"));
  ButtonClose = new QPushButton(RpCapt(4, "Închide"), this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ButtonReplace->setAutoDefault(false);
  ButtonClose->setDefault(true);
  for (QPushButton* b : {ButtonReplace, ButtonClose})
    b->setMinimumWidth(std::max(b->sizeHint().width(), ui::ScaleToFormDpi(this, 90)));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonReplace);
  buttons->addWidget(ButtonClose);

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(g, 1);
  main->addLayout(buttons);
  setMinimumSize(ui::ScaleToFormDpi(this, 400), ui::ScaleToFormDpi(this, 240));

  connect(ToolButtonAddPrefix, &QToolButton::clicked, this, [this] { AddAffixClick(true); });
  connect(ToolButtonAddSufix, &QToolButton::clicked, this, [this] { AddAffixClick(false); });
  connect(ButtonReplace, &QPushButton::clicked, this, [this] { ButtonReplaceClick(); });
  connect(ButtonClose, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormReplTxt::CreateMenu() {
  FGridMenu.Build(this, XStringGridTxt, [](int line, const char* text) { return RpCapt(line, text); },
                  [this] { UpdateButtons(); });
  FGridMenu.SetNames("PopupMenuGrid",
                     {"Find", "FindNext", "Replace", "CutGrid", "CopyGrid", "PasteGrid", "DeleteGrid", "SelectallGrid"});
}

void TFormReplTxt::UpdateGridMenu() { FGridMenu.Update(); }

void TFormReplTxt::LoadExchange() {
  QFile f(FSetup.ExchangeFile);
  QList<TReplRow> rows;
  if (!FSetup.ExchangeFile.isEmpty() && f.open(QIODevice::ReadOnly)) {
    rows = ReadReplPairs(f.readAll());
    f.close();
  }
  TXStringGrid* g = XStringGridTxt;
  if (!rows.isEmpty()) {
    g->SetRowCount(int(rows.size()) + 1);
    g->SetMaxRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
      g->SetCells(1, i + 1, rows[i].id);
      g->SetCells(2, i + 1, rows[i].oldText);
      g->SetCells(3, i + 1, rows[i].newText);
    }
    g->SetCol(2);
    g->SetRow(int(rows.size()));
    g->Modified = false;
  }
  EmptyRpFile(FSetup.ExchangeFile);
  UpdateButtons();
  UpdateGridMenu();
}

QList<TReplRow> TFormReplTxt::Rows() const {
  QList<TReplRow> rows;
  const TXStringGrid* g = XStringGridTxt;
  for (int r = 1; r < g->RowCount(); ++r) {
    if (g->Cells(1, r).isEmpty() && g->Cells(2, r).isEmpty() && g->Cells(3, r).isEmpty()) continue;
    rows.append({g->Cells(1, r), g->Cells(2, r), g->Cells(3, r)});
  }
  return rows;
}

void TFormReplTxt::UpdateButtons() {
  const bool filled = !XStringGridTxt->IsEmpty();
  ToolButtonAddPrefix->setEnabled(filled);
  ToolButtonAddSufix->setEnabled(filled);
  ButtonReplace->setEnabled(filled && HasReplacements(Rows()));
}

void TFormReplTxt::AddAffixClick(bool prefix) {
  TXStringGrid* g = XStringGridTxt;
  if (g->IsEmpty()) return;
  if (g->EditorMode()) g->ForceToStopCellEditing();
  g->SelectCol(3);
  QString text = prefix ? FStrPrefix : FStrSufix;
  if (AskAffix(prefix, text) && !text.isEmpty()) {
    (prefix ? FStrPrefix : FStrSufix) = text;
    QList<TReplRow> rows;
    QList<int> at;
    for (int r = 1; r < g->RowCount(); ++r) {
      rows.append({g->Cells(1, r), g->Cells(2, r), g->Cells(3, r)});
      at.append(r);
    }
    const int left = AddReplAffix(rows, text, prefix);
    for (int i = 0; i < rows.size(); ++i) g->SetCells(3, at[i], rows[i].newText);
    if (left > 0)
      std::fprintf(stderr, "Plovit RPL: %d texts would pass %d characters and were left as they were\n", left,
                   kReplTextMaxLen);
    g->viewport()->update();
  }
  UpdateButtons();
}

void TFormReplTxt::ButtonReplaceClick() {
  TXStringGrid* g = XStringGridTxt;
  if (g->EditorMode()) g->ForceToStopCellEditing();
  const QList<TReplRow> rows = Rows();
  if (g->IsEmpty() || !HasReplacements(rows)) return;
  const QString lost = ReplUnmappableChars(rows);
  if (!lost.isEmpty() && !AskUnmappable(lost)) return;
  const TSaveResult r = SaveReplAnswer(FSetup.ExchangeFile, rows);
  if (!r) {
    std::fprintf(stderr, "Plovit RPL: %s\n", qPrintable(r.Reason));
    ShowError(RpCapt(lnRpSaveFailed, "Textele nu au fost trimise: ...").replace(QStringLiteral("..."), r.Reason));
    return;
  }
  FClosingText = QString::fromLatin1(kReplClosingCall);
  WriteSettings();
  accept();
}

void TFormReplTxt::reject() {
  if (ui::CloseFindReplaceDialog()) return;
  WriteSettings();
  QDialog::reject();
}

void TFormReplTxt::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The table was filled before it had its size: it shows from its first
  // row and column, the current cell kept.
  QTimer::singleShot(0, this, [this] {
    TXStringGrid* g = XStringGridTxt;
    g->SetTopRow(g->FixedRows());
    g->SetLeftCol(g->FixedCols());
    const int row = g->Row(), col = g->Col();
    g->SetRow(g->FixedRows());
    g->SetRow(row);
    g->SetCol(col);
    g->viewport()->update();
  });
}

void TFormReplTxt::closeEvent(QCloseEvent* e) {
  // The close box ends the dialog: an open find window closes with it (only
  // the close button and Esc stop at closing the find window).
  ui::CloseFindReplaceDialog();
  WriteSettings();
  QDialog::closeEvent(e);
}

void TFormReplTxt::WriteSettings() {
  if (FSettingsWritten || FSetup.IniFile.isEmpty()) return;
  FSettingsWritten = true;
  if (XStringGridTxt->EditorMode()) XStringGridTxt->ForceToStopCellEditing();
  WriteTablePlacement(FSetup.IniFile, QString::fromLatin1(kRpSection), this, XStringGridTxt, QStringLiteral("GridTxt"));
  TIniFis ini(FSetup.IniFile, false);
  ini.WriteStringGhili(QString::fromLatin1(kRpSection), QStringLiteral("StrPrefix"), FStrPrefix);
  ini.WriteStringGhili(QString::fromLatin1(kRpSection), QStringLiteral("StrSufix"), FStrSufix);
  // A settings file that cannot be written costs only these settings.
  ini.UpdateFile();
}

void TFormReplTxt::ShowHelp() {
  frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("ReplTxt"), QStringLiteral(".htm"));
}

void TFormReplTxt::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) return ShowHelp();
  // Enter in the table ends its edit; it never closes the window there.
  QWidget* focus = QApplication::focusWidget();
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focus &&
      (focus == XStringGridTxt || XStringGridTxt->isAncestorOf(focus)))
    return;
  QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- runner

int RunReplTxt(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TReplTxtSetup s;
  s.ExchangeFile = paths.exchFileName;
  s.IniFile = paths.iniFileName;
  s.CadWindow = values.cadWindow;
  TFormReplTxt form(s);
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::survey::gui
