// Fixture of the delivery tests: a sector of five immovables in a work
// file's own rows (the data-sheet fixture's immovable with its two
// buildings, two units and three holders, each given its land outline and
// a building outline), the fourth row unreadable; a progress bar that counts
// its steps; a message sink that records and answers.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include "DocCadFixture.h"
#include "DeliverySC.h"
#include "FileDocCad.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "ShpFileWriter.h"
#include "VarMSO.h"
#include "VudGlobals.h"

namespace deliverytest {

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace doccadtest;

struct TCountBar : TWorkProgress {
  int steps = 0, finishes = 0;
  void Start(int) override {}
  void Step() override { ++steps; }
  void Finish() override { ++finishes; }
};

struct TAnswerSink : TMsgSink {
  QStringList errors, warnings, questions, inUse;
  int answer = mrYes;  // what every overwrite question gets
  bool applyForAll = false;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { warnings << text; }
  // Only the "in use, try again?" prompt comes here: given up.
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    inUse << text;
    return mrNo;
  }
  // The answer by the question's text when set.
  std::function<int(const QString&)> decide;
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    questions << text;
    checked = applyForAll;
    return decide ? decide(text) : answer;
  }
  void Sleep(int) override {}
};

// The identifiers of the five rows; row 4 (identifier 104) cannot be read.
inline const QStringList kIds = {"101", "102", "103", "104", "105"};

// What a run of the sector delivery hands back.
struct TRunOut {
  int cg = 0, docs = 0, shp = 0;
  QString zip;
  QStringList lstCg, lstPdf;
};

class DeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The report settings are the process's: what a case sets (table widths,
    // alignment) must not reach the next one.
    savedReport = documents::ReportSettings();
    ResetVudGlobals();
    SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), {}, {});
    NrZecSup = 2;
    LoadSiruta(dir.path());
    SetMsgSink(&sink);
    documents::ReportSettings().ExcelInstalled = true;
    work.SetProgress(&bar);
    work.Info().SectNr = QStringLiteral("7");
    work.Info().Siruta = 200;
    work.Info().LucrData = QStringLiteral("15.03.2026");
    TPersAut pa;
    pa.Nume = QStringLiteral("Popescu");
    pa.Prenume = QStringLiteral("Dan");
    work.SetPersAut(pa);
    persAut = pa;
    TOptSectCad& o = work.OptSectCad();
    o.SaveCGxml = o.SaveFiseDate = o.SaveOpis = o.SaveOpisXLS = o.SaveRegCad = o.OrdImobRegCad = true;
    o.SaveRTF = true;
    o.SavePDF = false;
    o.SaveActeImob = false;
    o.SaveImobZIP = o.ClearDir = o.ConfirmScr = true;
    o.DirFormatAnx = QStringLiteral("NUME_UAT_SNR_SECT_TIP_ANEXA livrare-partiala-nr1");
    o.AddRectifToDir = QStringLiteral(" (rectificate)");
    FillRows();
    docs = dir.filePath("livrare");
    QDir().mkpath(docs);
    ProcessRunning = true;
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    ProcessRunning = false;
    ResetVocabRegisters();
    ResetVudGlobals();
    documents::ReportSettings() = savedReport;
  }
  documents::TReportSettings savedReport;

  // Rows in the grid order 103, 101, 105, 104, 102 (the register sorts them).
  void FillRows() {
    const QStringList order = {"103", "101", "105", "104", "102"};
    work.SetStringsGridColsSize(kSectorColCount);
    work.SetStringsGridRowsSize(1 + int(order.size()));
    for (int i = 0; i < order.size(); ++i) {
      const int row = i + 1;
      Records r;
      auto im = Immovable(r, 202);
      // Lands side by side, so the sector has one outline.
      const double x0 = 500000 + 40 * (order[i].toInt() - 101), y0 = 400000;
      im->FIdTeren = order[i];
      im->FNrCad = QStringLiteral("50") + order[i];
      im->FNrCF = QStringLiteral("60") + order[i];
      im->FObservatii = QString::fromUtf8("Grădină cu țarc și fântână în câmp");
      TParcela* land = im->Parcele.GetParcelaTeren();
      for (auto [dx, dy] : {std::pair{0, 0}, {40, 0}, {40, 25}, {0, 25}}) land->AddPoint(x0 + dx, y0 + dy);
      TParcela* c1 = im->Parcele.GetParcela(1);
      for (auto [dx, dy] : {std::pair{5, 5}, {15, 5}, {15, 15}, {5, 15}}) c1->AddPoint(x0 + dx, y0 + dy);
      for (TIUinfo& u : c1->EditConstrInfo().LstIUinfo) {
        u.Sutila = 45;
        u.TipCota = 0;
        u.CotaPartCom = QStringLiteral("1/2");
      }
      auto outline = std::make_unique<TParcela>();
      outline->CopyFrom(land);
      work.OwnRows().SetOutline(row, std::move(outline));
      const QString imCsv = im->SaveToCsvString(ChCsvGrid);
      const QString persCsv = r.persons.SaveToCsvString(ChCsvGrid), deedCsv = r.deeds.SaveToCsvString(ChCsvGrid);
      for (int g = 0; g < r.regs.Count(); ++g) {
        TRegistration reg = r.regs.GetRegistration(g);
        reg.LstRefPersChkSum.clear();
        for (int32_t p : reg.LstRefPersIndex) reg.LstRefPersChkSum.push_back(r.persons.GetPerson(p).GetIdChkSum());
        r.regs.SetRegistration(g, reg);
      }
      r.regs.SetAllStrList(imCsv, persCsv, deedCsv);
      work.OwnRows().SetCell(wcIdTeren, row, order[i]);
      work.OwnRows().SetCell(wcImobil, row, order[i] == "104" ? QStringLiteral("nu,este,un,imobil") : imCsv);
      work.OwnRows().SetCell(wcPersoane, row, persCsv);
      work.OwnRows().SetCell(wcActe, row, deedCsv);
      work.OwnRows().SetCell(wcInscrieri, row, r.regs.SaveToCsvString(ChCsvGrid));
      work.OwnRows().SetCell(wcPlansa, row, QStringLiteral("P1"));
    }
  }

  // The sector delivery of the work (Bascov, Argeş; no use or address
  // columns) into docs, with the shapefile switches given; its counts, ZIP
  // name and lists into o.
  void SaveDocs(TDeliverySC& d, TRunOut& o, bool saveShp = false, bool saveNrPostShp = false,
                bool saveShpToFile = false) {
    SaveDocsSC(d, work, docs, QStringLiteral("Bascov"), QString::fromUtf8("Argeş"), persAut, TOptNrPost(), 10, false,
               false, false, false, saveShp, saveNrPostShp, saveShpToFile, nullptr, o.cg, o.docs, o.shp, o.zip,
               o.lstCg, o.lstPdf);
  }

  static QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
  }

  QTemporaryDir dir;
  TFileDocCad work{true};
  TCountBar bar;
  TAnswerSink sink;
  TPersAut persAut;
  QString docs;
};

}  // namespace deliverytest
