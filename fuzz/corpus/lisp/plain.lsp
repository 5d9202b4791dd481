(setq a (list 1 2.5 "s\\t" (cons 1 2)))(princ a)(foreach x a (print x))
