;;;; Plot devices, paper sizes and plot style tables of the active layout,
;;;; through the CAD's automation interface. Names compare without regard to
;;;; letter case. ProdCad must be set first.

;;; LspVlLoadCom: loads the automation functions.
;;; text: LspVlLoadCom
;;; calls:
(vl-load-com)

;;; GetActLay (): the active layout of the active document.
;;; calls:
(defun GetActLay () (vla-get-activelayout (vla-get-activedocument (vlax-get-acad-object))))

;;; GetActivePlotDevice (): its plot device.
;;; calls: GetActLay
(defun GetActivePlotDevice () (vla-get-configname (GetActLay)))

;;; GetLayout (LayoutName): the layout of that name; nil when there is none.
;;; calls:
(defun GetLayout (LayoutName / r)
  (setq r (vl-catch-all-apply 'vla-item
                              (list (vla-get-layouts (vla-get-activedocument (vlax-get-acad-object))) LayoutName)))
  (if (vl-catch-all-error-p r) nil r))

;;; RefreshPlotDeviceInfo (LayoutObj): refreshes the layout's device
;;; information (with metric measurement in AutoCAD, restored afterwards).
;;; calls:
;;; reads: ProdCad
(defun RefreshPlotDeviceInfo (LayoutObj / m)
  (if (= ProdCad 0) (progn (setq m (getvar "MEASUREMENT")) (setvar "MEASUREMENT" 1)))
  (vla-refreshplotdeviceinfo LayoutObj)
  (if (= ProdCad 0) (setvar "MEASUREMENT" m)))

;;; SetActivePlotDevice (PlotDeviceName): the active layout's plot device.
;;; calls: GetActLay
(defun SetActivePlotDevice (PlotDeviceName) (vla-put-configname (GetActLay) PlotDeviceName))

;;; GetActivePlotStyleTable (): the active layout's plot style table.
;;; calls: GetActLay
(defun GetActivePlotStyleTable () (vla-get-stylesheet (GetActLay)))

;;; GetPlotDeviceNamesList (): the plot device names.
;;; calls: GetActLay RefreshPlotDeviceInfo
(defun GetPlotDeviceNamesList ()
  (RefreshPlotDeviceInfo (GetActLay))
  (vlax-safearray->list (vlax-variant-value (vla-getplotdevicenames (GetActLay)))))

;;; GetPlotStyleTableNamesList (): the plot style table names.
;;; calls: GetActLay RefreshPlotDeviceInfo
(defun GetPlotStyleTableNamesList ()
  (RefreshPlotDeviceInfo (GetActLay))
  (vlax-safearray->list (vlax-variant-value (vla-getplotstyletablenames (GetActLay)))))

;;; GetPaperSizeList (PlotDeviceName): the device made active, the localized
;;; names of its paper sizes.
;;; calls: GetActLay SetActivePlotDevice RefreshPlotDeviceInfo
(defun GetPaperSizeList (PlotDeviceName / lay)
  (setq lay (GetActLay))
  (SetActivePlotDevice PlotDeviceName)
  (RefreshPlotDeviceInfo lay)
  (mapcar '(lambda (m) (vla-getlocalemedianame lay m))
          (vlax-safearray->list (vlax-variant-value (vla-getcanonicalmedianames lay)))))

;;; PrinterExists (PlotDeviceName): T when the device exists.
;;; calls: GetPlotDeviceNamesList
(defun PrinterExists (PlotDeviceName)
  (if (member (strcase PlotDeviceName) (mapcar 'strcase (GetPlotDeviceNamesList))) T))

;;; PlotStyleTableExists (PlotStyleTableName): T when the table exists.
;;; calls: GetPlotStyleTableNamesList
(defun PlotStyleTableExists (PlotStyleTableName)
  (if (member (strcase PlotStyleTableName) (mapcar 'strcase (GetPlotStyleTableNamesList))) T))

;;; PaperSizeExists (PlotDeviceName PaperSizeName): T when the device offers
;;; the paper (the device stays active).
;;; calls: GetPaperSizeList
(defun PaperSizeExists (PlotDeviceName PaperSizeName)
  (if (member (strcase PaperSizeName) (mapcar 'strcase (GetPaperSizeList PlotDeviceName))) T))
