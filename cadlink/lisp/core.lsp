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
