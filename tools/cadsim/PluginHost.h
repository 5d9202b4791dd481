// PluginHost: cadsim as the host of a plug-in build (plugin/PLV*.so). It
// loads the build, sends the module messages (0 and 2 at load, 2 and 3 for
// another drawing, 3 and 1 at unload), turns a LISP call of a defined name
// into message 4 with an argument chain made as a CAD makes it (a list of
// two or three numbers is a 2D or 3D point, an integer that fits is 16-bit)
// and the result chain back into a LISP value. While loaded, the plug-in's
// names replace cadsim's own stand-ins; they come back when it goes.
//
// The CAD main window has a window-procedure chain: cadsim's own procedure
// (code-1 texts run as typed input) with the plug-in's in front once it
// installs it. Copy-data, activation and frame clicks are delivered by
// DeliverCopyData, Activate and FrameClick. What the plug-in does to the
// CAD (meter, alerts, commands, started processes, window calls) goes to the
// session's log, one line each.
#pragma once

#include "Session.h"
#include "cadhost/CadHost.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace plovit::cadsim {

// Answers of the operating system that a scenario sets.
struct PluginHostAnswers {
  bool hasCursor = false;
  double cursorX = 0, cursorY = 0;
  int dpi = 96;
  int breakAfter = -1;  // polls of the break key before it reads 1 (-1: never)
  std::map<QString, int> rememberedBoxes;  // key -> remembered answer of a check box
  QStringList searchFolders;
  QString layout = QStringLiteral("Model");
};

class PluginHost final : public cadhost::Host {
 public:
  explicit PluginHost(Session& session, quint64 mainWindow = 0x1312);
  ~PluginHost() override;
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  // Loads a build and sends messages 0 and 2; false with *error when the file
  // is not a plug-in build.
  bool Load(const QString& file, QString* error);
  bool Loaded() const { return entry_ != nullptr; }
  // A drawing closed (message 3) and another opened (message 2).
  void CloseDrawing();
  void OpenDrawing();
  // Messages 3 (when a drawing is open) and 1, then the module is released.
  void Unload();

  // The CAD main window's procedure chain.
  intptr_t DeliverCopyData(quint64 from, uint32_t code, const QString& text);
  void Activate(bool active);
  bool FrameClick(quint64 window);
  // cadsim's own procedure: logs the message; a code-1 text runs as typed
  // input. The program sets ownProcedure to its bus handler's work.
  intptr_t OwnCopyData(uint32_t code, const QString& text);
  std::function<intptr_t(uint32_t code, const QString& text)> ownProcedure;
  // Windows of other programs (the bus in the program).
  std::function<bool(quint64 window)> isWindow;
  // The CAD main window once the program registered it (before Load).
  void SetMainWindow(quint64 window) { mainWindow_ = window; }
  bool MainWindowEnabled() const { return mainEnabled_; }
  bool PluginProcedureInstalled() const;
  // The window the bus gives for a blocking send (WindowBus in the program);
  // unset, a send to any window but a known test window fails.
  std::function<bool(quint64 to, quint64 from, uint32_t code, const QString& text, int timeoutMs)> send;
  // One pass of the event loop (the program's); unset: QCoreApplication::processEvents.
  std::function<void()> pump;
  PluginHostAnswers answers;
  quint64 foreground = 0;
  std::set<quint64> liveWindows;  // windows that exist besides the CAD's own

  // ---- cadhost::Host
  int Defun(const char16_t* name, int code) noexcept override;
  int Undef(const char16_t* name, int code) noexcept override;
  int GetFunCode() noexcept override { return funCode_; }
  const cadhost::ResBuf* GetArgs() noexcept override { return args_; }
  int RetNil() noexcept override;
  int RetT() noexcept override;
  int RetVoid() noexcept override;
  int RetStr(const char16_t* text) noexcept override;
  int RetInt(int32_t value) noexcept override;
  int RetReal(double value) noexcept override;
  int RetPoint(const double point[3]) noexcept override;
  int RetName(const int64_t name[2], int16_t type) noexcept override;
  int RetList(const cadhost::ResBuf* list) noexcept override;
  cadhost::ResBuf* EntGet(const int64_t ename[2], const cadhost::ResBuf* apps) noexcept override;
  int EntMake(const cadhost::ResBuf* list) noexcept override;
  int EntMod(const cadhost::ResBuf* list) noexcept override;
  int EntDel(const int64_t ename[2]) noexcept override;
  int EntNext(const int64_t ename[2], int64_t next[2]) noexcept override;
  int EntLast(int64_t ename[2]) noexcept override;
  int HandEnt(const char16_t* handle, int64_t ename[2]) noexcept override;
  cadhost::ResBuf* TblSearch(const char16_t* table, const char16_t* name, bool next) noexcept override;
  int GetInput(std::u16string& text) noexcept override;
  int MTextText(const int64_t ename[2], std::u16string& text) noexcept override;
  int RedrawEntity(const int64_t ename[2], int mode) noexcept override;
  // PolylineOffset.cpp
  int OffsetPolyline(const std::vector<cadhost::PolyVertex>& vertices, bool closed, double distance,
                     std::vector<std::vector<cadhost::PolyVertex>>& curves) noexcept override;
  int SSGet(const char16_t* mode, const void* p1, const void* p2, const cadhost::ResBuf* filter,
            int64_t ss[2]) noexcept override;
  int SSLength(const int64_t ss[2], int32_t& length) noexcept override;
  int SSName(const int64_t ss[2], int32_t index, int64_t ename[2]) noexcept override;
  int SSAdd(const int64_t ename[2], const int64_t ss[2], int64_t result[2]) noexcept override;
  int SSDel(const int64_t ename[2], const int64_t ss[2]) noexcept override;
  int SSFree(const int64_t ss[2]) noexcept override;
  int GetVar(const char16_t* name, cadhost::ResBuf* value) noexcept override;
  int SetVar(const char16_t* name, const cadhost::ResBuf* value) noexcept override;
  int FindFile(const char16_t* name, std::u16string& path) noexcept override;
  int SetMeter(const char16_t* caption, int low, int high) noexcept override;
  int SetMeterPos(int pos) noexcept override;
  int RestoreStatusBar() noexcept override;
  int CommandS(const cadhost::ResBuf* tokens) noexcept override;
  int PostCommand(const char16_t* line) noexcept override;
  int UserBreak() noexcept override;
  int Alert(const char16_t* text) noexcept override;
  int Print(const char16_t* text) noexcept override;
  int Redraw() noexcept override;
  int GrDraw(const double from[3], const double to[3], int color, int highlight) noexcept override;
  int TextBox(const cadhost::ResBuf* entity, double lowerLeft[3], double upperRight[3]) noexcept override;
  int Trans(const double point[3], const cadhost::ResBuf*, const cadhost::ResBuf*, int,
            double result[3]) noexcept override;
  int RToS(double value, int units, int precision, std::u16string& text) noexcept override;
  int CurrentLayoutName(std::u16string& name) noexcept override;
  // PluginHostPlot.cpp: page setups and plot devices of the scenario
  int LayoutPlotSettingsOf(const char16_t* layout, cadhost::LayoutPlotSettings& settings) noexcept override;
  int PlotDeviceMedia(const char16_t* device, std::vector<cadhost::PlotMedia>& media, std::u16string& fileExtension,
                      bool& plotsToFile) noexcept override;
  int RibbonActivateTab(const char16_t* tabId) noexcept override;
  cadhost::WindowHandle MainWindow() noexcept override { return mainWindow_; }
  cadhost::WindowHandle DrawingWindow() noexcept override { return mainWindow_ + 1; }
  cadhost::WindowProc GetWindowProc(cadhost::WindowHandle window) noexcept override;
  cadhost::WindowProc SetWindowProc(cadhost::WindowHandle window, cadhost::WindowProc proc) noexcept override;
  intptr_t CallWindowProc(cadhost::WindowProc proc, cadhost::WindowHandle window, uint32_t message,
                          uintptr_t wParam, intptr_t lParam) noexcept override;
  bool IsWindow(cadhost::WindowHandle window) noexcept override;
  bool EnableWindow(cadhost::WindowHandle window, bool enable) noexcept override;
  bool SetForegroundWindow(cadhost::WindowHandle window) noexcept override;
  cadhost::WindowHandle ForegroundWindow() noexcept override { return foreground; }
  bool RedrawWindow(cadhost::WindowHandle window) noexcept override;
  bool SendCopyData(cadhost::WindowHandle to, cadhost::WindowHandle from, uint32_t code, const char16_t* text,
                    int timeoutMs) noexcept override;
  void PumpMessages() noexcept override;
  void Sleep(int ms) noexcept override;
  bool SetFrameClickHook(cadhost::FrameClickHook hook, void* context) noexcept override;
  void RemoveFrameClickHook() noexcept override;
  bool CursorPos(double& x, double& y) noexcept override;
  int DpiForWindow(cadhost::WindowHandle window) noexcept override;
  cadhost::BoxResult MessageBox(const char16_t* caption, const char16_t* text, unsigned flags,
                                const char16_t* rememberKey, int defaultAnswer) noexcept override;
  cadhost::ProcessId StartProcess(const std::u16string& program, const std::vector<std::u16string>& args,
                                  const std::u16string& commandLine) noexcept override;
  bool ProcessRunning(cadhost::ProcessId process) noexcept override;
  void AnsiFilter(std::u16string& text) noexcept override;
  std::string AnsiEncode(const std::u16string& text) noexcept override;
  std::u16string AnsiDecode(const std::string& bytes) noexcept override;

 private:
  V Call(int code, Args& args);
  void SetResult(V v);
  int SetResultOf(const std::function<V()>& make) noexcept;
  void Log(const QString& line);
  // The chain of LISP values as a CAD passes them (owned by the caller).
  cadhost::ResBuf* ToChain(const Args& args);
  bool AppendValue(cadhost::Chain& chain, const V& v);
  V FromChain(const cadhost::ResBuf*& rb);
  V PickSetOf(const int64_t ss[2]);
  // Data lists (PluginHostEnt.cpp): a host chain of DXF groups as cadsim's
  // association list, and back.
  V DataListOf(const cadhost::ResBuf* chain);
  cadhost::ResBuf* ChainOfDataList(const V& list);
  // Entities in the order a walk with EntNext meets them: each main entity
  // followed by its sub-entities.
  std::vector<uint64_t> WalkOrder();
  QString lastInput_;  // the name an anonymous block's ENDBLK left
  // Collects the ends of started programs that ended.
  void ReapProcesses();

  Session& s_;
  void* lib_ = nullptr;
  cadhost::EntryPoint entry_ = nullptr;
  bool drawingOpen_ = false;
  quint64 mainWindow_;
  bool mainEnabled_ = true;
  cadhost::WindowProc proc_;
  cadhost::FrameClickHook hook_ = nullptr;
  void* hookContext_ = nullptr;
  int funCode_ = -1;
  const cadhost::ResBuf* args_ = nullptr;
  V result_;
  int breakPolls_ = 0;
  std::map<QString, SubrDef> standIns_;   // cadsim's own definitions of names the plug-in took
  std::map<QString, int> defined_;        // names the plug-in defined, with their codes
  std::vector<V> pickSets_;               // selection sets passed in, by number - 1
  std::set<int64_t> processes_;  // started and not seen ending
};

}  // namespace plovit::cadsim
