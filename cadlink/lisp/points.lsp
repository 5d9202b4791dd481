;;;; Survey points and free positions. A point block is an INSERT of the
;;;; builder's block (its name given in capitals) with three attributes and
;;;; the extended data (1070 . 10) followed by four 1005 handles: the marker,
;;;; the label text and two further texts ("" when absent).

;;; AddPctExData (EntPct LstEnt): gives the point block EntPct the extended
;;; data with the handles of the second to fifth elements of LstEnt (exactly
;;; five elements).
;;; calls: EntModLst EntGet2 GetHndEnt
(defun AddPctExData (EntPct LstEnt)
  (if (and EntPct (= (length LstEnt) 5))
    (EntModLst (append (EntGet2 EntPct)
                       (list (list -3 (append (list "{{u:RegAppName}}" (cons 1070 10))
                                              (mapcar '(lambda (e) (cons 1005 (GetHndEnt e))) (cdr LstEnt))))))
               nil)))

;;; GetPctExData (EntPct): (EntPct marker text1 text2 text3), the entities of
;;; the stored handles; nil unless the data begin with 1070 = 10 and hold four
;;; more items.
;;; calls: EntGet3 HandEnt2
(defun GetPctExData (EntPct / xd)
  (setq xd (cdr (assoc "{{u:RegAppName}}" (cdr (assoc -3 (EntGet3 EntPct "{{u:RegAppName}}"))))))
  (if (and xd (equal (car xd) '(1070 . 10)) (>= (length xd) 5))
    (cons EntPct (mapcar '(lambda (g) (HandEnt2 (cdr g))) (list (nth 1 xd) (nth 2 xd) (nth 3 xd) (nth 4 xd))))))

;;; EntIsPct2 (entpctg): T for an INSERT of the point block. Its name is
;;; compared with the escapes of the script decoded, as the drawing holds it
;;; (and as written, for a CAD that keeps the escapes).
;;; calls: EntNameIs GetValEnt ScriptTextChars
(defun EntIsPct2 (entpctg / nm)
  (and (EntNameIs entpctg "INSERT")
       (setq nm (strcase (GetValEnt 2 entpctg)))
       (or (= nm (strcase (ScriptTextChars "{{s:DenBlocPct}}"))) (= nm (strcase "{{s:DenBlocPct}}")))))

;;; FindPctInit: HasPct is T when the drawing holds a point block.
;;; text: FindPctInit
;;; calls: SelBlockName
(setq HasPct (if (SelBlockName (ssget "_X" '((0 . "INSERT"))) "{{s:DenBlocPct}}") T))

;;; FindPct (pt dmin): the point block whose insertion point lies closer to pt
;;; than dmin, searched in a square about pt aligned with the view (the last
;;; one drawn first); nil without point blocks.
;;; calls: EntGet2 EntIsPct2 GetPntFromEnt2
;;; needs: FindPctInit
;;; reads: HasPct U2pi Upi3_4 Upi7_4
(defun FindPct (pt dmin / ur ss i eg r)
  (if HasPct
    (progn
      (setq ur (- U2pi (getvar "VIEWTWIST")))
      (if (setq ss (ssget "_C" (polar pt (+ ur Upi3_4) (* 1.5 {{n:Dpct}})) (polar pt (+ ur Upi7_4) (* 1.5 {{n:Dpct}}))))
        (progn
          (setq i (sslength ss))
          (while (and (null r) (> i 0))
            (setq i (1- i) eg (EntGet2 (ssname ss i)))
            (if (and (EntIsPct2 eg) (< (distance (GetPntFromEnt2 10 eg) pt) dmin)) (setq r (ssname ss i))))))))
  r)

;;; ActualDpEntPct2 (entpct dpn): a point block whose number (its first
;;; attribute) differs from dpn gets dpn there and in its stored label.
;;; calls: EntGet2 EntNameIs GetValEnt EntModLst GetPctExData
(defun ActualDpEntPct2 (entpct dpn / ea eg lx)
  (if (and entpct (setq ea (entnext entpct)) (EntNameIs (setq eg (EntGet2 ea)) "ATTRIB") (/= (GetValEnt 1 eg) dpn))
    (progn
      (EntModLst eg (list (cons 1 dpn)))
      (entupd entpct)
      (if (and (setq lx (GetPctExData entpct)) (nth 2 lx))
        (EntModLst (EntGet2 (nth 2 lx)) (list (cons 1 dpn)))))))

;;; InsBlkPnt2 (PtIns Sdp): the point block at PtIns with the number Sdp.
;;; calls:
(defun InsBlkPnt2 (PtIns Sdp / x y)
  (setq x (car PtIns) y (cadr PtIns))
  (entmake (list '(0 . "INSERT") (cons 2 "{{s:DenBlk}}") (cons 8 "{{s:NmLay}}") (list 10 x y 0.0) '(66 . 1)))
  (entmake (list '(0 . "ATTRIB") '(8 . "0") (list 10 (+ x 1.4) y 0.0) '(40 . 1.5) (cons 1 Sdp)
                 (cons 2 "{{s:AtrPct1}}") '(70 . 1) '(7 . "STANDARD")))
  (entmake (list '(0 . "ATTRIB") '(8 . "0") (list 10 (+ x 1.4) (- y 2.5) 0.0) '(40 . 1.5) '(1 . "0.0")
                 (cons 2 "{{s:AtrPct2}}") '(70 . 1) '(7 . "STANDARD")))
  (entmake (list '(0 . "ATTRIB") '(8 . "0") (list 10 (+ x 1.4) (- y 5.0) 0.0) '(40 . 1.5) '(1 . "")
                 (cons 2 "{{s:AtrPct3}}") '(70 . 1) '(7 . "STANDARD")))
  (entmake '((0 . "SEQEND"))))

;;; InsPt (dp pt): a point block found at pt gets the number dp (nptm + 1);
;;; otherwise, with the label and marker lists egtxt and egplm, the block,
;;; its label and marker are drawn and linked (npti + 1).
;;; calls: FindPct ActualDpEntPct2 InsBlkPnt2 AddPctExData EntMake2
;;; reads: egtxt egplm nptm npti
(defun InsPt (dp pt / en emk etx)
  (if (setq en (FindPct pt {{n:EpsPtDbl}}))
    (progn
      (ActualDpEntPct2 en dp)
      (setq nptm (1+ nptm)))
    (if (and egtxt egplm)
      (progn
        (InsBlkPnt2 pt dp)
        (setq en (entlast) etx (EntMake2 egtxt) emk (EntMake2 egplm))
        (AddPctExData en (list en emk etx nil nil))
        (setq npti (1+ npti))))))

;;; HasEntsInsideRect (ptm DL DR DU DD): T when the rectangle about ptm,
;;; DL left, DR right, DU up and DD down, crosses an entity.
;;; calls:
(defun HasEntsInsideRect (ptm DL DR DU DD)
  (if (ssget "_C" (list (- (car ptm) DL) (+ (cadr ptm) DU)) (list (+ (car ptm) DR) (- (cadr ptm) DD))) T))

;;; GetLstPtHex (pt Rhex): the corners of the hexagon of radius Rhex about pt.
;;; calls:
(defun GetLstPtHex (pt Rhex)
  (mapcar '(lambda (a) (polar pt (* a (/ pi 180.0)) Rhex)) '(0 60 120 180 240 300)))

;;; HasTextEntsInside (pt Rhex): T when a text or block crosses the hexagon.
;;; calls: GetLstPtHex
(defun HasTextEntsInside (pt Rhex)
  (if (ssget "_CP" (GetLstPtHex pt Rhex) '((0 . "TEXT,MTEXT,INSERT"))) T))

;;; GetNrEntsInside (pt Rhex): the number of entities crossing the hexagon.
;;; calls: GetLstPtHex
(defun GetNrEntsInside (pt Rhex / ss)
  (if (setq ss (ssget "_CP" (GetLstPtHex pt Rhex))) (sslength ss) 0))

;;; FindFreePosCirc (pt RzOb Dmax): a free position for an object of radius
;;; RzOb near pt, searched on rings about pt up to Dmax; the least crowded
;;; position without texts when none is free; pt when pt is free, nothing
;;; better is found, or RzOb is not above 0.
;;; calls: GetNrEntsInside HasTextEntsInside
;;; reads: U2pi
(defun FindFreePosCirc (pt RzOb Dmax / Dob RThex Rhex Rz res best nbest n cnt k pk)
  (setq res pt)
  (if (> RzOb 0)
    (progn
      (setq Dob (* 2.0 RzOb)
            RThex (sqrt (/ (* 4.0 (expt (+ RzOb (/ RzOb 6.0)) 2)) 3.0))
            Rhex (sqrt (/ (* 4.0 RzOb RzOb) 3.0))
            Rz RzOb
            Dmax (- Dmax RzOb)
            nbest 32768
            n (1+ (fix (/ Dmax Dob))))
      (if (> n 4) (setq Dmax (- Dmax (* (- n 5) Dob))))
      (command "._ZOOM" "_C" pt (abs (* 2.2 Dmax)))
      (setq cnt (GetNrEntsInside pt Rhex))
      (while (and (> cnt 0) (<= Rz Dmax))
        (setq n (* 2 (1+ (fix (/ (* pi Rz) RzOb)))) k 0)
        (while (and (> cnt 0) (< k n))
          (setq pk (polar pt (* k (/ U2pi n)) Rz) cnt (GetNrEntsInside pk Rhex) k (1+ k))
          (cond ((= cnt 0) (setq res pk))
                ((and (< cnt nbest) (not (HasTextEntsInside pk RThex))) (setq best pk nbest cnt))))
        (setq Rz (+ Rz RzOb)))
      (if (and (> cnt 0) best) (setq res best))))
  res)
