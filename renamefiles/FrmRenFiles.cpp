#include "FrmRenFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <initializer_list>
#include <QDir>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "CellEditor.h"
#include "CommonTexts.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "GridCooFiles.h"
#include "HintWindows.h"
#include "LangFile.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "ScreenProvider.h"
#include "VclStyles.h"
#include "XStringGrid.h"
#include "IniFonts.h"

namespace plovit::renamefiles {

QString RenFilesSettingsFile;
std::function<void(const QString& topic)> RenFilesHelp;

TRenFilesTexts& RenFilesTexts() {
  static TRenFilesTexts t;
  return t;
}

namespace {
const char* kSection = "FormRenFiles setting";
// The filters of the file dialog, one language line with "|" between them.
QString FilesFilter() {
  return frame::LangLineOr(9054, "Oricare fişier (*.*)|Fişier Adobe PDF (*.pdf)|Imagine Windows Bitmap (*.bmp)|"
                                 "Imagine TIFF (*.tif *.tiff)|Imagine JPEG (*.jpg *.jpeg)|Imagine PNG (*.png)")
      .replace(QLatin1Char('|'), QStringLiteral(";;"));
}

QString Unquote(const QString& s) {
  return s.size() >= 2 && s.startsWith('"') && s.endsWith('"') ? s.mid(1, s.size() - 2) : s;
}
}  // namespace

TFormRenFiles::TFormRenFiles(QWidget* parent) : QDialog(parent) {
  setWindowTitle(frame::LangLineOr(9040, "Plovit - Redenumiri de fişiere"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  auto* top = new QVBoxLayout(this);
  LabelListStr = new QLabel(frame::LangLineOr(9041, "Fişierele selectate:"), this);
  top->addWidget(LabelListStr);
  auto* tools = new QHBoxLayout;
  ToolButtonAddRow = new QToolButton(this);
  ToolButtonAddRow->setText("+");
  ToolButtonAddRow->setToolTip(frame::LangLineOr(9042, "Adăugaţi fişiere"));
  ToolButtonDelRow = new QToolButton(this);
  ToolButtonDelRow->setText("-");
  ToolButtonDelRow->setToolTip(frame::LangLineOr(9043, "Ştergeţi rânduri"));
  ToolButtonAddPrefix = new QToolButton(this);
  ToolButtonAddPrefix->setText(frame::LangLineOr(9044, "Adăugaţi prefix"));
  ToolButtonAddSufix = new QToolButton(this);
  ToolButtonAddSufix->setText(frame::LangLineOr(9045, "Adăugaţi sufix"));
  for (QToolButton* b : {ToolButtonAddRow, ToolButtonDelRow, ToolButtonAddPrefix, ToolButtonAddSufix})
    tools->addWidget(b);
  tools->addStretch();
  top->addLayout(tools);

  XStringGridFiles = new TXStringGrid(this);
  TXStringGrid* g = XStringGridFiles;
  g->SetColCount(5);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow;
  g->SetNumberingForCol(0);
  const QString captions[] = {QString(), frame::LangLineOr(9046, "Calea fişierului"),
                              frame::LangLineOr(9047, "Numele fişierului"), frame::LangLineOr(9048, "Extensia"),
                              frame::LangLineOr(9049, "Înlocuieşte numele cu ...")};
  const int widths[] = {28, 340, 150, 60, 170};
  for (int c = 0; c < 5; ++c) {
    g->SetCells(c, 0, captions[c]);
    g->Columns(c)->SetCaption(captions[c]);
    g->SetColWidths(c, widths[c]);
    g->Columns(c)->SetLockedForChanges(c >= colPath && c <= colExt);
  }
  EditCellEditorNume = new TEditCellEditor(this);
  EditCellEditorNume->Name = QStringLiteral("EditCellEditorNume");
  EditCellEditorNume->SetMaxLength(60);
  EditCellEditorNume->OnExitEdit = [this](QObject*, int, int row, int, bool, QString& text) {
    EditCellEditorNumeExitEdit(row, text);
  };
  g->Columns(colNew)->SetEditor(EditCellEditorNume);
  CreateGridMenu();
  top->addWidget(g, 1);
  LabelNote = new QLabel(frame::LangLineOr(9050, "Notă: Pentru a adăuga fişiere trageţi cu mouse-ul peste tabel un folder sau fişiere din File Explorer"),
                         this);
  LabelNote->setWordWrap(true);
  top->addWidget(LabelNote);
  // The fonts of the font settings: the window font; the table in the table
  // font at the options size; the note in the window font at the options
  // size, italic.
  {
    const frame::TIniFonts& fonts = frame::IniFonts();
    QFont win = font();
    fonts.SetFontToWin(win);
    setFont(win);
    XStringGridFiles->SetFontInGrid(fonts.tabFontName, fonts.optFontSize, fonts.tabFontSize, 0);
    QFont note = LabelNote->font();
    fonts.SetFontToOpt(note);
    note.setItalic(true);
    LabelNote->setFont(note);
  }
  auto* btns = new QHBoxLayout;
  btns->addStretch();
  ButtonReplace = new QPushButton(frame::LangLineOr(9051, "Înlocuiţi"), this);
  ButtonClose = new QPushButton(RenFilesTexts().BtnClose, this);
  ButtonClose->setDefault(true);
  btns->addWidget(ButtonReplace);
  btns->addWidget(ButtonClose);
  top->addLayout(btns);
  const std::pair<QObject*, const char*> names[] = {
      {LabelListStr, "LabelListStr"},         {ToolButtonAddRow, "ToolButtonAddRow"},
      {ToolButtonDelRow, "ToolButtonDelRow"}, {ToolButtonAddPrefix, "ToolButtonAddPrefix"},
      {ToolButtonAddSufix, "ToolButtonAddSufix"}, {XStringGridFiles, "XStringGridFiles"},
      {LabelNote, "LabelNote"},               {ButtonReplace, "ButtonReplace"},
      {ButtonClose, "ButtonClose"},           {PopupMenuGrid, "PopupMenuGrid"},
      {Find, "Find"},                         {FindNext, "FindNext"},
      {Replace, "Replace"},                   {CutGrid, "CutGrid"},
      {CopyGrid, "CopyGrid"},                 {PasteGrid, "PasteGrid"},
      {DeleteGrid, "DeleteGrid"},             {SelectallGrid, "SelectallGrid"}};
  for (const auto& [o, name] : names) o->setObjectName(QLatin1String(name));

  connect(ToolButtonAddRow, &QToolButton::clicked, this, [this] { ToolButtonAddRowClick(); });
  connect(ToolButtonDelRow, &QToolButton::clicked, this, [this] { ToolButtonDelRowClick(); });
  connect(ToolButtonAddPrefix, &QToolButton::clicked, this, [this] {
    ui::HideColorHint();
    if (XStringGridFiles->IsEmpty()) return;
    XStringGridFiles->SelectCol(colNew);
    if (ui::InputQueryDlg(this, frame::CommonTexts().InputCaption, frame::LangLineOr(9052, "Prefixul fişierelor"), FStrPrefix, 0,
                      38))
      AddPrefix(FStrPrefix);
  });
  connect(ToolButtonAddSufix, &QToolButton::clicked, this, [this] {
    ui::HideColorHint();
    if (XStringGridFiles->IsEmpty()) return;
    XStringGridFiles->SelectCol(colNew);
    if (ui::InputQueryDlg(this, frame::CommonTexts().InputCaption, frame::LangLineOr(9053, "Sufixul fişierelor"), FStrSufix, 0,
                      38))
      AddSuffix(FStrSufix);
  });
  connect(ButtonReplace, &QPushButton::clicked, this, [this] { ButtonReplaceClick(); });
  connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
  ButtonClose->installEventFilter(this);
  XStringGridFiles->viewport()->setAcceptDrops(true);
  XStringGridFiles->viewport()->installEventFilter(this);
  g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateButtons(); };
  g->OnExit = [this](TXStringGrid*) { UpdateButtons(); };
  g->OnEnter = [this](TXStringGrid*) {
    ui::HideColorHint();
    UpdateGridMenu();
  };
  g->OnEndReplaceText = [this](TXStringGrid*, const TGridCoordArray&) {
    UpdateButtons();
    UpdateGridMenu();
  };
  // The colour hint beside the table tells how many files were renamed.
  ui::CreateColorHintWindow(this);
  resize(820, 420);
  ReadSettings();
  if (!FPlaced) ui::RestoreFormBounds(this, ui::FitRectToMonitor(ui::FormBounds(this)));
  ui::RestoreWindowState(this, FWindowState);
  UpdateButtons();
  UpdateGridMenu();
}

// The editor unbinds itself from the grid, which still stands here.
TFormRenFiles::~TFormRenFiles() {
  // The grid outlives this part of the form (the dialog base deletes it) and
  // still sends focus and selection events while it goes: none may reach here.
  XStringGridFiles->OnCellSelected = nullptr;
  XStringGridFiles->OnExit = nullptr;
  XStringGridFiles->OnEnter = nullptr;
  XStringGridFiles->OnEndReplaceText = nullptr;
  delete EditCellEditorNume;
  ui::FreeColorHintWindow();
}

void TFormRenFiles::CreateGridMenu() {
  TXStringGrid* g = XStringGridFiles;
  PopupMenuGrid = new QMenu(this);
  // The grid menu's items on the lines the editors' grid menus read.
  auto add = [this](int line, const char* text, QKeySequence key, void (TFormRenFiles::*slot)()) {
    QAction* a = PopupMenuGrid->addAction(frame::LangLineOr(line, text));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  Find = add(8268, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F), &TFormRenFiles::FindClick);
  FindNext = add(8269, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3), &TFormRenFiles::FindNextClick);
  Replace = add(8270, "Înlocuiţi ...", QKeySequence(Qt::CTRL | Qt::Key_H), &TFormRenFiles::ReplaceClick);
  PopupMenuGrid->addSeparator();
  CutGrid = add(8272, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), &TFormRenFiles::CutGridClick);
  CopyGrid = add(8273, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), &TFormRenFiles::CopyGridClick);
  PasteGrid = add(8274, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), &TFormRenFiles::PasteGridClick);
  PopupMenuGrid->addSeparator();
  DeleteGrid = add(8275, "Ştergeţi", QKeySequence(Qt::Key_Delete), &TFormRenFiles::DeleteGridClick);
  PopupMenuGrid->addSeparator();
  SelectallGrid = add(8276, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), &TFormRenFiles::SelectallGridClick);
  // The grid runs find, find next and replace from its own key handling and
  // clears on Delete by itself; the clipboard keys and select-all are left to
  // the menu once the grid has one.
  g->PopupMenu = PopupMenuGrid;
  g->addActions({CutGrid, CopyGrid, PasteGrid, SelectallGrid});
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) {
    UpdateGridMenu();
    PopupMenuGrid->popup(g->mapToGlobal(p));
  });
}

void TFormRenFiles::UpdateGridMenu() {
  if (FStopVerif) return;
  const TXStringGrid* g = XStringGridFiles;
  Replace->setEnabled(g->Options & goEditing);
  CutGrid->setEnabled(g->EnabledToCut());
  CopyGrid->setEnabled(g->EnabledToCopy());
  PasteGrid->setEnabled(g->EnabledToPaste());
  DeleteGrid->setEnabled(g->EnabledToDelete());
  SelectallGrid->setEnabled(true);
}

void TFormRenFiles::FindClick() {
  ui::HideColorHint();
  coordtables::ShowGridFindDialog(XStringGridFiles);
}

void TFormRenFiles::FindNextClick() {
  ui::HideColorHint();
  coordtables::GridFindNext(XStringGridFiles);
}

void TFormRenFiles::ReplaceClick() {
  ui::HideColorHint();
  coordtables::ShowGridReplaceDialog(XStringGridFiles);
}

void TFormRenFiles::CutGridClick() {
  ui::HideColorHint();
  XStringGridFiles->CutSelection(true, false);
  PasteGrid->setEnabled(true);
  XStringGridFiles->viewport()->update();
  UpdateButtons();
}

void TFormRenFiles::CopyGridClick() {
  ui::HideColorHint();
  XStringGridFiles->CopySelectionToClipBoard();
  PasteGrid->setEnabled(true);
  UpdateButtons();
}

void TFormRenFiles::PasteGridClick() {
  ui::HideColorHint();
  XStringGridFiles->PasteAndSelect(std::function<void(TXStringGrid*)>{});
  XStringGridFiles->viewport()->update();
  UpdateButtons();
}

void TFormRenFiles::DeleteGridClick() {
  ui::HideColorHint();
  XStringGridFiles->ClearSelection(false);
  XStringGridFiles->viewport()->update();
  UpdateButtons();
}

void TFormRenFiles::SelectallGridClick() { XStringGridFiles->SelectAllCells(); }

void TFormRenFiles::EditCellEditorNumeExitEdit(int row, QString& text) {
  const TXStringGrid* g = XStringGridFiles;
  if ((g->Cells(colPath, row).isEmpty() || g->Cells(colName, row).isEmpty()) && !text.isEmpty()) {
    text.clear();
    Beep();
  }
  ButtonReplace->setEnabled(HasRenames());
}

void TFormRenFiles::ShowHelp() {
  ui::HideColorHint();
  if (RenFilesHelp) RenFilesHelp(QStringLiteral("RenFiles"));
}

void TFormRenFiles::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFormRenFiles::event(QEvent* e) {
  // The caption's help button opens the topic in place of the pointer mode.
  if (e->type() == QEvent::EnterWhatsThisMode) {
    QWhatsThis::leaveWhatsThisMode();
    ShowHelp();
    return true;
  }
  return QDialog::event(e);
}

bool TFormRenFiles::IsAcceptableNewName(const QString& name) {
  return !name.contains('/') && !name.contains('\\') && !name.contains(QLatin1String("..")) &&
         !name.contains(QChar(0));
}

void TFormRenFiles::ReadSettings() {
  // The visual style the user chose for the program's windows.
  const QString style =
      RenFilesSettingsFile.isEmpty()
          ? ui::PendingStyleName()
          : IniReadValue(RenFilesSettingsFile, "General setting", "VclStyle", ui::PendingStyleName()).toString();
  if (!style.isEmpty()) ui::ApplyVclStyle(this, style);
  if (RenFilesSettingsFile.isEmpty()) return;
  const QString& ini = RenFilesSettingsFile;
  FInitialDir = IniReadValue(ini, kSection, "InitialDir", QString()).toString();
  FFilterIndex = IniReadValue(ini, kSection, "FilterIndex", 0).toInt();
  FStrPrefix = Unquote(IniReadValue(ini, kSection, "StrPrefix", QString()).toString());
  FStrSufix = Unquote(IniReadValue(ini, kSection, "StrSufix", QString()).toString());
  // Widths were stored at the screen resolution of their time.
  const int dpiNow = ui::FormDpi(this);
  const int dpiThen = IniReadValue(ini, kSection, "DPI", dpiNow).toInt();
  for (int c = 1; c < XStringGridFiles->ColCount(); ++c) {
    const int w = IniReadValue(ini, kSection, QString("GridFiles%1").arg(c), 0).toInt();
    if (w > 0) XStringGridFiles->SetColWidths(c, dpiThen > 0 ? MulDiv(w, dpiNow, dpiThen) : w);
  }
  ui::TRect rect;
  rect.Left = IniReadValue(ini, kSection, "Left", 0).toInt();
  rect.Right = IniReadValue(ini, kSection, "Right", 0).toInt();
  rect.Top = IniReadValue(ini, kSection, "Top", 0).toInt();
  rect.Bottom = IniReadValue(ini, kSection, "Bottom", 0).toInt();
  FWindowState = ui::TWindowState(qBound(0, IniReadValue(ini, kSection, "WindowState", 0).toInt(), 2));
  if (rect.IsEmpty()) {
    FWindowState = ui::TWindowState::wsNormal;
    return;
  }
  ui::RestoreFormBounds(this, rect);
  FBoundsRect = rect;
  FPlaced = true;
}

void TFormRenFiles::WriteSettings() {
  if (RenFilesSettingsFile.isEmpty()) return;
  const QString& ini = RenFilesSettingsFile;
  IniWriteValue(ini, kSection, "InitialDir", FInitialDir);
  IniWriteValue(ini, kSection, "FilterIndex", FFilterIndex);
  IniWriteValue(ini, kSection, "StrPrefix", '"' + FStrPrefix + '"');
  IniWriteValue(ini, kSection, "StrSufix", '"' + FStrSufix + '"');
  ui::GetFormPlacement(this, FWindowState, FBoundsRect);
  IniWriteValue(ini, kSection, "DPI", ui::FormDpi(this));
  IniWriteValue(ini, kSection, "Left", FBoundsRect.Left);
  IniWriteValue(ini, kSection, "Right", FBoundsRect.Right);
  IniWriteValue(ini, kSection, "Top", FBoundsRect.Top);
  IniWriteValue(ini, kSection, "Bottom", FBoundsRect.Bottom);
  IniWriteValue(ini, kSection, "WindowState", int(FWindowState));
  for (int c = 1; c < XStringGridFiles->ColCount(); ++c)
    IniWriteValue(ini, kSection, QString("GridFiles%1").arg(c), XStringGridFiles->ColWidths(c));
}

void TFormRenFiles::AddFilesToGrid(QStringList files) {
  if (files.isEmpty()) return;
  TXStringGrid* g = XStringGridFiles;
  FInitialDir = QFileInfo(files.first()).absolutePath();
  SortListLogical(files);
  QSet<QString> have;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    have.insert((g->Cells(colPath, r) + g->Cells(colName, r) + g->Cells(colExt, r)).toLower());
  QStringList fresh;
  for (const QString& f : files) {
    const QString full = QFileInfo(f).absoluteFilePath();
    if (have.contains(full.toLower())) continue;
    have.insert(full.toLower());
    fresh << full;
  }
  if (!fresh.isEmpty()) {
    int last = g->RowCount() - 1;
    while (last >= g->FixedRows() && g->RowIsEmpty(last)) --last;
    const int first = last + 1;
    g->SetRowCount(first + int(fresh.size()));
    for (int i = 0; i < fresh.size(); ++i) {
      const QFileInfo fi(fresh.at(i));
      const QString name = fi.fileName();
      const int dot = name.lastIndexOf('.');
      const QString base = dot > 0 ? name.left(dot) : name;
      const QString ext = dot > 0 ? name.mid(dot) : QString();
      const int r = first + i;
      g->SetCells(colPath, r, fi.absolutePath() + '/');
      g->SetCells(colName, r, base);
      g->SetCells(colExt, r, ext);
      g->SetCells(colNew, r, base);
    }
    g->SetCol(colPath);
    g->SetRow(g->RowCount() - 1);
  }
  UpdateButtons();
}

void TFormRenFiles::DropFiles(const QStringList& paths) {
  ui::HideColorHint();
  QStringList files;
  for (const QString& p : paths) {
    const QFileInfo fi(p);
    if (fi.isDir()) {
      QDirIterator it(p, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
      while (it.hasNext()) files << it.next();
    } else if (fi.isFile()) {
      files << fi.absoluteFilePath();
    }
  }
  if (files.isEmpty()) return;
  AddFilesToGrid(files);
  XStringGridFiles->setFocus();
  activateWindow();
}

bool TFormRenFiles::eventFilter(QObject* o, QEvent* e) {
  if (o == XStringGridFiles->viewport()) {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDropEvent*>(e);
      if (!d->mimeData()->hasUrls()) return false;
      d->acceptProposedAction();
      return true;
    }
    if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      QStringList paths;
      for (const QUrl& u : d->mimeData()->urls())
        if (u.isLocalFile()) paths << u.toLocalFile();
      DropFiles(paths);
      d->acceptProposedAction();
      return true;
    }
  } else if (o == ButtonClose && FBusy && QApplication::overrideCursor()) {
    // While a rename runs the close button (which cancels it) shows the
    // normal pointer, the rest of the window the hourglass.
    if (e->type() == QEvent::Enter) QApplication::changeOverrideCursor(Qt::ArrowCursor);
    else if (e->type() == QEvent::Leave) QApplication::changeOverrideCursor(Qt::WaitCursor);
  }
  return QDialog::eventFilter(o, e);
}

bool TFormRenFiles::HasRenames() const {
  const TXStringGrid* g = XStringGridFiles;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    // An empty new name renames nothing: the renaming gives it the old name.
    if (!g->Cells(colName, r).isEmpty() && !g->Cells(colNew, r).isEmpty() &&
        g->Cells(colNew, r) != g->Cells(colName, r))
      return true;
  return false;
}

void TFormRenFiles::AddPrefix(const QString& prefix) {
  if (prefix.isEmpty()) return;
  TXStringGrid* g = XStringGridFiles;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    if (!g->RowIsEmpty(r)) g->SetCells(colNew, r, prefix + g->Cells(colNew, r));
  UpdateButtons();
}

void TFormRenFiles::AddSuffix(const QString& suffix) {
  if (suffix.isEmpty()) return;
  TXStringGrid* g = XStringGridFiles;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r)
    if (!g->RowIsEmpty(r)) g->SetCells(colNew, r, g->Cells(colNew, r) + suffix);
  UpdateButtons();
}

int TFormRenFiles::ButtonReplaceClick() {
  ui::HideColorHint();
  TXStringGrid* g = XStringGridFiles;
  if (g->IsEmpty() || !HasRenames()) return 0;
  ResetOverwriteAll();
  ButtonClose->setText(RenFilesTexts().BtnCancel);
  const unsigned hilight = g->OptionsEx & (goExHilightColTitle | goExHilightRow);
  g->OptionsEx &= ~hilight;
  // The rows and their new names stay as they are while the files are
  // renamed: the loop walks them by index. FinishRenaming enables them again.
  for (QWidget* w : std::initializer_list<QWidget*>{ToolButtonAddRow, ToolButtonDelRow, ToolButtonAddPrefix,
                                                   ToolButtonAddSufix, ButtonReplace})
    w->setEnabled(false);
  QCoreApplication::processEvents();
  FStopVerif = true;
  FBusy = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int count = 0;
  for (int r = g->FixedRows(); r < g->RowCount() && FBusy; ++r) {
    const QString dir = g->Cells(colPath, r), name = g->Cells(colName, r), ext = g->Cells(colExt, r);
    const QString full = dir + name + ext;
    const QString fresh = g->Cells(colNew, r);
    if (name.isEmpty() || !QFileInfo(full).isFile()) {
      for (int c = g->FixedCols(); c < g->ColCount(); ++c) g->SetCells(c, r, QString());
      continue;
    }
    if (fresh.isEmpty() || fresh == name || !IsAcceptableNewName(fresh) ||
        !CheckFileWritable(full, 3, false)) {
      // A name that would move the file to another folder is refused as well.
      g->SetCells(colNew, r, name);
      continue;
    }
    const QString target = dir + fresh + ext;
    const QFileInfo tfi(target);
    // A target that is the file itself (a change of letter case only on a
    // folder that ignores case) is renamed without asking or deleting.
    const bool sameFile = tfi.exists() && tfi.canonicalFilePath() == QFileInfo(full).canonicalFilePath();
    if (!sameFile) {
      const int answer = AskOverwriteFile(target, true, false);
      if (answer == mrCancel) break;
      if (answer == mrNo) continue;
    }
    g->SelectRow(r);
    if (r % 20 == 0) QCoreApplication::processEvents();
    const bool moved = sameFile ? QDir().rename(full, target) : MoveFileOver(full, target, true);
    if (moved) {
      g->SetCells(colName, r, fresh);
      ++count;
    }
  }
  g->OptionsEx |= hilight;
  g->viewport()->update();
  FinishRenaming(count);
  return count;
}

void TFormRenFiles::FinishRenaming(int count) {
  FStopVerif = false;
  ButtonClose->setText(RenFilesTexts().BtnClose);
  UpdateButtons();
  UpdateGridMenu();
  FLastMessage = QString::fromUtf8("\n    Număr fişiere pentru care a fost înlocuit numele: %1    \n").arg(count);
  if (isVisible()) ui::ShowColorHint(XStringGridFiles, FLastMessage, 0, true, false, 0);
  QApplication::restoreOverrideCursor();
  FBusy = false;
}

void TFormRenFiles::ButtonCloseClick() {
  if (FBusy)
    FBusy = false;
  else
    close();
}

void TFormRenFiles::ToolButtonAddRowClick() {
  ui::HideColorHint();
  QString selected;
  const QStringList filters = FilesFilter().split(";;");
  const QStringList files = QFileDialog::getOpenFileNames(
      this, QString::fromUtf8("Alegeţi unul sau mai multe fişiere"), FInitialDir, filters.join(";;"),
      &(selected = filters.value(FFilterIndex)));
  FFilterIndex = qMax(0, int(filters.indexOf(selected)));
  AddFilesToGrid(files);
}

void TFormRenFiles::ToolButtonDelRowClick() {
  if (FBusy) return;
  ui::HideColorHint();
  XStringGridFiles->FixSelectionToAllCols();
  XStringGridFiles->CutSelection(false, true);
  XStringGridFiles->SetCol(XStringGridFiles->FixedCols());
  UpdateButtons();
}

void TFormRenFiles::UpdateButtons() {
  if (FStopVerif) return;
  const TXStringGrid* g = XStringGridFiles;
  const bool empty = g->IsEmpty();
  ToolButtonAddRow->setEnabled(g->GetPossibleToAddRow(g->Row()));
  ToolButtonDelRow->setEnabled(!empty && g->GetPossibleToDelRow(g->Row()));
  ToolButtonAddPrefix->setEnabled(!empty);
  ToolButtonAddSufix->setEnabled(!empty);
  ButtonReplace->setEnabled(HasRenames());
}

void TFormRenFiles::done(int r) {
  // Esc and the caption's close button act as the Close button: while a
  // rename runs they cancel it at its next row and the window stays.
  if (FBusy) {
    FBusy = false;
    return;
  }
  ui::HideColorHint();
  coordtables::CloseFindDialog();
  XStringGridFiles->ForceToStopCellEditing();
  try {
    WriteSettings();
  } catch (...) {
  }
  QDialog::done(r);
}

}  // namespace plovit::renamefiles
