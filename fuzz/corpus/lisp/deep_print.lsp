(setq x nil)(repeat 3000 (setq x (list x)))(princ x)
