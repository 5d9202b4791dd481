#include "FrmModelProp.h"

#include <GL/gl.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "IniFonts.h"
#include "ViewerTexts.h"

namespace plovit::viewer3d::gui {

namespace {
const char* const kTotal[6] = {"Total number of objects", "Total number of points", "Total number of 3D Faces",
                               "Total number of lines", "Total number of control points (for NURBS)",
                               "Total number of texts"};
const char* const kVisible[6] = {"Visible objects", "Visible points", "Visible 3D Faces", "Visible lines",
                                 "Visible control points (for NURBS)", "Visible texts"};
QString Eq(int n) { return QStringLiteral("= ") + QString::number(n); }
}  // namespace

TFormModelProp::TFormModelProp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormModelProp"));
  setWindowTitle(ViewerText(kLnProp, "Properties"));
  // The window font's name at the options' size less one point; every
  // control but the OpenGL page (its own face, the same size) follows it.
  {
    frame::TIniFonts& fonts = frame::IniFonts();
    fonts.pixelsPerInch = logicalDpiY();
    QFont f = font();
    if (!fonts.winFontName.isEmpty() && fonts.optFontSize > 1) {
      f.setFamily(fonts.winFontName);
      f.setPointSize(fonts.optFontSize - 1);
    }
    setFont(f);
  }
  auto* lay = new QVBoxLayout(this);
  FTabs = new QTabWidget(this);
  lay->addWidget(FTabs);
  // Model page.
  auto* model = new QWidget;
  auto* g = new QGridLayout(model);
  QString totals[6];
  for (int i = 0; i < 6; ++i) {
    totals[i] = ViewerText(kLnProp + 2 + i, kTotal[i]);
    g->addWidget(new QLabel(totals[i]), i, 0);
    g->addWidget(FValues[i] = new QLabel, i, 1);
    g->addWidget(new QLabel(ViewerHint(kLnProp + 2 + i, kVisible[i])), 6 + i, 0);
    g->addWidget(FValues[6 + i] = new QLabel, 6 + i, 1);
  }
  g->addWidget(new QLabel(ViewerText(kLnProp + 8, "Loaded texture files")), 12, 0, 1, 2);
  FFiles = new QPlainTextEdit;
  FFiles->setReadOnly(true);
  g->addWidget(FFiles, 13, 0, 1, 2);
  model->setObjectName(QStringLiteral("PageModel"));
  FTabs->addTab(model, ViewerHint(kLnProp, "Model"));
  // Objects page.
  auto* objs = new QWidget;
  auto* og = new QGridLayout(objs);
  FList = new QListWidget;
  FList->setObjectName(QStringLiteral("ObjectList"));
  FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FList->installEventFilter(this);
  og->addWidget(FList, 0, 0, 1, 2);
  for (int i = 0; i < 4; ++i) {
    og->addWidget(new QLabel(totals[i + 1]), 1 + i, 0);
    og->addWidget(FObjValues[i] = new QLabel, 1 + i, 1);
  }
  og->addWidget(new QLabel(ViewerHint(kLnProp + 8, "Texture file")), 5, 0, 1, 2);
  FObjFiles = new QPlainTextEdit;
  FObjFiles->setReadOnly(true);
  og->addWidget(FObjFiles, 6, 0, 1, 2);
  objs->setObjectName(QStringLiteral("PageObjects"));
  FTabs->addTab(objs, ViewerText(kLnProp + 1, "Objects"));
  // OpenGL page.
  FGL = new QPlainTextEdit;
  FGL->setReadOnly(true);
  FGL->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  FGL->setFont(mono);
  FGL->setObjectName(QStringLiteral("PageOpenGL"));
  FTabs->addTab(FGL, QStringLiteral("OpenGL"));
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  box->button(QDialogButtonBox::Ok)->setText(StdButtonText(0));
  box->button(QDialogButtonBox::Cancel)->setText(StdButtonText(1));
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lay->addWidget(box);
  connect(FList, &QListWidget::itemSelectionChanged, this, &TFormModelProp::ShowSelectedObjCounts);
}

TFormModelProp::~TFormModelProp() = default;

void TFormModelProp::AddObj(const QString& name, int npct, int ntri, int nlin, int nctr, const QString& texFile) {
  FProps.push_back(std::make_unique<TObjProp>(TObjProp{npct, ntri, nlin, nctr, texFile}));
  auto* it = new QListWidgetItem(name, FList);
  it->setData(Qt::UserRole, int(FProps.size() - 1));
}

void TFormModelProp::AddFile(const QString& texFile) { FFiles->appendPlainText(texFile); }

void TFormModelProp::ViewModelProp(const TGLCaps& caps) {
  ShowModelCounts();
  FGL->setPlainText(OpenGLInfoLines(caps).join(u'\n'));
  FTabs->setCurrentIndex(0);
  FTabs->setTabVisible(1, false);
}

void TFormModelProp::ViewObjProp() {
  FTabs->setTabVisible(1, true);
  FTabs->setCurrentIndex(1);
  FTabs->setTabVisible(0, false);
  FTabs->setTabVisible(2, false);
}

void TFormModelProp::ShowModelCounts() {
  for (int i = 0; i < 12; ++i) FValues[i]->setText(Eq(Counts.N[size_t(i)]));
}

void TFormModelProp::ShowSelectedObjCounts() {
  std::vector<const TObjProp*> chosen;
  for (QListWidgetItem* it : FList->selectedItems()) chosen.push_back(FProps[size_t(it->data(Qt::UserRole).toInt())].get());
  const TObjSums s = SumObjProps(chosen);
  FObjFiles->setPlainText(s.TexFiles.join(u'\n'));
  const int v[4] = {s.Pct, s.Tri, s.Lin, s.Ctr};
  for (int i = 0; i < 4; ++i) FObjValues[i]->setText(Eq(v[i]));
}

void TFormModelProp::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FList->count() > 0 && FList->selectedItems().isEmpty()) {
    FList->setCurrentRow(0);
    FList->setFocus();
  }
  ShowSelectedObjCounts();
}

bool TFormModelProp::eventFilter(QObject* o, QEvent* e) {
  if (o == FList && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_A && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      FList->selectAll();
      ShowSelectedObjCounts();
      return true;
    }
    if (!k->text().isEmpty() && k->text()[0].unicode() < 32 && k->key() != Qt::Key_Escape &&
        k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && k->key() != Qt::Key_Tab)
      return true;
  }
  return QDialog::eventFilter(o, e);
}

QString TFormModelProp::ValueText(int i) const { return FValues[i]->text(); }
QString TFormModelProp::ObjValueText(int i) const { return FObjValues[i]->text(); }
QString TFormModelProp::ObjTextures() const { return FObjFiles->toPlainText(); }
QString TFormModelProp::OpenGLText() const { return FGL->toPlainText(); }

TGLCaps QueryGLCaps() {
  TGLCaps c;
  auto str = [](GLenum e) {
    const auto* s = reinterpret_cast<const char*>(glGetString(e));
    return s ? QString::fromLatin1(s) : QString();
  };
  auto i = [](GLenum e) {
    GLint v = 0;
    glGetIntegerv(e, &v);
    return int(v);
  };
  c.Vendor = str(GL_VENDOR);
  c.Renderer = str(GL_RENDERER);
  c.Version = str(GL_VERSION);
  c.MaxTexSize = i(GL_MAX_TEXTURE_SIZE);
  c.MaxLights = i(GL_MAX_LIGHTS);
  c.MaxClipPlanes = i(GL_MAX_CLIP_PLANES);
  c.MaxPixelMapTable = i(GL_MAX_PIXEL_MAP_TABLE);
  c.MaxListNesting = i(GL_MAX_LIST_NESTING);
  c.MaxEvalOrder = i(GL_MAX_EVAL_ORDER);
  GLfloat f[2] = {0, 0};
  glGetFloatv(GL_POINT_SIZE_RANGE, f);
  c.PointSize[0] = f[0], c.PointSize[1] = f[1];
  glGetFloatv(GL_POINT_SIZE_GRANULARITY, f);
  c.PointGran = f[0];
  glGetFloatv(GL_LINE_WIDTH_RANGE, f);
  c.LineWidth[0] = f[0], c.LineWidth[1] = f[1];
  glGetFloatv(GL_LINE_WIDTH_GRANULARITY, f);
  c.LineGran = f[0];
  c.MaxModelviewStack = i(GL_MAX_MODELVIEW_STACK_DEPTH);
  c.MaxProjectionStack = i(GL_MAX_PROJECTION_STACK_DEPTH);
  c.MaxTextureStack = i(GL_MAX_TEXTURE_STACK_DEPTH);
  c.MaxNameStack = i(GL_MAX_NAME_STACK_DEPTH);
  c.MaxAttribStack = i(GL_MAX_ATTRIB_STACK_DEPTH);
  c.SubPixelBits = i(GL_SUBPIXEL_BITS);
  glGetFloatv(GL_MAX_VIEWPORT_DIMS, f);
  c.MaxViewport[0] = f[0], c.MaxViewport[1] = f[1];
  c.AuxBuffers = i(GL_AUX_BUFFERS);
  return c;
}

}  // namespace plovit::viewer3d::gui
