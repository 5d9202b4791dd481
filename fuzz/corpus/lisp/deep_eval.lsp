(defun f (n) (if (> n 0) (f (1- n)) 0))(f 100000)
