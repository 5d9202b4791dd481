// Session: stand-ins for the routines of the product's CAD-side LISP program
// that the property scripts call. Each records its call and arguments in the
// log ("DrawDimPoly <args>", "c:Pur", "MakeOptPct <args>") and draws nothing.
#include "Session.h"

namespace plovit::cadsim {

void SessionDefineProduct(Session& s) {
  const auto recorder = [&s](const char* name) {
    return [&s, name](Interp&, Args& a) -> V {
      QStringList args;
      for (const V& v : a) args << Printed(v, true);
      s.Log(QLatin1String(name) + (args.isEmpty() ? QString() : u' ' + args.join(u' ')));
      return nullptr;
    };
  };
  s.lisp.Define("DRAWDIMPOLY", 4, 4, recorder("DrawDimPoly"));
  s.lisp.Define("C:PUR", 0, 0, recorder("c:Pur"));
  s.lisp.Define("MAKEOPTPCT", 0, 64, recorder("MakeOptPct"));
}

}  // namespace plovit::cadsim
