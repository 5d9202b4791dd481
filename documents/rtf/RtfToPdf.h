// RtfToPdf: RTF documents to PDF files (and other formats) through the office
// suite's headless converter. TOfficeConverter starts one converter process
// per call (or, when asked to spread, a few at once over its files), each
// with an argument list (never a shell), a private profile folder (so that
// parallel conversions do not share one) and a time-out for each of its
// files; several files are converted in one run. How many runs go at once is the
// converter's choice (one per core it may run on, as many as the free memory holds);
// a run waits for its turn. The conversion is stopped when the caller's
// keep-going callback answers false.
//
// The document information (title, author ...) of the PDF comes from the RTF
// document's own information group.
//
// The reason of a failure (errorText) is in the program's language: Romanian
// until the program's start installs the language file's lines.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace plovit::documents {

// Asked about every 100 ms while a conversion runs; false stops it.
using TRtfPdfCallback = std::function<bool()>;
// Told the position (in the call's inputs) of an output the run has written
// whole while it goes on with the next inputs.
using TRtfOutputWhole = std::function<void(qsizetype input)>;

class TOfficeConverter {
 public:
  static constexpr int kDefaultTimeoutMs = 180000;

  // The converter program ("soffice", or "libreoffice"); empty when missing.
  static QString ProgramPath();
  static bool IsAvailable() { return !ProgramPath().isEmpty(); }
  // What a run starts for program (ProgramPath()): the office's launcher
  // script only finds its program folder (through half a dozen small
  // programs), sets SAL_ENABLE_FILE_LOCKING=1 and hands its arguments on to
  // the folder's "oosplash"; a run starts that program itself with the same
  // setting (env gets it). The launcher stays when the folder reads in
  // further settings ("ooenv") or lacks the program, and any other program
  // is started as it is (env empty).
  static QString StartedProgram(const QString& program, QStringList* env);
  // The cache of the loader's address lookups (libPlovitLookupCache.so
  // beside the running program) that a run started on the office's own
  // program loads first into it: the office asks the loader the same
  // addresses over and over, each a walk of its main library's symbols.
  // Empty when the module is not there, or is not a shared object that
  // this program's loader would take (IsLoadableModule): a run then starts
  // as it would without it.
  static QString LookupCacheModule();
  // The file is a shared object of this program's kind (ELF, of its class,
  // byte order and machine).
  static bool IsLoadableModule(const QString& file);
  // Whether runs load the lookup cache: on unless the documents' setting
  // turned it off (SetLookupCacheOn, ReadLookupCacheSetting) or the
  // environment says PLOVIT_LOOKUP_CACHE=0 (a surveyor's way out when an
  // office version misbehaves with it).
  static void SetLookupCacheOn(bool on);
  static bool LookupCacheOn();
  // The module a run loads: LookupCacheModule() while the cache is on,
  // else empty.
  static QString LookupCacheInUse();
  // Makes a new profile folder state that the installed version has already
  // started on it, as the converter's own profiles do (see the .cpp).
  static void SeedNewProfile(const QString& profileDir);

  // Converts every input file into outDir as <base name>.<ext of format>;
  // format is the converter's filter argument ("pdf", "txt:Text (encoded):UTF8").
  // True when the converter ran to its end within the time and a non-empty
  // output stands for every input. errorText tells why on false.
  bool Convert(const QStringList& inputs, const QString& outDir, const QString& format,
               const TRtfPdfCallback& keepGoing = {}, QString* errorText = nullptr) const;

  // The time each input of a run has: a run that makes no further output
  // for that long is stopped (< 0: no limit).
  void SetTimeoutMs(int ms) { FTimeoutMs = ms; }
  int TimeoutMs() const { return FTimeoutMs; }
  // With minPerRun > 0 the inputs of a call are spread over several runs at
  // once, as many as the converter slots free at its start allow, each with
  // at least minPerRun inputs (a run's start costs as much as a dozen or so
  // small documents); keepGoing is then asked from several threads. 0 (the
  // default): one run.
  void SetSpreadRuns(int minPerRun) { FSpreadMin = minPerRun; }
  // Told of each output once it is whole, while its run still converts: a
  // run takes its inputs one after the other, so an output is whole once
  // the next input's output stands. The outputs the run ends with are not
  // told (the caller looks at them once Convert has returned). Called on the
  // thread asking keepGoing (with spread runs, on several threads).
  void SetOnOutputWhole(TRtfOutputWhole onWhole) { FOnWhole = std::move(onWhole); }

 private:
  // first: the position of inputs[0] in the call's inputs.
  bool RunOnce(const QString& program, const QStringList& inputs, qsizetype first, const QString& outDir,
               const QString& format, const TRtfPdfCallback& keepGoing, QString* errorText) const;

  int FTimeoutMs = kDefaultTimeoutMs;
  int FSpreadMin = 0;
  TRtfOutputWhole FOnWhole;
};

// The documents' setting of the lookup cache read from the program's options
// file: "LookupCache" of the section "GridFilesGenProg", 1 (the default) or
// 0; a file that cannot be read leaves the cache on.
void ReadLookupCacheSetting(const QString& iniFileName);

// Converts the RTF text into pdfFile. With writeSync the conversions of the
// process run one at a time. createError is set when the PDF file could not
// be written. False when nothing was written (empty file name, no temporary
// folder, converter missing, not started, failed, timed out or stopped, no or
// an empty output); errorText then tells why.
bool RtfBufferToPdf(const QByteArray& rtf, const QString& pdfFile, bool writeSync,
                    const TRtfPdfCallback& keepGoing, bool& createError, QString* errorText = nullptr);
// Converts an RTF file; error is set when the converter failed. False for a
// missing RTF file or an empty PDF name (the converter is not started);
// errorText tells why on false.
bool RtfFileToPdf(const QString& rtfFile, const QString& pdfFile, bool writeSync,
                  const TRtfPdfCallback& keepGoing, bool& error, QString* errorText = nullptr);

}  // namespace plovit::documents
