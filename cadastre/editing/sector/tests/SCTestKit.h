// Shared pieces of the sector editor's tests: the editor over an in-memory
// sector table with its files in a temporary folder, the sector window as a
// start opens it, a small SIRUTA register, and a property whose land has
// sub-parcels.
#pragma once

#include "EditingNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "CMTestKit.h"
#include "GenSCEditor.h"
#include "Imobil.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "ProcessFlag.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre::gui {
class TFormRidAV;
struct TSCStart;
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::editing::sctest {

// The message sink of the multiple-cadastre tests, with the continuable
// messages recorded and answered too.
class TSCSink : public cmtest::TCMSink {
 public:
  QStringList cont;
  std::pair<int, bool> answer{mrYes, false};
  QList<bool> contKept;  // whether each question opened where the last stood
  int ShowMsgCont(bool keep, bool, const QString& text, bool, bool& checked) override {
    cont << text;
    contKept << keep;
    checked = answer.second;
    return answer.first;
  }
  // Where each placed question opened, and whether as a warning.
  QList<std::pair<QPoint, bool>> contAt;
  int ShowMsgContAt(const QPoint& at, bool warning, const QString& text, bool applyForAll, bool& checked) override {
    contAt.append({at, warning});
    return ShowMsgCont(false, true, text, applyForAll, checked);
  }
};

// A register of one county, one unit with two localities, and a Bucharest
// sector (kind 6 under the county 40).
inline bool WriteSiruta(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write("\xEF\xBB\xBF"
          "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
          "10;1;40;Cluj;12;;\n"
          "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
          "201;200;22;Floreşti;12;;\n"
          "202;200;23;Luna de Sus;12;;\n"
          "300;10;1;Dej;12;BRP Dej;1\n"
          "301;300;9;Dej;12;;\n");
  return true;
}

// A sector property ("CG") in the village 201 whose land has n sub-parcels.
inline QString ImobSubparcels(int n) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FAddress.SetAddressSiruta(201);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (int i = 0; i < n; ++i) land->SubParceleList.Add();
  im.Parcele.Add(land);
  return im.SaveToCsvString(u',');
}

// An authorised surveyor in the documentation options: the whole-table check
// before a drawing, a split or the documents asks for one.
inline void WriteAuthorisedPerson(const QString& optFile) {
  TPersAut a;
  a.Nume = QStringLiteral("Ionescu");
  a.Prenume = QStringLiteral("Vasile");
  a.SerAut = QStringLiteral("RO-CJ-F");
  a.NrAut = QStringLiteral("0123");
  a.WriteToIniFile(optFile, QStringLiteral("VUD options"));
}

class SCFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sector window sets the program-wide options and text rules (names
    // in capitals) when it is made; each case starts from those the one
    // before found, as a program starts.
    savedOptions = GenValueOptVUD;
    ASSERT_TRUE(tmp.isValid());
    SetMsgSink(&sink);
    ProcessRunning = false;
    files.iniFile = Path(QStringLiteral("Plovit.ini"));
    files.optFile = Path(QStringLiteral("VUD.ini"));
    files.exchFile = Path(QStringLiteral("Plovit.$$$"));
    ResetVocabRegisters();
    ASSERT_TRUE(WriteSiruta(Path(QStringLiteral("Siruta.csv"))));
    ASSERT_TRUE(ObjSiruta().LoadFromFile(Path(QStringLiteral("Siruta.csv")), u';'));
  }
  void TearDown() override {
    editor.reset();
    ResetVocabRegisters();
    ProcessRunning = false;
    SetMsgSink(nullptr);
    GenValueOptVUD = savedOptions;
    ResetVudGlobals();
  }
  QString Path(const QString& name) const { return tmp.path() + QLatin1Char('/') + name; }
  TGenValueOptVUD savedOptions;
  TSCEditor& Editor() {
    if (!editor) {
      editor = std::make_unique<TSCEditor>(files, doc);
      editor->CaptionChanged = [this](const QString& c) { caption = c; };
      editor->ShowHint = [this](const QString& h) { hints << h; };
    }
    return *editor;
  }
  // The sector window over the fixture's files, as a start gives it: shown
  // (at size when one is given), activated and its first events handled. A
  // template, so that the tests of the editor alone need not know the window.
  template <class TForm = gui::TFormRidAV, class TStart = gui::TSCStart>
  std::unique_ptr<TForm> ShowForm(const TStart& start, const QSize& size = {}) {
    auto f = std::make_unique<TForm>(files, start);
    if (size.isValid()) f->resize(size);
    f->show();
    f->FormActivate();
    QCoreApplication::processEvents();
    return f;
  }
  // A "GSC" start without a file, an "/SC" start over a sector file.
  template <class TForm = gui::TFormRidAV, class TStart = gui::TSCStart>
  std::unique_ptr<TForm> Form(const QString& file = {}) {
    TStart s;
    s.code = file.isEmpty() ? QStringLiteral("GSC") : QStringLiteral("/SC");
    s.file = file;
    return ShowForm<TForm>(s);
  }

  QTemporaryDir tmp;
  TSCSink sink;
  TSCEditorFiles files;
  // The work the editor opens and saves, as the window's: a header and one
  // empty row.
  TWorkDocument doc{TWorkKind::Sector};
  TMemRowStore& rows = [this]() -> TMemRowStore& {
    doc.Rows().SetRowCount(2);
    return doc.Rows();
  }();
  std::unique_ptr<TSCEditor> editor;
  QString caption;
  QStringList hints;
};

}  // namespace plovit::cadastre::editing::sctest

// The windows' tests reach these helpers under their own namespace.
namespace plovit::cadastre::gui::sctest {
using namespace plovit::cadastre::editing::sctest;
}  // namespace plovit::cadastre::gui::sctest
