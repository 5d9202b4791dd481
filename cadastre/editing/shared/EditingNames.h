#pragma once

// The editing core lives in plovit::cadastre::editing. The editors' windows, in
// plovit::cadastre::gui, call into it as into their own ground: they see its
// names without qualifying each one.
namespace plovit::cadastre::editing {}

namespace plovit::cadastre::gui {
using namespace plovit::cadastre::editing;
}  // namespace plovit::cadastre::gui
