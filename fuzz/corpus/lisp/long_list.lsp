(setq l nil)(repeat 300000 (setq l (cons 1 l)))(equal l l)(setq l nil)
