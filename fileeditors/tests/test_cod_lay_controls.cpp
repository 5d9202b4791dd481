// The two file editors against the table of the controls, frames and menus
// they are built of (tests/data/cod_lay_controls.txt, read by
// testsupport/ControlTable.h), each with a file open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "CellEditor.h"
#include "ControlTable.h"
#include "FisLay.h"
#include "FormEditCod.h"
#include "FormEditLay.h"
#include "LangFile.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

namespace plovit::fileeditors {
namespace {

class FileEditorControls : public ::testing::Test {
 protected:
  void SetUp() override {
    EditCod() = TEditCodState{};
    EditLay() = TEditLayState{};
    LayTable().clear();
    LayTableLoaded() = false;
    EditorsIniFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  }
  QString Write(const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
    return path;
  }
  QStringList Missing(QWidget& w, const char* window) {
    w.show();
    QApplication::processEvents();
    return test::controls::Missing(&w, test::SourceDir() + QStringLiteral("/fileeditors/tests/data/cod_lay_controls.txt"),
                                   QLatin1String(window), QStringLiteral("TFormEditCod"));
  }
  QTemporaryDir dir;
};

TEST_F(FileEditorControls, TheCodeEditorHoldsEveryControlOfItsTable) {
  EditCod().fileName = Write("p.cod", "A1=Alpha=3=blk=tree=0\nGROUP>Trees\nT1=Tree=1=info=oak=\n");
  TFormEditCod form;
  const QStringList missing = Missing(form, "TFormEditCod");
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
}

TEST_F(FileEditorControls, TheLayerEditorHoldsEveryControlOfItsTableAndItsCellEditors) {
  EditLay().fileName = Write("p.lay", "");
  TFormEditLay form;
  const QStringList missing = Missing(form, "TFormEditLay");
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
  // The columns' editors: a list for the allocation, the use and the
  // colour, a text box for the layer's name.
  auto* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridLay"));
  ASSERT_NE(g, nullptr);
  const struct {
    int col;
    bool combo;
    const char* part;
  } cols[] = {{0, true, "ComboCellEditorAlocare"},
              {1, true, "ComboCellEditorUtilizat"},
              {2, false, "EditCellEditorDenLay"},
              {3, true, "ComboCellEditorCuloare"}};
  for (const auto& c : cols) {
    TCellEditor* e = g->Columns(c.col)->Editor();
    const bool kind = c.combo ? dynamic_cast<TComboCellEditor*>(e) != nullptr : dynamic_cast<TEditCellEditor*>(e) != nullptr;
    EXPECT_TRUE(kind) << c.part << " is not the editor of column " << c.col;
  }
}

// With the Romanian language file both editors take their texts from it.
TEST_F(FileEditorControls, BothEditorsShowTheRomanianLines) {
  frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  ASSERT_TRUE(frame::LangFile().Loaded());
  InitTextsEditCod(QStringLiteral("Plovit"), QString());
  InitTextsEditLay(QStringLiteral("Plovit"), QString());
  EditCod().fileName = Write("p.cod", "A1=Alpha=3=blk=tree=0\n");
  EditLay().fileName = Write("p.lay", "");
  {
    TFormEditCod cod;
    const QStringList missing = Missing(cod, "TFormEditCod/ro");
    EXPECT_TRUE(missing.isEmpty()) << "the code editor lacks:\n" << missing.join(u'\n').toStdString();
  }
  {
    TFormEditLay lay;
    const QStringList missing = Missing(lay, "TFormEditLay/ro");
    EXPECT_TRUE(missing.isEmpty()) << "the layer editor lacks:\n" << missing.join(u'\n').toStdString();
  }
  frame::LangFile() = frame::TLangFile();
}

}  // namespace
}  // namespace plovit::fileeditors
