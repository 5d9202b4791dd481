#include "FormSelImg.h"

#include "FisSel.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "HintWindows.h"
#include "ImgPreviewPanels.h"
#include "ImgTexts.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "RunMainForm.h"
#include "SafeSave.h"
#include "SendMsg.h"
#include "UtilLstStr.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace plovit::imagery::gui {

namespace {

constexpr const char* kSelSection = "FormSelImg setting";

const char* const kRelCapt[6] = {"ce se intersectează cu limita", "situate în interiorul limitei",
                                 "situate în interior şi pe limită", "tăiate de limită",
                                 "situate în exteriorul limitei", "situate în exterior şi pe limită"};

QString WithDelimiter(const QString& dir) {
  return dir.isEmpty() || dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

}  // namespace

QStringList SelImgExtensions(int cadKind) {
  QStringList l;
  switch (cadKind) {
    case 1:
      l = {".bmp", ".ecw", ".gif", ".jp2", ".j2k", ".jpg", ".jpeg", ".pcx", ".png", ".sid", ".tga", ".tif", ".tiff"};
      break;
    case 2:
      l = {".bmp", ".ecw", ".gif", ".jp2", ".j2k", ".jpg", ".jpeg", ".pcx", ".png", ".tga", ".tif", ".tiff"};
      break;
    case 3: l = {".bmp", ".dib", ".ecw", ".jpg", ".jpeg", ".pcx", ".png", ".rle", ".tif", ".tiff"}; break;
    default:
      l = {".bmp", ".dib", ".ecw", ".gif", ".jp2", ".j2k", ".jpg", ".jpeg", ".pcx", ".png",
           ".rle", ".sid", ".tga", ".tif", ".tiff"};
  }
  l.sort();
  return l;
}

TFormSelImg::TFormSelImg(const TSelImgSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("FormSelImg"));
  ApplyImgWindowStyle(this, setup.IniFile);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  AskFolder = [this](const QString& start) {
    return QFileDialog::getExistingDirectory(this, FTitleSelDir, start);
  };
  BuildWindow();
  SetTexts();
  // The boundary: the reader empties the exchange file.
  {
    QFile f(setup.ExchFile);
    FUsable = f.exists() && f.open(QIODevice::ReadWrite);
  }
  if (FUsable) {
    QString id;
    LoadEntPolyFromFile(setup.ExchFile, false, 0, id, FPolyZona);
    FPolyZona.SetClosed(true);
    if (!SaveFileSafely(setup.ExchFile, QByteArray()).Ok())
      std::fprintf(stderr, "Plovit IMI: the exchange file %s was not emptied\n", qPrintable(setup.ExchFile));
  }
  RadioGroupSelGeomType->setEnabled(FPolyZona.Count() >= 1);
  CheckBoxMakeImgClip->setEnabled(RadioGroupSelGeomType->isEnabled() && FPolyZona.IsRectangle());
  ReadSettings();
  ui::CreateColorHintWindow(this);
  if (setup.CadWindow && IsWindow(setup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormSelImg"), windowTitle());
    SendCopyDataStr(setup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormSelImg"), FBusWindow->Handle());
  }
}

TFormSelImg::~TFormSelImg() {
  // Destroying the children takes the focus out of the folder box, whose
  // editingFinished would then reach this half-destroyed form.
  if (ComboBoxPathImg && ComboBoxPathImg->lineEdit()) ComboBoxPathImg->lineEdit()->disconnect(this);
  ui::FreeColorHintWindow();
}

// The window's events.
void TFormSelImg::ConnectWindow() {
  connect(ButtonDraw, &QPushButton::clicked, this, &TFormSelImg::ButtonDrawClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
  connect(ToolButtonReload, &QToolButton::clicked, this, &TFormSelImg::ReloadClick);
  connect(ToolButtonSelDir, &QToolButton::clicked, this, [this] {
    QString start = ComboBoxPathImg->currentText();
    if (start.isEmpty() && !FSetup.StartFile.isEmpty()) start = QFileInfo(FSetup.StartFile).path();
    if (start.isEmpty()) start = QDir::currentPath();
    const QString dir = AskFolder ? AskFolder(start) : QString();
    if (dir.isEmpty()) return;
    ComboBoxPathImg->setEditText(WithDelimiter(dir));
    BuildImageFileList();
  });
  // The folder is searched once its text is complete (Enter, leaving the
  // box, or a folder picked from the history), not at every key: a
  // half-typed "/" would search the whole disk.
  connect(ComboBoxPathImg->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (!FFilling && ComboBoxPathImg->currentText() != FBuiltFolder) BuildImageFileList();
  });
  connect(ComboBoxPathImg, &QComboBox::textActivated, this, [this] {
    if (!FFilling) BuildImageFileList();
  });
  connect(CheckBoxInclSubdir, &QCheckBox::toggled, this, [this] {
    if (!FFilling) BuildImageFileList();
  });
  connect(ToolButtonExtSelAll, &QToolButton::clicked, this, [this](bool on) { SelectAllExts(on); });
  connect(ToolButtonFilesSelAll, &QToolButton::clicked, this, [this](bool on) { SelectAllFiles(on); });
  connect(CheckListBoxExt, &QListWidget::itemChanged, this, [this] {
    if (FFilling) return;
    UpdateSelAllButton(ToolButtonExtSelAll, CheckListBoxExt);
    BuildImageFileList();
  });
  connect(CheckListBoxFiles, &QListWidget::itemChanged, this, [this] {
    if (FFilling) return;
    UpdateSelAllButton(ToolButtonFilesSelAll, CheckListBoxFiles);
    ShowFileCounter();
  });
  connect(CheckListBoxFiles, &QListWidget::currentRowChanged, this, [this](int row) { ShowFileInfo(row); });
  resize(ui::ScaleToFormDpi(this, 640), ui::ScaleToFormDpi(this, 480));
}

void TFormSelImg::BuildWindow() {
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  auto* main = new QVBoxLayout(this);
  auto* folder = new QHBoxLayout;
  auto* labelPath = new QLabel(this);
  labelPath->setObjectName(QStringLiteral("LabelPathImg"));
  ComboBoxPathImg = new QComboBox(this);
  ComboBoxPathImg->setObjectName(QStringLiteral("ComboBoxPathImg"));
  ComboBoxPathImg->setEditable(true);
  ComboBoxPathImg->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxPathImg->setMinimumContentsLength(30);
  ComboBoxPathImg->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  labelPath->setBuddy(ComboBoxPathImg);
  ToolButtonSelDir = new QToolButton(this);
  ToolButtonSelDir->setObjectName(QStringLiteral("ToolButtonSelDir"));
  ToolButtonSelDir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  ToolButtonReload = new QToolButton(this);
  ToolButtonReload->setObjectName(QStringLiteral("ToolButtonReload"));
  ToolButtonReload->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  folder->addWidget(labelPath);
  folder->addWidget(ComboBoxPathImg, 1);
  folder->addWidget(ToolButtonSelDir);
  folder->addWidget(ToolButtonReload);
  main->addLayout(folder);
  CheckBoxInclSubdir = new QCheckBox(this);
  CheckBoxInclSubdir->setObjectName(QStringLiteral("CheckBoxInclSubdir"));
  main->addWidget(CheckBoxInclSubdir);

  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* extCaption = new QHBoxLayout;
  auto* labelExt = new QLabel(this);
  labelExt->setObjectName(QStringLiteral("LabelExt"));
  ToolButtonExtSelAll = new QToolButton(this);
  ToolButtonExtSelAll->setObjectName(QStringLiteral("ToolButtonExtSelAll"));
  ToolButtonExtSelAll->setCheckable(true);
  ToolButtonExtSelAll->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  extCaption->addWidget(labelExt, 1);
  extCaption->addWidget(ToolButtonExtSelAll);
  left->addLayout(extCaption);
  CheckListBoxExt = new QListWidget(this);
  CheckListBoxExt->setObjectName(QStringLiteral("CheckListBoxExt"));
  CheckListBoxExt->setFlow(QListView::LeftToRight);
  CheckListBoxExt->setWrapping(true);
  CheckListBoxExt->setResizeMode(QListView::Adjust);
  const QSize cell(ui::ScaleToFormDpi(this, 76), fontMetrics().height() + ui::ScaleToFormDpi(this, 6));
  CheckListBoxExt->setGridSize(cell);
  for (const QString& e : SelImgExtensions(FSetup.CadKind)) {
    auto* it = new QListWidgetItem(e, CheckListBoxExt);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Checked);
  }
  // Three columns of five: every extension in sight.
  CheckListBoxExt->setMinimumSize(3 * cell.width() + ui::ScaleToFormDpi(this, 8),
                                  5 * cell.height() + ui::ScaleToFormDpi(this, 8));
  left->addWidget(CheckListBoxExt);
  RadioGroupSelGeomType = new QGroupBox(this);
  RadioGroupSelGeomType->setObjectName(QStringLiteral("RadioGroupSelGeomType"));
  auto* rg = new QVBoxLayout(RadioGroupSelGeomType);
  for (int k = 0; k < 6; ++k) {
    RadioRel[k] = new QRadioButton(RadioGroupSelGeomType);
    RadioRel[k]->setObjectName(QStringLiteral("RadioRel%1").arg(k));
    rg->addWidget(RadioRel[k]);
    connect(RadioRel[k], &QRadioButton::toggled, this, [this](bool on) {
      if (on && !FFilling) BuildImageFileList();
    });
  }
  RadioRel[0]->setChecked(true);
  left->addWidget(RadioGroupSelGeomType);
  CheckBoxMakeImgClip = new QCheckBox(this);
  CheckBoxMakeImgClip->setObjectName(QStringLiteral("CheckBoxMakeImgClip"));
  left->addWidget(CheckBoxMakeImgClip);
  left->addStretch(1);
  middle->addLayout(left);

  auto* right = new QVBoxLayout;
  auto* filesCaption = new QHBoxLayout;
  auto* labelFiles = new QLabel(this);
  labelFiles->setObjectName(QStringLiteral("LabelFiles"));
  LabelCounter = new QLabel(QStringLiteral("(0)"), this);
  LabelCounter->setObjectName(QStringLiteral("LabelCounter"));
  ToolButtonFilesSelAll = new QToolButton(this);
  ToolButtonFilesSelAll->setObjectName(QStringLiteral("ToolButtonFilesSelAll"));
  ToolButtonFilesSelAll->setCheckable(true);
  ToolButtonFilesSelAll->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  filesCaption->addWidget(labelFiles);
  filesCaption->addWidget(LabelCounter, 1);
  filesCaption->addWidget(ToolButtonFilesSelAll);
  right->addLayout(filesCaption);
  CheckListBoxFiles = new QListWidget(this);
  CheckListBoxFiles->setObjectName(QStringLiteral("CheckListBoxFiles"));
  right->addWidget(CheckListBoxFiles, 1);
  LabelImgSize = new QLabel(this);
  LabelImgSize->setObjectName(QStringLiteral("LabelImgSize"));
  LabelFileSize = new QLabel(this);
  LabelFileSize->setObjectName(QStringLiteral("LabelFileSize"));
  LabelGeoRef = new QLabel(this);
  LabelGeoRef->setObjectName(QStringLiteral("LabelGeoRef"));
  for (QLabel* l : {LabelImgSize, LabelFileSize, LabelGeoRef}) right->addWidget(l);
  middle->addLayout(right, 1);
  main->addLayout(middle, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonDraw = new QPushButton(this);
  ButtonDraw->setObjectName(QStringLiteral("ButtonDraw"));
  ButtonDraw->setDefault(true);
  ButtonCancel = new QPushButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->addWidget(ButtonDraw);
  buttons->addWidget(ButtonCancel);
  AddImgLogo(this, buttons, 0, true);
  main->addLayout(buttons);

  ConnectWindow();
}

void TFormSelImg::SetTexts() {
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                 ImgCapt(ilSelCaption, "Alegere imagini georeferenţiate după o limită"));
  FSImageSize = ImgCapt(ilImageSize, "Dimensiune imagine (L x H):");
  FSFileSize = ImgCapt(ilFileSize, "Dimensiune fişier:");
  FSFileGeoRef = ImgCapt(ilFileGeoRef, "Fişier de poziţionare:");
  LabelImgSize->setText(FSImageSize);
  LabelFileSize->setText(FSFileSize);
  LabelGeoRef->setText(FSFileGeoRef);
  findChild<QLabel*>(QStringLiteral("LabelPathImg"))->setText(ImgCapt(ilSelFolder, "&Folder imagini:"));
  FTitleSelDir = ImgHint(ilSelFolder, "Alegeţi folderul imaginilor");
  ToolButtonSelDir->setToolTip(FTitleSelDir);
  CheckBoxInclSubdir->setText(ImgCapt(ilSelSubdir, "Include &subfolderele"));
  ToolButtonReload->setToolTip(ImgCapt(ilSelReload, "Citeşte din nou fişierele de poziţionare"));
  ToolButtonExtSelAll->setToolTip(ImgCapt(ilSelAll, "Selectează tot / nimic"));
  ToolButtonFilesSelAll->setToolTip(ToolButtonExtSelAll->toolTip());
  findChild<QLabel*>(QStringLiteral("LabelExt"))->setText(ImgCapt(ilSelExt, "Tipuri de imagini:"));
  RadioGroupSelGeomType->setTitle(ImgCapt(ilSelGroup, "Alege imaginile"));
  for (int k = 0; k < 6; ++k) RadioRel[k]->setText(ImgCapt(ilSelRel0 + k, kRelCapt[k]));
  CheckBoxMakeImgClip->setText(ImgCapt(ilSelClip, "&Decupează imaginile la limită"));
  findChild<QLabel*>(QStringLiteral("LabelFiles"))->setText(ImgCapt(ilSelFiles, "Imagini georeferenţiate"));
  ButtonDraw->setText(ImgCapt(ilSelDraw, "Desen&ează"));
  ButtonCancel->setText(ImgCapt(ilCancel, "Renunţă"));
  FSNrFileIdent = ImgCapt(ilSelFound, "Imagini alese: ... din ...");
  FSPathError = ImgCapt(ilSelPathError, "Folderul nu există!");
}

void TFormSelImg::ReadSettings() {
  FFilling = true;
  CheckBoxInclSubdir->setChecked(true);
  CheckBoxMakeImgClip->setChecked(true);
  if (!FSetup.IniFile.isEmpty()) {
    const TIniFis ini(FSetup.IniFile, true);
    const QString sec = QLatin1String(kSelSection);
    ui::TRect r{ini.ReadInteger(sec, "Left", 0), ini.ReadInteger(sec, "Top", 0), ini.ReadInteger(sec, "Right", 0),
                ini.ReadInteger(sec, "Bottom", 0)};
    if (r.IsEmpty()) ui::CenterFormOverCad(this);
    else ui::PlaceFormOverCad(this, ui::FitRectToMonitor(r));
    if (ini.SectionExists(sec)) {
      CheckBoxInclSubdir->setChecked(ini.ReadBool(sec, "InclSubdir", true));
      QStringList checked;
      const int n = ini.ReadInteger(sec, "ExtImg_Count", 0);
      for (int i = 0; i < n; ++i) checked << ini.ReadString(sec, QStringLiteral("ExtImg_Value%1").arg(i), QString());
      for (int i = 0; i < CheckListBoxExt->count(); ++i)
        CheckListBoxExt->item(i)->setCheckState(checked.contains(CheckListBoxExt->item(i)->text(), Qt::CaseInsensitive)
                                                    ? Qt::Checked
                                                    : Qt::Unchecked);
      const int rel = ini.ReadInteger(sec, "SelGeomType", 0);
      RadioRel[rel >= 0 && rel < 6 ? rel : 0]->setChecked(true);
      CheckBoxMakeImgClip->setChecked(ini.ReadBool(sec, "MakeImgClip", true));
      for (int i = 0; i < 10; ++i) {
        const QString p = ini.ReadString(sec, QStringLiteral("PathImg%1").arg(i), QString());
        if (!p.isEmpty() && ComboBoxPathImg->findText(p) < 0) ComboBoxPathImg->addItem(p);
      }
      ComboBoxPathImg->setEditText(ini.ReadString(sec, "PathImg", QString()));
    } else {
      ComboBoxPathImg->setEditText(QString());
    }
  }
  UpdateSelAllButton(ToolButtonExtSelAll, CheckListBoxExt);
  FFilling = false;
}

void TFormSelImg::WriteSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  TIniFis ini(FSetup.IniFile, false);
  const QString sec = QLatin1String(kSelSection);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect rect;
  ui::GetFormPlacement(this, state, rect);
  ini.WriteInteger(sec, "DPI", ui::FormDpi(this));
  ini.WriteInteger(sec, "WindowState", int(state));
  ini.WriteInteger(sec, "Left", rect.Left);
  ini.WriteInteger(sec, "Right", rect.Right);
  ini.WriteInteger(sec, "Top", rect.Top);
  ini.WriteInteger(sec, "Bottom", rect.Bottom);
  ini.WriteBool(sec, "InclSubdir", CheckBoxInclSubdir->isChecked());
  QStringList checked;
  for (int i = 0; i < CheckListBoxExt->count(); ++i)
    if (CheckListBoxExt->item(i)->checkState() == Qt::Checked) checked << CheckListBoxExt->item(i)->text();
  ini.WriteInteger(sec, "ExtImg_Count", int(checked.size()));
  for (int i = 0; i < checked.size(); ++i) ini.WriteString(sec, QStringLiteral("ExtImg_Value%1").arg(i), checked[i]);
  ini.WriteInteger(sec, "SelGeomType", Relation());
  ini.WriteBool(sec, "MakeImgClip", CheckBoxMakeImgClip->isChecked());
  const QString path = ComboBoxPathImg->currentText();
  QStringList history;
  for (int i = 0; i < ComboBoxPathImg->count(); ++i)
    if (ComboBoxPathImg->itemText(i) != path) history << ComboBoxPathImg->itemText(i);
  if (!path.isEmpty()) history.prepend(path);
  ini.WriteString(sec, "PathImg", path);
  for (int i = 0; i < 10; ++i) ini.WriteString(sec, QStringLiteral("PathImg%1").arg(i), history.value(i));
  ini.UpdateFile();
}

int TFormSelImg::Relation() const {
  for (int k = 0; k < 6; ++k)
    if (RadioRel[k]->isChecked()) return k;
  return 0;
}

void TFormSelImg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once framed, the whole window, title bar included, stands on its work
  // area (after the placement that waited for the frame too).
  ui::FitFormToWorkAreaWhenFramed(this);
  if (!FIsActivated) ui::CallWhenPlaced(this, QStringLiteral("activate"), [this] { Activate(); });
}

void TFormSelImg::Activate() {
  if (FIsActivated) return;
  FIsActivated = true;
  BuildImageFileList();
}

const TElemImg* TFormSelImg::ElemOf(int row) const {
  if (row < 0 || row >= FRowElem.size()) return nullptr;
  return &FElemImgList[FRowElem[row]];
}

void TFormSelImg::BuildImageFileList() {
  if (!FIsActivated) return;
  FFilling = true;
  CheckListBoxFiles->clear();
  FRowElem.clear();
  LabelImgSize->setText(FSImageSize);
  LabelFileSize->setText(FSFileSize);
  LabelGeoRef->setText(FSFileGeoRef);
  ToolButtonFilesSelAll->setChecked(false);
  ToolButtonFilesSelAll->setEnabled(false);
  FFilling = false;
  ShowFileCounter();
  QStringList exts;
  for (int i = 0; i < CheckListBoxExt->count(); ++i)
    if (CheckListBoxExt->item(i)->checkState() == Qt::Checked) exts << CheckListBoxExt->item(i)->text();
  const QString dir = ComboBoxPathImg->currentText().trimmed();
  FBuiltFolder = ComboBoxPathImg->currentText();
  if (dir.isEmpty() || exts.isEmpty()) return;
  if (!QFileInfo(dir).isDir()) {
    ui::ShowColorHint(CheckListBoxFiles, QStringLiteral("\n    %1    \n").arg(FSPathError.trimmed()), 0, true, false,
                      -CheckListBoxFiles->height() / 4);
    return;
  }
  FFilling = true;
  if (ComboBoxPathImg->findText(dir) < 0) ComboBoxPathImg->insertItem(0, dir);
  ComboBoxPathImg->setEditText(dir);
  FFilling = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QStringList files;
  const auto flags = CheckBoxInclSubdir->isChecked() ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags;
  for (const QString& e : exts) {
    QDirIterator it(dir, {QLatin1Char('*') + e}, QDir::Files | QDir::NoDotAndDotDot, flags);
    while (it.hasNext()) {
      const QString f = it.next();
      if (!files.contains(f)) files << f;
    }
  }
  std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  FFilling = true;
  const int rel = Relation();
  for (const QString& f : files) {
    int index = FElemIndex.value(f, -1);
    if (index < 0) {
      TElemImg e;
      if (!ReadGeoRefFile(f, e)) continue;
      index = int(FElemImgList.size());
      FElemImgList.append(e);
      FElemIndex.insert(f, index);
    }
    const TElemImg& e = FElemImgList[index];
    auto* item = new QListWidgetItem(QDir::toNativeSeparators(f), CheckListBoxFiles);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    const bool on = FPolyZona.Count() < 2 || ImgChecked(e.PolyImgRect, FPolyZona, rel);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    FRowElem << index;
  }
  FFilling = false;
  QApplication::restoreOverrideCursor();
  int first = -1;
  for (int i = 0; i < CheckListBoxFiles->count() && first < 0; ++i)
    if (CheckListBoxFiles->item(i)->checkState() == Qt::Checked) first = i;
  CheckListBoxFiles->setCurrentRow(first);
  ShowFileInfo(first);
  ToolButtonFilesSelAll->setEnabled(CheckListBoxFiles->count() > 0);
  UpdateSelAllButton(ToolButtonFilesSelAll, CheckListBoxFiles);
  ShowFileCounter();
  int checked = 0;
  for (int i = 0; i < CheckListBoxFiles->count(); ++i) checked += CheckListBoxFiles->item(i)->checkState() == Qt::Checked;
  QString note = FSNrFileIdent;
  note.replace(note.indexOf(QStringLiteral("...")), 3, QString::number(checked));
  const int second = note.indexOf(QStringLiteral("..."));
  if (second >= 0) note.replace(second, 3, QString::number(CheckListBoxFiles->count()));
  ui::ShowColorHint(CheckListBoxFiles, note, 0, true, false, 0);
}

void TFormSelImg::ShowFileInfo(int row) {
  const TElemImg* e = ElemOf(row);
  if (!e) return;
  LabelImgSize->setText(QStringLiteral("%1 %2 × %3").arg(FSImageSize).arg(e->W).arg(e->H));
  LabelFileSize->setText(FSFileSize + QLatin1Char(' ') + ImgFileSizeText(e->FileSize));
  LabelGeoRef->setText(FSFileGeoRef + QLatin1Char(' ') + QFileInfo(e->FileGeoRef).fileName());
}

void TFormSelImg::ShowFileCounter() {
  const int n = CheckListBoxFiles->count();
  int checked = 0;
  for (int i = 0; i < n; ++i) checked += CheckListBoxFiles->item(i)->checkState() == Qt::Checked;
  LabelCounter->setText(n == 0 ? QStringLiteral("(0)") : QStringLiteral("(%1/%2)").arg(checked).arg(n));
  QFont f = LabelCounter->font();
  f.setBold(checked > 0);
  LabelCounter->setFont(f);
  LabelCounter->setStyleSheet(checked > 0 ? QStringLiteral("color: rgb(221, 85, 85);") : QString());
  ButtonDraw->setEnabled(checked > 0);
}

void TFormSelImg::UpdateSelAllButton(QToolButton* b, QListWidget* list) {
  const int n = list->count();
  if (n == 0) return;
  int checked = 0;
  for (int i = 0; i < n; ++i) checked += list->item(i)->checkState() == Qt::Checked;
  b->setChecked(checked > 0);
  b->setIcon(style()->standardIcon(checked == n   ? QStyle::SP_DialogApplyButton
                                   : checked == 0 ? QStyle::SP_DialogCancelButton
                                                  : QStyle::SP_DialogHelpButton));
}

void TFormSelImg::SelectAllExts(bool on) {
  FFilling = true;
  for (int i = 0; i < CheckListBoxExt->count(); ++i) CheckListBoxExt->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  FFilling = false;
  ToolButtonExtSelAll->setChecked(on);
  BuildImageFileList();
}

void TFormSelImg::SelectAllFiles(bool on) {
  FFilling = true;
  for (int i = 0; i < CheckListBoxFiles->count(); ++i)
    CheckListBoxFiles->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  FFilling = false;
  ToolButtonFilesSelAll->setChecked(on);
  CheckListBoxFiles->setCurrentRow(CheckListBoxFiles->count() ? 0 : -1);
  ShowFileCounter();
}

void TFormSelImg::ReloadClick() {
  FElemImgList.clear();
  FElemIndex.clear();
  BuildImageFileList();
}

void TFormSelImg::ButtonDrawClick() {
  ui::HideColorHint();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QList<QStringList> blocks;
  const bool clip = CheckBoxMakeImgClip->isEnabled() && CheckBoxMakeImgClip->isChecked();
  for (int row = 0; row < CheckListBoxFiles->count(); ++row) {
    if (CheckListBoxFiles->item(row)->checkState() != Qt::Checked) continue;
    const TElemImg* e = ElemOf(row);
    if (!e) continue;
    TPoly2D c;
    if (!ImgDrawClip(*e, FPolyZona, clip, c)) continue;
    QStringList b = ImgBlockLines(*e, c.Count() > 2 ? &c : nullptr);
    blocks.append(b);
  }
  QApplication::restoreOverrideCursor();
  if (!WriteImgBlocks(FSetup.ExchFile, blocks))
    std::fprintf(stderr, "Plovit IMI: the exchange file %s was not written\n", qPrintable(FSetup.ExchFile));
  close();
}

void TFormSelImg::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("DrawGeoRef"), QStringLiteral(".htm"));
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFormSelImg::FinishClose() {
  if (FClosed) return;
  FClosed = true;
  ui::HideColorHint();
  WriteSettings();
  FClosingCall = QStringLiteral("(SetChangeImg)");
}

void TFormSelImg::closeEvent(QCloseEvent* e) {
  FinishClose();
  QDialog::closeEvent(e);
}

void TFormSelImg::reject() {
  FinishClose();
  QDialog::reject();
}

int RunSelImg(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TSelImgSetup s;
  s.ExchFile = paths.exchFileName;
  s.IniFile = paths.iniFileName;
  s.StartFile = values.workFile;
  s.CadKind = values.cadKind;
  s.CadWindow = values.cadWindow;
  TFormSelImg form(s);
  if (!form.Usable()) {
    std::fprintf(stderr, "Plovit IMI: the exchange file %s is missing or locked\n", qPrintable(s.ExchFile));
    return 1;
  }
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::imagery::gui
