// The sector window's documents run from the save button's menu: the whole
// table checked on the message window's workers first; only when the check
// passes is the folder asked for and the sector's deliverables written (the
// same per-sector steps as the UAT run: documents, PDF conversions awaited,
// signing, the ZIP), reported in the message window with the counters. The
// rectified variant writes the properties the message window's lines name.
// Stop in the message window, or Escape on the save button, ends the run at
// its next step; nothing is left half-written under a final name.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

#include "DeliveryUAT.h"
#include "DocsRunAsk.h"
#include "FileDocCad.h"
#include "FisUtilDlg.h"
#include "FormCheckTabSC.h"
#include "CheckGridSC.h"
#include "FormPlace.h"
#include "FrmRidAV.h"
#include "VudGlobals.h"
#include "MsgItemSC.h"
#include "MsgSink.h"
#include "MsgTreeSC.h"
#include "SCWinHints.h"
#include "SCWinStatus.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "SCWinBatches.h"
#include "SCWinRowMenu.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "VarMSO.h"
#include "WinFct.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

// The save button's key presses go to the window's handler.
class TSaveDocsKeyFilter : public QObject {
 public:
  TSaveDocsKeyFilter(TSCWinBatches* part, QObject* parent) : QObject(parent), FPart(part) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && FPart->SizeButtonSaveDocsCGKeyPress(static_cast<QKeyEvent*>(e)->key()))
      return true;
    return QObject::eventFilter(o, e);
  }

 private:
  TSCWinBatches* FPart;
};

// The check's warnings that a row's deed is used by no registration (515):
// such a deed reaches none of the row's data sheets, so they outlast the
// clearing of the check's other messages, one line per row and deed.
struct TUnusedDeedMsg {
  QString Text;
  int Col = 0, Row = 0;
  int32_t IdChkSum = 0;
};

constexpr int kMsgDeedNoRegistration = 515;

std::vector<TUnusedDeedMsg> UnusedDeedMsgs(const sc::TMsgTreeSC& model) {
  std::vector<TUnusedDeedMsg> out;
  for (const sc::TMsgTreeSC::TNode* n : model.AllNodes()) {
    const sc::TMsgItem* m = n->Msg();
    if (!m || m->MsgNumber != kMsgDeedNoRegistration || m->MsgDlgType != mtWarning || m->Row <= 0) continue;
    out.push_back({n->Text, m->Col, m->Row, m->IdChkSum});
  }
  return out;
}

}  // namespace

void TSCWinBatches::WireSaveDocsSC(QMenu* menu) {
  // In their own group above the closing item.
  const QList<QAction*> all = menu->actions();
  QAction* first = all.size() >= 2 ? all[all.size() - 2] : nullptr;
  menu->insertSeparator(first);
  QAction* docs = new QAction(SCText(8420, "Salvează documente"), menu);
  docs->setObjectName(QStringLiteral("SaveDocsCG"));
  QObject::connect(docs, &QAction::triggered, &FContext, [this] { SizeButtonSaveDocsCGClick(); });
  QAction* rectif = new QAction(SCText(8421, "Salvaţi ca rectificate imobilele din mesaje"), menu);
  rectif->setObjectName(QStringLiteral("SaveRectifFromMsg"));
  QObject::connect(rectif, &QAction::triggered, &FContext, [this] { SaveRectifFromMsgClick(); });
  menu->insertAction(first, docs);
  menu->insertAction(first, rectif);
  H.FilterSaveButtonKeys(new TSaveDocsKeyFilter(this, &FContext));
}

QToolButton* TSCWinBatches::BuildSaveDocsButtonSC(QWidget* parent, QMenu* save) {
  // "Salvează documente": a click writes the deliverables; its menu holds
  // the other documents and exports of the sector, taken from the save
  // button's menu in their order. Escape on it stops a running command.
  SizeButtonSaveDocsCG = new QToolButton(parent);
  SizeButtonSaveDocsCG->setObjectName(QStringLiteral("SizeButtonSaveDocsCG"));
  SizeButtonSaveDocsCG->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SizeButtonSaveDocsCG->setText(SCText(8420, "Salvează documente"));
  SizeButtonSaveDocsCG->setToolTip(SCText(9156, "Salvaţi documentele sectorului cadastral (Esc opreşte salvarea)"));
  SizeButtonSaveDocsCG->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* docs = new QMenu(SizeButtonSaveDocsCG);
  docs->setObjectName(QStringLiteral("PopupMenuSaveDocsCG"));
  static const char* const kDocsItemsSC[] = {"SaveDocsCG",         "SaveRectifFromMsg",  "DocsPlanParc",
                                             "SaveOpisMultSC",     "RapCalcVal",         "SaveContestCsv",
                                             "ExportTabParcToXL",  "ExportTabIdentToXL", "ExpRegContestToXL"};
  for (const char* name : kDocsItemsSC) {
    QAction* a = nullptr;
    for (QAction* x : save->actions())
      if (x->objectName() == QLatin1String(name) || (x->menu() && x->menu()->objectName() == QLatin1String(name))) a = x;
    if (!a) continue;
    save->removeAction(a);
    if (a->menu()) a->menu()->setParent(docs, a->menu()->windowFlags());
    else a->setParent(docs);
    if (!docs->isEmpty() && (qstrcmp(name, "DocsPlanParc") == 0 || qstrcmp(name, "RapCalcVal") == 0))
      docs->addSeparator();
    docs->addAction(a);
  }
  // The save menu keeps no empty group.
  QAction* last = nullptr;
  for (QAction* a : save->actions()) {
    if (a->isSeparator() && (!last || last->isSeparator())) save->removeAction(a);
    else last = a;
  }
  SizeButtonSaveDocsCG->setMenu(docs);
  SizeButtonSaveDocsCG->setPopupMode(QToolButton::MenuButtonPopup);
  QObject::connect(SizeButtonSaveDocsCG, &QToolButton::clicked, &FContext, [this] { SizeButtonSaveDocsCGClick(); });
  SizeButtonSaveDocsCG->installEventFilter(new TSaveDocsKeyFilter(this, &FContext));
  return SizeButtonSaveDocsCG;
}

bool TSCWinBatches::SaveDocsEntrySC(TSCTabCheckCaller caller) {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  SetProgramFormat();
  if (!H.Checks().GuardsSC().CheckFisSemnAut(H.Checks().WorkDataSC())) return false;
  H.Options().SetOptPanelOpen(false, false);
  return H.Checks().CheckTabBeforeSaveSC(caller);
}

bool TSCWinBatches::SizeButtonSaveDocsCGKeyPress(int key) {
  // Escape stops a running documents command.
  if (key != Qt::Key_Escape || !ProcessRunning.load()) return false;
  ProcessRunning = false;
  return true;
}

bool TSCWinBatches::SizeButtonSaveDocsCGClick() { return StartSaveDocsSC(false); }

bool TSCWinBatches::SaveRectifFromMsgClick() { return StartSaveDocsSC(true); }

bool TSCWinBatches::StartSaveDocsSC(bool rectif) {
  if (!SaveDocsEntrySC(rectif ? TSCTabCheckCaller::RectifFromMsg : TSCTabCheckCaller::SaveDocs)) return false;
  const TOptSectCad& o = H.Editor().Document().WorkFile().OptSectCad();
  if (!rectif)
    NoticeExcelMissingDocs(documents::ReportSettings().ExcelInstalled, o.SaveOpis && o.SaveOpisXLS,
                           H.Editor().Files().optFile);
  if (const int fault = SaveDocsOutputsFaultSC(o, rectif, documents::ReportSettings().ExcelInstalled)) {
    if (fault == 243)
      ShowMsgVUD(243, SCText(9207, "Sector cadastral"),
                 rectif ? QStringLiteral("CGxml, RTF sau PDF") : QStringLiteral("CGxml, RTF, PDF sau XLS"));
    else
      ShowMsgVUD(fault);
    // Where they are chosen.
    ui::MoveMouseToControl(H.OptVUDButton(), GMutaMouse, 2);
    return false;
  }
  FSaveDocsRows.clear();
  if (rectif) {
    // The properties the message window's lines name, in their order,
    // before anything is asked about signing.
    H.Checks().OpenFormCheckTabSC(o.SelFirstErr);
    if (H.FormCheck())
      for (int row : H.FormCheck()->Model().SaveItemsInRows())
        if (std::find(FSaveDocsRows.begin(), FSaveDocsRows.end(), row) == FSaveDocsRows.end())
          FSaveDocsRows.push_back(row);
    if (FSaveDocsRows.empty()) {
      ShowMsgVUD(1840);
      // The search by criteria makes such lines.
      ui::MoveMouseToControl(H.DialogParent()->findChild<QToolButton*>(QStringLiteral("ToolButtonFiltreSC")), GMutaMouse, 2);
      return false;
    }
  }
  // The signing settings tested before the check runs.
  TGenValueOptVUD signOpt = H.ProgramOptions();
  signOpt.OptSectCad = o;
  const TDocsSignCheck sign = CheckSignBeforeDocs(signOpt, signOpt.GetSignFilesSC(o.GetSignPdfSC()));
  if (sign == TDocsSignCheck::Stop) {
    FSaveDocsRows.clear();
    return false;
  }
  FSaveDocsSign = int(sign);
  if (!H.Checks().OpenFormCheckTabSC(o.SelFirstErr)) return false;
  // The writing follows the check's end, on this thread, outside its callback.
  H.SetAfterCheck([this, rectif] {
    QTimer::singleShot(0, &FContext, [this, rectif] { SaveDocsAfterCheckRunSC(rectif); });
  });
  // The check's messages under the sector's heading.
  H.FormCheck()->NextRunHeading =
      SectorCheckHeadingSC(H.Options().NrSectCadEdit() ? H.Options().NrSectCadEdit()->text() : QString());
  H.Checks().StartCheckRunSC(false);
  return true;
}

void TSCWinBatches::SaveDocsAfterCheckRunSC(bool rectif) {
  if (!H.FormCheck()) return;
  if (!H.FormCheck()->LastRunValid()) {
    // Nothing is written from data that did not pass (or a stopped check).
    // The message window shows the check's result; the user is told what
    // stands in the way: the errors to mend and the confirmations to
    // answer (a stopped check leaves neither and says nothing more).
    if (rectif && H.CheckGridSC()->AllDone()) ShowMsgVUD(264, QStringLiteral("CGxml"));
    const QString why = H.FormCheck()->DocsBlockedText();
    if (!why.isEmpty()) MsgSink().ShowErrMsg(why, true, false, false);
    else QApplication::beep();
    FSaveDocsRows.clear();
    return;
  }
  const std::vector<TUnusedDeedMsg> unusedDeeds = UnusedDeedMsgs(H.FormCheck()->Model());
  H.FormCheck()->ClearAllMsg();
  AddPassedCheckLinesSC(*H.FormCheck(), H.Options().NrSectCadEdit() ? H.Options().NrSectCadEdit()->text() : QString(),
                        H.Status().ElapsedMs());
  if (!unusedDeeds.empty()) {
    sc::TMsgLineSC head;
    head.Text = QString::fromUtf8("Acte ce nu vor apărea pe fişele de date (nu sunt folosite la nicio înscriere):");
    head.IsBold = true;
    H.FormCheck()->AddLine(head);
    const TMemRowStore* rows = H.WorkRows();
    for (const TUnusedDeedMsg& u : unusedDeeds) {
      sc::TMsgLineSC m;
      m.Form = sc::TMsgLineSC::lfFile;  // bound to the deeds cell of its row
      m.IsChild = true;
      m.Expand = true;
      m.Col = u.Col;
      m.Row = u.Row;
      m.IdChkSum = u.IdChkSum;
      const QString id = rows && u.Row < rows->RowCount() ? rows->Cell(wcIdTeren, u.Row) : QString();
      // The check's text names the row already; the identifier follows the
      // row if the table is sorted later.
      m.Text = id.isEmpty() ? u.Text : QString::fromUtf8("Imobilul ID %1 – %2").arg(id, u.Text);
      H.FormCheck()->AddLine(m);
    }
  }
  const QString start = DocsFolderStart(FSavedCaleDocs, H.Editor().CurFileSC());
  const QString folder =
      Dialogs.SaveDocsFolder
          ? Dialogs.SaveDocsFolder(start)
          : QFileDialog::getExistingDirectory(
                H.DialogParent(), SCText(8423, "Selectaţi directorul unde vor fi salvate documentele cadastrale"), start);
  if (folder.isEmpty()) {
    H.FormCheck()->ClearAllMsg();
    FSaveDocsRows.clear();
    return;
  }
  const QString withSlash = folder.endsWith(u'/') ? folder : folder + u'/';
  // The folder is the window's for its next run: the sector file keeps no
  // documents' folder, so choosing one changes nothing to save.
  FSavedCaleDocs = withSlash;
  FIsDefCaleDocs = true;

  TFileDocCad& work = H.Editor().Document().WorkFile();
  H.Editor().TakePanelInfo();
  TDeliveryUATWork w;
  w.Folder = FSavedCaleDocs;
  w.TeritAdm = H.Options().TeritAdmBox() ? H.Options().TeritAdmBox()->currentText() : QString();
  w.Jud = H.Options().JudBox() ? H.Options().JudBox()->currentText() : QString();
  w.Siruta = H.Address().SelSiruta();
  w.Sirsup = H.Address().SelSirsup();
  w.PersAut = H.ProgramOptions().PersAut;
  w.OptNrPost = H.ProgramOptions().OptNrPost;
  w.OptSectCad = work.OptSectCad();
  w.AddCategFol = H.ProgramOptions().AddCategFolSC;
  w.AddAdrTarPar = H.ProgramOptions().AddAdrTarPar;
  w.AddAdrExtrav = H.ProgramOptions().AddAdrExtrav;
  w.AddAdrIntrav = H.ProgramOptions().AddAdrIntrav;
  w.SignRegCad = H.ProgramOptions().GetSignRegCad();
  w.SignOpisAlfa = H.ProgramOptions().GetSignOpisAlfa();
  w.SignFisaDate = H.ProgramOptions().GetSignFisaDate();
  w.Rectif = rectif;
  TDeliveryUATSector s;
  s.SectNr = H.Options().NrSectCadEdit() ? H.Options().NrSectCadEdit()->text().trimmed() : QString();
  s.RectifRows = FSaveDocsRows;
  w.Sectors.push_back(s);

  H.Status().StartTimeElapsed();
  H.FormCheck()->SetStopEnabled(true);
  const QMetaObject::Connection stop =
      QObject::connect(H.FormCheck()->StopButton(), &QToolButton::clicked, &FContext, [] { ProcessRunning = false; });
  auto run = std::make_unique<TDeliveryUATRun>();
  run->ProcessMessages = [] { QApplication::processEvents(); };
  run->ElapsedLine = [this] {
    return SCText(7309, "Timp scurs:").trimmed() + u' ' +
           QTime(0, 0).addMSecs(int(H.Status().ElapsedMs())).toString(QStringLiteral("hh:mm:ss.zzz"));
  };
  // The run shows its count on the window's bar and hides it at its end.
  run->Progress = H.Status().WorkBar();
  {
    TGenValueOptVUD signOpt = H.ProgramOptions();
    signOpt.OptSectCad = work.OptSectCad();
    run->MakeSigner = DocsSignerFactory(signOpt, TDocsSignCheck(FSaveDocsSign));
  }
  sc::TMsgNodeSC top = nullptr;
  run->Line = [this, &top](const QString& text, int level, bool bold) {
    sc::TMsgLineSC m;
    m.Text = text;
    m.IsBold = bold;
    if (level > 0 && top) {
      m.IsChild = true;
      m.AddToNode = top;
    }
    sc::TMsgNodeSC node = H.FormCheck()->AddLine(m);
    if (level == 0 && bold) top = node;
    if (node) H.FormCheck()->ScrollIntoView(node);
  };
  // The annexes' page settings while the documents are written; the table
  // settings in force come back at the end.
  documents::TRapSettingsKeep rapBack;
  H.RowMenu().ApplyAnnexRapSettingsSC();
  H.SetCheckButtonEnabled(false);
  const bool complete = SaveDocsSector(work, w, *run);
  QObject::disconnect(stop);
  FLastSaveDocsRun = std::move(run);
  FLastSaveDocsRectif = rectif;
  EndSaveDocs(complete);
}

void TSCWinBatches::EndSaveDocs(bool complete) {
  // The run's end, also after a stop or a failure: the window usable again,
  // what failed on stderr too, the folder opened after a whole run.
  H.SetCheckButtonEnabled(true);
  if (H.FormCheck()) H.FormCheck()->SetStopEnabled(false);
  H.Status().StopTimeElapsed();
  ProcessRunning = false;
  FSaveDocsRows.clear();
  const TDeliveryUATRun* run = FLastSaveDocsRun.get();
  if (!run) return;
  if (!run->Failure.isEmpty()) std::fprintf(stderr, "Plovit: %s\n", qPrintable(run->Failure));
  // A stopped run keeps no count: nothing to call the user back for.
  if (run->Stopped || run->SavedCGxml + run->SavedDocs + run->SavedShp == 0) return;
  QStringList counts{FillDots(SCText(8049, "Număr fişiere CGxml salvate: ..."), {QString::number(run->SavedCGxml)})};
  // The rectified properties' run writes no shapefile and says no count of them.
  if (!FLastSaveDocsRectif)
    counts << FillDots(SCText(8050, "Număr fişiere SHP salvate: ..."), {QString::number(run->SavedShp)});
  counts << FillDots(SCText(9208, "Număr documente salvate: ..."), {QString::number(run->SavedDocs)});
  for (const QString& z : run->ZipFiles)
    counts << FillDots(SCText(9155, "Arhivă ZIP salvată: ..."), {QFileInfo(z).fileName()});
  EndSavedDocsSC(counts, complete && H.ProgramOptions().OpenDirSaved && FIsDefCaleDocs ? FSavedCaleDocs : QString());
}

QString SectorCheckHeadingSC(const QString& nr) {
  QString heading = QString::fromUtf8("Verificare sector cadastral numărul ... ...");
  heading.replace(heading.indexOf(QStringLiteral("...")), 3, nr);
  return heading;
}

void AddPassedCheckLinesSC(TFormCheckTabSC& w, const QString& nr, qint64 elapsedMs) {
  sc::TMsgLineSC head;
  head.Text = SectorCheckHeadingSC(nr);
  head.IsBold = true;
  w.AddLine(head);
  sc::TMsgLineSC time;
  time.Text = SCText(7309, "Timp scurs:").trimmed() + u' ' +
              QTime(0, 0).addMSecs(int(elapsedMs)).toString(QStringLiteral("hh:mm:ss.zzz"));
  w.AddLine(time);
  w.AddLine(sc::TMsgLineSC());
}

QString DocsFolderStart(const QString& lastDocs, const QString& sectorFile) {
  if (!lastDocs.isEmpty() && QFileInfo(lastDocs).isDir()) return lastDocs;
  const QString own = sectorFile.isEmpty() ? QString() : QFileInfo(sectorFile).absolutePath();
  return !own.isEmpty() && QFileInfo(own).isDir() ? own : QString();
}

}  // namespace plovit::cadastre::gui
