;;;; The core of the LISP library that generated scripts carry: entity access.
;;;; Each defun is emitted on one line before the first call of the script
;;;; (see LspLib.h); ";;; calls:" names the library functions it calls, which
;;;; are emitted before it.

;;; EntMake2 (entgin): makes the entity list entgin; the new entity when the
;;; drawing's last entity changed, else nil (also for a nil list, and for the
;;; head of a sequence, which is made only with its SEQEND).
;;; calls:
(defun EntMake2 (entgin / EntOld EntNew)
  (if entgin
    (progn
      (setq EntOld (entlast))
      (entmake entgin)
      (setq EntNew (entlast))
      (if (not (equal EntOld EntNew)) EntNew))))

;;;; Numbers and strings.

;;; FixReal (rl): rl truncated towards zero after adding 1E-12, as a real.
;;; calls:
(defun FixReal (rl) (float (fix (+ (float rl) 1E-12))))

;;; RoundReal (rl): rounding half away from zero, as a real: when rl lies at
;;; least 0.5 from its truncation it is first moved by 1 away from zero.
;;; calls: FixReal
(defun RoundReal (rl)
  (if (>= (abs (- rl (FixReal rl))) 0.5)
    (setq rl (+ rl (/ rl (abs rl)))))
  (FixReal rl))

;;; RoundToInt (rl): RoundReal as an integer.
;;; calls: RoundReal
(defun RoundToInt (rl) (fix (RoundReal rl)))

;;; DespSir (sk chd): the pieces of sk between occurrences of the one-character
;;; separator chd, empty pieces kept; nil for a nil or empty sk or chd.
;;; calls:
(defun DespSir (sk chd / lst cur i n c)
  (if (and sk chd (/= sk "") (/= chd ""))
    (progn
      (setq i 1 n (strlen sk) cur "")
      (while (<= i n)
        (setq c (substr sk i 1) i (1+ i))
        (if (= c chd)
          (setq lst (cons cur lst) cur "")
          (setq cur (strcat cur c))))
      (reverse (cons cur lst)))))

;;; PozSir (sk sub): the position (from 1) of the first occurrence of sub in
;;; sk; nil when there is none.
;;; calls:
(defun PozSir (sk sub / i n m r)
  (setq i 1 n (strlen sk) m (strlen sub))
  (while (and (null r) (> m 0) (<= (+ i m -1) n))
    (if (= (substr sk i m) sub) (setq r i))
    (setq i (1+ i)))
  r)

;;; VerNumToInt (sir1 sir2): the version number of a version text (sir1, or
;;; sir2 when sir1 is nil): major x 10000 + minor x 100 + third part; 0 for a
;;; missing or empty text. ZWCAD's platform suffixes and build prefix and
;;; GstarCAD's leading "R" are dropped first.
;;; calls: DespSir PozSir
;;; reads: ProdCad
(defun VerNumToInt (sir1 sir2 / s p l)
  (setq s (if sir1 sir1 sir2))
  (if (or (null s) (= s ""))
    0
    (progn
      (if (= ProdCad 2)
        (progn
          (foreach suf '("_Win32" "_x64")
            (if (setq p (PozSir s suf)) (setq s (strcat (substr s 1 (1- p)) (substr s (+ p (strlen suf)))))))
          (if (and (setq p (PozSir s "_")) (> p 1)) (setq s (substr s (1+ p))))))
      (if (and (= ProdCad 3) (= (substr s 1 1) "R")) (setq s (substr s 2)))
      (setq l (DespSir s "."))
      (while (< (length l) 3) (setq l (append l (list "0"))))
      (+ (* (atoi (car l)) 10000) (* (atoi (cadr l)) 100) (atoi (caddr l))))))

;;; GetNrWord (nri): a 16-bit count read as unsigned.
;;; calls:
(defun GetNrWord (nri) (if (< nri 0) (+ nri 65536) nri))

;;;; The CAD kind and version (top-level texts, run where they stand).

;;; LspSetProdCad: ProdCad = 1 BricsCAD, 2 ZWCAD, 3 GstarCAD, 0 any other,
;;; from the system variable PRODUCT.
;;; text: LspSetProdCad
;;; calls:
(progn
  (setq ProdCad 0 LspPrCad (getvar "PRODUCT"))
  (if (null LspPrCad) (setq LspPrCad ""))
  (setq LspPrCad (strcase LspPrCad))
  (cond ((wcmatch LspPrCad "*BRICSCAD*") (setq ProdCad 1))
        ((wcmatch LspPrCad "*ZWCAD*") (setq ProdCad 2))
        ((wcmatch LspPrCad "*GSTARCAD*") (setq ProdCad 3)))
  (setq LspPrCad nil))

;;; LspSetVerCad: VerCad from the version variable of the CAD kind.
;;; text: LspSetVerCad
;;; calls: VerNumToInt
;;; reads: ProdCad
(progn
  (setq VerCad 0)
  (setq VerCad (cond ((= ProdCad 0) (VerNumToInt (getvar "ACADVER") nil))
                     ((= ProdCad 1) (VerNumToInt (getvar "_VERNUM") (getvar "VERNUM")))
                     ((= ProdCad 2) (VerNumToInt (getvar "VERNUM") (getvar "_VERNUM")))
                     ((= ProdCad 3) (VerNumToInt (getvar "GCADVER") nil))
                     (T 0))))

;;;; Points and entity access.

;;; SetPt2D (pt3d): the first two coordinates.
;;; calls:
(defun SetPt2D (pt3d) (list (car pt3d) (cadr pt3d)))

;;; GetPtMed (ptd1 ptd2): the 2D midpoint.
;;; calls:
(defun GetPtMed (ptd1 ptd2)
  (list (/ (+ (car ptd1) (car ptd2)) 2.0) (/ (+ (cadr ptd1) (cadr ptd2)) 2.0)))

;;; GetValEnt (nrassoc entgin): the value of group nrassoc, nil when absent.
;;; calls:
(defun GetValEnt (nrassoc entgin) (cdr (assoc nrassoc entgin)))

;;; GetPntFromEnt2 (NrAssoc EntG): the same, for point groups.
;;; calls: GetValEnt
(defun GetPntFromEnt2 (NrAssoc EntG) (GetValEnt NrAssoc EntG))

;;; GetEntName (entgin): the entity type (group 0).
;;; calls: GetValEnt
(defun GetEntName (entgin) (GetValEnt 0 entgin))

;;; EntNameIs (entgin nment): T when the entity type is nment.
;;; calls: GetEntName
(defun EntNameIs (entgin nment) (= (GetEntName entgin) nment))

;;; EntGet2 (entin): entget, nil for nil.
;;; calls:
(defun EntGet2 (entin) (if entin (entget entin)))

;;; EntGet3 (entin NmApp): entget with the extended data of NmApp, nil for nil.
;;; calls:
(defun EntGet3 (entin NmApp) (if entin (entget entin (list NmApp))))

;;; HandEnt2 (hnd): the entity of a handle text when it exists in the current
;;; layout (CurrTabSpace); nil otherwise, also for a hnd that is not a text.
;;; calls: GetValEnt EntGet2
;;; reads: CurrTabSpace
(defun HandEnt2 (hnd / en lay)
  (if (and (eq (type hnd) 'STR) (/= hnd "") (setq en (handent hnd)))
    (progn
      (setq lay (GetValEnt 410 (EntGet2 en)))
      (if (null lay) (setq lay "Model"))
      (if (and CurrTabSpace (= (strcase lay) (strcase CurrTabSpace))) en))))

;;; GetHndEnt (EntIn): the handle of the entity, "" when there is none.
;;; calls: GetValEnt EntGet2
(defun GetHndEnt (EntIn / h)
  (setq h (GetValEnt 5 (EntGet2 EntIn)))
  (if h h ""))

;;; GetCulEnt (entgin CulIni UseTrueColor): the entity's colour; a true colour
;;; (with UseTrueColor) as its negative value; 256 without group 62; CulIni
;;; for BYBLOCK (0) and for a nil list.
;;; calls: GetValEnt
(defun GetCulEnt (entgin CulIni UseTrueColor / c)
  (cond ((null entgin) CulIni)
        ((and UseTrueColor (GetValEnt 420 entgin)) (- (GetValEnt 420 entgin)))
        ((null (setq c (GetValEnt 62 entgin))) 256)
        ((= c 0) CulIni)
        (T c)))

;;; GetNmLay (EntG): the layer (group 8); "0" for nil.
;;; calls: GetValEnt
(defun GetNmLay (EntG) (if EntG (GetValEnt 8 EntG) "0"))

;;; ssaddset (SelFrom SelTo): adds every entity of SelFrom to SelTo.
;;; calls:
(defun ssaddset (SelFrom SelTo / i)
  (if (null SelTo) (setq SelTo (ssadd)))
  (if SelFrom
    (progn
      (setq i 0)
      (repeat (sslength SelFrom)
        (ssadd (ssname SelFrom i) SelTo)
        (setq i (1+ i)))))
  SelTo)

;;; EntModLst (entg LstAsocEnt): replaces each group (code . value) of
;;; LstAsocEnt in entg, or adds it (before the extended data), then entmod.
;;; calls:
(defun EntModLst (entg LstAsocEnt / xd)
  (if entg
    (progn
      (foreach el LstAsocEnt
        (if (assoc (car el) entg)
          (setq entg (subst el (assoc (car el) entg) entg))
          (if (setq xd (assoc -3 entg))
            (setq entg (append (reverse (cdr (member xd (reverse entg)))) (list el xd)))
            (setq entg (append entg (list el))))))
      (entmod entg))))

;;; DelEntLstEnt (LstEnt): deletes the entity in the first position of each
;;; element that has one.
;;; calls:
(defun DelEntLstEnt (LstEnt)
  (foreach el LstEnt (if (and (listp el) (car el) (entget (car el))) (entdel (car el))))
  nil)

;;;; Layers.

;;; GetCulLay (NmLay CulIni UseTrueColor): the layer's colour (a true colour
;;; as a negative value with UseTrueColor); CulIni for a missing layer or 0.
;;; calls: GetValEnt
(defun GetCulLay (NmLay CulIni UseTrueColor / en eg c)
  (if (and NmLay (/= NmLay "") (setq en (tblobjname "LAYER" NmLay)))
    (progn
      (setq eg (entget en))
      (if (and UseTrueColor (GetValEnt 420 eg))
        (- (abs (GetValEnt 420 eg)))
        (progn
          (setq c (GetValEnt 62 eg))
          (setq c (if c (abs c) 0))
          (if (= c 0) CulIni c))))
    CulIni))

;;; GetValidW (W): the standard lineweight (hundredths of a millimetre) next
;;; to W millimetres, ties going up; -1 (BYLAYER) below 0, 211 at most.
;;; W x 100 is truncated after rounding to 1e-9, so 0.57 is 57, not 56.
;;; calls:
(defun GetValidW (W / lst r)
  (setq W (fix (+ (* W 100) 1e-9)) r -1
        lst '(0 5 9 13 15 18 20 25 30 35 40 50 53 60 70 80 90 100 106 120 140 158 200 211))
  (while (and lst (>= W (car lst))) (setq r (car lst) lst (cdr lst)))
  (if (and lst (> W r) (< W (car lst)) (<= (- (car lst) W) (- W r))) (setq r (car lst)))
  r)

;;; LspLayObj (NmLay): the automation object of an existing layer.
;;; calls:
(defun LspLayObj (NmLay)
  (vla-item (vla-get-layers (vla-get-activedocument (vlax-get-acad-object))) NmLay))

;;; MakeLay (NmLay CulLay GrosLin LayIsOn LayPlot LayLock): makes the layer
;;; when missing and sets its colour (through ActiveX), lineweight, plotting,
;;; on and lock states; it is thawed unless it is the current layer.
;;; calls: GetCulLay GetValidW LspLayObj
(defun MakeLay (NmLay CulLay GrosLin LayIsOn LayPlot LayLock / ObjLay eg)
  (if (null CulLay) (setq CulLay (GetCulLay NmLay 7 nil)))
  (if (and NmLay (/= NmLay ""))
    (progn
      (if (null (tblsearch "LAYER" NmLay))
        (if vlax-get-acad-object
          (command "._LAYER" "_N" NmLay "")
          (command "._LAYER" "_N" NmLay "_C" CulLay NmLay "")))
      (if vlax-get-acad-object
        (progn
          (setq ObjLay (LspLayObj NmLay))
          (if (/= (strcase NmLay) (strcase (getvar "CLAYER"))) (vla-put-freeze ObjLay :vlax-false))
          (vla-put-color ObjLay CulLay)
          (vla-put-lineweight ObjLay (GetValidW GrosLin))
          (vla-put-plottable ObjLay (if LayPlot :vlax-true :vlax-false))
          (vla-put-layeron ObjLay (if LayIsOn :vlax-true :vlax-false))
          (vla-put-lock ObjLay (if LayLock :vlax-true :vlax-false)))
        (progn
          (command "._LAYER" "_T" NmLay (if LayIsOn "_ON" "_OFF") NmLay (if LayLock "_LOCK" "_UNLOCK") NmLay "")
          (setq eg (entget (tblobjname "LAYER" NmLay)))
          (if (assoc 290 eg) (setq eg (subst (cons 290 (if LayPlot 1 0)) (assoc 290 eg) eg)))
          (if (assoc 370 eg) (setq eg (subst (cons 370 (GetValidW GrosLin)) (assoc 370 eg) eg)))
          (entmod eg)))))
  NmLay)

;;; LayOn (NmLay): an existing layer is turned on (and thawed unless current).
;;; calls: LspLayObj
(defun LayOn (NmLay / ObjLay)
  (if (and NmLay (/= NmLay "") (tblsearch "LAYER" NmLay))
    (if vlax-get-acad-object
      (progn
        (setq ObjLay (LspLayObj NmLay))
        (if (/= (strcase NmLay) (strcase (getvar "CLAYER"))) (vla-put-freeze ObjLay :vlax-false))
        (vla-put-layeron ObjLay :vlax-true))
      (command "._LAYER" "_ON" NmLay ""))))

;;; SetLayLock (NmLay LayLock): an existing layer is locked or unlocked (and
;;; thawed unless current).
;;; calls: LspLayObj
(defun SetLayLock (NmLay LayLock / ObjLay)
  (if (and NmLay (/= NmLay "") (tblsearch "LAYER" NmLay))
    (if vlax-get-acad-object
      (progn
        (setq ObjLay (LspLayObj NmLay))
        (if (/= (strcase NmLay) (strcase (getvar "CLAYER"))) (vla-put-freeze ObjLay :vlax-false))
        (vla-put-lock ObjLay (if LayLock :vlax-true :vlax-false)))
      (command "._LAYER" (if LayLock "_LOCK" "_UNLOCK") NmLay ""))))

;;; SetLayTrueColor (denly R G B): gives an existing layer a true colour.
;;; calls:
(defun SetLayTrueColor (denly R G B)
  (if (tblsearch "LAYER" denly)
    (command "._LAYER" "_C" "_T" (strcat (itoa R) "," (itoa G) "," (itoa B)) denly "")))

;;;; Highlighting and polylines.

;;; TestTextPoly (stxt): T for "LWPOLYLINE" and "POLYLINE".
;;; calls:
(defun TestTextPoly (stxt) (or (= stxt "LWPOLYLINE") (= stxt "POLYLINE")))

;;; MarcLstPct (LstPt cul HiLight): temporary vectors along the closed outline
;;; of the points (from the last to the first, then along the list).
;;; calls:
(defun MarcLstPct (LstPt cul HiLight / pp)
  (redraw)
  (if (> (length LstPt) 1)
    (progn
      (setq pp (last LstPt))
      (foreach p LstPt
        (grdraw pp p cul HiLight)
        (setq pp p))))
  nil)

;;; DeMarcLstPct (): removes the temporary vectors.
;;; calls:
(defun DeMarcLstPct () (redraw))

;;; MarcEntPoly (entplg cul HiLight): marks the vertices of an LWPOLYLINE.
;;; calls: EntNameIs MarcLstPct
(defun MarcEntPoly (entplg cul HiLight / pt lst)
  (redraw)
  (if (EntNameIs entplg "LWPOLYLINE")
    (progn
      (foreach g entplg
        (cond ((= (car g) 10) (setq pt (cdr g)))
              ((= (car g) 42) (setq lst (cons pt lst)))))
      (MarcLstPct (reverse lst) cul HiLight))))

;;; DeMarcEntPoly (): removes the marks.
;;; calls:
(defun DeMarcEntPoly () (redraw))

;;; TestFlagPoly (flag): the class of a POLYLINE flag: 0 plain, 1 curve-fit,
;;; 2 spline, 3 quadratic, 7 cubic, 4 3D polyline, 5 mesh, 6 polyface.
;;; calls:
(defun TestFlagPoly (flag)
  (cond ((or (= flag 0) (= flag 1)) 0)
        ((= (logand flag 2) 2) 1)
        ((= (logand flag 4) 4) (cond ((= (logand flag 16) 16) 7) ((= (logand flag 8) 8) 3) (T 2)))
        ((= (logand flag 8) 8) 4)
        ((= (logand flag 16) 16) 5)
        ((= (logand flag 32) 32) 5)
        ((= (logand flag 64) 64) 6)
        (T 0)))

;;; GetNrVxPoly2D (entgpoly): the vertex count of an LWPOLYLINE, or of a 2D
;;; POLYLINE of class 0, 1 or 4; else 0.
;;; calls: EntNameIs GetNrWord TestFlagPoly GetValEnt EntGet2
(defun GetNrVxPoly2D (entgpoly / n e)
  (setq n 0)
  (cond ((EntNameIs entgpoly "LWPOLYLINE") (setq n (GetNrWord (GetValEnt 90 entgpoly))))
        ((and (EntNameIs entgpoly "POLYLINE")
              (member (TestFlagPoly (if (GetValEnt 70 entgpoly) (GetValEnt 70 entgpoly) 0)) '(0 1 4)))
         (setq e (entnext (GetValEnt -1 entgpoly)))
         (while (and e (EntNameIs (EntGet2 e) "VERTEX"))
           (setq n (1+ n) e (entnext e)))))
  n)

;;; DrawLstPoly2D (LstVxPl Ly cul gros flagClo ltyp hpoly): an LWPOLYLINE
;;; through the vertex elements (flag X Y Z bulge); the new entity or nil.
;;; calls: EntMake2
(defun DrawLstPoly2D (LstVxPl Ly cul gros flagClo ltyp hpoly / eg)
  (if (and LstVxPl Ly cul gros flagClo)
    (progn
      (setq eg (append (list '(0 . "LWPOLYLINE") '(100 . "AcDbEntity") (cons 8 Ly))
                       (if (and ltyp (/= ltyp "")) (list (cons 6 ltyp)))
                       (if (and (>= cul 1) (<= cul 255)) (list (cons 62 cul)))
                       (list '(100 . "AcDbPolyline") (cons 90 (length LstVxPl)) (cons 70 flagClo) (cons 43 gros)
                             (cons 38 (if hpoly hpoly 0.0)))))
      (foreach v LstVxPl
        (setq eg (append eg (list (list 10 (cadr v) (caddr v)) (cons 40 gros) (cons 41 gros) (cons 42 (nth 4 v))))))
      (entmake)
      (EntMake2 eg))))

;;; AddPolyEntToLst (LstEnt): appends each handle of LstEnt whose entity is an
;;; outline to the global list named by the builder.
;;; calls: HandEnt2 TestTextPoly GetEntName EntGet2
(defun AddPolyEntToLst (LstEnt / en)
  (foreach h LstEnt
    (if (and (setq en (HandEnt2 h)) (TestTextPoly (GetEntName (EntGet2 en))))
      (setq {{i:VarLstName}} (append {{i:VarLstName}} (list h))))))
