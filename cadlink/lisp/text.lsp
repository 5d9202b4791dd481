;;;; Text fitting: text boxes measured by the CAD (textbox, the height of a
;;;; made MTEXT), width factors, texts and multiline texts, frames around
;;;; label texts. Alignment codes: TEXT horizontal 0 left, 1 centre, 2 right;
;;;; vertical 0 baseline, 1 bottom, 2 middle, 3 top; MTEXT attachment 1 to 9.

;;; GetBoxText (enttxt): the four corners (lower left, lower right, upper
;;; right, upper left) of a TEXT entity's box, turned with the text; nil for
;;; other entities.
;;; calls: EntGet2 EntNameIs GetValEnt GetPntFromEnt2
(defun GetBoxText (enttxt / eg tb t1 t2 a p0)
  (if (and (setq eg (EntGet2 enttxt)) (EntNameIs eg "TEXT") (setq tb (textbox eg)))
    (progn
      (setq t1 (car tb) t2 (cadr tb) p0 (GetPntFromEnt2 10 eg) a (GetValEnt 50 eg))
      (if (null a) (setq a 0.0))
      (mapcar '(lambda (c)
                 (list (+ (car p0) (- (* (car c) (cos a)) (* (cadr c) (sin a))))
                       (+ (cadr p0) (* (car c) (sin a)) (* (cadr c) (cos a)))))
              (list (list (car t1) (cadr t1)) (list (car t2) (cadr t1))
                    (list (car t2) (cadr t2)) (list (car t1) (cadr t2)))))))

;;; GetBoxTxtOffset (Lpct dsp): the box enlarged by dsp on every side when
;;; dsp > 0, else unchanged.
;;; calls: GetPtMed
(defun GetBoxTxtOffset (Lpct dsp / p1 p2 p3 p4 m1 m2 md u1 u2 h1 h2)
  (if (and Lpct (> dsp 0))
    (progn
      (setq p1 (nth 0 Lpct) p2 (nth 1 Lpct) p3 (nth 2 Lpct) p4 (nth 3 Lpct)
            m1 (GetPtMed p1 p2) m2 (GetPtMed p3 p4) md (GetPtMed m1 m2)
            m1 (polar m1 (angle md m1) dsp) m2 (polar m2 (angle md m2) dsp)
            u1 (angle p1 p2) u2 (angle p4 p3)
            h1 (+ (/ (distance p1 p2) 2.0) dsp) h2 (+ (/ (distance p4 p3) 2.0) dsp))
      (list (polar m1 (+ u1 pi) h1) (polar m1 u1 h1) (polar m2 u2 h2) (polar m2 (+ u2 pi) h2)))
    Lpct))

;;; DrawBoxText (enttxt sp gr colt): a closed frame around a TEXT entity, sp
;;; (paper millimetres) beyond its box, of width gr, with rounded corners of
;;; radius sp when colt (0.35 when sp is 0), on the text's layer and in its
;;; colour, marked with the extended data 1070 = 2. The frame or nil.
;;; calls: GetBoxText GetBoxTxtOffset EntGet2 GetNmLay GetCulEnt DrawLstPoly2D SetIDXDataUsed EntModLst
;;; reads: Upi1_2
(defun DrawBoxText (enttxt sp gr colt / Lpct eg u12 p1 p2 p3 p4 b lv en)
  (if (setq Lpct (GetBoxText enttxt))
    (progn
      (setq eg (EntGet2 enttxt)
            sp (* sp {{n:mmpl}})
            Lpct (GetBoxTxtOffset Lpct sp)
            p1 (nth 0 Lpct) p2 (nth 1 Lpct) p3 (nth 2 Lpct) p4 (nth 3 Lpct))
      (if colt
        (progn
          (if (equal sp 0.0 1E-10) (setq sp 0.35))
          (setq u12 (angle p1 p2) b 0.41421356237309
                lv (mapcar '(lambda (pb) (list 0 (car (car pb)) (cadr (car pb)) 0.0 (cadr pb)))
                           (list (list (polar p1 u12 sp) 0.0) (list (polar p2 (+ u12 pi) sp) b)
                                 (list (polar p2 (+ u12 Upi1_2) sp) 0.0) (list (polar p3 (- u12 Upi1_2) sp) b)
                                 (list (polar p3 (+ u12 pi) sp) 0.0) (list (polar p4 u12 sp) b)
                                 (list (polar p4 (- u12 Upi1_2) sp) 0.0) (list (polar p1 (+ u12 Upi1_2) sp) b)))))
        (setq lv (mapcar '(lambda (p) (list 0 (car p) (cadr p) 0.0 0.0)) Lpct)))
      (if (setq en (DrawLstPoly2D lv (GetNmLay eg) (GetCulEnt eg 256 nil) (* gr {{n:mmpl}}) 1 "" 0.0))
        (EntModLst (SetIDXDataUsed (EntGet2 en) 2) nil))
      en)))

;;; FindEntText (IdentText): the last TEXT or MTEXT of the drawing whose
;;; contents equal IdentText (letter case ignored); nil when none. A letter the
;;; script wrote as "\U+XXXX" matches the text as written and, where the CAD
;;; hands texts back as characters, that character.
;;; calls: GetValEnt EntGet2
(defun FindEntText (IdentText / ss i en r k n c d ch)
  (setq ch "" k 1 n (strlen IdentText))
  (while (<= k n)
    (if (and (<= (+ k 6) n) (= (strcase (substr IdentText k 3)) "\\U+")
             (wcmatch (substr IdentText (+ k 3) 4) "[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]"))
      (progn
        (setq c 0 i (+ k 3))
        (while (< i (+ k 7))
          (setq d (ascii (strcase (substr IdentText i 1)))
                c (+ (* c 16) (- d (if (> d 64) 55 48)))
                i (1+ i)))
        (setq ch (strcat ch (chr c)) k (+ k 7)))
      (setq ch (strcat ch (substr IdentText k 1)) k (1+ k))))
  (setq IdentText (strcase IdentText) ch (strcase ch))
  (if (setq ss (ssget "_X" '((0 . "TEXT,MTEXT"))))
    (progn
      (setq i (sslength ss))
      (while (and (null r) (> i 0))
        (setq i (1- i) en (ssname ss i) c (strcase (GetValEnt 1 (EntGet2 en))))
        (if (or (= c IdentText) (= c ch)) (setq r en)))))
  r)

;;; FindEntTextAndReplace (IdentText ReplaceWith): replaces the contents of
;;; the text FindEntText finds.
;;; calls: FindEntText EntModLst EntGet2
(defun FindEntTextAndReplace (IdentText ReplaceWith / en)
  (if (setq en (FindEntText IdentText))
    (EntModLst (EntGet2 en) (list (cons 1 ReplaceWith)))))

;;; GetNewScaleForRect (RintW RintH RmaxW RmaxH): the scale denominator that
;;; fits a RintW x RintH extent into RmaxW x RmaxH: the first of the standard
;;; factors, else the rounded ratio; times 1000.
;;; calls: RoundReal
(defun GetNewScaleForRect (RintW RintH RmaxW RmaxH / lm m r1 r2)
  (setq lm '(0.2 0.5 1.0 2.0 5.0 10.0 25.0 50.0 100.0))
  (while (and lm (null m))
    (if (and (<= (/ RintW (car lm)) RmaxW) (<= (/ RintH (car lm)) RmaxH)) (setq m (car lm)))
    (setq lm (cdr lm)))
  (if (null m)
    (setq r1 (if (> RmaxW 0) (/ (float RintW) RmaxW) 1.0)
          r2 (if (> RmaxH 0) (/ (float RintH) RmaxH) 1.0)
          m (RoundReal (+ (max r1 r2) 0.5))))
  (* m 1000.0))

;;; GetLngTextBox (lstbox ang): the length of the base of a textbox result
;;; (turning it by ang keeps the length); 0.0 for nil.
;;; calls:
(defun GetLngTextBox (lstbox ang)
  (if lstbox
    (distance (list (car (car lstbox)) (cadr (car lstbox))) (list (car (cadr lstbox)) (cadr (car lstbox))))
    0.0))

;;; GetLngTxt (txt htxt wtxt stytxt): the length of txt at height htxt in the
;;; style stytxt, times the width factor wtxt; 0.0 for an empty text.
;;; calls: GetLngTextBox
(defun GetLngTxt (txt htxt wtxt stytxt)
  (if (and txt (/= txt ""))
    (* (GetLngTextBox (textbox (list (cons 1 txt) (cons 40 htxt) (cons 7 stytxt))) 0.0) wtxt)
    0.0))

;;; GetFactWidthText (txt htxt stytxt lngmax): the width factor, in
;;; hundredths, that fits txt into lngmax; 1.0 when it fits at width 1.
;;; calls: GetLngTextBox RoundReal
(defun GetFactWidthText (txt htxt stytxt lngmax / l)
  (if (and txt (/= txt "") (> lngmax 0)
           (> (setq l (GetLngTextBox (textbox (list (cons 1 txt) (cons 40 htxt) (cons 7 stytxt))) 0.0)) lngmax))
    (/ (RoundReal (* (/ lngmax l) 100.0)) 100.0)
    1.0))

;;; GetBoxHeight (txt htxt wtxt stytxt lngtxt hmin spsj): the height a text
;;; wrapped in a box lngtxt wide needs (measured on a temporary MTEXT), plus
;;; spsj; at least hmin.
;;; calls: EntMake2 GetValEnt EntGet2
(defun GetBoxHeight (txt htxt wtxt stytxt lngtxt hmin spsj / hbox en h)
  (setq hbox (+ htxt spsj))
  (if (and txt (/= txt ""))
    (progn
      (if (>= (abs (- wtxt 1.0)) 1E-8) (setq txt (strcat "\\W" (rtos wtxt 2 4) ";" txt)))
      (if (setq en (EntMake2 (list '(0 . "MTEXT") '(100 . "AcDbEntity") '(100 . "AcDbMText") '(10 0.0 0.0 0.0)
                                   (cons 40 htxt) (cons 1 txt) (cons 7 stytxt) (cons 41 lngtxt))))
        (progn
          (if (setq h (GetValEnt 43 (EntGet2 en))) (setq hbox (+ h spsj)))
          (command "._ERASE" en "")))))
  (max hbox hmin))

;;; DesText (ly fnt alh alv pt htxt utxt wtxt txt): a TEXT; nil for an empty
;;; text or a height not above 0.
;;; calls: EntMake2
(defun DesText (ly fnt alh alv pt htxt utxt wtxt txt)
  (if (and txt (/= txt "") (> htxt 0))
    (progn
      (if (= (length pt) 2) (setq pt (append pt '(0.0))))
      (EntMake2 (list '(0 . "TEXT") (cons 8 ly) (cons 10 pt) (cons 40 htxt) (cons 1 txt) (cons 50 utxt)
                      (cons 41 wtxt) (cons 7 fnt) (cons 72 alh) (cons 11 pt) (cons 73 alv))))))

;;; DesMText (ly fnt align justified pt htxt utxt wtxt ltxt txt): an MTEXT of
;;; the plain text txt: its backslashes and braces written literally (no
;;; format codes; a backslash that begins a \U+ character escape stays one),
;;; its line breaks (CR LF) as paragraphs, the width factor as
;;; a code and, when justified, the justification code; nil for an empty text
;;; or a height or width not above 0. An empty layer is the current one.
;;; calls: EntMake2
(defun DesMText (ly fnt align justified pt htxt utxt wtxt ltxt txt / s i n c)
  (if (and txt (/= txt "") (> htxt 0) (> ltxt 0))
    (progn
      (if (= (length pt) 2) (setq pt (append pt '(0.0))))
      (setq s "" i 1 n (strlen txt))
      (while (<= i n)
        (setq c (substr txt i 1))
        (cond ((= (substr txt i 2) "\r\n") (setq s (strcat s "\\P") i (+ i 2)))
              ((and (= c "\\") (= (substr txt (1+ i) 2) "U+")) (setq s (strcat s c) i (1+ i)))
              ((member c '("\\" "{" "}")) (setq s (strcat s "\\" c) i (1+ i)))
              (T (setq s (strcat s c) i (1+ i)))))
      (setq txt s)
      (if (>= (abs (- wtxt 1.0)) 1E-8) (setq txt (strcat "\\W" (rtos wtxt 2 2) ";" txt)))
      (if justified (setq txt (strcat "\\pxqj;" txt)))
      (if (or (null ly) (= ly "")) (setq ly (getvar "CLAYER")))
      (EntMake2 (list '(0 . "MTEXT") '(100 . "AcDbEntity") (cons 8 ly) '(100 . "AcDbMText") (cons 10 pt)
                      (cons 40 htxt) (cons 1 txt) (cons 50 utxt) (cons 41 ltxt) (cons 7 fnt) (cons 71 align))))))

;;; GetAlignMText (alh alv): the MTEXT attachment of a TEXT alignment; 1 for
;;; any other pair.
;;; calls:
(defun GetAlignMText (alh alv)
  (if (and (member alh '(0 1 2)) (member alv '(0 1 2 3)))
    (+ 1 alh (cond ((= alv 3) 0) ((= alv 2) 3) (T 6)))
    1))
