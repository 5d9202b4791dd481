// Session: one drawing open in the simulated CAD with its LISP evaluator,
// command line and plug-in functions. The program (main.cpp) adds the
// window bus and the batch mode; tests link the library and drive a session
// directly.
//
// Typed input (the text of a code-1 message) runs as the CAD runs what is
// typed on its command line: ESC cancels the running command, a blank or a
// carriage return ends an input, an AutoLISP expression is evaluated (its
// value answers the prompt when a command runs), an input with no command
// running starts one: a built-in command, a (defun C:NAME ...) of a loaded
// script, or one of the product's CAD-side commands played from the scenario.
//
// The log (one line each) records errors with file and line, commands,
// alerts, plots and the answers sent; errors count and make the batch run's
// exit code non-zero.
#pragma once

#include "CadSim.h"
#include "Drawing.h"
#include "Lisp.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>

namespace plovit::cadsim {

struct SessionOptions {
  bool activeX = false;      // the automation functions (vlax-, vla-) exist
  QString drawEntsScript;    // the script "+DrawEnts " loads
  QString exchangeFile;      // the product's exchange file (handle line, records)
  QString product = QStringLiteral("cadsim");
  QString version = QStringLiteral("24.0");
};

// The named object dictionary with its records (SessionDict.cpp) and the
// Julian date of the DATE variable.
class Session;
class CmdInputs;
struct PlansInputs;
struct PlansHatch;
void SessionDefineDictionary(Session& s);
// The product's CAD-side routines the property scripts call, recorded in the
// log (SessionProduct.cpp).
void SessionDefineProduct(Session& s);
// The CAD side of the image commands and of the configuration dialog:
// (SetImgTransform), (SetChangeImg), (SetPlovCfg) (SessionImages.cpp).
void SessionDefineImages(Session& s);
// The image records the CAD side writes into "TimgOut.coo" beside the
// exchange file before the command IMG (SessionImages.cpp).
void WriteImageList(Session& s, const QStringList& lines);
// startapp and c:+SaveCfg, recorded in the log (SessionOutputs.cpp).
void SessionDefineOutputs(Session& s);
void SessionDefinePlans(Session& s);
double SessionJulianDate();

class Session {
 public:
  explicit Session(SessionOptions options = {}, Scenario* scenario = nullptr);

  Interp lisp;
  Drawing dwg;
  // DBMOD is 1 once an object was made after the start or the last QSAVE
  // (the next handle then differs from this mark), else 0.
  uint64_t dbmodMark = 0;
  SessionOptions opt;

  // Runs a script file / a text; false after an error (logged, *error* called).
  bool RunFile(const QString& path);
  bool RunText(const QString& text, const QString& name);
  // The text of a code-1 message.
  void TypedInput(const QString& text);
  // Errors reported so far (LISP errors, refused commands, failed saves).
  int Errors() const { return lisp.errors; }

  // System variables: nil for an unknown one.
  V GetVar(const QString& name) const;
  void SetVar(const QString& name, const V& value);  // throws for unknown or bad values

  // DXF: the drawing as a text DXF 2000 file; a DXF of cadsim's own read into
  // this drawing (false with *error). Dump: one line per entity.
  QByteArray DxfText();
  bool SaveDxf(const QString& path, QString* error);
  bool LoadDxf(const QString& path, QString* error);
  QString Dump();

  bool closed = false;  // .CLOSE ran
  // The drawing closed (.CLOSE): closed set, then onClosed told (the product's
  // CAD-side program answers "FILE_CLOSED" to the window that sent the work).
  void MarkClosed();
  std::function<void()> onClosed;
  // Another drawing opened in the same window (OPEN): told with its file.
  std::function<void(const QString& file)> onOpened;
  // Named views: centre x, y and height (SessionPlans).
  std::map<QString, std::array<double, 3>> views;
  bool IsPlansCommand(const QString& name) const;
  // False while the command still needs inputs; pos is then what it read.
  bool RunPlansCommand(const QString& name, const std::vector<V>& tokens, size_t& pos);
  std::function<void(const QString&)> logLine;
  // Sends a code-1 text to a bus window after a delay (the product's answers,
  // qqsm); unset in batch runs, where the answer is only logged.
  std::function<void(quint64 window, const QString& text, int delayMs)> sendText;
  // When set, the answers of the scenario's commands go here instead, with
  // the command's name; a delay -N waits for the N-th loaded script.
  std::function<void(quint64 window, const QString& text, int delayMs, const QString& command)> sendAnswer;
  QString commandOutput;  // what princ and prompts wrote

  void Log(const QString& line);

 private:
  // LISP functions of the drawing (SessionEnt.cpp), commands (Commands.cpp),
  // plug-in and automation (Plugin.cpp).
  void DefineDrawing();
  void DefineEntityLists();
  void DefineTables();
  void DefineSelectionSets();
  void DefineLispData();
  void DefineCommands();
  void DefinePlugin();
  void DefineActiveX();
  struct ActiveXLayout;
  using ActiveXLayouts = std::map<QString, ActiveXLayout>;
  void DefineActiveXObjects(const std::shared_ptr<ActiveXLayouts>& layouts);
  void DefineActiveXLayerProps();
  void DefineActiveXPlotSettings(const std::shared_ptr<ActiveXLayouts>& layouts);
  void DefineActiveXVariants();

 public:
  // Entity lists (SessionEnt.cpp).
  V Entmake(const V& list);
  V Entget(uint64_t h, const V& apps);
  bool Entmod(const V& list);
  V EntgetRec(const TableRec& r);
  // Validates and normalises the groups of an entity; empty why when good.
  bool Normalize(const QString& type, const V& list, Entity& out, QString& why, bool forMod);
  bool NormalizeXData(const V& val, V& xdata, QString& why);
  bool NormalizeNames(const QString& type, V& data, QString& why);
  bool NormalizeRequired(const QString& type, const V& data, QString& why, bool forMod);
  std::vector<uint64_t> SelectAll(const V& filter);
  bool Matches(const Entity& e, const V& filter);
  void ViewRect(double& x0, double& y0, double& x1, double& y1) const;
  std::vector<uint64_t> LiveModelEntities();
  // Model and paper space (layout "Layout1") in the order they were made.
  std::vector<uint64_t> LiveEntities();
  void DeleteEntity(uint64_t h, bool del);
  V TextBox(const V& list);
  double MTextHeight(const Entity& e);
  QString FaceOfStyle(const QString& style);

  // Commands (Commands.cpp).
  void CommandToken(const V& token);
  void CancelCommand();
  bool CommandActive() const { return !cmdTokens_.empty(); }
  void Regenerate() {}
  V lastSelection;  // "_P"
  QStringList plotLog;
  // DXFOUT of the selected objects; the file of a model-space plot, a
  // one-page PDF of its paper (SessionOutputs.cpp).
  void DxfOutSelection(const QString& file, const QString& version, const std::vector<uint64_t>& sel,
                       const QString& decimals);
  // What a plot puts on its page: the paper, the area of the model space
  // (a window, else the extents) and the scale ("plotted=drawing", in
  // millimetres or inches; "F" fits the area to the paper).
  struct PlotView {
    QString paper, orient, area, scale, offset;
    bool inches = false;
    double p[2] = {0, 0}, q[2] = {0, 0};
  };
  // The settings of the last model-space plot ("PREVIOUS PLOT").
  std::optional<PlotView> lastPlot;
  void WritePlotFile(const QString& file, const PlotView& view);

 private:
  bool TryRunCommand();
  // The built-in commands TryRunCommand runs, each reading its inputs.
  void RunCmdUndo(const QString& name, CmdInputs& in);
  void RunCmdZoom(const QString& name, CmdInputs& in);
  void RunCmdErase(const QString& name, CmdInputs& in);
  void RunCmdSelect(const QString& name, CmdInputs& in);
  void RunCmdInsert(const QString& name, CmdInputs& in);
  void RunCmdLayer(const QString& name, CmdInputs& in);
  void RunCmdMoveRotateScale(const QString& name, CmdInputs& in);
  void RunCmdExplode(const QString& name, CmdInputs& in);
  void RunCmdRegen(const QString& name, CmdInputs& in);
  void RunCmdUcs(const QString& name, CmdInputs& in);
  void RunCmdPlan(const QString& name, CmdInputs& in);
  void RunCmdQSave(const QString& name, CmdInputs& in);
  void RunCmdPlot(const QString& name, CmdInputs& in);
  void RunCmdDxfOut(const QString& name, CmdInputs& in);
  void RunCmdExtrude(const QString& name, CmdInputs& in);
  void RunCmdSlice(const QString& name, CmdInputs& in);
  // The plans commands' steps (SessionPlans.cpp).
  bool RunPlansOpen(PlansInputs& in);
  bool RunPlansClose(PlansInputs& in);
  bool RunPlansView(PlansInputs& in);
  bool ReadPlansHatch(PlansInputs& in, PlansHatch& h);
  void MakePlansHatch(const PlansHatch& h);
  bool RunProductCommand(const QString& name, const QStringList& args);
  bool IsProductCommand(const QString& name, int& argCount) const;
  void WriteExchange(const QStringList& lines);
  quint64 ExchangeWindow();
  // The window on a line of the exchange file (0 the first; "+SelPlns"
  // answers the dialog named on the second line). SessionSelPlns.cpp.
  quint64 ExchangeWindowOnLine(int index);

  Scenario* scenario_;
  Scenario emptyScenario_;
  std::map<QString, V> vars_;
  std::vector<V> cmdTokens_;
  QString lastCommand_;
  // entmake sequences: a POLYLINE/INSERT with its sub-entities, a block definition
  struct Pending {
    bool active = false;
    Entity main;
    std::vector<Entity> subs;
  } seq_;
  struct PendingBlock {
    bool active = false;
    Block block;
    std::vector<Entity> ents;
  } blk_;
  QString productLine_;  // a product command waiting for its arguments
  QStringList productArgs_;
  int productArgCount_ = 0;
  // qqow file
  QString textFile_;
  QString textMode_;
  QStringList textLines_;
  bool textOpen_ = false;
  int progress_ = 0;

 public:
  void ZoomTo(double x0, double y0, double x1, double y1);
  void ZoomExtents();
  Scenario& scenario() { return *scenario_; }
  void CommitEntity(Entity e);
  void CloseTextFile();
};

}  // namespace plovit::cadsim
