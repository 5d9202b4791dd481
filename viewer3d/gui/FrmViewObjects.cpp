// The viewer window's objects: the object selector with hidden objects
// greyed, the "Objects" group showing a value only when the target objects
// share it, the texture list, the selection menu with the material colours,
// hiding, deleting, the properties of the selection, and adding 3DS files.
#include "FrmViewModel.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "FrmModelProp.h"
#include "ViewerTexts.h"

namespace plovit::viewer3d::gui {

namespace {
// Lines of the object panel's list entries and questions (block 6443-6462).
constexpr int kLnAllObjects = 6443, kLnSelObjects = 6444, kLnTexNone = 6445, kLnTexFromObject = 6446;
constexpr int kLnSideFront = 6447;      // Front, Back, Front & Back
constexpr int kLnTexSpherical = 6450;   // Spherical, Tile, Stretch, Center, Coordinates
constexpr int kLnColorFace = 6455;      // Face, Texture
constexpr int kLn3DSFilter = 6457, kLnAskDeleteSel = 6458, kLnTileHint = 6460;

QColor ToQ(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
TColor FromQ(const QColor& c) { return BytesToColor(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }
QColor ToQ(const TMaterialProperties& p) { return ToQ(p.Color()); }
}  // namespace

void TFormViewModel::BuildObjectPanel(QWidget* inner) {
  FObjGroup = new QGroupBox(inner);
  FObjGroup->setObjectName(QStringLiteral("ObjectsGroup"));
  FObjGroup->setTitle(ViewerText(kLnView + 11, "Objects"));
  auto* f = new QFormLayout(FObjGroup);
  auto make = [&](const char* name) {
    auto* c = new QComboBox(FObjGroup);
    c->setObjectName(QLatin1String(name));
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
    return c;
  };
  FObjList = make("ObjectList");
  FObjList->setMaxVisibleItems(10);
  FObjRenderMode = make("RenderMode");
  FObjRenderMode->addItems({ViewerText(kLnView + 34, "3D Face"), ViewerText(kLnView + 35, "3D Face & Lines"),
                            ViewerText(kLnView + 36, "Lines"), ViewerText(kLnView + 37, "Points")});
  FObjRenderSide = make("RenderSide");
  FObjRenderSide->addItems({ViewerText(kLnSideFront, "Front"), ViewerText(kLnSideFront + 1, "Back"),
                            ViewerText(kLnSideFront + 2, "Front & Back")});
  FObjTexFile = make("TextureFile");
  FObjTexFile->addItems({ViewerText(kLnTexNone, "*None*"), ViewerText(kLnTexFromObject, "*From Object*")});
  FObjTexMode = make("TextureMode");
  FObjTexMode->addItems({ViewerText(kLnTexSpherical, "Spherical"), ViewerText(kLnTexSpherical + 1, "Tile"),
                         ViewerText(kLnTexSpherical + 2, "Stretch"), ViewerText(kLnTexSpherical + 3, "Center"),
                         ViewerText(kLnTexSpherical + 4, "Coordinates")});
  FObjTile = new QSpinBox(FObjGroup);
  FObjTile->setObjectName(QStringLiteral("TileFactor"));
  FObjTile->setRange(1, 100);
  FObjTile->setValue(10);
  FObjTile->setToolTip(ViewerText(kLnTileHint, "Resize tile texture"));
  FObjUseColor = make("UseColor");
  FObjUseColor->addItems({ViewerText(kLnColorFace, "Face"), ViewerText(kLnColorFace + 1, "Texture")});
  f->addRow(ViewerText(kLnView + 12, "Selected object"), FObjList);
  f->addRow(ViewerText(kLnView + 13, "Render mode"), FObjRenderMode);
  f->addRow(ViewerText(kLnView + 14, "Render side"), FObjRenderSide);
  f->addRow(ViewerText(kLnView + 15, "Texture file"), FObjTexFile);
  f->addRow(ViewerText(kLnView + 16, "Texture mode"), FObjTexMode);
  f->addRow(ViewerText(kLnView + 23, "Tile factor"), FObjTile);
  f->addRow(ViewerText(kLnView + 17, "Use color from"), FObjUseColor);
  if (auto* box = qobject_cast<QVBoxLayout*>(inner->layout())) box->insertWidget(2, FObjGroup);

  connect(FObjList, &QComboBox::activated, this, &TFormViewModel::OnObjectListChosen);
  FObjList->installEventFilter(this);
  connect(FObjRenderMode, &QComboBox::activated, this, [this](int i) {
    FModel.SetSelectedRenderMode(TargetIsAll(), TRenderMode(i));
    FDrawer.Invalidate(false);
    FView->update();
  });
  connect(FObjRenderSide, &QComboBox::activated, this, [this](int i) {
    FModel.SetSelectedRenderSide(TargetIsAll(), TRenderSide(i));
    FView->update();
  });
  connect(FObjTexMode, &QComboBox::activated, this, [this](int i) {
    FModel.SetSelectedMaterialTexGeneration(TargetIsAll(), TTexGeneration(i));
    UpdateTextureControls();
    FView->update();
  });
  connect(FObjTile, &QSpinBox::valueChanged, this, [this](int v) {
    if (FSyncing) return;
    FModel.SetSelectedMaterialFactMultTex(TargetIsAll(), v);
    FView->update();
  });
  connect(FObjUseColor, &QComboBox::activated, this, [this](int i) {
    FModel.SetSelectedMaterialUseModelColor(TargetIsAll(), i == 0, true);
    SyncObjectPanel();
  });
  connect(FObjTexFile, &QComboBox::activated, this, [this] { ApplyTextureToObjects(); });
}

void TFormViewModel::BuildObjectMenus() {
  // The view's menu while objects are selected.
  FSelMenu = new QMenu(this);
  FSelMenu->setObjectName(QStringLiteral("SelectionMenu"));
  for (int i = 0; i < 4; ++i) {
    FSelMode[i] = FSelMenu->addAction(FObjRenderMode->itemText(i), this, [this, i] {
      FObjRenderMode->setCurrentIndex(i);
      FModel.SetSelectedRenderMode(false, TRenderMode(i));
      FDrawer.Invalidate(false);
      FView->update();
    });
    FSelMode[i]->setCheckable(true);
  }
  FSelMenu->addSeparator();
  for (int i = 0; i < 4; ++i) FSelMenu->addAction(FMenuMode[i]);
  FSelMenu->addSeparator();
  const char* colours[4] = {"Diffuse Color ...", "Ambient Color ...", "Specular Color ...", "Emission Color ..."};
  for (int i = 0; i < 4; ++i)
    FSelMenu->addAction(ViewerText(kLnView + 38 + i, colours[i]), this,
                        [this, i] { ChooseMaterialColor(TMaterialType(i)); });
  FSelMenu->addSeparator();
  FSelMenu->addAction(ViewerText(kLnView + 42, "Use Color ..."), this, &TFormViewModel::ChooseUseColor);
  auto colourSource = [this](bool model) {
    if (FModel.CountSelObj() == 0) return;
    FModel.SetSelectedMaterialHasFaceColor(false, true);
    FModel.SetSelectedMaterialUseModelColor(false, model, true);
    SyncObjectPanel();
  };
  FSelModelColor = FSelMenu->addAction(ViewerText(kLnView + 43, "Model Color"), this, [=] { colourSource(true); });
  FSelTextureColor = FSelMenu->addAction(ViewerText(kLnView + 44, "Texture Color"), this, [=] { colourSource(false); });
  FSelModelColor->setCheckable(true);
  FSelTextureColor->setCheckable(true);
  FSelMenu->addSeparator();
  FSelMenu->addAction(ViewerText(kLnView + 45, "Hide"), this, &TFormViewModel::HideSelected);
  FSelMenu->addAction(ViewerText(kLnView + 46, "Delete"), QKeySequence(Qt::Key_Delete), this,
                      [this] { DeleteSelectedObjects(true); });
  FSelMenu->addAction(ViewerText(kLnView + 47, "Exit Selection"), QKeySequence(Qt::Key_Escape), this, [this] {
    FModel.ClearSelection();
    SyncObjectPanel();
  });
  FSelMenu->addSeparator();
  FSelMenu->addAction(ViewerText(kLnProp, "Properties"), this, [this] {
    TFormModelProp d(this);
    for (int i = 0; i < FModel.ObjectCount(); ++i) {
      const T3DObject* o = FModel.Object(i);
      if (!o->Selected) continue;
      d.AddObj(o->ObjectName, o->GetNoOfPoints(), o->GetNoOfFaces(), o->GetNoOfLines(), o->GetNoOfCtrPts(),
               o->Material.MaterialFile);
    }
    d.ViewObjProp();
    d.exec();
  });
  connect(FSelMenu, &QMenu::aboutToShow, this, [this] {
    TRenderMode rm;
    const bool same = FModel.GetSelectedRenderMode(false, rm);
    for (int i = 0; i < 4; ++i) FSelMode[i]->setChecked(same && int(rm) == i);
    bool use = false, face = false;
    const bool sameUse = FModel.GetSelectedMaterialUseModelColor(false, use);
    const bool sameFace = FModel.GetSelectedMaterialHasFaceColor(false, face);
    FSelModelColor->setChecked(sameUse && sameFace && use && face);
    FSelTextureColor->setEnabled(FObjTexMode->isEnabled());
    FSelTextureColor->setChecked(sameUse && FObjTexMode->isEnabled() && !use);
    UpdateMenu();
  });
  connect(FSelMenu, &QMenu::triggered, this, [this] { ResumeRecording(); });

  // "View All" in the general menu; "Add 3DS object" on the tool bar and Ctrl+O.
  FMenuViewAll = FMenu->addAction(ViewerText(kLnView + 49, "View All"), this, &TFormViewModel::ShowAllObjects);
  FActAdd3DS = FToolBar->addAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QString(), this,
                                   &TFormViewModel::AddFiles3DS);
  FActAdd3DS->setObjectName(QStringLiteral("ActAdd3DS"));
  FActAdd3DS->setToolTip(ViewerText(kLnView + 27, "Add 3DS object"));
  FActAdd3DS->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
  FActAdd3DS->setShortcutContext(Qt::WindowShortcut);
  // The same action is the menu's item, with its key.
  FActAdd3DS->setText(FActAdd3DS->toolTip());
}

bool TFormViewModel::ObjectListKey(QKeyEvent* e) {
  // The arrow keys step over "*Selected objects*" when there are objects.
  if (FObjList->count() <= 2) return false;
  const int at = FObjList->currentIndex();
  int to = -1;
  if (e->key() == Qt::Key_Down && at == 0) to = 2;
  if (e->key() == Qt::Key_Up && at == 2) to = 0;
  if (to < 0) return false;
  FObjList->setCurrentIndex(to);
  OnObjectListChosen(to);
  return true;
}

bool TFormViewModel::TargetIsAll() const { return FObjList->currentIndex() <= 0; }

void TFormViewModel::RefreshObjectList() {
  FSyncing = true;
  if (!FTexListFilled) {  // once, from the program's texture folder
    FObjTexFile->addItems(TextureFileList(FTextures.TextureDir[0]));
    FTexListFilled = true;
  }
  FObjList->clear();
  FObjList->addItem(ViewerText(kLnAllObjects, "*All objects*"));
  FObjList->addItem(ViewerText(kLnSelObjects, "*Selected objects*"));
  if (FModel.ObjectCount() > 0) {
    MakeObjectNamesUnique(FModel);
    for (int i = 0; i < FModel.ObjectCount(); ++i) FObjList->addItem(FModel.Object(i)->ObjectName);
  }
  FSyncing = false;
  ColorObjectList();
}

void TFormViewModel::ColorObjectList() {
  const QPalette pal = FObjList->palette();
  for (int i = 0; i < FObjList->count(); ++i) {
    const bool hidden = i >= 2 && i - 2 < FModel.ObjectCount() && !FModel.Object(i - 2)->Visible;
    FObjList->setItemData(i, pal.color(hidden ? QPalette::Disabled : QPalette::Active, QPalette::Text),
                          Qt::ForegroundRole);
  }
}

void TFormViewModel::OnObjectListChosen(int index) {
  if (index == 0) {
    FModel.ClearSelection();
  } else if (index >= 2) {
    FModel.ClearSelection();
    const QString name = FObjList->itemText(index);
    for (int i = 0; i < FModel.ObjectCount(); ++i)
      if (FModel.Object(i)->ObjectName == name) {
        FModel.Object(i)->Visible = true;
        FModel.AddObjectToSelection(i);
        break;
      }
  }
  ColorObjectList();
  SyncObjectPanel();
}

void TFormViewModel::SyncObjectPanel() {
  FSyncing = true;
  const int sel = FModel.CountSelObj();
  if (sel == 0) {
    FObjList->setCurrentIndex(0);
  } else if (sel == 1) {
    int at = -1;
    for (int i = 0; i < FModel.ObjectCount(); ++i)
      if (FModel.Object(i)->Selected) at = FObjList->findText(FModel.Object(i)->ObjectName, Qt::MatchExactly);
    FObjList->setCurrentIndex(at >= 2 ? at : 0);
  } else {
    FObjList->setCurrentIndex(1);
  }
  const bool all = TargetIsAll();
  const bool any = FModel.ObjectCount() > 0;
  TRenderMode rm;
  FObjRenderMode->setCurrentIndex(any && FModel.GetSelectedRenderMode(all, rm) ? int(rm) : -1);
  TRenderSide rs;
  FObjRenderSide->setCurrentIndex(any && FModel.GetSelectedRenderSide(all, rs) ? int(rs) : -1);
  bool active = false;
  QString file;
  int tex = -1;
  if (any && FModel.GetSelectedMaterialTexActive(all, active)) {
    if (!active) {
      tex = 0;
    } else {
      const int at = FModel.GetSelectedMaterialTexFileName(all, file)
                         ? FObjTexFile->findText(QFileInfo(file).fileName(), Qt::MatchFixedString)
                         : -1;
      tex = at >= 2 ? at : 1;
    }
  }
  FObjTexFile->setCurrentIndex(tex);
  TTexGeneration tg;
  FObjTexMode->setCurrentIndex(any && FModel.GetSelectedMaterialTexGeneration(all, tg) ? int(tg) : -1);
  int tile = 0;
  if (any && FModel.GetSelectedMaterialFactMultTex(all, tile)) FObjTile->setValue(std::clamp(tile, 1, 100));
  bool use = false;
  FObjUseColor->setCurrentIndex(any && FModel.GetSelectedMaterialUseModelColor(all, use) ? (use ? 0 : 1) : -1);
  FSyncing = false;
  UpdateTextureControls();
  FView->update();
}

void TFormViewModel::UpdateTextureControls() {
  const bool none = FObjTexFile->currentIndex() == 0;
  FObjTexMode->setEnabled(!none);
  FObjUseColor->setEnabled(!none);
  FObjTile->setEnabled(!none && FObjTexMode->currentIndex() == int(tgTile));
  if (none) FObjUseColor->setCurrentIndex(0);
}

bool TFormViewModel::ApplyTextureChoice(T3DObject& o, int index, const QString& text) {
  TMaterial& m = o.Material;
  auto plain = [&] {
    m.HasTexture = false;
    m.UseModelColor = true;
    m.ChangeEnvColors(clBlack);  // diffuse and emission too: a silver glow would wash the face colours out
  };
  if (index == 0) {
    plain();
    return true;
  }
  if (index == 1) {
    if (!m.MatFileSaved.isEmpty()) m.LoadFromFile(&FTextures, m.MatFileSaved, true);
    m.UseModelColor = !m.TextureActive();
    m.ChangeEnvColors(m.TextureActive() ? clSilver : clBlack);
    return true;
  }
  const QString path = FTextures.TextureDir[0] + text;
  if (!QFileInfo::exists(path)) return false;
  if (m.LoadFromFile(&FTextures, path, true)) return true;
  plain();
  return false;
}

void TFormViewModel::RestoreTerrainLook() {
  T3DObject* o = FModel.FindObject(QStringLiteral("PolyFaceMesh1"));
  if (!o) return;
  const TTerrainLook look = StoredTerrainLook(FSettings, FObjTexFile->count());
  bool useModel = look.UseModelColor;
  if (look.TextureIndex >= 0) {
    FView->makeCurrent();
    // A texture that cannot be loaded leaves the object with the model's colour.
    if (!ApplyTextureChoice(*o, look.TextureIndex, FObjTexFile->itemText(look.TextureIndex))) useModel = true;
    FView->doneCurrent();
  }
  TMaterial& m = o->Material;
  m.TexGeneration = look.TexGeneration;
  m.FactMultTex = look.TileFactor;
  m.UseModelColor = useModel;
  m.ChangeEnvColors(useModel ? clBlack : clSilver);
  FView->update();
}

void TFormViewModel::ApplyTextureToObjects() {
  PauseRecording();
  FPanel->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FView->makeCurrent();
  // Every object, or the selected ones in the order they were selected: a
  // texture that fails leaves "None" to those that come after.
  const bool all = TargetIsAll();
  const int count = all ? FModel.ObjectCount() : FModel.CountSelObj();
  for (int i = 0; i < count; ++i) {
    T3DObject* one = all ? FModel.Object(i) : FModel.GetObjectSelected(i);
    if (!one) continue;
    T3DObject& o = *one;
    if (ApplyTextureChoice(o, FObjTexFile->currentIndex(), FObjTexFile->currentText())) {
      FObjUseColor->setCurrentIndex(o.Material.UseModelColor ? 0 : 1);
    } else {
      FObjTexFile->setCurrentIndex(0);  // the following objects get no texture
    }
  }
  FView->doneCurrent();
  FDrawer.Invalidate(false);
  UpdateTextureControls();
  QApplication::restoreOverrideCursor();
  FPanel->setEnabled(true);
  FView->update();
  ResumeRecording();
}

void TFormViewModel::HideSelected() {
  for (int i = 0; i < FModel.ObjectCount(); ++i)
    if (FModel.Object(i)->Selected) FModel.Object(i)->Visible = false;
  FModel.ClearSelection();
  ColorObjectList();
  SyncObjectPanel();
}

void TFormViewModel::ShowAllObjects() {
  for (int i = 0; i < FModel.ObjectCount(); ++i) FModel.Object(i)->Visible = true;
  ColorObjectList();
  FView->update();
}

void TFormViewModel::DeleteAllObjects() {
  if (FModel.ObjectCount() == 0) {
    FView->update();
    return;
  }
  PauseRecording();
  if (Confirm(ViewerText(6459, "Delete all objects?"))) {
    FModel.DeleteObjects(true);
    FDrawer.Invalidate(false);
    RefreshObjectList();
    SyncObjectPanel();
    if (FObjGroup->isVisible()) FObjList->setFocus();
  }
  ResumeRecording();
  FView->update();
}

void TFormViewModel::DeleteSelectedObjects(bool ask) {
  if (FModel.CountSelObj() == 0) {
    FView->update();
    return;
  }
  PauseRecording();
  const QString q = ViewerText(kLnAskDeleteSel, "Delete the selected objects?");
  const bool yes = !ask || Confirm(q);
  if (yes) {
    FModel.DeleteObjects(false);
    FDrawer.Invalidate(false);
    RefreshObjectList();
    SyncObjectPanel();
    if (FObjGroup->isVisible()) FObjList->setFocus();
  }
  ResumeRecording();
  FView->update();
}

void TFormViewModel::ChooseMaterialColor(TMaterialType t) {
  const int first = FModel.SelObjIdx.empty() ? -1 : FModel.SelObjIdx.front();
  if (first < 0 || first >= FModel.ObjectCount()) return;
  PauseRecording();
  const QColor start = ToQ(FModel.Object(first)->Material.Param(t));
  const QColor c = AskColor ? AskColor(this, start) : QColorDialog::getColor(start, this);
  if (c.isValid()) {
    for (int i = 0; i < FModel.ObjectCount(); ++i)
      if (FModel.Object(i)->Selected) FModel.Object(i)->Material.SetMaterialColor(t, FromQ(c));
    FDrawer.Invalidate(false);
  }
  FView->update();
  ResumeRecording();
}

void TFormViewModel::ChooseUseColor() {
  const int first = FModel.SelObjIdx.empty() ? -1 : FModel.SelObjIdx.front();
  if (first < 0 || first >= FModel.ObjectCount()) return;
  PauseRecording();
  const QColor start = ToQ(FModel.Object(first)->Material.AllColor);
  const QColor c = AskColor ? AskColor(this, start) : QColorDialog::getColor(start, this);
  if (c.isValid()) {
    for (int i = 0; i < FModel.ObjectCount(); ++i) {
      if (!FModel.Object(i)->Selected) continue;
      TMaterial& m = FModel.Object(i)->Material;
      m.AllColor = FromQ(c);
      m.HasFaceColor = false;
      m.UseModelColor = true;
    }
    FModel.SetSelectedMaterialUseModelColor(false, true, true);
    FDrawer.Invalidate(false);
    SyncObjectPanel();
  }
  FView->update();
  ResumeRecording();
}

void TFormViewModel::AddFiles3DS() {
  PauseRecording();
  const QStringList files =
      AskFiles3DS ? AskFiles3DS(this, FInitialDir)
                  : QFileDialog::getOpenFileNames(this, ViewerText(kLnView + 27, "Add 3DS object"), FInitialDir,
                                                  ViewerText(kLn3DSFilter, "3D Studio") + QStringLiteral(" (*.3ds)"));
  for (QString name : files) {
    FInitialDir = QFileInfo(name).absolutePath();
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".3ds");
    if (QFileInfo(name).suffix().compare(QLatin1String("3ds"), Qt::CaseInsensitive) == 0 && QFileInfo::exists(name)) {
      FPanel->setEnabled(false);
      QApplication::setOverrideCursor(Qt::WaitCursor);
      FProgBar->setRange(0, 0);  // a marquee while the file is read
      FProgBar->show();
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      FView->makeCurrent();
      const bool ok = FModel.LoadFrom3DSFile(name);
      FView->doneCurrent();
      FProgBar->setRange(0, 100);
      FProgBar->setValue(100);
      FProgBar->hide();
      QApplication::restoreOverrideCursor();
      FPanel->setEnabled(true);
      if (!ok)
        Error(FLoadTexts.Bad3DS.arg(QDir::toNativeSeparators(name)));
      else if (!FModel.Warnings3DS.isEmpty())
        Warning(FModel.Warnings3DS.join(QLatin1Char('\n')));
    }
    RefreshObjectList();
    SyncObjectPanel();
    // The added objects are drawn at the texture quality the slider shows.
    for (auto& o : FModel.Objects) o->Material.TexQuality = TTexQuality(FTexQuality->value());
  }
  FDrawer.Invalidate(true);
  FView->update();
  ResumeRecording();
}

}  // namespace plovit::viewer3d::gui
