// The Files page: the point-code, layer, line-type and shape files with
// their choosers and editors, the folder of symbol blocks, the order of
// coordinates, the extensions of coordinate and radiated-point files, the
// field separator and the DXF export options.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "CfgPageKit.h"
#include "CfgPages.h"
#include "CommonTexts.h"
#include "CfgWork.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormCfgPlov.h"
#include "FormEditCod.h"
#include "FormEditLay.h"
#include "LangTexts.h"

namespace plovit::config::gui {

namespace {

// Refuses the characters a file name or an extension cannot hold.
class TKeyFilter : public QObject {
 public:
  TKeyFilter(const QString& refused, QObject* parent) : QObject(parent), FRefused(refused) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const QString t = static_cast<QKeyEvent*>(e)->text();
      if (t.size() == 1 && FRefused.contains(t)) {
        QApplication::beep();
        return true;
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QString FRefused;
};

struct TFileRow {
  const char* label;
  const char* edit;
  const char* caption;
  const char* open;  // chooser button
  const char* edit2; // editor button, or nullptr
  const char* ext;   // ".cod" ..., nullptr for the folder
  int filterLine;    // the shared filter of the kind in the language file, 0 for the folder
};

const TFileRow kRows[5] = {
    {"LabelFisCod", "EditDFcod", "Fisier interpretare coduri", "ButtonOpenFisCod", "ButtonEditFisCod", ".cod", 187},
    {"LabelFisLay", "EditDFlay", "Fisier layer-e", "ButtonOpenFisLay", "ButtonEditFisLay", ".lay", 188},
    {"LabelFisLin", "EditDFlin", "Fisier linii CAD", "ButtonOpenFisLin", nullptr, ".lin", 189},
    {"LabelFisShp", "EditDFshp", "Fisier shape-uri CAD", "ButtonOpenFisShp", nullptr, ".shp", 190},
    {"LabelCaleBlk", "EditCaleBlk", "Cale fisiere simboluri bloc .dwg", "ButtonSelCaleBlk", nullptr, nullptr, 0},
};

class TPageFiles : public TCfgPage {
 public:
  TPageFiles() : TCfgPage(cpFisiere) {
    QGridLayout* f = Section("LabelFileUtilizate", QStringLiteral("Fisiere utilizate"));
    auto* nameKeys = new TKeyFilter(QStringLiteral("\"*/<>?|"), this);
    for (const TFileRow& r : kRows) {
      auto* e = MakeEdit(r.edit);
      e->installEventFilter(nameKeys);
      e->setMinimumWidth(240);
      Row(f, r.label, QString::fromUtf8(r.caption), e);
      auto* buttons = new QHBoxLayout;
      auto* open = new QPushButton(QStringLiteral("..."), this);
      open->setObjectName(QLatin1String(r.open));
      open->setMaximumWidth(32);
      buttons->addWidget(open);
      const TFileRow* row = &r;
      connect(open, &QPushButton::clicked, this, [this, row] { row->ext ? ChooseFile(*row) : ChooseFolder(*row); });
      if (r.edit2) {
        auto* ed = new QPushButton(QStringLiteral("E"), this);
        ed->setObjectName(QLatin1String(r.edit2));
        ed->setMaximumWidth(32);
        buttons->addWidget(ed);
        connect(ed, &QPushButton::clicked, this, [this, row] { Edit(*row); });
      }
      buttons->addStretch(1);
      f->addLayout(buttons, f->rowCount() - 1, 2);
      connect(e, &QLineEdit::editingFinished, this, [this, e] {
        const QString prog = Work() ? Work()->CaleProg() : QString();
        e->setText(DelPathPrefix(prog, e->text().trimmed()));
      });
    }
    auto* order = MakeRadioGroup("RadioGroupFileOrdCoo", QString(), {QStringLiteral("NEZ"), QStringLiteral("ENZ")}, 2);
    Row(f, "LabelFileOrdCoo", QStringLiteral("Ordine coordonate in fisiere"), order);
    QGridLayout* x = Section("LabelFileExtFis", QStringLiteral("Extensii fisiere"));
    auto* extKeys = new TKeyFilter(QStringLiteral("\"|\\*/:<>?,."), this);
    for (const char* n : {"EditFisExtCoo", "EditFisExtRad"}) {
      auto* e = MakeEdit(n, 16);
      e->installEventFilter(extKeys);
      e->setMaximumWidth(120);
      Row(x, n == QByteArray("EditFisExtCoo") ? "LabelFisExtCoo" : "LabelFisExtRad",
          n == QByteArray("EditFisExtCoo") ? QStringLiteral("Extensie fisier coordonate")
                                           : QStringLiteral("Extensie fisier radiate"),
          e);
    }
    auto* csv = MakeEdit("EditChCsv", 1);
    csv->setMaximumWidth(40);
    Row(x, "LabelFisCsv", QStringLiteral("Fisiere .csv"), csv);
    x->addWidget(MakeLabel("LabelChCsv", QStringLiteral("Caracterul de despartire a campurilor text")), x->rowCount() - 1, 2);
    connect(csv, &QLineEdit::editingFinished, this, [this, csv] {
      if (!Work()) return;
      const QString before = csv->text();
      Work()->SetText("EditChCsv", before);
      Work()->FixCsvSeparator();
      if (Work()->Text("EditChCsv") != before) QApplication::beep();
      csv->setText(Work()->Text("EditChCsv"));
    });
    QGridLayout* d = Section("LabelDxfExp", QStringLiteral("Export DXF"));
    Full(d, MakeLabel("LabelTineLay", QStringLiteral("Layer-e pastrate la salvarea in DXF")));
    auto* lays = new QHBoxLayout;
    for (int i = 1; i <= 5; ++i) lays->addWidget(MakeEdit(qPrintable(QStringLiteral("EditTineLay%1").arg(i))));
    d->addLayout(lays, d->rowCount(), 0, 1, 3);
    Row(d, "LabelExpVerDxf", QStringLiteral("Versiune DXF"),
        MakeCombo("ComboBoxExpVerDxf", {QStringLiteral("R12"), QStringLiteral("2000"), QStringLiteral("2004"),
                                        QStringLiteral("2007"), QStringLiteral("2010"), QStringLiteral("2013"),
                                        QStringLiteral("2018")}));
    Body()->addStretch(1);
  }
  void LoadTexts() override {
    TxCapt({"LabelFileUtilizate"});
    for (const TFileRow& r : kRows) TxPair(r.label, r.edit);
    for (const char* b : {"ButtonOpenFisCod", "ButtonEditFisCod", "ButtonOpenFisLay", "ButtonEditFisLay", "ButtonOpenFisLin",
                          "ButtonOpenFisShp", "ButtonSelCaleBlk"})
      TxHint(b);
    TxPair("LabelFileOrdCoo", "RadioGroupFileOrdCoo");
    TxCaptHintToCapt("RadioGroupFileOrdCoo_0", "RadioGroupFileOrdCoo_1");
    TxCapt({"LabelFileExtFis"});
    TxPair("LabelFisExtCoo", "EditFisExtCoo");
    TxPair("LabelFisExtRad", "EditFisExtRad");
    TxCaptHintToCapt("LabelFisCsv", "LabelChCsv");
    TxCapt({"LabelDxfExp"});
    TxCapt({"LabelTineLay"});
    TxCapt({"LabelExpVerDxf"});
  }

 private:
  QLineEdit* EditOf(const TFileRow& r) const { return findChild<QLineEdit*>(QLatin1String(r.edit)); }
  QString Prog() const { return Work() ? Work()->CaleProg() : QString(); }

  void ChooseFile(const TFileRow& r) {
    QLineEdit* e = EditOf(r);
    const QString full = PrependIfNoDrive(Prog(), e->text().trimmed());
    QString start = QFileInfo(full).absolutePath();
    if (!QFileInfo(start).isDir()) start = Prog();
    QString title = findChild<QLabel*>(QLatin1String(r.label))->text();
    title.remove(QLatin1Char('&'));
    const QString ext = QLatin1String(r.ext);
    // The shared filter of the kind (its first entry chosen), the bare
    // masks when the language file gives none.
    QString filter = QtNameFilters(frame::CommonTexts().Line(r.filterLine)).join(QStringLiteral(";;"));
    if (filter.isEmpty()) filter = ext == QLatin1String(".shp") ? QStringLiteral("*.shp *.shx") : QLatin1Char('*') + ext;
    const QString chosen = CfgOpenFile(this, title, QDir(start).filePath(QFileInfo(full).fileName()), filter);
    if (chosen.isEmpty()) return;
    const QString suffix = QLatin1Char('.') + QFileInfo(chosen).suffix().toLower();
    const bool ok = ext == QLatin1String(".shp") ? (suffix == QLatin1String(".shp") || suffix == QLatin1String(".shx"))
                                                 : suffix == ext;
    if (!ok) {
      frame::ShowLangErrMsg(107, ext == QLatin1String(".shp") ? QStringLiteral(".shp ; .shx") : ext);
    } else {
      e->setText(DelPathPrefix(Prog(), chosen));
      if (ext == QLatin1String(".lay") && Work()) LayerFileChosen(e->text());
    }
    e->selectAll();
  }
  // The chosen layer file is read at once into the layer table and the grid.
  void LayerFileChosen(const QString& name) {
    TCfgWork& w = *Work();
    w.Cfg().dfLay = name;
    LayTableLoaded() = false;
    LoadLayFile(w.LayFileName());
    w.LoadPointLayersGrid();
    if (Form()) {
      TCfgPage* plan = Form()->Page(cpPlan);
      plan->AfterLoad(w);
      Form()->Page(cpModel3D)->AfterLoad(w);
    }
  }
  void ChooseFolder(const TFileRow& r) {
    QLineEdit* e = EditOf(r);
    QString start = PrependIfNoDrive(Prog(), e->text().trimmed());
    while (start.size() > 1 && start.endsWith(QLatin1Char('/'))) start.chop(1);
    const QString title = findChild<QWidget*>(QLatin1String(r.open))->toolTip();
    const QString chosen = QFileDialog::getExistingDirectory(this, title, QFileInfo(start).isDir() ? start : Prog());
    if (chosen.isEmpty()) return;
    QString t = DelPathPrefix(Prog(), chosen);
    if (!t.isEmpty() && !t.endsWith(QLatin1Char('/'))) t += QLatin1Char('/');
    e->setText(t);
    e->selectAll();
  }
  void Edit(const TFileRow& r) {
    const QString t = EditOf(r)->text().trimmed();
    if (t.isEmpty()) return;
    const QString full = QFileInfo(PrependIfNoDrive(Prog(), t)).absoluteFilePath();
    if (QByteArray(r.ext) == ".cod") {
      fileeditors::ShowFormEditCod(Form() ? Form()->DialogWidget() : nullptr, full);
      return;
    }
    if (Work() && Form()) {
      Form()->StorePages();
      Work()->StorePointLayersGrid();
    }
    fileeditors::ShowFormEditLay(Form() ? Form()->DialogWidget() : nullptr, full);
    if (Work() && Form()) Form()->Page(cpModel3D)->AfterLoad(*Work());
  }
};

}  // namespace

TCfgPage* MakePageFiles() { return new TPageFiles; }

}  // namespace plovit::config::gui
