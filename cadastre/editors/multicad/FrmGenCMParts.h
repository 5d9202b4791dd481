// The multiple-cadastre window with its parts, each owning its controls and
// events: what the window's own files and its tests include. The window's
// header alone names the parts without them, so that the parts may include it.
#pragma once

#include "FrmGenCM.h"

#include "FrmGenCMCadBatches.h"
#include "FrmGenCMDocBatches.h"
#include "FrmGenCMAuditTools.h"
#include "FrmGenCMDdaptTools.h"
#include "FrmGenCMRowMenu.h"
#include "FrmGenCMGridCmds.h"
#include "FrmGenCMFileCmds.h"
#include "FrmGenCMDockPanels.h"
#include "FrmGenCMOptionsPanel.h"
#include "FrmGenCMOptionsCmds.h"
#include "FrmGenCMCadExchange.h"
