;;;; Tables drawn in the CAD with merged cells, wrapped columns and page
;;;; splits, sized by the CAD's own text metrics. Lengths are in table units
;;;; until the final scale. Merge rows count data rows from 1.

;;; EntMakeLine (ly pt1 pt2): a LINE; nil for points closer than 1E-8.
;;; calls: EntMake2
(defun EntMakeLine (ly pt1 pt2)
  (if (>= (distance pt1 pt2) 1E-8)
    (EntMake2 (list '(0 . "LINE") '(100 . "AcDbEntity") (cons 8 ly) (cons 10 pt1) (cons 11 pt2)))))

;;; EntMakeLinePoly (ly wpl pt1 pt2): an open two-vertex LWPOLYLINE of width
;;; wpl; nil for points closer than 1E-8.
;;; calls: EntMake2
(defun EntMakeLinePoly (ly wpl pt1 pt2)
  (if (>= (distance pt1 pt2) 1E-8)
    (EntMake2 (list '(0 . "LWPOLYLINE") '(100 . "AcDbEntity") (cons 8 ly) '(100 . "AcDbPolyline")
                    '(90 . 2) '(70 . 0) (cons 43 wpl) '(38 . 0.0)
                    (list 10 (car pt1) (cadr pt1)) (cons 40 wpl) (cons 41 wpl) '(42 . 0.0)
                    (list 10 (car pt2) (cadr pt2)) (cons 40 wpl) (cons 41 wpl) '(42 . 0.0)))))

;;; EntMakeBoxPoly (ly wpl pt1 pt2 pt3 pt4): a closed four-vertex LWPOLYLINE
;;; of width wpl; nil when pt1 and pt3 are closer than 1E-8.
;;; calls: EntMake2
(defun EntMakeBoxPoly (ly wpl pt1 pt2 pt3 pt4)
  (if (>= (distance pt1 pt3) 1E-8)
    (EntMake2 (append (list '(0 . "LWPOLYLINE") '(100 . "AcDbEntity") (cons 8 ly) '(100 . "AcDbPolyline")
                            '(90 . 4) '(70 . 1) (cons 43 wpl) '(38 . 0.0))
                      (apply 'append
                             (mapcar '(lambda (p) (list (list 10 (car p) (cadr p)) (cons 40 wpl) (cons 41 wpl) '(42 . 0.0)))
                                     (list pt1 pt2 pt3 pt4)))))))

;;; ReplLstItem (idxt item lst): lst with the element at index idxt replaced.
;;; calls:
(defun ReplLstItem (idxt item lst / i)
  (setq i -1)
  (mapcar '(lambda (x) (setq i (1+ i)) (if (= i idxt) item x)) lst))

;;; GetLstWuse (LstWcol LstMrgCellRow irow rcut): the column widths of row
;;; irow of the page: a horizontal merge gives its first column the width of
;;; all its columns and the others 0.0.
;;; calls: ReplLstItem
(defun GetLstWuse (LstWcol LstMrgCellRow irow rcut / nc lw c1 c2 s k)
  (setq lw LstWcol nc (length LstWcol))
  (foreach m LstMrgCellRow
    (setq c1 (cadr m) c2 (caddr m))
    (if (and (= (- (car m) rcut) irow) (> c2 c1) (>= c1 0) (< c2 nc))
      (progn
        (setq s 0.0 k c1)
        (while (<= k c2) (setq s (+ s (nth k LstWcol)) k (1+ k)))
        (setq lw (ReplLstItem c1 s lw) k (1+ c1))
        (while (<= k c2) (setq lw (ReplLstItem k 0.0 lw) k (1+ k))))))
  lw)

;;; GetHcell (hrow LstHrow LstMrgCellCol icol irow rcut isr0): the height of a
;;; cell: hrow; 0.0 inside a vertical merge; for its first cell the heights
;;; of the merged rows summed from index r1 - rcut of LstHrow (from index 0
;;; when isr0: LstHrow then starts at the cell's row).
;;; calls:
(defun GetHcell (hrow LstHrow LstMrgCellCol icol irow rcut isr0 / r r1 r2 i0 k h)
  (setq r hrow)
  (foreach m LstMrgCellCol
    (setq r1 (- (cadr m) rcut) r2 (- (caddr m) rcut))
    (if (and (= (car m) icol) (> r2 r1) (>= irow r1) (<= irow r2))
      (if (= irow r1)
        (progn
          (setq r 0.0 i0 (if isr0 0 r1) k 0)
          (while (<= k (- r2 r1))
            (if (setq h (nth (+ i0 k) LstHrow)) (setq r (+ r h)))
            (setq k (1+ k))))
        (setq r 0.0))))
  r)

;;; SetHcell (hcell LstHrow LstMrgCellCol icol irow rcut): LstHrow grown so
;;; that the cell gets the height hcell: the rows of a vertical merge share
;;; what is missing, a smaller row growing more; a single row is raised.
;;; calls: ReplLstItem
(defun SetHcell (hcell LstHrow LstMrgCellCol icol irow rcut / r1 r2 s prt rm k h found)
  (foreach m LstMrgCellCol
    (setq r1 (- (cadr m) rcut) r2 (- (caddr m) rcut))
    (if (and (= (car m) icol) (> r2 r1) (>= irow r1) (<= irow r2))
      (progn
        (setq found T s 0.0 prt 0.0 k r1)
        (while (<= k r2)
          (if (setq h (nth k LstHrow))
            (progn (setq s (+ s h)) (if (> h 0) (setq prt (+ prt (/ 1.0 h))))))
          (setq k (1+ k)))
        (setq rm (- hcell s) k r1)
        (if (and (> rm 0) (> prt 0))
          (while (<= k r2)
            (setq h (nth k LstHrow))
            (if (and h (> h 0)) (setq LstHrow (ReplLstItem k (+ h (/ (* rm (/ 1.0 h)) prt)) LstHrow)))
            (setq k (1+ k)))))))
  (if (and (null found) (nth irow LstHrow) (> hcell (nth irow LstHrow)))
    (setq LstHrow (ReplLstItem irow hcell LstHrow)))
  LstHrow)

;;; DesTabelFromLst (...): draws a table (title band with one or two titles
;;; and subtitles, header, data rows with merges, wrapped columns) on layer
;;; "0", split into pages of at most Hmax side by side when asked, scaled by
;;; ammpl about po at the end. A row taller than Hmax gets a page of its own.
;;; The result is (selection pomax height length); without UseDraw only the
;;; sizes are computed.
;;; calls: LayOn GetLngTxt GetBoxHeight GetLstWuse GetHcell SetHcell EntMakeBoxPoly EntMakeLinePoly DesMText DesText GetAlignMText RoundReal
(defun DesTabelFromLst (po ammpl htxt fonttitle fonttxt UseHmax Hmax SpV SpH SpHcap WLext WLcap WLrow WLcol
                        LstMrgCellRow LstMrgCellCol LstHrow LstWcol LstWtxtCap LstWtxtData LstWrapColData WrapCap
                        LstAlCapH LstAlDataH LstAlLastRowH LstAlDataV AlTitleV TxtTitle1 TxtSubTitle1 TxtTitle2
                        TxtSubTitle2 LstTxtCap LstTxtData UseDraw
                        / nc nrows SpV2 SpH2 SpHcap2 SpT hrow rcut HasTitle TwoTitles HasTitleH HasCapH htitle hcaptab LstHd
                          ltab LstOffs LstXc k ir wc hc hn tx lm htot pages hp np en0 en eg SelTab px py pg pfirst htp hcp
                          yb ys yc i g h lw al av alh alv x y wf ln LstHr rowAl cut xs row tt sub xc bw hT hS att yT yS
                          pomax hlast)
  ;; styles, margins, the current layer on
  (setq po (list (car po) (cadr po) 0.0))
  (if (or (null fonttitle) (= fonttitle "") (null (tblsearch "STYLE" fonttitle))) (setq fonttitle (getvar "TEXTSTYLE")))
  (if (or (null fonttxt) (= fonttxt "") (null (tblsearch "STYLE" fonttxt))) (setq fonttxt (getvar "TEXTSTYLE")))
  (if (null SpV) (setq SpV (* 0.375 htxt)))
  (if (null SpH) (setq SpH (GetLngTxt "0" htxt 1.0 fonttxt)))
  (if (null SpHcap) (setq SpHcap SpH))
  (LayOn (getvar "CLAYER"))
  (setq TxtTitle1 (if TxtTitle1 TxtTitle1 "") TxtSubTitle1 (if TxtSubTitle1 TxtSubTitle1 "")
        TxtTitle2 (if TxtTitle2 TxtTitle2 "") TxtSubTitle2 (if TxtSubTitle2 TxtSubTitle2 ""))
  (setq SpV2 (* 2.0 SpV) SpH2 (* 2.0 SpH) SpHcap2 (* 2.0 SpHcap) SpT (* 0.4 htxt)
        hrow (+ htxt SpV2) rcut 1
        HasTitle (or (/= TxtTitle1 "") (/= TxtTitle2 ""))
        TwoTitles (and (/= TxtTitle1 "") (/= TxtTitle2 ""))
        nc (length LstWcol) nrows (length LstTxtData))
  ;; per-column lists padded to the columns; a header without its attachment
  ;; is centred (5): only 4, 5 and 6 place a header text (a TEXT takes the
  ;; attachment less 4 as its alignment)
  (while (< (length LstWtxtCap) nc) (setq LstWtxtCap (append LstWtxtCap (list 1.0))))
  (while (< (length LstWtxtData) nc) (setq LstWtxtData (append LstWtxtData (list 1.0))))
  (while (< (length LstWrapColData) nc) (setq LstWrapColData (append LstWrapColData (list nil))))
  (while (< (length LstAlCapH) nc) (setq LstAlCapH (append LstAlCapH (list 5))))
  (while (< (length LstAlDataH) nc) (setq LstAlDataH (append LstAlDataH (list 1))))
  (if LstAlLastRowH (while (< (length LstAlLastRowH) nc) (setq LstAlLastRowH (append LstAlLastRowH (list 1)))))
  (while (< (length LstAlDataV) nc) (setq LstAlDataV (append LstAlDataV (list 2))))
  ;; given heights: the title, the header, the data rows
  (setq LstHd LstHrow htitle 0.0 hcaptab 0.0)
  (if (and LstHd HasTitle) (setq htitle (car LstHd) LstHd (cdr LstHd) HasTitleH T))
  (if LstHd (setq hcaptab (car LstHd) LstHd (cdr LstHd) HasCapH T))
  ;; width, header height, centring offsets
  (setq ltab 0.0)
  (foreach w LstWcol (setq ltab (+ ltab w)))
  (if (and LstTxtCap (not HasCapH))
    (if WrapCap
      (progn
        (setq hcaptab hrow k 0)
        (foreach tx LstTxtCap
          (if (< k nc)
            (setq hcaptab (max hcaptab (GetBoxHeight tx htxt (nth k LstWtxtCap) fonttxt (- (nth k LstWcol) SpHcap2) hrow SpV2))))
          (setq k (1+ k))))
      (setq hcaptab hrow)))
  (setq k 0)
  (repeat nc
    (if (= (nth k LstAlDataH) 12)
      (progn
        (setq lm 0.0)
        (foreach row LstTxtData (setq lm (max lm (GetLngTxt (nth k row) htxt 1.0 fonttxt))))
        (setq LstOffs (append LstOffs (list (/ (- (nth k LstWcol) lm) 2.0)))))
      (setq LstOffs (append LstOffs (list SpH))))
    (setq k (1+ k)))
  ;; title height
  (if (and HasTitle (not HasTitleH))
    (setq htitle
           (if TwoTitles
             (max (GetBoxHeight (if (/= TxtSubTitle1 "") (strcat TxtTitle1 "\n" TxtSubTitle1) TxtTitle1)
                                htxt 1.0 fonttitle (- (/ ltab 2.0) SpHcap2) hrow SpV2)
                  (GetBoxHeight (if (/= TxtSubTitle2 "") (strcat TxtTitle2 "\n" TxtSubTitle2) TxtTitle2)
                                htxt 1.0 fonttitle (- (/ ltab 2.0) SpHcap2) hrow SpV2))
             (if (/= TxtTitle1 "")
               (GetBoxHeight (if (/= TxtSubTitle1 "") (strcat TxtTitle1 "\n" TxtSubTitle1) TxtTitle1)
                             htxt 1.0 fonttitle (- ltab SpHcap2) hrow SpV2)
               (GetBoxHeight (if (/= TxtSubTitle2 "") (strcat TxtTitle2 "\n" TxtSubTitle2) TxtTitle2)
                             htxt 1.0 fonttitle (- ltab SpHcap2) hrow SpV2)))))
  ;; data heights: padded, grown for wrapped texts
  (while (< (length LstHd) nrows) (setq LstHd (append LstHd (list hrow))))
  (setq k 0)
  (repeat nc
    (if (nth k LstWrapColData)
      (progn
        (setq ir 0)
        (foreach row LstTxtData
          (setq wc (nth k (GetLstWuse LstWcol LstMrgCellRow ir 1))
                hc (GetHcell (nth ir LstHd) LstHd LstMrgCellCol k ir 1 nil)
                tx (nth k row))
          (if (and wc (> wc 1E-8) (> hc 1E-8) tx (/= tx ""))
            (progn
              (setq hn (GetBoxHeight tx htxt (nth k LstWtxtData) fonttxt (- wc SpH2) hc SpV2))
              (if (> hn hc) (setq LstHd (SetHcell hn LstHd LstMrgCellCol k ir 1)))))
          (setq ir (1+ ir)))))
    (setq k (1+ k)))
  ;; pages: a page is closed before a row that does not fit once it holds
  ;; something, so a row taller than Hmax stands on a page of its own
  (setq htot (+ htitle hcaptab))
  (foreach h LstHd (setq htot (+ htot h)))
  (if (and UseHmax Hmax (> Hmax 0) (> htot Hmax))
    (progn
      (setq hp (+ htitle hcaptab) np 0)
      (foreach h LstHd
        (if (and (> (+ hp h) Hmax) (or (> np 0) (> hp 0)))
          (setq pages (cons (list hp np) pages) hp h np 1)
          (setq hp (+ hp h) np (1+ np))))
      (setq pages (reverse (cons (list hp np) pages))))
    (setq pages (list (list htot nrows))))
  (if UseDraw
    (progn
      (setq en0 (entlast) px (car po) py (cadr po) pfirst T LstHr LstHd)
      (foreach pg pages
        (setq hp (car pg) np (cadr pg)
              htp (if pfirst htitle 0.0) hcp (if pfirst hcaptab 0.0)
              LstXc nil x px)
        (foreach w LstWcol (setq LstXc (append LstXc (list x)) x (+ x w)))
        ;; frame
        (EntMakeBoxPoly "0" WLext (list px py) (list (+ px ltab) py) (list (+ px ltab) (- py hp)) (list px (- py hp)))
        ;; column lines, cut at horizontal merges
        (setq k 0)
        (repeat (1- nc)
          (setq x (+ (nth k LstXc) (nth k LstWcol)) ys (- py htp) yc (- py htp hcp) i 0)
          (repeat np
            (setq h (nth (+ (1- rcut) i) LstHd) cut nil)
            (foreach m LstMrgCellRow
              (if (and (= (- (car m) rcut) i) (<= (cadr m) k) (< k (caddr m))) (setq cut T)))
            (if cut
              (progn (EntMakeLinePoly "0" WLcol (list x ys) (list x yc)) (setq ys (- yc h))))
            (setq yc (- yc h) i (1+ i)))
          (EntMakeLinePoly "0" WLcol (list x ys) (list x yc))
          (setq k (1+ k)))
        ;; title band
        (if (> htp 0)
          (progn
            (setq yb (- py htitle))
            (EntMakeLinePoly "0" WLcap (list px yb) (list (+ px ltab) yb))
            (if TwoTitles
              (EntMakeLinePoly "0" WLcol (list (+ px (/ ltab 2.0)) py) (list (+ px (/ ltab 2.0)) yb)))
            (foreach tt (if TwoTitles
                          (list (list TxtTitle1 TxtSubTitle1 (+ px (/ ltab 4.0)) (- (/ ltab 2.0) SpHcap2))
                                (list TxtTitle2 TxtSubTitle2 (+ px (* 0.75 ltab)) (- (/ ltab 2.0) SpHcap2)))
                          (if (/= TxtTitle1 "")
                            (list (list TxtTitle1 TxtSubTitle1 (+ px (/ ltab 2.0)) (- ltab SpHcap2)))
                            (list (list TxtTitle2 TxtSubTitle2 (+ px (/ ltab 2.0)) (- ltab SpHcap2)))))
              (setq tx (car tt) sub (cadr tt) xc (caddr tt) bw (cadddr tt)
                    hT (GetBoxHeight tx htxt 1.0 fonttitle bw 0.0 0.0)
                    hS (if (/= sub "") (GetBoxHeight sub htxt 1.0 fonttxt bw 0.0 0.0) 0.0))
              (cond ((= AlTitleV 3) (setq att 2 yT (- (+ yb htitle) SpV) yS (- yT (+ hT SpT))))
                    ((= AlTitleV 1) (setq att 8 yS (+ yb SpV) yT (if (/= sub "") (+ yS hS SpT) yS)))
                    (T (setq att 5 yT (+ yb (/ htitle 2.0)) yS yT)
                       (if (/= sub "") (setq yT (+ yT (/ (+ hT SpT) 2.0)) yS (- yS (/ (+ hT SpT) 2.0))))))
              (DesMText "0" fonttitle att nil (list xc yT) htxt 0.0 1.0 bw tx)
              (if (/= sub "") (DesMText "0" fonttxt att nil (list xc yS) htxt 0.0 1.0 bw sub)))))
        ;; header
        (if (and (> hcp 0) LstTxtCap)
          (progn
            (setq yc (- py htp hcaptab) y (- py htp (/ hcaptab 2.0)) k 0)
            (EntMakeLinePoly "0" WLcap (list px yc) (list (+ px ltab) yc))
            (foreach tx LstTxtCap
              (if (< k nc)
                (progn
                  (setq al (nth k LstAlCapH) wc (nth k LstWcol))
                  (if (not (member al '(4 5 6))) (setq al 5))
                  (setq x (cond ((= al 4) (+ (nth k LstXc) SpHcap))
                                ((= al 6) (- (+ (nth k LstXc) wc) SpHcap))
                                (T (+ (nth k LstXc) (/ wc 2.0)))))
                  (if WrapCap
                    (DesMText "0" fonttxt al nil (list x y) htxt 0.0 (nth k LstWtxtCap) (- wc SpHcap2) tx)
                    (DesText "0" fonttxt (- al 4) 2 (list x y) htxt 0.0 (nth k LstWtxtCap) tx))))
              (setq k (1+ k)))))
        ;; data rows
        (setq yc (- py htp hcp) i 0)
        (repeat np
          (setq g (+ (1- rcut) i) h (car LstHr) row (nth g LstTxtData)
                lw (GetLstWuse LstWcol LstMrgCellRow i rcut)
                rowAl (if (and LstAlLastRowH (= g (1- nrows))) LstAlLastRowH LstAlDataH) k 0)
          (repeat nc
            (setq wc (nth k lw) hc (GetHcell h LstHr LstMrgCellCol k i rcut T) tx (nth k row))
            (if (and wc (> wc 1E-8) (> hc 1E-8) tx (/= tx ""))
              (progn
                (setq al (nth k rowAl) av (nth k LstAlDataV)
                      alh (cond ((= al 1) 1) ((or (= al 2) (= al 12)) 2) (T 0))
                      x (cond ((= al 1) (+ (nth k LstXc) (/ wc 2.0)))
                              ((= al 2) (- (+ (nth k LstXc) wc) SpH))
                              ((= al 12) (- (+ (nth k LstXc) wc) (nth k LstOffs)))
                              (T (+ (nth k LstXc) SpH)))
                      alv (cond ((= av 3) 3) ((= av 1) 0) (T 2))
                      y (cond ((= av 3) (- yc SpV)) ((= av 1) (+ (- yc hc) SpV)) (T (- yc (/ hc 2.0))))
                      wf (nth k LstWtxtData))
                (if (nth k LstWrapColData)
                  (DesMText "0" fonttxt (GetAlignMText alh alv) (= al 3) (list x y) htxt 0.0 wf (- wc SpH2) tx)
                  (progn
                    (setq ln (GetLngTxt tx htxt wf fonttxt))
                    (if (and (> (- wc SpH2) 0) (> ln (- wc SpH2)))
                      (setq wf (/ (RoundReal (* wf (/ (- wc SpH2) ln) 100.0)) 100.0)))
                    (DesText "0" fonttxt alh alv (list x y) htxt 0.0 wf tx)))))
            (setq k (1+ k)))
          ;; the line under the row, cut where a vertical merge goes on below
          (if (< i (1- np))
            (if (null LstMrgCellCol)
              (EntMakeLinePoly "0" WLrow (list px (- yc h)) (list (+ px ltab) (- yc h)))
              (progn
                (setq k 0 xs px)
                (repeat nc
                  (setq cut nil)
                  (foreach m LstMrgCellCol
                    (if (and (= (car m) k) (>= i (- (cadr m) rcut)) (< i (- (caddr m) rcut))) (setq cut T)))
                  (if cut
                    (progn
                      (EntMakeLinePoly "0" WLcol (list xs (- yc h)) (list (nth k LstXc) (- yc h)))
                      (setq xs (+ (nth k LstXc) (nth k LstWcol)))))
                  (setq k (1+ k)))
                (EntMakeLinePoly "0" WLcol (list xs (- yc h)) (list (+ px ltab) (- yc h))))))
          (setq yc (- yc h) LstHr (cdr LstHr) i (1+ i)))
        (setq pomax (list (+ px ltab) (- py hp)) hlast hp
              rcut (+ rcut np) px (+ px ltab 10.0) pfirst nil))
      ;; everything drawn, scaled about po
      (setq SelTab (ssadd) en (if en0 (entnext en0) (entnext)))
      (while en
        (if (and (setq eg (entget en)) (not (member (cdr (assoc 0 eg)) '("ATTRIB" "VERTEX" "SEQEND"))))
          (ssadd en SelTab))
        (setq en (entnext en)))
      (if (and (>= (abs (- ammpl 1.0)) 1E-8) (> (sslength SelTab) 0))
        (command "._SCALE" SelTab "" po ammpl))
      (list SelTab pomax (* hlast ammpl) (* ltab ammpl)))
    (list nil (list (+ (car po) ltab 10.0) (- (cadr po) htot)) (* htot ammpl) (* ltab ammpl))))
