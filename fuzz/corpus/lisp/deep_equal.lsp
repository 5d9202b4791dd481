(setq x nil y nil)(repeat 3000 (setq x (list x) y (list y)))(equal x y)
