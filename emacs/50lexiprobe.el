;;; 50lexiprobe.el --- Debian start-up file of lexiprobe

;; ispell.el and flyspell speak UTF-8 with lexiprobe and know its
;; dictionaries, once the init file says (setq ispell-program-name "lexiprobe").
(load "lexiprobe-ispell" t t)
