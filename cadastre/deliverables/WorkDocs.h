// WorkDocs: the files a multiple-cadastre work gets besides its own exchange
// file, and its documents filled from models.
//
// SaveFisGenProg runs the generated-files table of the settings
// ("GridFilesGenProg": kind, sub-folder, name format and "Da" per row, a
// missing key taking the row's default) for one work: the CPXML file, the
// zipped drawing, the area calculation as RTF and CSV, the coordinate
// inventory, the collective sheets and the unit CSVs. MultipleCompletDocs
// fills the models of the work's operation type, MultipleCompletDocsPP the
// parcel-plan models of a sector, OnlyContentNameCompletDocs the models whose
// name holds one or two words into one named PDF. PDF forms are queued in
// the work's PDF list (Out.PdfDataList), documents of the work folder join
// the merge list of the work's final PDF.
//
// A row that cannot be made (an RTF kind with every form off) is skipped
// alone; the rows after it are still made.
#pragma once

#include <QString>

#include <functional>

#include "FisaDateImob.h"

namespace plovit::documents { class TPdfDataList; class TPdfMergeList; }

namespace plovit::cadastre {
class TFileDocCad;
class TImobile;
class TPersonList;
class TDeedList;
class TInfoSuplLucr;
}  // namespace plovit::cadastre

namespace plovit::cadastre {

class TAttribInterpret;

// The program that makes the work's documents, as their PDFs name it
// (Producer): its name and version. The authorised person is their Author.
QString DocumentsProducer();

// hasError: a file of a row was not written (each writer reported why).
void SaveFisGenProg(TDocCadOut& out, const cadastre::TFileDocCad& work, const QString& savePath,
                    const cadastre::TPersonList& personList, const cadastre::TDeedList& deedList,
                    cadastre::TImobile& imobile, cadastre::TInfoSuplLucr& infoSuplLucr,
                    const TAttribInterpret& ai, documents::TPdfMergeList& pdfMergeList, const QString& layTeren,
                    const QString& layCladiri, int culTeren, int culCladiri, bool addCategFol, bool addAdrTarPar,
                    bool addAdrExtrav, bool addAdrIntrav, bool writeHeaderTabMSO, bool fillHeaderTabMSO,
                    bool& hasError, int& savedRtf);

// The models folder of an operation type (-1: the models folder itself), as
// the settings give it or by default beside the program, with a trailing "/".
QString ModelsFolderOfOperType(const QString& iniFileName, int operType);

void MultipleCompletDocs(TDocCadOut& out, const cadastre::TFileDocCad& work, const QString& savePath,
                         const TAttribInterpret& ai, bool saveCerInfo, bool saveVecPV, bool saveCerCU,
                         bool saveCerEA, documents::TPdfMergeList& pdfMergeList, bool& aContinueExec, int& savedRtf);

// Stops before the next model once aContinueExec is off or keepGoing (asked
// before every model after the first: it serves pending events and reads the
// Stop flag) says no; the documents written so far stay counted.
void MultipleCompletDocsPP(const QString& savePath, const TAttribInterpret& ai, bool confirmScriePeste,
                           bool& aContinueExec, int& savedRtf, const std::function<bool()>& keepGoing = {});

// Every matching model is queued: the first under fileNamePdf, the next
// ones under "name (2).pdf", "name (3).pdf" …, each joining the merge list
// in list order, so none is converted over another.
void OnlyContentNameCompletDocs(const cadastre::TFileDocCad& work, const QString& contentName1,
                                const QString& contentName2, const QString& fileNamePdf, const TAttribInterpret& ai,
                                bool saveCerInfo, bool saveVecPV, bool saveCerCU, bool saveCerEA,
                                documents::TPdfDataList& aPdfDataList, documents::TPdfMergeList& pdfMergeList);

}  // namespace plovit::cadastre
