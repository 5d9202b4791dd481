#include "ModelGridBox.h"
#include "ShellOpen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include "CellEditor.h"
#include "ImageUtils.h"
#include "ItemFileModelGrid.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptVUDShared.h"
#include "DocPagesLang.h"
#include "UtilStream.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
// The grid's language lines: texts 0 .. 9 on 2390 .. 2399, 10 .. 17 on 2290 .. 2297.
int ModelLine(int i) { return i < 10 ? 2390 + i : 2290 + (i - 10); }

QString WithSlash(QString s) {
  if (!s.isEmpty() && !s.endsWith(u'/')) s += u'/';
  return s;
}

// The read-only text view of a model.
void ShowTextView(QWidget* owner, const QString& fileName) {
  QDialog d(owner);
  d.setWindowTitle(QFileInfo(fileName).fileName());
  auto* v = new QVBoxLayout(&d);
  auto* text = new QPlainTextEdit(&d);
  text->setReadOnly(true);
  QFile f(fileName);
  if (f.open(QIODevice::ReadOnly)) {
    TEncodingType enc{};
    text->setPlainText(DecodeFileBytes(f.read(8 * 1024 * 1024), enc));
  }
  v->addWidget(text);
  d.resize(700, 500);
  d.exec();
}
}  // namespace

QString StoreModelsFolder(const QString& progFolder, const QString& folder) {
  const QString t = folder.trimmed();
  if (t.isEmpty()) return t;
  QString abs = QDir::cleanPath(QFileInfo(t).isAbsolute() ? t : QDir(progFolder).filePath(t));
  const QString prog = WithSlash(QDir::cleanPath(progFolder));
  if (!progFolder.isEmpty() && WithSlash(abs).startsWith(prog)) abs = WithSlash(abs).mid(prog.size());
  return WithSlash(abs);
}

QString AbsModelsFolder(const QString& progFolder, const QString& stored) {
  if (stored.isEmpty() || QFileInfo(stored).isAbsolute()) return stored;
  return WithSlash(QDir(progFolder).filePath(stored));
}

bool ModelOpenable(const QString& fileName) {
  const QString ext = QFileInfo(fileName.trimmed()).suffix().toLower();
  return ext == u"rtf" || ext == u"txt" || ext == u"htm" || ext == u"html";
}

TModelGridHooks& ModelGridHooks() {
  static TModelGridHooks h = [] {
    TModelGridHooks d;
    d.PickFiles = [](QWidget* owner, const QString& title, const QString& dir, const QString& preset,
                     const QString& filters) {
      QFileDialog dlg(owner, title, dir, filters);
      dlg.setOption(QFileDialog::DontUseNativeDialog, true);
      dlg.setFileMode(QFileDialog::ExistingFiles);
      if (!preset.isEmpty()) dlg.selectFile(preset);
      return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles() : QStringList();
    };
    d.OpenModel = [](QWidget* owner, const QString& file, bool asText) {
      if (asText)
        ShowTextView(owner, file);
      else
        plovit::OpenLocalPath(file);
    };
    d.PickFolder = [](QWidget* owner, const QString& title, const QString& start) {
      return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::DontUseNativeDialog);
    };
    return d;
  }();
  return h;
}

TModelGridBox::TModelGridBox(QWidget* parent, const QString& suffix) : QWidget(parent), FSuffix(suffix) {
  ApplyDocPagesLang();
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* pathRow = new QHBoxLayout;
  auto* pathLabel = new QLabel(LangOr(ModelLine(0), QStringLiteral("&Calea fişierelor model")), this);
  ButtonedEditCaleModele = new QLineEdit(this);
  ButtonedEditCaleModele->setObjectName(QStringLiteral("ButtonedEditCaleModele") + suffix);
  pathLabel->setBuddy(ButtonedEditCaleModele);
  ButtonCaleModele = new QToolButton(this);
  ButtonCaleModele->setText(QStringLiteral("…"));
  pathRow->addWidget(pathLabel);
  pathRow->addWidget(ButtonedEditCaleModele, 1);
  pathRow->addWidget(ButtonCaleModele);
  v->addLayout(pathRow);
  InstallPathCharFilter(ButtonedEditCaleModele, nullptr);
  connect(ButtonedEditCaleModele, &QLineEdit::editingFinished, this, [this] { FolderEditExit(); });
  connect(ButtonedEditCaleModele, &QLineEdit::textChanged, this, [this] {
    XStringGridFisModel->viewport()->update();
  });
  connect(ButtonCaleModele, &QToolButton::clicked, this, [this] { FolderButtonClick(); });

  auto* gridRow = new QHBoxLayout;
  TXStringGrid* g = XStringGridFisModel = new TXStringGrid(this);
  g->setObjectName(QStringLiteral("XStringGridFisModel") + suffix);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetColCount(5);
  g->SetRowCount(2);
  g->Options |= goEditing;
  const QStringList heads = {QString(), LangOr(ModelLine(1), QStringLiteral("Fişierul model")),
                             LangOr(ModelLine(2), QStringLiteral("Directorul")),
                             LangOr(ModelLine(3), QStringLiteral("Model formatare nume fişier")),
                             LangOr(ModelLine(4), QStringLiteral("Salvează"))};
  for (int c = 0; c < 5; ++c) g->SetCells(c, 0, heads[c]);
  g->SetColWidths(0, g->S(28));
  g->SetColWidths(1, g->S(260));
  g->SetColWidths(2, g->S(80));
  g->SetColWidths(3, g->S(260));
  g->SetColWidths(4, std::max(g->S(60), QFontMetrics(g->font()).horizontalAdvance(heads[4]) + g->S(12)));
  SetYesNoColumn(g, 4);
  FitColumnToGrid(g, 3, g->S(120));
  g->Columns(0)->DrawTextCol = false;
  FFileEditor = new TEditCellEditor(this);
  FFileEditor->SetMaxLength(512);
  FFileEditor->hasElipsis = true;
  FFileEditor->ElipsisHint = LangOr(ModelLine(5), QStringLiteral("Alegeţi unul sau mai multe fişiere model"));
  FFileEditor->OnElipsisClick = [this](QObject*) {
    const QString cur = XStringGridFisModel->Cells(XStringGridFisModel->Col(), XStringGridFisModel->Row());
    XStringGridFisModel->ForceToStopCellEditing();
    SelectFilesModel(cur);
  };
  FFileEditor->OnExitEdit = [this](QObject*, int, int row, int, bool, QString& text) {
    const QString abs = AbsFolder();
    if (!abs.isEmpty() && text.trimmed().startsWith(abs)) text = text.trimmed().mid(abs.size());
    XStringGridFisModel->SetCells(1, row, text);
    SetExtFileModel(row);
  };
  FTextEditor = new TEditCellEditor(this);
  FTextEditor->SetMaxLength(80);
  FTextEditor->OnEnterEdit = [this](QObject*, int, int, int, QString&) {
    if (auto* e = qobject_cast<QLineEdit*>(static_cast<QWidget*>(FTextEditor->Inplace())))
      if (!e->property("pages2Filter").toBool()) {
        InstallFileNameCharFilter(e, nullptr);
        e->setProperty("pages2Filter", true);
      }
  };
  g->Columns(1)->SetEditor(FFileEditor);
  g->Columns(2)->SetEditor(FTextEditor);
  g->Columns(3)->SetEditor(FTextEditor);
  FIcons = std::make_unique<ui::TIconFileAssoc>(logicalDpiX());
  FIcons->AddExtension(QStringLiteral(".TXT"));
  g->OnDrawCell = [this](TXStringGrid* /*grid*/, int col, int row, const QRect& rect, QPainter& p) {
    if (col != 0 || row < 1) return;
    QIcon icon;
    const QString shown = ShownExtension(row);
    const int side = std::min(rect.width(), rect.height()) - 4;
    const QRect ir(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    if (!shown.isEmpty() && FIcons->GetIcon(shown, icon)) icon.paint(&p, ir);
    if (RowFileMissing(row)) {
      // The missing-file mark, centred on the icon's right edge.
      const int m = std::max(side / 2, 6);
      const QRect mr(ir.right() - m / 2, ir.center().y() - m / 2, m, m);
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(QColor(200, 0, 0));
      p.setPen(Qt::white);
      p.drawEllipse(mr);
      p.drawLine(mr.left() + m / 4, mr.center().y(), mr.right() - m / 4, mr.center().y());
      p.restore();
    }
  };
  g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateButtons(); };
  g->viewport()->installEventFilter(this);
  g->viewport()->setMouseTracking(true);
  // Ctrl pressed or released anywhere in the program repaints the row under
  // the mouse in column 0.
  if (qApp) qApp->installEventFilter(this);
  gridRow->addWidget(g, 1);
  auto* buttons = new QVBoxLayout;
  auto makeButton = [&](const char* name, const QString& text, int line, const char* hint) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name) + suffix);
    b->setText(text);
    b->setToolTip(LangOr(line, QString::fromUtf8(hint)));
    buttons->addWidget(b);
    return b;
  };
  ToolButtonAddRow = makeButton("ToolButtonAddRow", QStringLiteral("+"), ModelLine(6), "Adăugaţi un rând");
  ToolButtonDelRow = makeButton("ToolButtonDelRow", QStringLiteral("−"), ModelLine(7), "Ştergeţi rândul");
  ToolButtonMoveUp = makeButton("ToolButtonMoveUp", QStringLiteral("↑"), ModelLine(8), "Mutaţi rândul în sus");
  ToolButtonMoveDown = makeButton("ToolButtonMoveDown", QStringLiteral("↓"), ModelLine(9), "Mutaţi rândul în jos");
  buttons->addStretch(1);
  gridRow->addLayout(buttons);
  v->addLayout(gridRow, 1);
  connect(ToolButtonAddRow, &QToolButton::clicked, this, [this] { AddRowClick(); });
  connect(ToolButtonDelRow, &QToolButton::clicked, this, [this] { DelRowClick(); });
  connect(ToolButtonMoveUp, &QToolButton::clicked, this, [this] { MoveRowClick(true); });
  connect(ToolButtonMoveDown, &QToolButton::clicked, this, [this] { MoveRowClick(false); });
  g->setMinimumHeight(g->DefaultRowHeight() * 8);
}

TModelGridBox::~TModelGridBox() {
  // The grid outlives this object's members while the children are freed:
  // its events and drawing no longer reach them.
  if (qApp) qApp->removeEventFilter(this);
  XStringGridFisModel->viewport()->removeEventFilter(this);
  XStringGridFisModel->OnDrawCell = nullptr;
  XStringGridFisModel->OnCellSelected = nullptr;
}

QString TModelGridBox::AbsFolder() const { return AbsModelsFolder(ProgFolder, ButtonedEditCaleModele->text()); }

void TModelGridBox::LoadModel(const TItemModel& m) {
  ButtonedEditCaleModele->setText(m.Path);
  ButtonedEditCaleModele->end(false);
  TXStringGrid* g = XStringGridFisModel;
  g->SetRowCount(std::max<int>(int(m.LstFileModel.size()), 1) + 1);
  for (int c = 0; c < 5; ++c) g->SetCells(c, 1, QString());
  for (int i = 0; i < int(m.LstFileModel.size()); ++i) {
    ItemFileModelSaveToGrid(m.LstFileModel[size_t(i)], i + 1, *g);
    FIcons->AddExtension(g->Cells(0, i + 1));
  }
  if (m.LstFileModel.empty()) g->SetCells(4, 1, QString());
  g->Modified = false;
  g->viewport()->update();
  UpdateButtons();
}

TItemModel TModelGridBox::SaveModel() const {
  TItemModel m;
  m.Path = ButtonedEditCaleModele->text();
  const TXStringGrid* g = XStringGridFisModel;
  for (int r = 1; r < g->RowCount(); ++r) {
    bool empty = true;
    for (int c = 1; c < 4; ++c) empty = empty && g->Cells(c, r).trimmed().isEmpty();
    if (empty) continue;
    TItemFileModel item;
    ItemFileModelLoadFromGrid(item, r, *g);
    m.LstFileModel.push_back(item);
  }
  return m;
}

void TModelGridBox::SetExtFileModel(int row) {
  const QString name = XStringGridFisModel->Cells(1, row).trimmed();
  const QString suffix = QFileInfo(name).suffix();
  const QString ext = suffix.isEmpty() ? QString() : u'.' + suffix.toUpper();
  XStringGridFisModel->SetCells(0, row, ext);
  if (!ext.isEmpty()) FIcons->AddExtension(ext);
}

bool TModelGridBox::RowFileMissing(int row) const {
  const QString name = XStringGridFisModel->Cells(1, row).trimmed();
  if (name.isEmpty()) return false;
  const QString full = QFileInfo(name).isAbsolute() ? name : QDir(AbsFolder()).filePath(name);
  return !QFileInfo::exists(full);
}

void TModelGridBox::SelectFilesModel(const QString& currentName) {
  const QString m = AbsFolder();
  QString dir = m, preset;
  if (!currentName.trimmed().isEmpty()) {
    const QString full = QFileInfo(currentName).isAbsolute() ? currentName : QDir(m).filePath(currentName);
    dir = QFileInfo(full).absolutePath();
    if (QFileInfo(dir).isDir()) preset = QFileInfo(full).fileName();
  } else if (dir.endsWith(u'/') && dir.size() > 1) {
    dir.chop(1);
  }
  const QString filters =
      LangOr(ModelLine(10), QStringLiteral("Toate fişierele cunoscute (*.rtf *.txt *.htm *.html)")) + QStringLiteral(";;") +
      LangOr(ModelLine(11), QStringLiteral("Rich Text Format (*.rtf)")) + QStringLiteral(";;") +
      LangOr(ModelLine(12), QStringLiteral("Fişier text (*.txt)")) + QStringLiteral(";;") +
      LangOr(ModelLine(13), QStringLiteral("Pagină Web (*.htm *.html)")) + QStringLiteral(";;") +
      LangOr(ModelLine(14), QStringLiteral("Orice fişier (*)"));
  if (!ModelGridHooks().PickFiles) return;
  const QStringList chosen = ModelGridHooks().PickFiles(
      window(), LangOr(ModelLine(15), QStringLiteral("Alegeţi fişierul(ele) model")), dir, preset, filters);
  if (chosen.isEmpty()) return;
  TXStringGrid* g = XStringGridFisModel;
  g->setFocus();
  const int col = std::max(g->Col(), 1);
  int row = std::max(g->Row(), 1);
  const QString prefix = m.isEmpty() ? QString() : WithSlash(QDir::cleanPath(m));
  for (int k = 0; k < chosen.size(); ++k) {
    QString name = QDir::cleanPath(chosen[k]);
    if (!prefix.isEmpty() && name.startsWith(prefix)) name = name.mid(prefix.size());
    if (k > 0) {
      // The first row below whose cell in this column is empty; a new row
      // when there is none.
      int r = row + 1;
      while (r < g->RowCount() && !g->Cells(col, r).trimmed().isEmpty()) ++r;
      if (r >= g->RowCount()) g->SetRowCount(g->RowCount() + 1);
      row = r;
    }
    g->SetCell(col, row, name);
    if (col == 1) {
      if (g->Cells(4, row).isEmpty()) g->SetCells(4, row, QStringLiteral("Da"));
      SetExtFileModel(row);
    }
  }
  UpdateButtons();
}

void TModelGridBox::AddRowClick() {
  TXStringGrid* g = XStringGridFisModel;
  const int row = std::max(g->Row(), 1);
  if (g->GetPossibleToAddRow(row)) {
    g->InsertRow(row + 1);
    g->SetCells(4, row + 1, QStringLiteral("Da"));
    g->SetRow(row + 1);
    g->SetCol(1);
    SelectFilesModel(QString());
  }
  UpdateButtons();
}

void TModelGridBox::DelRowClick() {
  TXStringGrid* g = XStringGridFisModel;
  const int row = g->Row();
  if (row < 1) return;
  bool empty = true;
  for (int c = 1; c < 4; ++c) empty = empty && g->Cells(c, row).trimmed().isEmpty();
  if (empty || cadastre::AskQuestionVUD(302) == mrYes) {
    if (g->RowCount() > 2)
      g->DeleteRow(row);
    else
      for (int c = 0; c < 5; ++c) g->SetCell(c, row, QString());
  }
  UpdateButtons();
}

void TModelGridBox::MoveRowClick(bool up) {
  TXStringGrid* g = XStringGridFisModel;
  const int row = g->Row();
  const bool can = up ? g->GetPossibleToMoveUpRow(row) : g->GetPossibleToMoveDownRow(row);
  if (can && g->SwapRows(row, up ? row - 1 : row + 1, true)) UpdateButtons();
}

void TModelGridBox::UpdateButtons() {
  TXStringGrid* g = XStringGridFisModel;
  const int row = g->Row();
  ToolButtonAddRow->setEnabled(g->GetPossibleToAddRow(row));
  ToolButtonDelRow->setEnabled(g->GetPossibleToDelRow(row) || g->RowCount() == 2);
  ToolButtonMoveUp->setEnabled(g->GetPossibleToMoveUpRow(row));
  ToolButtonMoveDown->setEnabled(g->GetPossibleToMoveDownRow(row));
}

void TModelGridBox::FolderEditExit() {
  const QString t = ButtonedEditCaleModele->text();
  if (!t.trimmed().isEmpty()) ButtonedEditCaleModele->setText(StoreModelsFolder(ProgFolder, t));
  ButtonedEditCaleModele->end(false);
  XStringGridFisModel->viewport()->update();
}

void TModelGridBox::FolderButtonClick() {
  if (!ModelGridHooks().PickFolder) return;
  const QString abs = AbsFolder();
  const QString chosen = ModelGridHooks().PickFolder(
      window(), LangOr(ModelLine(16), QStringLiteral("Selectaţi directorul de unde vor fi preluate fişierele model")),
      QFileInfo(abs).isDir() ? abs : QString());
  if (chosen.isEmpty()) return;
  ButtonedEditCaleModele->setText(StoreModelsFolder(ProgFolder, chosen));
  ButtonedEditCaleModele->end(false);
  XStringGridFisModel->viewport()->update();
}

QString TModelGridBox::ShownExtension(int row) const {
  if (FCtrlHeld && row >= 1 && row == FCtrlRow) return QStringLiteral(".TXT");
  return XStringGridFisModel->Cells(0, row);
}

QString TModelGridBox::CellHint(int col, int row) const {
  const TXStringGrid* g = XStringGridFisModel;
  if (row < 1 || row >= g->RowCount() || col < 0 || col >= g->ColCount()) return {};
  if (col == 0) {
    if (!FSuffix.isEmpty() || g->Cells(1, row).trimmed().isEmpty() || RowFileMissing(row)) return {};
    return LangOr(ModelLine(17),
                  QString::fromUtf8("Deschide fişierul sau apăsând şi tasta Ctrl pentru a deschide ca fişier text"));
  }
  const QString text = g->Cells(col, row);
  return g->fontMetrics().horizontalAdvance(text) > g->ColWidths(col) - 4 ? text : QString();
}

void TModelGridBox::RepaintCtrlCell() {
  if (FCtrlRow < 1 || FCtrlRow >= XStringGridFisModel->RowCount()) return;
  const QRect r = XStringGridFisModel->CellRect(0, FCtrlRow);
  if (!r.isEmpty()) XStringGridFisModel->viewport()->update(r);
}

void TModelGridBox::SetCtrlRow(int row) {
  if (row == FCtrlRow) return;
  RepaintCtrlCell();
  FCtrlRow = row;
  RepaintCtrlCell();
}

void TModelGridBox::MouseMovedOver(const QPoint& pos, const QPoint& globalPos) {
  TXStringGrid* g = XStringGridFisModel;
  int col = -1, row = -1;
  if (!g->MouseToCell(pos, col, row)) col = row = -1;
  if (col == 0 && row >= 1) {
    g->viewport()->setCursor(Qt::ArrowCursor);
    SetCtrlRow(row);
  } else {
    g->viewport()->unsetCursor();
    SetCtrlRow(-1);
  }
  // A hint is shown only when its text changes.
  const QString hint = CellHint(col, row);
  if (hint == FHint) return;
  QToolTip::hideText();
  FHint = hint;
  if (!hint.isEmpty()) QToolTip::showText(globalPos, hint, g->viewport());
}

bool TModelGridBox::eventFilter(QObject* watched, QEvent* e) {
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Control) {
    // A key event reaches this filter once per widget it passes through:
    // only a change of the state repaints.
    const bool held = e->type() == QEvent::KeyPress;
    if (held != FCtrlHeld) {
      FCtrlHeld = held;
      if (FCtrlRow >= 0 && isVisible()) RepaintCtrlCell();
    }
    return false;
  }
  if (watched != XStringGridFisModel->viewport()) return QWidget::eventFilter(watched, e);
  if (e->type() == QEvent::MouseMove) {
    auto* me = static_cast<QMouseEvent*>(e);
    FCtrlHeld = me->modifiers() & Qt::ControlModifier;
    MouseMovedOver(me->position().toPoint(), me->globalPosition().toPoint());
    // Over column 0 the arrow stands (the grid would show its row-selection
    // pointer); a drag goes on to the grid.
    if (FCtrlRow >= 1 && me->buttons() == Qt::NoButton) return true;
  } else if (e->type() == QEvent::Leave) {
    SetCtrlRow(-1);
    if (!FHint.isEmpty()) QToolTip::hideText();
    FHint.clear();
  }
  if (e->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(e);
    int col = -1, row = -1;
    if (me->button() == Qt::LeftButton && XStringGridFisModel->MouseToCell(me->position().toPoint(), col, row) &&
        col == 0 && row >= 1)
      OpenModelOfRow(row, me->modifiers() & Qt::ControlModifier);
  }
  return QWidget::eventFilter(watched, e);
}

void TModelGridBox::OpenModelOfRow(int row, bool ctrl) {
  TXStringGrid* g = XStringGridFisModel;
  if (row < 1 || row >= g->RowCount()) return;
  g->SetRow(row);
  g->SetCol(1);
  const QString name = g->Cells(1, row).trimmed();
  if (name.isEmpty() || RowFileMissing(row)) return;
  const QString full = QFileInfo(name).isAbsolute() ? name : QDir(AbsFolder()).filePath(name);
  // Only the kinds the grid takes are opened; another file is never run.
  if (!ModelOpenable(full) || !ModelGridHooks().OpenModel) return;
  ModelGridHooks().OpenModel(window(), full, ctrl);
}

}  // namespace plovit::cadastre::gui
