// The choice of images by a boundary offscreen over a folder of images with
// their positioning files (in mixed letter case, one in a subfolder, one
// without): what each relation checks, the subfolder switch, the cache kept
// until reload, Draw's blocks read back by python3, and a boundary-less
// exchange file.
#include <gtest/gtest.h>

#include "FormSelImg.h"
#include "ImageIO.h"
#include "MyIniFis.h"
#include "PlovitTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QPushButton>
#include <QToolButton>

using namespace plovit::imagery;
using namespace plovit::imagery::gui;

namespace {

void Write(const QString& file, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(file).path());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A 40 × 30 image whose positioning file puts its upper-left corner at (x, y).
void GeoImage(const QString& image, const QString& world, double x, double y) {
  QDir().mkpath(QFileInfo(image).path());
  plovit::TBitmap b(40, 30, plovit::pf24bit);
  for (int r = 0; r < 30; ++r) std::fill(b.ScanLine(r), b.ScanLine(r) + 120, uint8_t(90));
  plovit::documents::TImageIO io(image);
  ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  if (!world.isEmpty())
    Write(world, QStringLiteral("1\n0\n0\n-1\n%1\n%2\n").arg(x + 0.5).arg(y - 0.5).toUtf8());
}

struct TSel {
  QTemporaryDir dir;
  TSelImgSetup setup;
  std::unique_ptr<TFormSelImg> form;
  QString Imgs() const { return dir.filePath("imgs") + '/'; }
  void Open(const QByteArray& exchange) {
    setup.ExchFile = dir.filePath("Plovit.$$$");
    setup.IniFile = dir.filePath("Plovit.ini");
    Write(setup.ExchFile, exchange);
    form = std::make_unique<TFormSelImg>(setup);
    form->ComboBoxPathImg->setEditText(Imgs());
    form->Activate();
  }
  QStringList Checked() const {
    QStringList l;
    for (int i = 0; i < form->CheckListBoxFiles->count(); ++i)
      if (form->CheckListBoxFiles->item(i)->checkState() == Qt::Checked)
        l << QFileInfo(form->CheckListBoxFiles->item(i)->text()).fileName();
    return l;
  }
  QStringList Listed() const {
    QStringList l;
    for (int i = 0; i < form->CheckListBoxFiles->count(); ++i) l << QFileInfo(form->CheckListBoxFiles->item(i)->text()).fileName();
    return l;
  }
};

const QByteArray kInsideA = "ENT_POLY\r\nH1\r\nP1 10 5\r\nP2 30 5\r\nP3 30 25\r\nP4 10 25\r\nEND\r\n";

void MakeFolder(TSel& s) {
  GeoImage(s.Imgs() + "A.tif", s.Imgs() + "A.TFW", 0, 30);
  GeoImage(s.Imgs() + "b.jpg", s.Imgs() + "b.JgW", 100, 30);
  GeoImage(s.Imgs() + "sub/c.png", s.Imgs() + "sub/c.pgw", 0, 130);
  GeoImage(s.Imgs() + "nogeo.png", QString(), 0, 0);
}

}  // namespace

// A boundary wholly inside image A: relation 0 and the inside relations
// check A, "wholly outside" only the others, "outside or on" all three
// (every corner of A lies outside the boundary); the image without a positioning
// file is never listed; without subfolders c is not listed.
TEST(FormSelImg, RelationsAndSubfolders) {
  TSel s;
  MakeFolder(s);
  s.Open(kInsideA);
  ASSERT_EQ(s.form->Boundary().Count(), 4);
  EXPECT_TRUE(s.form->RadioGroupSelGeomType->isEnabled());
  EXPECT_TRUE(s.form->CheckBoxMakeImgClip->isEnabled());
  EXPECT_EQ(s.Listed(), (QStringList{"A.tif", "b.jpg", "c.png"}));
  const QStringList expected[6] = {{"A.tif"}, {}, {"A.tif"}, {"A.tif"}, {"b.jpg", "c.png"}, {"A.tif", "b.jpg", "c.png"}};
  for (int rel = 0; rel < 6; ++rel) {
    s.form->RadioRel[rel]->setChecked(true);
    EXPECT_EQ(s.Checked(), expected[rel]) << rel;
  }
  EXPECT_EQ(s.form->LabelCounter->text(), "(3/3)");
  s.form->CheckBoxInclSubdir->setChecked(false);
  EXPECT_EQ(s.Listed(), (QStringList{"A.tif", "b.jpg"}));
  // The exchange file was emptied when the boundary was read.
  QFile f(s.setup.ExchFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.size(), 0);
}

// Draw clipped to the boundary: one block for A with the boundary in its
// pixels as a rectangle (first and third vertex), read by python3 with 12
// decimals; the close asks the CAD to insert and keeps the settings.
TEST(FormSelImg, DrawWritesTheClippedBlock) {
  PLOVIT_REQUIRE_TOOL("python3");
  TSel s;
  MakeFolder(s);
  s.Open(kInsideA);
  s.form->ButtonDrawClick();
  EXPECT_EQ(s.form->ClosingText(), "(SetChangeImg)");
  const auto py = plovit::test::Run(
      "python3",
      {"-c",
       "import sys\n"
       "b=open(sys.argv[1],'rb').read()\n"
       "assert b[:2]==b'\\xff\\xfe'\n"
       "l=b[2:].decode('utf-16-le').split('\\r\\n')\n"
       "n=int(l[0]); print(n)\n"
       "import os\n"
       "print(os.path.basename(l[1]), os.path.basename(l[2]), l[3])\n"
       "vals=l[4:4+int(l[3])]\n"
       "assert all(len(v.split('.')[1])==12 for v in vals), vals\n"
       "print(' '.join('%g'%float(v) for v in vals))\n",
       s.setup.ExchFile},
      {}, 30000, {});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(py.out), "1\nA.tif A.TFW 10\n1 0 0 -1 0.5 29.5 9.5 24.5 29.5 4.5\n");
  const plovit::TIniFis ini(s.setup.IniFile, true);
  EXPECT_EQ(ini.ReadString("FormSelImg setting", "PathImg", {}), s.Imgs());
  EXPECT_EQ(ini.ReadString("FormSelImg setting", "PathImg0", {}), s.Imgs());
  EXPECT_EQ(ini.ReadInteger("FormSelImg setting", "ExtImg_Count", 0), 15);
}

// No boundary: the relations are off, every image with a positioning file is
// checked and drawn; the footprint read first stays until reload.
TEST(FormSelImg, NoBoundaryAndTheCache) {
  TSel s;
  MakeFolder(s);
  s.Open("nothing\r\n");
  EXPECT_FALSE(s.form->RadioGroupSelGeomType->isEnabled());
  EXPECT_FALSE(s.form->CheckBoxMakeImgClip->isEnabled());
  EXPECT_EQ(s.Checked(), (QStringList{"A.tif", "b.jpg", "c.png"}));
  ASSERT_NE(s.form->ElemOf(1), nullptr);
  EXPECT_EQ(s.form->ElemOf(1)->a0, 100.5);
  Write(s.Imgs() + "b.JgW", "1\n0\n0\n-1\n200.5\n29.5\n");
  s.form->BuildImageFileList();
  EXPECT_EQ(s.form->ElemOf(1)->a0, 100.5);
  s.form->ReloadClick();
  EXPECT_EQ(s.form->ElemOf(1)->a0, 200.5);
  s.form->ButtonDrawClick();
  QFile f(s.setup.ExchFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  EXPECT_TRUE(b.startsWith(QByteArray("\xFF\xFE" "3\0\r\0\n\0", 8)));
}

// A missing exchange file ends the run before the window shows.
TEST(FormSelImg, MissingExchangeFileIsNotUsable) {
  QTemporaryDir dir;
  TSelImgSetup setup;
  setup.ExchFile = dir.filePath("none.$$$");
  TFormSelImg form(setup);
  EXPECT_FALSE(form.Usable());
}

// The window's enabling by its boundary and its choice, one table: the
// relations only with a boundary of a vertex or more, the clip only for a
// rectangle, Draw and the down state of the files' select-all only while a
// file is checked, the select-all enabled while the list holds files.
TEST(FormSelImg, EnablingFollowsTheBoundaryAndTheChoice) {
  struct State {
    const char* name;
    QByteArray exchange;
    int relation;  // -1: as opened
    bool emptyFolder;
    bool relations, clip, draw, selAllOn, selAllDown;
  };
  const State states[] = {
      {"no boundary", "nothing\r\n", -1, false, false, false, true, true, true},
      {"one vertex", "ENT_POLY\r\nH1\r\nP1 10 5\r\nEND\r\n", -1, false, true, false, true, true, true},
      {"a triangle", "ENT_POLY\r\nH1\r\nP1 10 5\r\nP2 30 5\r\nP3 30 25\r\nEND\r\n", -1, false, true, false, true, true,
       true},
      {"a rectangle inside A", kInsideA, -1, false, true, true, true, true, true},
      {"a relation that checks nothing", kInsideA, 1, false, true, true, false, true, false},
      {"a folder without images", kInsideA, -1, true, true, true, false, false, false},
  };
  for (const State& st : states) {
    SCOPED_TRACE(st.name);
    TSel s;
    if (!st.emptyFolder) MakeFolder(s);
    else QDir().mkpath(s.Imgs());
    s.Open(st.exchange);
    if (st.relation >= 0) s.form->RadioRel[st.relation]->setChecked(true);
    EXPECT_EQ(s.form->RadioGroupSelGeomType->isEnabled(), st.relations);
    EXPECT_EQ(s.form->CheckBoxMakeImgClip->isEnabled(), st.clip);
    EXPECT_EQ(s.form->ButtonDraw->isEnabled(), st.draw) << s.Checked().join(' ').toStdString();
    EXPECT_EQ(s.form->ToolButtonFilesSelAll->isEnabled(), st.selAllOn);
    EXPECT_EQ(s.form->ToolButtonFilesSelAll->isChecked(), st.selAllDown);
  }
}
