;;;; Blocks: insertion from the drawing or a block file with attribute values,
;;;; deletion of old copies, anonymous blocks with extended data.
;;;; Block names are compared as the CAD compares them (letter case ignored),
;;;; never as wild-card patterns, so a name holding # @ . * or ~ matches only
;;;; itself.

;;; IBK_1 (P1 P2 P3 P4 A1 B1 P7 P8 P9): inserts block P1 at (P2 P3) with scale
;;; P4 (and Z scale P4 when P7: the CAD asks for it), puts it on layer P8 unless
;;; P8 is "", and fills the attribute tagged A1 with B1, giving it the width
;;; factor P9 when P9 > 0. Nothing is changed when the INSERT made nothing.
;;; Tags are compared without regard to letter case and with their escapes
;;; decoded, as the drawing holds them (and as written).
;;; calls: ScriptTextChars
(defun IBK_1 (P1 P2 P3 P4 A1 B1 P7 P8 P9 / V0 V1 EG EA K1)
  (setq V0 (entlast) K1 (list (strcase A1) (strcase (ScriptTextChars A1))))
  (command "._INSERT" P1 (list P2 P3) P4 P4)
  (if P7 (command P4 "") (command ""))
  (setq V1 (entlast))
  (if (and V1 (not (equal V0 V1)) (= (cdr (assoc 0 (setq EG (entget V1)))) "INSERT"))
    (progn
      (if (/= P8 "") (entmod (subst (cons 8 P8) (assoc 8 EG) EG)))
      (if (= (cdr (assoc 66 EG)) 1)
        (progn
          (setq EA (entnext V1))
          (while (and EA (= (cdr (assoc 0 (setq EG (entget EA)))) "ATTRIB"))
            (if (member (strcase (cdr (assoc 2 EG))) K1)
              (progn
                (if (> P9 0.0)
                  (setq EG (if (assoc 41 EG) (subst (cons 41 P9) (assoc 41 EG) EG) (append EG (list (cons 41 P9))))))
                (entmod (subst (cons 1 B1) (assoc 1 EG) EG))))
            (setq EA (entnext EA)))))
      (entmod (entget V1)))))

;;; IBK_2 (P1 P2 P3 P4 A1 B1 A2 B2 P7 P8): as IBK_1 with the tags A1, A2 and
;;; the values B1, B2 (the first tag that matches decides), no width factor.
;;; calls: ScriptTextChars
(defun IBK_2 (P1 P2 P3 P4 A1 B1 A2 B2 P7 P8 / V0 V1 EG EA TG K1 K2)
  (setq V0 (entlast) K1 (list (strcase A1) (strcase (ScriptTextChars A1)))
        K2 (list (strcase A2) (strcase (ScriptTextChars A2))))
  (command "._INSERT" P1 (list P2 P3) P4 P4)
  (if P7 (command P4 "") (command ""))
  (setq V1 (entlast))
  (if (and V1 (not (equal V0 V1)) (= (cdr (assoc 0 (setq EG (entget V1)))) "INSERT"))
    (progn
      (if (/= P8 "") (entmod (subst (cons 8 P8) (assoc 8 EG) EG)))
      (if (= (cdr (assoc 66 EG)) 1)
        (progn
          (setq EA (entnext V1))
          (while (and EA (= (cdr (assoc 0 (setq EG (entget EA)))) "ATTRIB"))
            (setq TG (strcase (cdr (assoc 2 EG))))
            (cond ((member TG K1) (entmod (subst (cons 1 B1) (assoc 1 EG) EG)))
                  ((member TG K2) (entmod (subst (cons 1 B2) (assoc 1 EG) EG))))
            (setq EA (entnext EA)))))
      (entmod (entget V1)))))

;;; IBK_3 (P1 P2 P3 P4 A1 B1 A2 B2 A3 B3 P7 P8): as IBK_2 with three tags.
;;; calls: ScriptTextChars
(defun IBK_3 (P1 P2 P3 P4 A1 B1 A2 B2 A3 B3 P7 P8 / V0 V1 EG EA TG K1 K2 K3)
  (setq V0 (entlast) K1 (list (strcase A1) (strcase (ScriptTextChars A1)))
        K2 (list (strcase A2) (strcase (ScriptTextChars A2))) K3 (list (strcase A3) (strcase (ScriptTextChars A3))))
  (command "._INSERT" P1 (list P2 P3) P4 P4)
  (if P7 (command P4 "") (command ""))
  (setq V1 (entlast))
  (if (and V1 (not (equal V0 V1)) (= (cdr (assoc 0 (setq EG (entget V1)))) "INSERT"))
    (progn
      (if (/= P8 "") (entmod (subst (cons 8 P8) (assoc 8 EG) EG)))
      (if (= (cdr (assoc 66 EG)) 1)
        (progn
          (setq EA (entnext V1))
          (while (and EA (= (cdr (assoc 0 (setq EG (entget EA)))) "ATTRIB"))
            (setq TG (strcase (cdr (assoc 2 EG))))
            (cond ((member TG K1) (entmod (subst (cons 1 B1) (assoc 1 EG) EG)))
                  ((member TG K2) (entmod (subst (cons 1 B2) (assoc 1 EG) EG)))
                  ((member TG K3) (entmod (subst (cons 1 B3) (assoc 1 EG) EG))))
            (setq EA (entnext EA)))))
      (entmod (entget V1)))))

;;; ScriptTextChars (s): the text with each "\U+XXXX" (four hex digits) that
;;; the 7-bit script writes for a character above 127 replaced by that
;;; character, as the CAD decodes it in the names and values it stores.
;;; calls:
(defun ScriptTextChars (s / r k n c i d)
  (setq r "" k 1 n (strlen s))
  (while (<= k n)
    (if (and (<= (+ k 6) n) (= (strcase (substr s k 3)) "\\U+")
             (wcmatch (substr s (+ k 3) 4) "[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]"))
      (progn
        (setq c 0 i (+ k 3))
        (while (< i (+ k 7))
          (setq d (ascii (strcase (substr s i 1)))
                c (+ (* c 16) (- d (if (> d 64) 55 48)))
                i (1+ i)))
        (setq r (strcat r (chr c)) k (+ k 7)))
      (setq r (strcat r (substr s k 1)) k (1+ k))))
  r)

;;; SelBlockName (SelIn BlkName): the INSERTs of SelIn whose block is BlkName
;;; (letter case ignored), as a new selection set; nil when there are none.
;;; The name is compared with its escapes decoded, as the drawing holds it
;;; (and as written, for a CAD that keeps the escapes).
;;; calls: ScriptTextChars
(defun SelBlockName (SelIn BlkName / SelOut i e n1 n2 nm)
  (if SelIn
    (progn
      (setq SelOut (ssadd) i 0 n1 (strcase BlkName) n2 (strcase (ScriptTextChars BlkName)))
      (while (< i (sslength SelIn))
        (setq e (ssname SelIn i) i (1+ i) nm (strcase (cdr (assoc 2 (entget e)))))
        (if (or (= nm n2) (= nm n1)) (ssadd e SelOut)))
      (if (> (sslength SelOut) 0) SelOut))))

;;; DelAllBlockName (BlkName): erases every INSERT of the block.
;;; calls: SelBlockName
(defun DelAllBlockName (BlkName / SelDel)
  (setq SelDel (SelBlockName (ssget "_X" (list (cons 0 "INSERT"))) BlkName))
  (if SelDel (command "._ERASE" SelDel ""))
  (princ))

;;; DelBlockNameInWin (BlkName pt1 pt2): erases the INSERTs of the block that
;;; lie inside the window pt1-pt2.
;;; calls: SelBlockName
(defun DelBlockNameInWin (BlkName pt1 pt2 / SelDel)
  (setq SelDel (SelBlockName (ssget "_W" pt1 pt2 (list (cons 0 "INSERT"))) BlkName))
  (if SelDel (command "._ERASE" SelDel ""))
  (princ))

;;; DelBlkWithNameAndPoz (BlkName ptins Dst): DelBlockNameInWin in the square
;;; of half-diagonal Dst about ptins (reads the angle constants Upi5_4, Upi1_4).
;;; calls: DelBlockNameInWin
;;; reads: Upi5_4 Upi1_4
(defun DelBlkWithNameAndPoz (BlkName ptins Dst)
  (DelBlockNameInWin BlkName (polar ptins Upi5_4 Dst) (polar ptins Upi1_4 Dst)))

;;; DelBlockWithAttr (BlkName AttrName AttrVal pt1 pt2 SelAll): erases the
;;; INSERTs of the block (all of them with SelAll, else those inside the
;;; window) that have an attribute tagged AttrName with the value AttrVal,
;;; both compared without regard to letter case and with their escapes
;;; decoded (as SelBlockName compares names); visited last to first.
;;; calls: SelBlockName ScriptTextChars
(defun DelBlockWithAttr (BlkName AttrName AttrVal pt1 pt2 SelAll / SelIns SelDel i e EA EG Found a1 a2 v1 v2 tg vl)
  (setq SelIns (SelBlockName (if SelAll (ssget "_X" (list (cons 0 "INSERT")))
                                 (ssget "_W" pt1 pt2 (list (cons 0 "INSERT"))))
                             BlkName)
        SelDel (ssadd)
        a1 (strcase AttrName) a2 (strcase (ScriptTextChars AttrName))
        v1 (strcase AttrVal) v2 (strcase (ScriptTextChars AttrVal)))
  (if SelIns
    (progn
      (setq i (sslength SelIns))
      (while (> i 0)
        (setq i (1- i) e (ssname SelIns i) Found nil EA (entnext e))
        (while (and EA (not Found) (= (cdr (assoc 0 (setq EG (entget EA)))) "ATTRIB"))
          (setq tg (strcase (cdr (assoc 2 EG))) vl (strcase (cdr (assoc 1 EG))))
          (if (and (or (= tg a2) (= tg a1)) (or (= vl v2) (= vl v1))) (setq Found T))
          (setq EA (entnext EA)))
        (if Found (ssadd e SelDel)))))
  (if (> (sslength SelDel) 0) (command "._ERASE" SelDel ""))
  (princ))

;;; TestIsBlkCuAttr (entg): T when the entity list is an INSERT that has
;;; attributes (group 66 is 1).
;;; calls:
(defun TestIsBlkCuAttr (entg)
  (and (= (cdr (assoc 0 entg)) "INSERT") (= (cdr (assoc 66 entg)) 1)))

;;; RotLastEnt (ptrot urot): turns the last entity about ptrot by the angle
;;; urot (radians), from the reference direction 0.
;;; calls:
(defun RotLastEnt (ptrot urot)
  (command "._ROTATE" (entlast) "" ptrot "_R" ptrot (polar ptrot 0.0 1.0) (polar ptrot urot 1.0)))

;;; DelBlkXdata (idxd): erases every INSERT whose extended data of the
;;; application "PLOVIT" holds idxd as its first 1070 value.
;;; calls:
(defun DelBlkXdata (idxd / SelIns SelDel i e XD)
  (setq SelIns (ssget "_X" '((0 . "INSERT") (-3 ("PLOVIT")))) SelDel (ssadd) i 0)
  (if SelIns
    (while (< i (sslength SelIns))
      (setq e (ssname SelIns i) i (1+ i)
            XD (cdr (assoc "PLOVIT" (cdr (assoc -3 (entget e '("PLOVIT")))))))
      (if (equal (cdr (assoc 1070 XD)) idxd) (ssadd e SelDel))))
  (if (> (sslength SelDel) 0) (command "._ERASE" SelDel ""))
  (princ))

;;; MakeAnonimBlkExData (SelIn pins Sc IdXdata): turns the entities of SelIn
;;; into an anonymous block with the base point pins (a POLYLINE, or an INSERT
;;; with attributes, goes with its sub-entities up to its SEQEND), erases them
;;; and inserts the block at pins with scale Sc on the current layer, with the
;;; extended data ("PLOVIT" (1070 . IdXdata)). The new INSERT, or nil.
;;; calls: EntMake2 TestIsBlkCuAttr
(defun MakeAnonimBlkExData (SelIn pins Sc IdXdata / i e EG Sub BlkNm)
  (if (and SelIn (> (sslength SelIn) 0))
    (progn
      (entmake)
      (entmake (list (cons 0 "BLOCK") (cons 2 "*U") (cons 10 pins) (cons 70 1)))
      (setq i 0)
      (while (< i (sslength SelIn))
        (setq e (ssname SelIn i) i (1+ i) EG (entget e))
        (entmake (cdr EG))
        (if (or (= (cdr (assoc 0 EG)) "POLYLINE") (TestIsBlkCuAttr EG))
          (progn
            (setq Sub (entnext e))
            (while Sub
              (setq EG (entget Sub))
              (entmake (cdr EG))
              (setq Sub (if (= (cdr (assoc 0 EG)) "SEQEND") nil (entnext Sub)))))))
      (setq BlkNm (entmake '((0 . "ENDBLK"))))
      (if BlkNm
        (progn
          (command "._ERASE" SelIn "")
          (EntMake2 (list (cons 0 "INSERT") (cons 2 BlkNm) (cons 8 (getvar "CLAYER")) (cons 10 pins)
                          (cons 41 Sc) (cons 42 Sc) (cons 43 Sc)
                          (list -3 (list "PLOVIT" (cons 1070 IdXdata))))))))))
