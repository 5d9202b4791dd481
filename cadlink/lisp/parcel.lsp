;;;; Parcel data and save answers. A parcel outline (LWPOLYLINE or POLYLINE)
;;;; keeps, in the extended data of the program's application: four 1005
;;;; handles of its labels (area, name, number, frame around the number; ""
;;;; for a missing one), a 1070 count and the handles of its buildings, a 1071
;;;; count and the handles of its sub-parcels. Its property data (a list of
;;;; texts) are ldata under the builder's key; older drawings hold them as
;;;; 1000 strings, a 1002 "{" ... "}" group of them forming one item.

;;; EntHasVloLdata (entg key): T when ldata under key may exist. ZWCAD before
;;; 2020.01.07 has them only when the extension dictionary names the key and
;;; its record holds a group 300. Nil for a nil entg or a nil entpl (the
;;; caller's variable).
;;; calls: GetValEnt
;;; reads: ProdCad VerCad entpl
(defun EntHasVloLdata (entg key / dic eg rec r)
  (if (and entg entpl)
    (if (and (= ProdCad 2) (< VerCad 20200107))
      (progn
        (if (and (GetValEnt 102 entg) (setq dic (GetValEnt 360 entg))
                 (setq eg (member (cons 3 key) (entget dic))))
          (if (and (setq rec (GetValEnt 360 eg)) (assoc 300 (entget rec))) (setq r T)))
        r)
      T)))

;;; DelEntLdata (entpl entplg): deletes the ldata under the key.
;;; calls: EntHasVloLdata
(defun DelEntLdata (entpl entplg)
  (if (EntHasVloLdata entplg "{{s:key}}") (vlax-ldata-delete entpl "{{s:key}}")))

;;; GetLstImobData_ParcIDXData (entplg): the property data items of the older
;;; 1000 strings.
;;; calls:
(defun GetLstImobData_ParcIDXData (entplg / lst cur inb)
  (foreach g (cdr (assoc "{{u:RegAppName}}" (cdr (assoc -3 entplg))))
    (cond ((and (= (car g) 1002) (= (cdr g) "{")) (setq inb T cur ""))
          ((and (= (car g) 1002) (= (cdr g) "}")) (if inb (setq lst (cons cur lst))) (setq inb nil))
          ((= (car g) 1000) (if inb (setq cur (strcat cur (cdr g))) (setq lst (cons (cdr g) lst))))))
  (reverse lst))

;;; GetLstImobData_ParcIDLData (entpl entplg): the property data of the ldata,
;;; or of the older 1000 strings when there are none.
;;; calls: EntHasVloLdata GetLstImobData_ParcIDXData
(defun GetLstImobData_ParcIDLData (entpl entplg / r)
  (if (and entpl (EntHasVloLdata entplg "{{s:key}}")) (setq r (vlax-ldata-get entpl "{{s:key}}")))
  (if r r (GetLstImobData_ParcIDXData entplg)))

;;; SetIDXDataUsed (entg idxd): entg with the extended data (1070 . idxd).
;;; calls:
(defun SetIDXDataUsed (entg idxd)
  (if entg (append entg (list (list -3 (list "{{u:RegAppName}}" (cons 1070 idxd)))))))

;;; GetLstEntEti_ParcIDXdata (entplg): the four label links (entity handle),
;;; the entity nil when erased or in another layout; nil unless the data
;;; start with four handles.
;;; calls: HandEnt2
(defun GetLstEntEti_ParcIDXdata (entplg / xd lst)
  (setq xd (cdr (assoc "{{u:RegAppName}}" (cdr (assoc -3 entplg)))))
  (while (and xd (= (car (car xd)) 1005) (< (length lst) 4))
    (setq lst (cons (list (HandEnt2 (cdr (car xd))) (cdr (car xd))) lst) xd (cdr xd)))
  (if (= (length lst) 4) (reverse lst)))

;;; GetLstEntConstr_ParcIDXdata (entplg): the building links after the four
;;; labels, up to the 1070 count (all when it is absent).
;;; calls: HandEnt2
(defun GetLstEntConstr_ParcIDXdata (entplg / xd n k lst)
  (setq xd (cdr (assoc "{{u:RegAppName}}" (cdr (assoc -3 entplg)))))
  (if (and (assoc 1005 xd) (> (length xd) 4))
    (progn
      (setq xd (cdr (cdr (cdr (cdr xd)))) k 0)
      (if (= (car (car xd)) 1070) (setq n (cdr (car xd)) xd (cdr xd)))
      (while (and xd (= (car (car xd)) 1005) (or (null n) (< k n)))
        (setq lst (cons (list (HandEnt2 (cdr (car xd))) (cdr (car xd))) lst) k (1+ k) xd (cdr xd)))
      (reverse lst))))

;;; GetLstEntSubparc_ParcIDXdata (entplg): the sub-parcel links after the
;;; 1071 count.
;;; calls: HandEnt2
(defun GetLstEntSubparc_ParcIDXdata (entplg / xd n k lst)
  (setq xd (cdr (assoc "{{u:RegAppName}}" (cdr (assoc -3 entplg)))))
  (if (and (assoc 1005 xd) (> (length xd) 4) (setq xd (member (assoc 1071 xd) xd)))
    (progn
      (setq n (cdr (car xd)) xd (cdr xd) k 0)
      (while (and xd (= (car (car xd)) 1005) (< k n))
        (setq lst (cons (list (HandEnt2 (cdr (car xd))) (cdr (car xd))) lst) k (1+ k) xd (cdr xd)))
      (reverse lst))))

;;; SetAllData_ParcIDXData (entpl LstHndEti LstHndConstr LstHndSubparc
;;; LstImobData StrErr): the outline's entity list with its links as new
;;; extended data, its property data stored as ldata. A nil list is taken
;;; from what the outline stores; a symbol (T) for the buildings or
;;; sub-parcels means none. The caller modifies the entity.
;;; calls: EntGet2 EntGet3 GetLstEntEti_ParcIDXdata GetLstEntConstr_ParcIDXdata GetLstEntSubparc_ParcIDXdata GetLstImobData_ParcIDLData DelEntLdata
(defun SetAllData_ParcIDXData (entpl LstHndEti LstHndConstr LstHndSubparc LstImobData StrErr / entplg)
  (setq entplg (EntGet3 entpl "{{u:RegAppName}}"))
  (if (null LstHndEti) (setq LstHndEti (mapcar 'cadr (GetLstEntEti_ParcIDXdata entplg))))
  (cond ((null LstHndConstr) (setq LstHndConstr (mapcar 'cadr (GetLstEntConstr_ParcIDXdata entplg))))
        ((atom LstHndConstr) (setq LstHndConstr nil)))
  (cond ((null LstHndSubparc) (setq LstHndSubparc (mapcar 'cadr (GetLstEntSubparc_ParcIDXdata entplg))))
        ((atom LstHndSubparc) (setq LstHndSubparc nil)))
  (while (< (length LstHndEti) 4) (setq LstHndEti (append LstHndEti (list ""))))
  (if (null LstImobData) (setq LstImobData (GetLstImobData_ParcIDLData entpl entplg)))
  (DelEntLdata entpl entplg)
  (if LstImobData (vlax-ldata-put entpl "{{s:key}}" LstImobData))
  (append (EntGet2 entpl)
          (list (list -3 (append (list "{{u:RegAppName}}")
                                 (mapcar '(lambda (h) (cons 1005 h)) LstHndEti)
                                 (list (cons 1070 (length LstHndConstr)))
                                 (mapcar '(lambda (h) (cons 1005 h)) LstHndConstr)
                                 (list (cons 1071 (length LstHndSubparc)))
                                 (mapcar '(lambda (h) (cons 1005 h)) LstHndSubparc))))))

;;; DlgConfWriImob (EntHnd IdTeren IdRow): the answer of the Yes/No/Cancel
;;; question about a parcel (6, 7, 2; 600 or 700 for a remembered answer).
;;; calls:
;;; reads: SmsgLin1 SmsgLin2 IDmsgbox
(defun DlgConfWriImob (EntHnd IdTeren IdRow / Sid)
  (setq Sid (if (= IdTeren "") (strcat "de pe r\\U+00E2ndul " IdRow) IdTeren))
  (qqmc "Confirmare" (strcat SmsgLin1 EntHnd "!\n" SmsgLin2 Sid "?") T T IDmsgbox))

;;; ConfirmImob (ssHnd IdTeren IdRow): asks whether a missing outline is drawn
;;; anew (codDrawNew); cancel, or a remembered "no", ends the script.
;;; calls: DlgConfWriImob MarcEntPoly DeMarcEntPoly
;;; reads: DrawHasEnts codEntExist msgRslt entpltVx
(defun ConfirmImob (ssHnd IdTeren IdRow)
  (if (and (/= ssHnd "") DrawHasEnts (null codEntExist))
    (progn
      (if (not (member msgRslt '(600 700)))
        (progn (redraw) (MarcEntPoly entpltVx 1 1)))
      (setq msgRslt (DlgConfWriImob ssHnd IdTeren IdRow))
      (if (not (member msgRslt '(600 700))) (DeMarcEntPoly))
      (cond ((member msgRslt '(6 600)) (setq codDrawNew T))
            ((= msgRslt 7) (setq codDrawNew nil))
            ((= msgRslt 700) (setq codDrawNew nil) (exit))
            ((= msgRslt 2) (exit))))))

;;; UpdateParcTCX (...): redraws or updates one parcel: its outline, its
;;; labels (new, updated in place on the layers of their entity lists, or a
;;; label block), the outlines of removed
;;; buildings and sub-parcels, and its extended data and property data.
;;; The result is (modified drawn handle), or nil when nothing was done.
;;; calls: EntGet3 TestTextPoly GetEntName GetLstEntEti_ParcIDXdata GetNrVxPoly2D EntNameIs DelEntLdata GetCulEnt EntMake2 DelBlkWithNameAndPoz DelBlockWithAttr DelEntLstEnt GetHndEnt DrawBoxText EntModLst EntGet2 GetValEnt GetPntFromEnt2 IBK_1 GetLstEntConstr_ParcIDXdata GetLstEntSubparc_ParcIDXdata SetAllData_ParcIDXData
(defun UpdateParcTCX (entpl entplVx NrVx EntgNrParc EntgNmParc EntgSupParc NrParc NmParc SupParc
                      pttxt1 pttxt2 pttxt3 OrTxt LstHndConstr LstHndSubparc LstImobData LayPoly LayTxt
                      Supr_Font Supr_Htxt Supr_Wtxt Supr_Deti Supr_Geti codDrawNew DrawIdTeren DrawPers
                      DrawSupParc DrawIncEti PozAutoEti DrawBlk DelBlk BlkName AttrName WtxtAttr
                      / npm npd entplg LstEti kind eg LstNew enSup enNm enNr enFr OrTxtNew ptRef dA
                        wantSup wantNm wantNr lc ls)
  (setq npm 0 npd 0)
  ;; the outline and its stored label links
  (if (and entpl (null (setq entplg (EntGet3 entpl "{{u:RegAppName}}")))) (setq entpl nil))
  (if entpl
    (if (TestTextPoly (GetEntName entplg))
      (setq LstEti (GetLstEntEti_ParcIDXdata entplg))
      (setq entpl nil)))
  ;; the geometry: the outline is modified, or deleted and drawn anew
  (if (and entplVx NrVx (>= NrVx 3))
    (progn
      (if (and entpl (or (/= (GetNrVxPoly2D entplg) NrVx) (EntNameIs entplg "POLYLINE")))
        (progn
          (DelEntLdata entpl entplg)
          (entdel entpl)
          (setq entpl nil npm (1+ npm))
          (if codDrawNew (setq npd (1- npd)))))
      (if entpl
        (progn
          (DelEntLdata entpl entplg)
          (setq eg (append (list (assoc -1 entplg) (assoc 0 entplg) (assoc 5 entplg)) (cdr entplVx)))
          (if (null (assoc 62 eg)) (setq eg (append eg (list (cons 62 (GetCulEnt entplg 256 nil))))))
          (if (entmod eg) (setq npm (1+ npm))))
        (if codDrawNew
          (progn
            (entmake)
            (if (setq entpl (EntMake2 entplVx)) (setq npd (1+ npd)))))))
    (setq entpl nil))
  (if entpl
    (progn
      ;; labels: 1 new, 2 the stored ones updated, 3 a label block
      (setq kind (if (or PozAutoEti (null LstEti)) 1 2)
            wantSup (and DrawSupParc EntgSupParc)
            wantNm (and DrawPers (/= NmParc ""))
            wantNr (and DrawIdTeren (/= NrParc "")))
      (if DrawBlk (setq kind 3))
      (if (and DelBlk (/= BlkName ""))
        (progn
          (DelBlkWithNameAndPoz BlkName pttxt1 50.0)
          (if (and (/= AttrName "") (/= NrParc "")) (DelBlockWithAttr BlkName AttrName NrParc nil nil T))))
      (cond
        ((= kind 1)
         (DelEntLstEnt LstEti)
         (setq enSup (if wantSup (EntMake2 EntgSupParc))
               enNm (if (and wantNm EntgNmParc) (EntMake2 EntgNmParc))
               enNr (if (and wantNr EntgNrParc) (EntMake2 EntgNrParc))
               enFr (if (and enNr DrawIncEti) (DrawBoxText enNr Supr_Deti Supr_Geti T))
               LstNew (mapcar 'GetHndEnt (list enSup enNm enNr enFr))))
        ((= kind 2)
         (setq enSup (car (nth 0 LstEti)) enNm (car (nth 1 LstEti)) enNr (car (nth 2 LstEti)) enFr (car (nth 3 LstEti))
               OrTxtNew OrTxt)
         (if (and enNr (setq eg (EntGet2 enNr)))
           (progn
             (setq OrTxtNew (GetValEnt 50 eg)
                   ptRef (if (and (member (GetValEnt 72 eg) '(nil 0)) (member (GetValEnt 73 eg) '(nil 0)))
                           (GetPntFromEnt2 10 eg)
                           (GetPntFromEnt2 11 eg))
                   ptRef (list (car ptRef) (cadr ptRef))
                   dA (- OrTxtNew OrTxt)
                   pttxt3 (polar ptRef (+ (angle pttxt1 pttxt3) dA) (distance pttxt1 pttxt3))
                   pttxt2 (polar ptRef (+ (angle pttxt1 pttxt2) dA) (distance pttxt1 pttxt2))
                   pttxt1 ptRef)))
         (setq LstNew
                (mapcar '(lambda (en want egn pt txt / p)
                           (cond ((and want en) (EntModLst (EntGet2 en) (list (cons 1 txt) (cons 8 (if (assoc 8 egn) (cdr (assoc 8 egn)) LayTxt)))) en)
                                 ((and want egn)
                                  (setq p (list (car pt) (cadr pt) 0.0))
                                  (EntMake2 (subst (cons 50 OrTxtNew) (assoc 50 egn)
                                                   (subst (cons 11 p) (assoc 11 egn) (subst (cons 10 p) (assoc 10 egn) egn)))))
                                 (T (if en (entdel en)) nil)))
                        (list enSup enNm enNr) (list wantSup wantNm wantNr)
                        (list EntgSupParc EntgNmParc EntgNrParc) (list pttxt3 pttxt2 pttxt1) (list SupParc NmParc NrParc)))
         (if enFr (entdel enFr))
         (setq enNr (nth 2 LstNew)
               enFr (if (and enNr DrawIncEti) (DrawBoxText enNr Supr_Deti Supr_Geti T))
               LstNew (mapcar 'GetHndEnt (append LstNew (list enFr)))))
        ((= kind 3)
         (if (/= NrParc "")
           (IBK_1 BlkName (car pttxt1) (cadr pttxt1) {{n:mmpl}} AttrName NrParc nil LayTxt WtxtAttr))))
      ;; buildings and sub-parcels no longer linked are removed with their labels
      (if (and LstImobData entplg)
        (progn
          (setq lc (if (listp LstHndConstr) LstHndConstr) ls (if (listp LstHndSubparc) LstHndSubparc))
          (foreach lk (append (mapcar '(lambda (x) (cons lc x)) (GetLstEntConstr_ParcIDXdata entplg))
                              (mapcar '(lambda (x) (cons ls x)) (GetLstEntSubparc_ParcIDXdata entplg)))
            (if (and (cadr lk) (not (member (caddr lk) (car lk)))
                     (setq eg (EntGet3 (cadr lk) "{{u:RegAppName}}")) (TestTextPoly (GetEntName eg)))
              (progn
                (DelEntLstEnt (GetLstEntEti_ParcIDXdata eg))
                (entdel (cadr lk)))))))
      (EntModLst (SetAllData_ParcIDXData entpl (if LstNew LstNew (list "" "" "" "")) LstHndConstr LstHndSubparc
                                         LstImobData nil)
                 nil)
      (list npm npd (GetHndEnt entpl)))
    (if (or (/= npm 0) (/= npd 0)) (list npm npd ""))))

;;; FinalizeSaveImob (SendBackEnt): ends a save script: writes the answer
;;; file for the editor and answers "DONE" when parcels were updated, prints
;;; the counts, zooms to the work and brings the editor to the front.
;;; calls:
;;; reads: npa LstPolyOut nptm npti nsm nsd ncm ncd npm npd UseZoom ptmin ptmax
(defun FinalizeSaveImob (SendBackEnt / DestHnd)
  (setq DestHnd "{{s:SenderHandle}}")
  (if (and (> npa 0) SendBackEnt LstPolyOut)
    (if (qqow "{{s:FileTmp}}" "w" "UNICODE")
      (progn
        (qqlw T (list "DWG_FILE" (strcat (getvar "DWGPREFIX") (getvar "DWGNAME"))))
        (foreach ElPl LstPolyOut
          (if (/= (car ElPl) "")
            (progn
              (qqlw T (list "PARC_IMOB" (car ElPl) (nth 2 ElPl)))
              (qqlw T (nth 3 ElPl))
              (qqlw T (list "ENDC"))
              (qqlw T (nth 4 ElPl))
              (qqlw T (list "ENDS"))
              (qqlw T (nth 5 ElPl))
              (qqlw T (list "ENDU")))))
        (qqcw)
        (qqsm DestHnd "DONE"))
      (princ (strcat "\nFi\\U+0219ierul de r\\U+0103spuns nu poate fi scris: " "{{s:FileTmp}}"))))
  (if (> npa 0)
    (progn
      (princ "\n")
      (if (or (> nptm 0) (> npti 0))
        (princ (strcat "\nNum\\U+0103r puncte modificate/desenate: " (itoa nptm) "/" (itoa npti))))
      (if (or (> nsm 0) (> nsd 0))
        (princ (strcat "\nNum\\U+0103r subparcele modificate/desenate: " (itoa nsm) "/" (itoa nsd))))
      (princ (strcat "\nNum\\U+0103r construc\\U+0163ii modificate/desenate: " (itoa ncm) "/" (itoa ncd)))
      (princ (strcat "\nNum\\U+0103r parcele modificate/desenate: " (itoa npm) "/" (itoa npd)))
      (princ (strcat "\nNum\\U+0103r parcele pentru care s-a facut actualizarea datelor: " (itoa npa)))))
  (if UseZoom
    (progn
      (command "._ZOOM" "_W" ptmin ptmax)
      (command "._ZOOM" "0.9X")))
  (qqbf DestHnd)
  (setq LstAllEnt nil LstImobData nil entpltVx nil entplcVx nil entplsVx nil)
  (princ))
