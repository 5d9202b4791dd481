#include "FrmSelFisOpisSC.h"

#include <QCollator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "FormPlace.h"
#include "FrmRidAV.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "WindowBus.h"

namespace plovit::cadastre::gui {

TFormSelFisOpis::TFormSelFisOpis(const QString& iniFile, const QString& editorClass, QWidget* parent)
    : QDialog(parent), FIniFile(iniFile), FEditorClass(editorClass) {
  setObjectName(QStringLiteral("FormSelFisOpis"));
  setWindowTitle(SCText(9890, "Selectaţi fişierele cu sectoarele cadastrale pentru crearea opisului alfabetic al "
                              "proprietarilor"));
  setAcceptDrops(true);
  auto* top = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  ToolButtonAddFis = new QToolButton(this);
  ToolButtonAddFis->setObjectName(QStringLiteral("ToolButtonAddFis"));
  ToolButtonAddFis->setText(QStringLiteral("+"));
  ToolButtonAddFis->setToolTip(SCText(9891, "Adăugaţi unul sau mai multe fişiere"));
  ToolButtonDelFis = new QToolButton(this);
  ToolButtonDelFis->setObjectName(QStringLiteral("ToolButtonDelFis"));
  ToolButtonDelFis->setText(QStringLiteral("−"));
  ToolButtonDelFis->setToolTip(SCText(9892, "Ştergeţi fişierele selectate"));
  bar->addWidget(ToolButtonAddFis);
  bar->addWidget(ToolButtonDelFis);
  bar->addStretch(1);
  top->addLayout(bar);
  ListBoxSelFis = new QListWidget(this);
  ListBoxSelFis->setObjectName(QStringLiteral("ListBoxSelFis"));
  ListBoxSelFis->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBoxSelFis->setAcceptDrops(true);
  ListBoxSelFis->setDragDropMode(QAbstractItemView::DropOnly);
  ListBoxSelFis->installEventFilter(this);
  ListBoxSelFis->viewport()->installEventFilter(this);
  top->addWidget(ListBoxSelFis, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonSave = new QPushButton(SCText(9893, "Salvaţi opisul"), this);
  ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
  ButtonSave->setDefault(true);
  ButtonCancel = new QPushButton(SCText(9894, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->addWidget(ButtonSave);
  buttons->addWidget(ButtonCancel);
  top->addLayout(buttons);

  connect(ToolButtonAddFis, &QToolButton::clicked, this, [this] { AddFilesClick(); });
  connect(ToolButtonDelFis, &QToolButton::clicked, this, [this] { DeleteSelectedFiles(); });
  connect(ButtonSave, &QPushButton::clicked, this, [this] {
    if (CheckAndAccept()) accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListBoxSelFis, &QListWidget::itemSelectionChanged, this, [this] { UpdateListButtons(); });

  if (!FIniFile.isEmpty()) {
    TIniFis ini(FIniFile, false);
    FList.FIniDirFilesSC = ini.ReadString(QString::fromUtf16(kSelFisOpisSection), QStringLiteral("IniDirFilesSC"), QString());
  }
  // The designed size until the dialog is placed when shown.
  const int dpi = parent ? ui::FormDpi(parent->window()) : ui::DefaultDpi;
  resize(ui::MulDivScale(560, ui::DefaultDpi, dpi), ui::MulDivScale(320, ui::DefaultDpi, dpi));
  // The editors answer to this window while the question is being delivered.
  FBus = BusWindow::Register(QLatin1String(kSelFisOpisClass), windowTitle());
  if (FBus) FBus->SetHandler([this](const CopyDataMessage& m) { return WMCopyData(m); });
  OpenFilesDialog = [this](const QString& dir) {
    return QFileDialog::getOpenFileNames(this, SCText(9895, "Alegeţi unul sau mai multe fişiere cu sectoare cadastrale"),
                                         dir, SCText(9896, "Fişier sector cadastral (*.SCxml)"));
  };
  FillListBox();
}

TFormSelFisOpis::~TFormSelFisOpis() = default;

qint64 TFormSelFisOpis::WMCopyData(const CopyDataMessage& m) { return RecordUnsavedAnswer(m, FUnsavedFiles); }

WindowHandle TFormSelFisOpis::BusHandle() const { return FBus ? FBus->Handle() : 0; }

bool TFormSelFisOpis::AddFile(const QString& file) {
  const bool added = FList.AddFile(file);
  FillListBox();
  return added;
}

void TFormSelFisOpis::WMDropFiles(const QStringList& paths) {
  if (paths.isEmpty()) return;
  raise();
  activateWindow();
  FList.AddDropped(paths);
  FillListBox();
}

void TFormSelFisOpis::AddFilesClick() {
  QStringList files = OpenFilesDialog ? OpenFilesDialog(FList.FIniDirFilesSC) : QStringList();
  if (files.isEmpty()) return;
  QCollator coll;
  coll.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(files.begin(), files.end(), [&](const QString& a, const QString& b) { return coll.compare(a, b) < 0; });
  for (const QString& f : files) FList.AddFile(f);
  FillListBox();
}

void TFormSelFisOpis::DeleteSelectedFiles() {
  std::vector<int> idx;
  for (QListWidgetItem* it : ListBoxSelFis->selectedItems()) idx.push_back(ListBoxSelFis->row(it));
  if (idx.empty()) return;
  FillListBox(FList.Delete(idx));
}

void TFormSelFisOpis::FillListBox(int select) {
  ListBoxSelFis->clear();
  ListBoxSelFis->addItems(FList.Files());
  if (select >= 0 && select < ListBoxSelFis->count()) ListBoxSelFis->item(select)->setSelected(true);
  UpdateListButtons();
  UpdateSaveButton();
}

QString TFormSelFisOpis::ItemHint(int index) const {
  if (index < 0 || index >= ListBoxSelFis->count()) return {};
  const QString text = ListBoxSelFis->item(index)->text();
  return ListBoxSelFis->fontMetrics().horizontalAdvance(text) >= ListBoxSelFis->width() - 2 ? text : QString();
}

void TFormSelFisOpis::UpdateSaveButton() { ButtonSave->setEnabled(FList.CanSave()); }

void TFormSelFisOpis::UpdateListButtons() {
  ToolButtonAddFis->setEnabled(true);
  ToolButtonDelFis->setEnabled(!ListBoxSelFis->selectedItems().isEmpty());
}

bool TFormSelFisOpis::CheckAndAccept() {
  if (!FList.CanSave()) return false;
  FAnswers = TSCUnsavedAnswers{};
  if (!FEditorClass.isEmpty() && FBus)
    FAnswers = AskUnsavedFiles(FBus->Handle(), FEditorClass, FUnsavedFiles, AnswerTimeoutMs);
  const TSCOpisCheck c = CheckOpisFiles(FList.Files(), FAnswers);
  if (c.Ok()) return true;
  if (c.Index >= 0) {
    ListBoxSelFis->clearSelection();
    ListBoxSelFis->item(c.Index)->setSelected(true);
  }
  if (!c.Message.isEmpty()) {
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(QString(c.Message).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
    MsgSink().ShowErrMsg(c.Message, true, false, true);
  }
  return false;
}

void TFormSelFisOpis::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TFormSelFisOpis::dropEvent(QDropEvent* e) {
  QStringList paths;
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) paths << u.toLocalFile();
  WMDropFiles(paths);
  e->acceptProposedAction();
}

bool TFormSelFisOpis::eventFilter(QObject* o, QEvent* e) {
  if (o == ListBoxSelFis && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->matches(QKeySequence::SelectAll)) {
      ListBoxSelFis->selectAll();
      return true;
    }
    if (k->key() == Qt::Key_Delete || k->text() == QLatin1String("-")) {
      DeleteSelectedFiles();
      return true;
    }
    if (k->text() == QLatin1String("+")) {
      AddFilesClick();
      return true;
    }
  }
  if (o == ListBoxSelFis->viewport() && (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)) {
    auto* d = static_cast<QDragMoveEvent*>(e);
    if (d->mimeData()->hasUrls()) {
      d->acceptProposedAction();
      return true;
    }
  }
  if (o == ListBoxSelFis->viewport() && e->type() == QEvent::Drop) {
    dropEvent(static_cast<QDropEvent*>(e));
    return true;
  }
  // A double click anywhere on the list adds files, as the add button.
  if (o == ListBoxSelFis->viewport() && e->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    AddFilesClick();
    return true;
  }
  if (o == ListBoxSelFis->viewport() && e->type() == QEvent::ToolTip) {
    auto* h = static_cast<QHelpEvent*>(e);
    const QString hint = ItemHint(ListBoxSelFis->row(ListBoxSelFis->itemAt(h->pos())));
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(h->globalPos(), hint, ListBoxSelFis->viewport());
    return true;
  }
  if (o == ListBoxSelFis->viewport() && e->type() == QEvent::MouseButtonPress && ListBoxSelFis->count() == 0 &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    AddFilesClick();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TFormSelFisOpis::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  PlaceDialog();
}

void TFormSelFisOpis::PlaceDialog() {
  if (!FIniFile.isEmpty()) {
    TIniFis ini(FIniFile, false);
    const QString section = QString::fromUtf16(kSelFisOpisSection);
    TIniRect r;
    int32_t state = 0;
    if (ini.SectionExists(section)) ini.ReadFormBounds(section, r, state);
    if (r.Right > r.Left && r.Bottom > r.Top) {
      ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
      ui::PlaceFormAtRect(this, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
      return;
    }
  }
  QWidget* owner = parentWidget();
  ui::TRect rect = ui::TRect::Bounds(0, 0, frameGeometry().width(), frameGeometry().height());
  rect = owner ? ui::CenterRectOnControl(owner->window(), rect) : ui::CenterRectInWorkArea(nullptr, rect);
  ui::PlaceFormAtRect(this, ui::TWindowState::wsNormal, rect);
}

void TFormSelFisOpis::done(int r) {
  if (!FIniFile.isEmpty()) {
    TIniFis ini(FIniFile, true);
    const QString section = QString::fromUtf16(kSelFisOpisSection);
    ui::TWindowState state = ui::TWindowState::wsNormal;
    ui::TRect g;
    ui::GetFormPlacement(this, state, g);
    ini.WriteFormBounds(section, logicalDpiX(), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                        state == ui::TWindowState::wsMaximized ? 2 : 0);
    ini.WriteString(section, QStringLiteral("IniDirFilesSC"), FList.FIniDirFilesSC);
    if (!SaveIniWithRetries(ini, 3))
      std::fprintf(stderr, "Plovit: the settings file \"%s\" was not written.\n", qPrintable(FIniFile));
  }
  QDialog::done(r);
}

bool ShowFormSelFisOpis(QWidget* owner, const QString& iniFile, const QString& editorClass, QStringList& list) {
  TFormSelFisOpis d(iniFile, editorClass, owner);
  if (d.exec() != QDialog::Accepted) return false;
  list << d.List().Files();
  return true;
}

}  // namespace plovit::cadastre::gui
