// DeliverySC: the whole delivery of a cadastral sector in one run, and the
// second delivery of its rectified immovables.
//
// SaveDocsSC writes, under the documents folder the user chose, the folders
// named from the sector options' template (register, index, immovables,
// deeds, cadastral plan with its "shp" sub-folder) and in them the exchange
// file (CGxml) and data sheet of every immovable (a sheet per individual
// unit too), the unit registers of its buildings, its deeds, the cadastral
// register, the alphabetical index of holders and the four layers of the
// cadastral plan; it names the "_eTerra.zip" package and hands the caller
// the lists of the files that go into it. SaveImobRectifDocsSC writes the
// exchange files and data sheets of the selected rows into the
// "(rectificate)" folder.
//
// The work-file class lives in a lower library, so what a run shares with
// the caller is held in TDeliverySC: the documents' output (signature
// picture, the work's PDF list and signing list, the warnings), the caller's
// three shapefile writers, the progress-line, message-processing and
// elapsed-time callbacks, and the completion handler. The caller builds its
// PDF list with Completion() as the list's completion event: the run then
// raises it exactly once, itself when no PDF is queued, else through the
// list once every PDF is made; never when a folder could not be made or the
// index failed. Before the handler runs, the package lists are cut to the
// files that exist. A stopped run (Cancel at a question, or the Stop
// command) clears ProcessRunning before the completion, so the handler
// packs nothing; the run says so in a warning. A run that fails (a layer
// or document writer that gives up with an error) ends there the same way:
// no exception leaves the routine, the process flag is cleared before the
// one completion, and Failure holds the reason the handler sees.
//
// Every question goes through ConfirmWriteDocFile (the message sink); the
// warnings of a run are said once at its end (also on stderr).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include "CodesVUD.h"
#include "Contested.h"
#include "DeedList.h"
#include "Imobile.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "FisaDateImob.h"
#include "RegCadAnx2.h"
#include "SavePdf.h"

namespace plovit {
class TPoly2D;
class TShapeFileWriter;
class TShapeFileWriterPolygon;
class TShapeFileWriterPoints;
}  // namespace plovit

namespace plovit::cadastre { struct TPersAut; struct TOptNrPost; }

namespace plovit::cadastre {

// The projection text of the four layers, byte for byte.
extern const char* const kDeliveryPrj;
// "UTF-8", the code page of the layers' tables.
extern const char* const kDeliveryCpg;

struct TDeliverySC {
  TDeliverySC() = default;
  TDeliverySC(const TDeliverySC&) = delete;
  TDeliverySC& operator=(const TDeliverySC&) = delete;

  // Signature picture, PDF list (Out.PdfDataList), signing list, warnings.
  TDocCadOut Out;
  // The caller's writers of the land parcels, the buildings and the postal
  // numbers (any may be null), made with the columns of the layer table.
  TShapeFileWriterPolygon* ShpPlgImob = nullptr;
  TShapeFileWriterPolygon* ShpPlgConstr = nullptr;
  TShapeFileWriterPoints* ShpPtsNrPost = nullptr;
  // A progress line (the caller's tree of the sector); none: nothing shown.
  std::function<void(const QString&)> ProgressLine;
  // Pending window messages processed (the Stop command clears
  // ProcessRunning meanwhile).
  std::function<void()> ProcessMessages;
  // The caller's elapsed-time display refreshed.
  std::function<void()> SetTimeElapsed;
  // The caller's completion handler: the sender is the PDF list, or null
  // when the run raised it itself.
  documents::TPdfBatch::TNotifyEvent OnAllComplete;

  // The event to give the PDF list: cuts the package lists of the last run
  // to files that exist, then calls OnAllComplete.
  documents::TPdfBatch::TNotifyEvent Completion();

  // What the last run did (for the caller and the tests).
  int Completions = 0;    // completion events raised (by the run or the list)
  bool Stopped = false;   // left by the stop path
  QString Failure;        // why the run failed; empty when it did not
  bool PdfStarted = false;

  // ---- kept during a run
  QStringList* LstCGxmlToZip = nullptr;
  QStringList* LstPdfToZip = nullptr;
};

// A sector row's model objects, read from its CSV texts.
struct TDeliveryRow {
  TImobile Imobile;
  TImobil* Imob = nullptr;
  TPersonList Persons;
  TDeedList Deeds;
  TRegistrationList Regs;
  TContestedList Contested;
};
// False with what failed when a text cannot be read. An empty persons,
// deeds, registrations or contestations cell is an empty list.
bool ReadDeliveryRow(const cadastre::TFileDocCad& work, int row, TDeliveryRow& m, QString& why);

// The five files of a layer written (no question asked): a file that cannot
// be written is reported and leaves the layer unwritten (why says so); a
// writer that fails throws, leaving none of the layer's files behind.
bool WriteDeliveryLayerFiles(TShapeFileWriter& w, QString& why);

// The overwrite rule over the three forms of an index (RTF, PDF, XLS): each
// form still on (saveRtf, savePdf, saveXls) is asked in that order
// (ConfirmWriteDocFile with ask): 2 ends at once, 7 turns that form off. The
// last answer (7 when nothing was asked).
int ConfirmWriteDocFiles(bool ask, const QString& rtfName, const QString& pdfName, const QString& xlsName,
                         bool& saveRtf, bool& savePdf, bool& saveXls);

// Windows' rules for a file or folder name the agency's machines read: the
// forbidden characters (and control characters) as "_", no trailing dot or
// blank.
QString DeliveryFileName(const QString& name);

void SaveDocsSC(TDeliverySC& d, cadastre::TFileDocCad& work, const QString& savedCaleDocs, const QString& teritAdm,
                const QString& jud, const TPersAut& persAut, const TOptNrPost& optNrPost, int32_t sirsup,
                bool addCategFol, bool addAdrTarPar, bool addAdrExtrav, bool addAdrIntrav, bool saveShp,
                bool saveNrPostShp, bool saveShpToFile, const TPoly2D* polyConturSect, int& savedCGxml,
                int& savedDocs, int& savedShp, QString& zipFileName, QStringList& lstCGxmlToZip,
                QStringList& lstPdfToZip);

// lstSelRows: grid rows, in the order given.
void SaveImobRectifDocsSC(TDeliverySC& d, cadastre::TFileDocCad& work, const QString& savedCaleDocs,
                          const QString& teritAdm, const QString& jud, const TPersAut& persAut, int32_t sirsup,
                          const std::vector<int>& lstSelRows, int& savedCGxml, int& savedDocs,
                          QString& zipFileName, QStringList& lstCGxmlToZip, QStringList& lstPdfToZip);

}  // namespace plovit::cadastre
